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

QAccessibleTextInterface* SpinEditAccessible::FieldText() const {
    // Qt keeps the field's interface for as long as the field lives.
    return QAccessible::queryAccessibleInterface(Edit()->Field())->textInterface();
}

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
    if (!isNumber || !std::isfinite(wanted)) {
        return;
    }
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

void SpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    FieldText()->selection(selectionIndex, startOffset, endOffset);
}

int SpinEditAccessible::selectionCount() const {
    return FieldText()->selectionCount();
}

void SpinEditAccessible::addSelection(int startOffset, int endOffset) {
    FieldText()->addSelection(startOffset, endOffset);
}

void SpinEditAccessible::removeSelection(int selectionIndex) {
    FieldText()->removeSelection(selectionIndex);
}

void SpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    FieldText()->setSelection(selectionIndex, startOffset, endOffset);
}

int SpinEditAccessible::cursorPosition() const {
    return FieldText()->cursorPosition();
}

void SpinEditAccessible::setCursorPosition(int position) {
    FieldText()->setCursorPosition(position);
}

QString SpinEditAccessible::text(int startOffset, int endOffset) const {
    return FieldText()->text(startOffset, endOffset);
}

QString SpinEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return FieldText()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return FieldText()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return FieldText()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int SpinEditAccessible::characterCount() const {
    return FieldText()->characterCount();
}

QRect SpinEditAccessible::characterRect(int offset) const {
    return FieldText()->characterRect(offset);
}

int SpinEditAccessible::offsetAtPoint(const QPoint& point) const {
    return FieldText()->offsetAtPoint(point);
}

void SpinEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    FieldText()->scrollToSubstring(startIndex, endIndex);
}

QString SpinEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return FieldText()->attributes(offset, startOffset, endOffset);
}

}  // namespace cc::platform
