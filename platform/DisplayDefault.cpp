// The display where the system has one of its own (Windows, and any system
// without a window-system file of its own): always there, nothing to choose.
#include "Display.h"

namespace cc::platform {

bool CanOpenWindows(int /*argc*/, char** /*argv*/) {
    return true;
}

void ChooseDisplay(int /*argc*/, char** /*argv*/) {}

}  // namespace cc::platform
