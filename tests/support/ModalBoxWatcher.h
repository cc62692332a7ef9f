// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Closes every modal box that opens while it lives and keeps what each one
// showed. An error box runs its own event loop in exec(); without someone to
// close it from inside that loop, a test would hang there.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

class ModalBoxWatcher {
  public:
    struct Box {
        bool isMessageBox = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
    };

    ModalBoxWatcher() {
        // Polling, not timing: the interval only bounds how long a box stays open.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOpenBox(); });
        timer_.start();
    }
    ModalBoxWatcher(const ModalBoxWatcher&) = delete;
    ModalBoxWatcher& operator=(const ModalBoxWatcher&) = delete;
    ~ModalBoxWatcher() = default;

    [[nodiscard]] const std::vector<Box>& Boxes() const { return boxes_; }

  private:
    void CloseOpenBox() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        Box seen;
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.isMessageBox = true;
            seen.icon = box->icon();
            seen.text = box->text();
            boxes_.push_back(seen);
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->reject();
            }
            return;
        }
        boxes_.push_back(seen);
        modal->close();
    }

    QTimer timer_;
    std::vector<Box> boxes_;
};
