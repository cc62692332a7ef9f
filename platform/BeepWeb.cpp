// The warning sound in a web page: the page plays it through Web Audio (a
// page may sound only after the user's first gesture, which a refused key
// always is).
#include <utility>

#include "Beep.h"
#include "PageWeb.h"

namespace {

std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void Beep() {
    if (Listener()) {
        Listener()();
    } else {
        page_web::Beep();
    }
}

void SetBeepListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}
