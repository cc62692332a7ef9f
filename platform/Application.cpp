/*
 * Start-up answers the command line, then checks for a display, and only then makes the
 * QApplication; either of the first two can end the process. The description is read during
 * construction, so SetVersion has to come before it. Run shows the first form and enters Qt's
 * loop.
 */
#include "Application.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CommandLine.h"
#include "Display.h"
#include "WindowFrame.h"

namespace {

QString& StoredTitle() {
    static QString title;
    return title;
}

QString& StoredDescription() {
    static QString description;
    return description;
}

}  // namespace

Application::Application(int& argc, char** argv) {
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv, StoredDescription())) {
        std::exit(*exitCode);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    if (!CanOpenWindows(argc, argv)) {
        (void)std::fputs(
            "There is no display to open the window on: start the program from a desktop "
            "session, or on a virtual display with \"xvfb-run -a connected-components\".\n",
            stderr);
        std::exit(EXIT_FAILURE);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    // Before the QApplication, which picks its platform plugin as it is constructed.
    ChooseDisplay(argc, argv);
    qt_ = std::make_unique<QApplication>(argc, argv);
}

// Members go in reverse order of declaration, so the forms are destroyed while the QApplication
// they need still exists.
Application::~Application() = default;

void Application::SetIdentity(const QString& applicationName, const QString& desktopFileName) {
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopFileName);
}

void Application::SetVersion(const QString& version, const QString& description) {
    QCoreApplication::setApplicationVersion(version);
    StoredDescription() = description;
}

void Application::SetTitle(const QString& title) {
    StoredTitle() = title;
}

QString Application::Title() {
    return StoredTitle();
}

int Application::Run() {
    // With no form, the loop starts all the same.
    if (!forms_.empty()) {
        ShowWithTaskBarEntry(forms_.front().get(), Title());
    }
    return QApplication::exec();
}
