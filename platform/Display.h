// The display the window opens on. One file answers for each window system,
// chosen by the build: DisplayX11.cpp for X11 and Wayland desktops,
// DisplayDefault.cpp where the system has one display of its own.
#pragma once

namespace cc::platform {

// Whether there is a display to open a window on, given the program's
// command line (-platform) and environment.
bool CanOpenWindows(int argc, char** argv);

// Where the desktop offers more than one display, picks the one the window
// looks best on, unless the user chose one; before the application object.
void ChooseDisplay(int argc, char** argv);

}  // namespace cc::platform
