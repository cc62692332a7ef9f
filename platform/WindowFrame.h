// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What the window system does with a top-level window's frame beyond Qt's
// portable window flags: the frame's hints, its placement and the window's
// task-bar entry. One file answers for each window system, chosen by the
// build: linux/WindowFrameX11.cpp, windows/WindowFrameWindows.cpp,
// web/WindowFrameWeb.cpp, fallback/WindowFrameFallback.cpp.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace cc::platform {

// The flags of a fixed frame with a title bar and no system menu, no
// minimise, maximise or close box, for a window that cannot be resized.
Qt::WindowFlags TitleBarOnlyFlags();

// Tells the window system what Qt's flags leave out, once the window
// exists and before it is shown. X11: asks for a title bar and a border
// with no buttons and no window menu, and for moving as the only function
// (Qt's own hints for such a window leave the decorations to the window
// manager). Windows: puts the window's outer top-left corner at pos().
void PrepareFrame(QWidget* window);

// Shows `window` with a task-bar entry named `title`, apart from its
// caption, through which the window is activated and closed. On Windows the
// entry's own window comes first, so the form is the last window shown and
// the one that takes the focus. Elsewhere the desktop entry names the
// task-bar entry, and this only shows the window.
void ShowWithTaskBarEntry(QWidget* window, const QString& title);

// The largest window-icon size worth offering the window system. X11 takes
// every size an icon lists as the window is made, so there the list stops
// at what a task bar shows, twice the usual 32 pixels; elsewhere only the
// sizes asked for are read, and the list is whole.
int LargestIconListed();

}  // namespace cc::platform
