/*
 * Sends each ring to the stored listener if one is set, otherwise to Qt; storing an empty function
 * brings Qt's beep back.
 */
#include "Bell.h"

#include <QApplication>
#include <utility>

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
        QApplication::beep();
    }
}

void SetBellListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

}  // namespace cc::platform
