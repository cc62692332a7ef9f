// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "AccessibleFactory.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "Chart.h"
#include "Form.h"
#include "PaintBox.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"
#include "WidgetAccessible.h"

namespace cc::platform {

namespace {

// Qt names each class of the object's hierarchy by its meta-object, the
// namespace included.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SpinEdit::staticMetaObject.className())) {
        if (auto* edit = qobject_cast<SpinEdit*>(object)) {
            return new SpinEditAccessible(edit);
        }
    }
    if (className == QLatin1String(PaintBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<PaintBox*>(object)) {
            return new WidgetAccessible(box, QAccessible::Graphic);
        }
    }
    // The rest keep the role Qt gives a plain widget.
    if (className == QLatin1String(Chart::staticMetaObject.className()) ||
        className == QLatin1String(Form::staticMetaObject.className())) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return new WidgetAccessible(widget, QAccessible::Client);
        }
    }
    if (className == QLatin1String("QLineEdit")) {
        auto* edit = qobject_cast<SpinEdit*>(object->parent());
        if (edit != nullptr && edit->Field() == object) {
            return new SpinFieldAccessible(edit->Field());
        }
    }
    if (className == QLatin1String("QWidget")) {
        auto* form = qobject_cast<Form*>(object->parent());
        if (form != nullptr && form->ClientArea() == object) {
            return new WidgetAccessible(form->ClientArea(), QAccessible::Client);
        }
    }
    return nullptr;
}

// The handler installed before ours, if any (the web page's mirror).
QAccessible::UpdateHandler& PassOn() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// The spin edit whose field the event is of, if any.
SpinEdit* FieldOwner(const QAccessibleEvent* event) {
    QObject* field = event->object();
    if (field == nullptr) {
        return nullptr;
    }
    auto* edit = qobject_cast<SpinEdit*>(field->parent());
    return edit != nullptr && edit->Field() == field ? edit : nullptr;
}

void PassOnToReaders(QAccessibleEvent* event) {
    if (QAccessible::UpdateHandler handler = PassOn()) {
        handler(event);
    } else if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bridge = integration->accessibility()) {
            bridge->notifyAccessibilityUpdate(event);
        }
    }
}

// The field's change of text told as the spin edit's.
void TellAsSpinEdit(SpinEdit* edit, QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* insertion = static_cast<QAccessibleTextInsertEvent*>(event);
            QAccessibleTextInsertEvent told(edit, insertion->changePosition(),
                                            insertion->textInserted());
            told.setCursorPosition(insertion->cursorPosition());
            PassOnToReaders(&told);
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* removal = static_cast<QAccessibleTextRemoveEvent*>(event);
            QAccessibleTextRemoveEvent told(edit, removal->changePosition(),
                                            removal->textRemoved());
            told.setCursorPosition(removal->cursorPosition());
            PassOnToReaders(&told);
            break;
        }
        default: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            QAccessibleTextUpdateEvent told(edit, update->changePosition(), update->textRemoved(),
                                            update->textInserted());
            told.setCursorPosition(update->cursorPosition());
            PassOnToReaders(&told);
            break;
        }
    }
}

// A spin edit holds the focus for its field and tells of each caret move
// in it itself: the field's own news of the move would have a reader say
// every character or word twice, and take the reader's attention from the
// spin button to the field. The text the spin edit writes for a new value
// (a step, the clamp) is the spin button's too, told with the value: from
// the field it would take the attention likewise, and Orca says a value
// only for what it attends to. What the user types or deletes, and the
// selection, stay the field's: Orca says a deleted character only from a
// text.
void TellReaders(QAccessibleEvent* event) {
    if (SpinEdit* edit = FieldOwner(event)) {
        switch (event->type()) {
            case QAccessible::TextCaretMoved:
                return;
            case QAccessible::TextInserted:
            case QAccessible::TextRemoved:
            case QAccessible::TextUpdated:
                if (edit->SettingValue()) {
                    TellAsSpinEdit(edit, event);
                    return;
                }
                break;
            default:
                break;
        }
    }
    PassOnToReaders(event);
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateInterface);
        PassOn() = QAccessible::installUpdateHandler(&TellReaders);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace cc::platform
