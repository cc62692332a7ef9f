// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "SpinEdit.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <limits>

#include "Bell.h"

namespace cc::platform {

namespace {

constexpr int kArrowWidth = 15;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType direction) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(direction);
    arrow->setFocusPolicy(Qt::NoFocus);  // stepping leaves the focus where it is
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(kRepeatDelayMs);
    arrow->setAutoRepeatInterval(kRepeatIntervalMs);
    return arrow;
}

bool IsAcceptedCharacter(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || QLocale().decimalPoint() == QString(c);
}

bool IsEditingKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Insert:
            return true;
        default:
            break;
    }
    static constexpr std::array kShortcuts = {QKeySequence::Copy,  QKeySequence::Cut,
                                              QKeySequence::Paste, QKeySequence::Undo,
                                              QKeySequence::Redo,  QKeySequence::SelectAll};
    return std::any_of(
        kShortcuts.begin(), kShortcuts.end(),
        [&key](QKeySequence::StandardKey shortcut) { return key.matches(shortcut); });
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent),
      field_(new QLineEdit(this)),
      up_(MakeArrow(this, Qt::UpArrow)),
      down_(MakeArrow(this, Qt::DownArrow)) {
    // The spin edit itself holds the focus and hands the field its keys, so
    // a screen reader hears a spin button, not a bare text field, on Tab.
    // Tab only: a click on an arrow (which takes no focus) would otherwise
    // pass the focus up to this widget; a click on the field takes it below.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    field_->setFocusProxy(this);
    // Pasted text is taken whole; QLineEdit would cut it at 32767 characters.
    field_->setMaxLength(std::numeric_limits<int>::max());
    field_->installEventFilter(this);
    // A press steps at once; the arrow's auto-repeat presses it again while
    // it is held (and over the arrow). A release steps nothing.
    connect(up_, &QToolButton::pressed, this, [this] { Step(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { Step(-1); });
    connect(field_, &QLineEdit::textChanged, this, &SpinEdit::AnnounceValue);
    connect(field_, &QLineEdit::cursorPositionChanged, this,
            [this](int /*from*/, int to) { AnnounceCursor(to); });
    SetValue(0);
}

std::optional<std::int32_t> SpinEdit::ParseWholeNumber(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Accumulate the magnitude; one past INT32_MAX is allowed for the minimum.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t SpinEdit::Value() const {
    return ParseWholeNumber(field_->text()).value_or(minValue_);
}

void SpinEdit::SetValue(std::int32_t value) {
    const QScopedValueRollback<bool> setting(settingValue_, true);
    field_->setText(QString::number(value));
}

void SpinEdit::SetSpokenName(const QString& name) {
    setAccessibleName(name);
    field_->setAccessibleName(name);  // the part a screen reader may also reach
}

void SpinEdit::SetArrowNames(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

void SpinEdit::AnnounceValue() {
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, Value());
        QAccessible::updateAccessibility(&event);
    }
}

void SpinEdit::AnnounceCursor(int position) {
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, position);
        QAccessible::updateAccessibility(&event);
    }
}

bool SpinEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return ForwardToField(event);
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The field shows its cursor and selection, and is brought
            // into range when left, as if it held the focus itself.
            ForwardToField(event);
            return QWidget::event(event);
        default:
            return QWidget::event(event);
    }
}

// Through the field's filter, so that its rules hold for events sent
// straight to the field too, and then to the field alone: sent through the
// application, a key the field leaves would come back here from its parent.
bool SpinEdit::ForwardToField(QEvent* event) {
    return eventFilter(field_, event) || static_cast<QObject*>(field_)->event(event);
}

QVariant SpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return field_->inputMethodQuery(query);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress) {
            return HandleKey(*static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::ContextMenu) {
            ShowFieldMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && !hasFocus()) {
            setFocus(Qt::MouseFocusReason);
        }
        if (event->type() == QEvent::FocusOut) {
            // Opening the field's own menu or switching windows is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                BringIntoRange();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key is dealt with here and must not reach the field.
bool SpinEdit::HandleKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        Step(key.key() == Qt::Key_Up ? +1 : -1);
        return true;
    }
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)) {
        UndoOrRedo(key.matches(QKeySequence::Undo));
        return true;
    }
    if (IsEditingKey(key)) {
        return false;
    }
    const QString text = key.text();
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), IsAcceptedCharacter)) {
        return false;
    }
    RingBell();
    return true;
}

// Qt's line edit can leave its selection starting before its text, or its
// caret past the end, after an undo and a redo (a cut undone and redone),
// even where it shows no selection (its text empty); the next character
// typed would then take the text with it. What it undid or redid stays; a
// selection that is not within the text goes, the caret into the text.
void SpinEdit::UndoOrRedo(bool undo) {
    if (undo) {
        field_->undo();
    } else {
        field_->redo();
    }
    const auto length = static_cast<int>(field_->text().size());
    const int start = field_->selectionStart();
    const bool selectionWithin = field_->hasSelectedText() && start >= 0 &&
                                 start + static_cast<int>(field_->selectedText().size()) <= length;
    if (!selectionWithin) {
        const int caret = std::clamp(field_->cursorPosition(), 0, length);
        field_->deselect();  // no selection shown, but the field's own may be out of the text
        field_->setCursorPosition(caret);
    }
}

// The field's own menu, as the line edit shows it, but for its Undo and
// Redo, which go through UndoOrRedo as the keys do. They are known by the
// line edit's slots they were connected to, whatever their words.
void SpinEdit::ShowFieldMenu(const QPoint& at) {
    QMenu* menu = field_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), field_, SLOT(undo()))) {
            action->setObjectName(QStringLiteral("edit-undo"));
            connect(action, &QAction::triggered, this, [this] { UndoOrRedo(true); });
        } else if (disconnect(action, SIGNAL(triggered()), field_, SLOT(redo()))) {
            action->setObjectName(QStringLiteral("edit-redo"));
            connect(action, &QAction::triggered, this, [this] { UndoOrRedo(false); });
        }
    }
    menu->popup(at);
}

void SpinEdit::Step(int delta) {
    const std::int64_t stepped = std::int64_t{Value()} + delta;
    SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, minValue_, maxValue_)));
}

void SpinEdit::BringIntoRange() {
    const std::optional<std::int32_t> value = ParseWholeNumber(field_->text());
    if (value && (*value < minValue_ || *value > maxValue_)) {
        SetValue(std::clamp(*value, minValue_, maxValue_));
    }
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    field_->setGeometry(0, 0, w - kArrowWidth, h);
    up_->setGeometry(w - kArrowWidth, 0, kArrowWidth, h / 2);
    down_->setGeometry(w - kArrowWidth, h / 2, kArrowWidth, h - h / 2);
}

}  // namespace cc::platform
