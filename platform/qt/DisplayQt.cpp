// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The display where the system has one of its own (Windows, the web page's
// canvas, and any system without a window-system file of its own): always
// there, nothing to choose.
#include "Display.h"

namespace cc::platform {

bool CanOpenWindows(const DisplayRequest& /*request*/, QStringList& /*why*/) {
    return true;
}

QString RefusedDisplayOption(const DisplayRequest& /*request*/) {
    return {};
}

void ChooseDisplay(const DisplayRequest& /*request*/) {}

}  // namespace cc::platform
