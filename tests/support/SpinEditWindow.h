// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A window holding one spin edit of the points' range, as the form sizes
// it, shown and made active: where a reader's questions and news are
// tested on the field alone.
#pragma once

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>
#include <memory>

#include "SpinEdit.h"

struct SpinEditWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    cc::platform::SpinEdit* spin = new cc::platform::SpinEdit;

    SpinEditWindow() {
        auto* layout = new QHBoxLayout(window.get());
        spin->setFixedSize(121, 22);
        spin->SetMinValue(1);
        spin->SetMaxValue(20);
        layout->addWidget(spin);
    }

    // Shows the window and makes it active; false when the window system
    // does not.
    [[nodiscard]] bool Show() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return false;
        }
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};
