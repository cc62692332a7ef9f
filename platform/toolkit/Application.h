// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The application object: start-up, the program's title, the forms it
// owns and the message loop.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

namespace cc::platform {

class CommandLine;

class Application {
  public:
    // Answers --help and --version and refuses any other argument but Qt's
    // own, then exits; exits with the no-display message, and what each
    // window system lacks, when there is no display to open a window on.
    // Qt reads its own options from a copy of the command line in which
    // each is written in a form Qt reads.
    Application(int& argc, char** argv);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Names the program to the desktop: the window class and the desktop
    // entry, so task bars show the entry's name and icon for the window.
    static void SetIdentity(const QString& applicationName, const QString& desktopFileName);

    // What --version and --help tell; set before the application object.
    static void SetVersion(const QString& version, const QString& description);

    // The one line told on standard error when there is no display; set
    // before the application object.
    static void SetNoDisplayMessage(const QString& message);

    // The title stands on the program's error boxes.
    static void SetTitle(const QString& title);
    static QString Title();

    // Creates a form owned by the application; the first becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and dispatches messages until it closes.
    int Run();

  private:
    std::unique_ptr<CommandLine> commandLine_;  // holds the arguments Qt keeps pointers to
    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

}  // namespace cc::platform
