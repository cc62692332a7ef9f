/*
 * Passes the program's news to the web page by calling methods of the page's Module.ccPage object;
 * a method the page does not give is skipped.
 */
#include "PageWeb.h"

#include <emscripten/val.h>

#include <string>

namespace {

// Calls Module.ccPage[method](argument) when the page gave that method.
void Call(const char* method, const QString& argument) {
    const emscripten::val page = emscripten::val::module_property("ccPage");
    // The order matters: looking up a method on an undefined ccPage would throw in JavaScript.
    if (page.isUndefined() || page[method].isUndefined()) {
        return;
    }
    // The text crosses over as UTF-8.
    page.call<void>(method, emscripten::val(argument.toStdString()));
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

void Beep() {
    Call("beep", QString());
}

}  // namespace cc::platform::page_web
