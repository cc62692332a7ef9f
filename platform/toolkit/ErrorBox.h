// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The error box for errors that leave an event handler, and the guard that
// brings them there instead of into Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace cc::platform {

// Shows the error box for `message` once control is back in the message
// loop, so a failing paint never opens a window from inside the paint.
void ReportError(const QString& message);

// The error box itself: error icon, the program's title as caption, the
// message with a full stop added when it lacks one.
void ShowErrorBox(const QString& message);

// Runs an event handler; whatever it throws ends the handler and reaches
// the error box instead of Qt's event loop.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

}  // namespace cc::platform
