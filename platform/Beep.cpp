/*
 * Routes a warning to the one listener the process holds, and to QApplication's beep while that
 * listener is empty.
 */
#include "Beep.h"

#include <QApplication>
#include <utility>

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
        QApplication::beep();
    }
}

void SetBeepListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}
