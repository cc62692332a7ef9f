#include <QApplication>

#include "SystemBell.h"

namespace cc::platform {

void SoundSystemBell() {
    QApplication::beep();
}

}  // namespace cc::platform
