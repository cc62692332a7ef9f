// What a screen reader finds in the web page. Qt for WebAssembly exposes no
// accessibility tree of its own, so the page keeps one of its own elements
// in step with the window's accessible interfaces: after every change Qt
// reports, the tree of the shown windows goes to the page (PageWeb.h), and
// each announcement (Announcer.h) to the page's live region.
#pragma once

namespace cc::platform {

// Turns Qt's accessibility on and follows its events.
void StartAccessibleMirror();

}  // namespace cc::platform
