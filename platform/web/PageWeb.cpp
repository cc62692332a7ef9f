// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "PageWeb.h"

#include <emscripten/emscripten.h>

// Module.ccPage[method](text) when the page gave that method. The text goes
// as QString holds it, UTF-16, read in one go on the page's side: the
// mirror's calls come at every change, and a conversion to UTF-8 and back
// cost more than the rest of the call. (The body is JavaScript.)
// clang-format off
EM_JS(void, CallPage, (const char* method, const void* text, int bytes), {
    const page = Module["ccPage"];
    const name = UTF8ToString(method);
    if (page && typeof page[name] === "function") {
        page[name](UTF16ToString(text, bytes));
    }
});
// clang-format on

namespace {

void Call(const char* method, const QString& argument) {
    CallPage(method, argument.utf16(), static_cast<int>(2 * argument.size()));
}

}  // namespace

namespace cc::platform::page_web {

void ShowCaption(const QString& caption) {
    Call("caption", caption);
}

void Ended() {
    Call("ended", QString());
}

void Mirror(const QString& json) {
    Call("mirror", json);
}

void MirrorChanges(const QString& json) {
    Call("mirrorChanges", json);
}

void Announce(const QString& text) {
    Call("announce", text);
}

void SayAtCaret(const QString& text) {
    Call("sayAtCaret", text);
}

void Beep() {
    Call("beep", QString());
}

}  // namespace cc::platform::page_web
