// The warning sound in a web page: the page plays it through Web Audio (a
// page may sound only after the user's first gesture, which a refused key
// always is).
#include <utility>

#include "Bell.h"
#include "PageWeb.h"

namespace cc::platform {

namespace {

std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void RingBell() {
    if (Listener()) {
        Listener()();
    } else {
        page_web::Beep();
    }
}

void SetBellListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

}  // namespace cc::platform
