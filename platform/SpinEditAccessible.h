// What assistive technology (AT-SPI on Linux, UI Automation on Windows)
// is told of a spin edit: a spin button with the field's value and range,
// whose children are the field and the two arrows.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class SpinEdit;

class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SpinEditAccessible(SpinEdit* edit);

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
};
