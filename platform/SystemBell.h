// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The window system's own warning sound, one file for each: qt/SystemBellQt.cpp
// on a desktop, web/BellWeb.cpp in a web page. RingBell() (Bell.h) calls it
// when no listener stands in for it.
#pragma once

namespace cc::platform {

void SoundSystemBell();

}  // namespace cc::platform
