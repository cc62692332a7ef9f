// The application object: start-up, the program's title, the forms it
// owns, the message loop, and the error box for errors that leave an
// event handler.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class Application {
  public:
    // Answers --help and --version and refuses any other argument but Qt's
    // own, then exits; exits with a plain message when there is no display
    // to open a window on.
    Application(int& argc, char** argv);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Names the program to the desktop: the window class and the desktop
    // entry, so task bars show the entry's name and icon for the window.
    static void SetIdentity(const QString& applicationName, const QString& desktopFileName);

    // What --version and --help tell; set before the application object.
    static void SetVersion(const QString& version, const QString& description);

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
    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// Shows the error box for `message` once control is back in the message
// loop, so a failing paint never opens a window from inside the paint.
void ReportError(const QString& message);

// The error box itself: error icon, the program's title as caption, the
// message with a full stop added when it lacks one.
void ShowErrorBox(const QString& message);

// Runs an event handler; whatever it throws ends the handler and reaches
// the error box instead of Qt's event loop.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}
