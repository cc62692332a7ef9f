// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Text from a phone's keyboard, which the page hands over (typing.js): a
// phone's keyboard sends the page input and composition events, not key
// presses, and Qt for WebAssembly's own handling of them takes only the
// last character of each. The page passes each committed text here, and
// every character goes to the window as a key press of that character, the
// way a keyboard's keys go: the field with the focus takes or refuses it
// by its own rules.
#include "TypingWeb.h"

#include <emscripten/bind.h>
#include <qpa/qwindowsysteminterface.h>

#include <QChar>
#include <QGuiApplication>
#include <QString>
#include <QWindow>
#include <string>

namespace {

// Qt's key for a character: the upper case of a letter, or the digit or
// sign itself, as Qt's key codes are made.
int KeyOf(QChar c) {
    return static_cast<int>(c.toUpper().unicode());
}

void Type(const std::string& utf8) {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        return;
    }
    for (const QChar c : QString::fromStdString(utf8)) {
        const int key = KeyOf(c);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                window, type, key, Qt::NoModifier, QString(c));
        }
    }
}

}  // namespace

namespace cc::platform {

void StartPageTyping() {
    emscripten::function("ccType", &Type);
}

}  // namespace cc::platform
