#include "Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "CommandLine.h"
#include "WindowManagerHints.h"

namespace {

QString& StoredTitle() {
    static QString title;
    return title;
}

QString& StoredDescription() {
    static QString description;
    return description;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The platform the user asked for: -platform on the command line, else
// QT_QPA_PLATFORM; empty when the desktop's default applies.
QByteArray RequestedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return argv[i + 1];
        }
    }
    return qgetenv("QT_QPA_PLATFORM");
}
#endif

bool CanOpenWindows(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray platform = RequestedPlatform(argc, argv);
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) {
        return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

// On a Wayland desktop that also runs XWayland, the window goes to X11
// unless the user chose a platform: Qt's own Wayland title bar always
// carries minimise, maximise and close buttons and cuts the caption short,
// where the desktop's X11 window manager draws the caption alone, as the
// Motif hints ask. Without XWayland, or when X11 fails, the window opens on
// Wayland under Qt's title bar.
void PreferXWayland(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (RequestedPlatform(argc, argv).isEmpty() && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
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
    PreferXWayland(argc, argv);
    qt_ = std::make_unique<QApplication>(argc, argv);
}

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
    if (!forms_.empty()) {
        ShowWithTaskBarEntry(forms_.front().get(), Title());
    }
    return QApplication::exec();
}
