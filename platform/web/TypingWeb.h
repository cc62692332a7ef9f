// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Text typed on a phone's keyboard, as the page hands it to the program
// (TypingWeb.cpp).
#pragma once

namespace cc::platform {

// Gives the page Module.ccType(text): each character of text goes to the
// window with the focus as its key.
void StartPageTyping();

}  // namespace cc::platform
