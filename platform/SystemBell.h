// The window system's own warning sound, one file for each: SystemBell.cpp
// on a desktop, BellWeb.cpp in a web page. RingBell() (Bell.h) calls it
// when no listener stands in for it.
#pragma once

namespace cc::platform {

void SoundSystemBell();

}  // namespace cc::platform
