// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include "Application.h"

namespace cc::platform {

void ReportError(const QString& message) {
    // The lambda keeps its own copy of the message, because the caller's string may be gone by the
    // time the queued call runs on the application object's thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
}

void ShowErrorBox(const QString& message) {
    QString text = message;
    // Only a full stop counts: "Failed!" becomes "Failed!.", and an empty message a lone ".".
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    QMessageBox box(QMessageBox::Critical, Application::Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Blocks in a nested event loop until the box is closed, so the box can live on the stack.
    box.exec();
}

}  // namespace cc::platform
