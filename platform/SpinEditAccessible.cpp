/*
 * Presents a SpinEdit as a spin box whose value and range are read from the widget at each
 * request, so no copy here can go stale. A value set from outside is checked, clamped and rounded
 * before it reaches the widget.
 */
#include "SpinEditAccessible.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SpinEdit.h"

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

void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        // The cast must come before the pointer turns into void*, as this base lies at its own
        // address within the object.
        return static_cast<QAccessibleValueInterface*>(this);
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
    // std::clamp would let a NaN through to lround.
    if (!isNumber || !std::isfinite(wanted)) {
        return;
    }
    // Clamped before rounding, so the cast cannot overflow: in a range of 1 to 50, 1e12 gives 50
    // and 7.5 gives 8.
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
