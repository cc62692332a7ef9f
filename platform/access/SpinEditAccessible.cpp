// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "SpinEditAccessible.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SpinEdit.h"

namespace cc::platform {

SpinEditAccessible::SpinEditAccessible(SpinEdit* edit)
    : QAccessibleWidget(edit, QAccessible::SpinBox) {}

SpinEdit* SpinEditAccessible::Edit() const {
    return static_cast<SpinEdit*>(widget());
}

QString SpinEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Edit()->Field()->text();
    }
    return QAccessibleWidget::text(t);
}

QLineEdit* SpinEditAccessible::TextField() const {
    return Edit()->Field();
}

// Each interface is a separate base with its own address within the object, and a void* carries no
// type, so the cast to that base has to come before the pointer is returned; a bare "this" would
// point the caller at the wrong part.
void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QVariant SpinEditAccessible::currentValue() const {
    return Edit()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant& value) {
    // A value from outside comes in as a double: rounded to a whole number
    // and kept within the range, as the arrows keep it.
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    // Infinity is dropped here, not brought to an end of the range; NaN would pass through
    // std::clamp() unchanged and has no whole number to round to.
    if (!isNumber || !std::isfinite(wanted)) {
        return;
    }
    // Clamped while still a double, since a value such as 1e12 does not fit the 32-bit integer
    // below; with a range of 0 to 100 it ends as 100. std::lround() takes halves away from zero:
    // 2.5 becomes 3, -2.5 becomes -3.
    const double inRange = std::clamp(wanted, static_cast<double>(Edit()->MinValue()),
                                      static_cast<double>(Edit()->MaxValue()));
    Edit()->SetValue(static_cast<std::int32_t>(std::lround(inRange)));
}

QVariant SpinEditAccessible::maximumValue() const {
    return Edit()->MaxValue();
}

QVariant SpinEditAccessible::minimumValue() const {
    return Edit()->MinValue();
}

QVariant SpinEditAccessible::minimumStepSize() const {
    return 1;
}

// SpinFieldAccessible

SpinFieldAccessible::SpinFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* SpinFieldAccessible::TextField() const {
    return static_cast<QLineEdit*>(widget());
}

QString SpinFieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return TextField()->text();
    }
    return QAccessibleWidget::text(t);
}

void SpinFieldAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        TextField()->setText(text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State SpinFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    // Read afresh on each call, so a change of the field's read-only setting shows in the next
    // answer.
    state.readOnly = TextField()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* SpinFieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

// Offsets outside the text are brought to its ends: QString would pad the
// text with spaces up to an offset past its end.
void SpinFieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void SpinFieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void SpinFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int length = characterCount();
    const int start = std::clamp(startOffset, 0, length);
    // The end is held at or above the clamped start, so the count below is never negative: in
    // "1234", 3 to 1 becomes 3 to 3, which removes nothing and inserts at 3.
    const int end = std::clamp(endOffset, start, length);
    // The edit is made on a copy and set as a whole, upon which QLineEdit puts the caret at the
    // end and drops its undo history.
    TextField()->setText(TextField()->text().replace(start, end - start, text));
}

}  // namespace cc::platform
