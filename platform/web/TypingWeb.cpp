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

// Qt's key for a character: the keys the page sends as control characters
// (Backspace, Tab, Enter, Delete), and for the rest the upper case of a
// letter or the digit or sign itself, as Qt's key codes are made.
int KeyOf(QChar c) {
    switch (c.unicode()) {
        case u'\b':
            return Qt::Key_Backspace;
        case u'\t':
            return Qt::Key_Tab;
        case u'\r':
            return Qt::Key_Return;
        case u'\x7f':
            return Qt::Key_Delete;
        default:
            return static_cast<int>(c.toUpper().unicode());
    }
}

void Type(const std::string& utf8) {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        return;
    }
    for (const QChar c : QString::fromStdString(utf8)) {
        const int key = KeyOf(c);
        const QString text = c.isPrint() ? QString(c) : QString();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                window, type, key, Qt::NoModifier, text);
        }
    }
}

}  // namespace

namespace cc::platform {

void StartPageTyping() {
    emscripten::function("ccType", &Type);
}

}  // namespace cc::platform
