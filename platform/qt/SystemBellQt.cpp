// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "SystemBell.h"

namespace cc::platform {

void SoundSystemBell() {
    QApplication::beep();
}

}  // namespace cc::platform
