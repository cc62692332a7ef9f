/*
 * Rings the desktop's bell through Qt, at its default volume and sound.
 */
#include "SystemBell.h"

#include <QApplication>

namespace cc::platform {

void SoundSystemBell() {
    QApplication::beep();
}

}  // namespace cc::platform
