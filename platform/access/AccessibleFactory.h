// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Tells Qt's accessibility how to present the platform's own widgets: a
// spin edit as a spin button with a value, its field as an editable text
// that answers a reader's text requests itself, a paint box as a picture, and
// the form, its client area and the backdrop as plain widgets with no empty
// action, shown within the window, their children in reading order
// (WidgetAccessible.h).
#pragma once

namespace cc::platform {

// Installs the factory once; later calls do nothing. The program's start-up
// calls it before it makes the window: the widgets themselves know nothing
// of how a reader is shown them, and an interface Qt made before the
// factory was there would stay Qt's own. With it goes what passes Qt's news
// on to readers (the window system's bridge, or a handler installed before):
// all of it but a spin edit's field telling of its caret, which the spin
// edit, holding the focus, tells itself.
void InstallAccessibleFactory();

}  // namespace cc::platform
