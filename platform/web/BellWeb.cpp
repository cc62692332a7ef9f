// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The warning sound in a web page: the page plays it through Web Audio (a
// page may sound only after the user's first gesture, which a refused key
// always is).
#include "PageWeb.h"
#include "SystemBell.h"

namespace cc::platform {

void SoundSystemBell() {
    page_web::Beep();
}

}  // namespace cc::platform
