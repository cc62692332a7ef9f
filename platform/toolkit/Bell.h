// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The warning sound for refused input. A listener can stand in for the
// sound, so a test hears what the user would.
#pragma once

#include <functional>

namespace cc::platform {

// Sounds the system's bell, or calls the listener when one is set.
void RingBell();

// Sets the listener that hears every RingBell() in place of the bell; an
// empty function brings the bell back.
void SetBellListener(std::function<void()> listener);

}  // namespace cc::platform
