// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What assistive technology (AT-SPI on Linux, UI Automation on Windows)
// is told of a spin edit: a spin button with the field's value and range,
// whose children are the field and the two arrows. The spin button holds
// the focus, so it also reads out the field's text and cursor. Both the
// spin button and the field answer a reader's requests for the text
// themselves (FieldText.h).
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include "FieldText.h"

class QLineEdit;

namespace cc::platform {

class SpinEdit;

class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public FieldTextInterface {
  public:
    explicit SpinEditAccessible(SpinEdit* edit);

    using FieldTextInterface::text;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleValueInterface: the value as Value() reads it.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    [[nodiscard]] SpinEdit* Edit() const;
    [[nodiscard]] QLineEdit* TextField() const override;
};

// The spin edit's field, which a reader may reach as the spin button's
// child: an editable text, its text as the spin button reads it.
class SpinFieldAccessible : public QAccessibleWidget,
                            public FieldTextInterface,
                            public QAccessibleEditableTextInterface {
  public:
    explicit SpinFieldAccessible(QLineEdit* field);

    using FieldTextInterface::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleEditableTextInterface, as Qt's line edit does it.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    [[nodiscard]] QLineEdit* TextField() const override;
};

}  // namespace cc::platform
