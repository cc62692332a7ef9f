// The display on X11 and Wayland desktops: X11, XWayland or Wayland.
#include <QByteArray>
#include <QtGlobal>
#include <cstring>

#include "Display.h"

namespace cc::platform {

namespace {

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

}  // namespace

bool CanOpenWindows(int argc, char** argv) {
    const QByteArray platform = RequestedPlatform(argc, argv);
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) {
        return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// On a Wayland desktop that also runs XWayland, the window goes to X11
// unless the user chose a platform: Qt's own Wayland title bar always
// carries minimise, maximise and close buttons and cuts the caption short,
// where the desktop's X11 window manager draws the caption alone, as the
// Motif hints ask. Without XWayland, or when X11 fails, the window opens on
// Wayland under Qt's title bar.
void ChooseDisplay(int argc, char** argv) {
    if (RequestedPlatform(argc, argv).isEmpty() && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

}  // namespace cc::platform
