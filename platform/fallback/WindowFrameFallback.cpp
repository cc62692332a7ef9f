// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The form's frame where the program knows no window system of its own:
// Qt's flags alone, and the desktop's own task-bar entry.
#include <QString>
#include <QWidget>
#include <limits>

#include "WindowFrame.h"

namespace cc::platform {

Qt::WindowFlags TitleBarOnlyFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PrepareFrame(QWidget* /*window*/) {}

void ShowWithTaskBarEntry(QWidget* window, const QString& /*title*/) {
    window->show();
}

int LargestIconListed() {
    return std::numeric_limits<int>::max();
}

}  // namespace cc::platform
