// Tells Qt's accessibility how to present the platform's own widgets: a
// spin edit as a spin button with a value, a paint box as a picture, and
// the form, its client area and the backdrop as plain widgets with no empty
// action, shown within the window, their children in reading order
// (WidgetAccessible.h).
#pragma once

namespace cc::platform {

// Installs the factory once; later calls do nothing. The window calls it
// before it makes its widgets: the widgets themselves know nothing of how a
// reader is shown them.
void InstallAccessibleFactory();

}  // namespace cc::platform
