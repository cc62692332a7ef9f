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

// A spin edit's field moves its caret for the spin edit, which holds the
// focus and tells of each move itself; the field's own news of it would
// have a reader say every character or word twice, and take the reader's
// attention from the spin button to the field. The rest of the field's
// news (what was typed or deleted, the selection) stays its own.
bool IsFieldCaretMove(const QAccessibleEvent* event) {
    if (event->type() != QAccessible::TextCaretMoved || event->object() == nullptr) {
        return false;
    }
    const auto* edit = qobject_cast<const SpinEdit*>(event->object()->parent());
    return edit != nullptr && edit->Field() == event->object();
}

void TellReaders(QAccessibleEvent* event) {
    if (IsFieldCaretMove(event)) {
        return;
    }
    if (QAccessible::UpdateHandler handler = PassOn()) {
        handler(event);
    } else if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bridge = integration->accessibility()) {
            bridge->notifyAccessibilityUpdate(event);
        }
    }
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
