// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Bell.h"

#include <utility>

#include "SystemBell.h"

namespace cc::platform {

namespace {

// Holds one listener for the whole program in a function-local static, made on first use. A ring
// calls it when it is set and otherwise sounds the system's bell.
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void RingBell() {
    if (Listener()) {
        Listener()();
    } else {
        SoundSystemBell();
    }
}

void SetBellListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

}  // namespace cc::platform
