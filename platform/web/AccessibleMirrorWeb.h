// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What a screen reader finds in the web page. Qt for WebAssembly exposes no
// accessibility tree of its own, so the page keeps one of its own elements
// in step with the window's accessible interfaces: the elements of the shown
// windows go to the page once, and after every change Qt reports, the
// members that changed (PageWeb.h), or the whole list again when the
// elements no longer fit (SameElements decides, the page never does); each
// announcement (Announcer.h) goes to the page's live region.
#pragma once

namespace cc::platform {

// Turns Qt's accessibility on and follows its events.
void StartAccessibleMirror();

}  // namespace cc::platform
