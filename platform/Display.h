// The display the window opens on. One file answers for each window system,
// chosen by the build: linux/DisplayLinux.cpp for X11 and Wayland desktops,
// qt/DisplayQt.cpp where the system has one display of its own.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace cc::platform {

// What the command line asks of the display.
struct DisplayRequest {
    QByteArray platform;  // Qt's -platform; empty when not given
    QByteArray xDisplay;  // X11's -display; empty when not given
};

// Whether there is a display to open a window on. When there is not, `why`
// gets a line for each window system that the user's choice or a display
// named in vain leaves Qt to try, saying what it lacks.
bool CanOpenWindows(const DisplayRequest& request, QStringList& why);

// Where the desktop offers more than one display, picks the one the window
// looks best on, unless the user chose one; before the application object.
void ChooseDisplay(const DisplayRequest& request);

}  // namespace cc::platform
