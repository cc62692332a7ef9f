// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A whole-number field with up and down arrows. The field holds text, not
// a number: the value is read from the text when asked for, and the text
// is brought into range only when the field loses the focus.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace cc::platform {

class SpinEdit : public QWidget {
    Q_OBJECT

  public:
    explicit SpinEdit(QWidget* parent = nullptr);

    [[nodiscard]] std::int32_t MinValue() const { return minValue_; }
    [[nodiscard]] std::int32_t MaxValue() const { return maxValue_; }
    void SetMinValue(std::int32_t value) { minValue_ = value; }
    void SetMaxValue(std::int32_t value) { maxValue_ = value; }

    // The whole number the text holds, as written, even outside the range;
    // MinValue() when the text is no whole number. Never changes the text.
    [[nodiscard]] std::int32_t Value() const;
    void SetValue(std::int32_t value);
    // True while SetValue writes the field's text (a step, the clamp, a
    // value set from outside): the text's changes then are the value's.
    [[nodiscard]] bool SettingValue() const { return settingValue_; }

    // The name a screen reader gives the spin edit and its field, such as
    // the text of the label beside it.
    void SetSpokenName(const QString& name);
    // The names a screen reader gives the up and the down arrow.
    void SetArrowNames(const QString& up, const QString& down);

    [[nodiscard]] QLineEdit* Field() const { return field_; }
    [[nodiscard]] QToolButton* UpButton() const { return up_; }
    [[nodiscard]] QToolButton* DownButton() const { return down_; }

    // An optional sign and decimal digits that fit 32 bits, nothing else.
    static std::optional<std::int32_t> ParseWholeNumber(const QString& text);

    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool ForwardToField(QEvent* event);
    bool HandleKey(const QKeyEvent& key);
    void UndoOrRedo(bool undo);
    void ShowFieldMenu(const QPoint& at);
    void Step(int delta);
    void BringIntoRange();
    void AnnounceValue();
    void AnnounceCursor(int position);

    QLineEdit* field_;
    QToolButton* up_;
    QToolButton* down_;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 100;
    bool settingValue_ = false;
};

}  // namespace cc::platform
