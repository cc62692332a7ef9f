// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A number field (1 to 20, as the window's first) driven the ways its text
// changes: characters typed as keys (the page hands a phone's typing over
// so too, a key press with its text a character), editing keys and
// shortcuts, pastes of any text, the arrows' keys, leaving the field, and a
// screen reader's requests (a value set, the text by every boundary, the
// caret and the selection). After each, the field's value is what its
// text reads as, a reader is told that text and value, a refused character
// changes nothing, an accepted one goes in at the caret, the arrows leave a
// number in range, and leaving brings a number outside the range to the
// nearer bound and leaves any other text as it is.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "AccessibleFactory.h"
#include "FuzzCheck.h"
#include "SpinEdit.h"

namespace {

using cc::fuzz::Choices;
using cc::platform::SpinEdit;

// Turns the input's bytes into at most 64 steps on one Qt number field and checks the field after
// each. LLVMFuzzerInitialize makes the application first; TheWindow then builds the one window on
// first use, and the same field serves each later input. A run sets a starting value, then draws
// steps that Type, Key, Ask or a focus event carry out. CheckTold follows each step and compares
// the text, the value and the accessible interface; CheckInRange is added where the result must be
// a number between the bounds.
struct Window {
    QWidget top;
    SpinEdit* edit = nullptr;
};

// Built on the first call, not during static initialization, because a QWidget needs an existing
// QApplication and LLVMFuzzerInitialize makes that first.
Window& TheWindow() {
    // Made once and never destroyed: the application object outlives every run.
    static Window* const window = [] {  // NOLINT(*-avoid-non-const-global-variables)
        auto* made = new Window;        // lives as long as the run
        auto* layout = new QVBoxLayout(&made->top);
        made->edit = new SpinEdit;
        made->edit->SetMinValue(1);
        made->edit->SetMaxValue(20);
        made->edit->SetSpokenName(QStringLiteral("Количество точек:"));
        // Adding a widget to the layout makes it a child of `top`, so `edit` is a plain pointer to
        // something `top` owns.
        layout->addWidget(made->edit);
        layout->addWidget(new QPushButton(QStringLiteral("OK")));
        made->top.show();
        return made;
    }();
    return *window;
}

// sendEvent delivers at once and takes no ownership, so the events can live on the stack and the
// field has handled both when this returns. Callers can therefore compare the text straight
// afterwards.
void Key(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// The model Type uses to foresee a key's effect: ASCII digits, both signs and the default locale's
// decimal point. With a comma locale ',' is accepted and '.' is not.
bool Accepted(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || QLocale().decimalPoint() == QString(c);
}

QString Units(Choices& choices, std::uint32_t most) {
    static constexpr std::array<char16_t, 16> kTelling = {
        u'0', u'1',  u'2',   u'5',   u'9',   u'-',   u'+', u'.',
        u' ', u'\n', 0xd800, 0xdc00, 0x0660, 0xff10, u'a', 0};
    QString text;
    // Below stays under its bound, so a call with 24 gives 0 to 23 code units.
    for (std::uint32_t length = choices.Below(most); length > 0; --length) {
        const std::uint8_t how = choices.Byte();
        // Three bytes in four (0 to 191) pick from the table, 12 byte values for each entry; the
        // rest take any code unit. Surrogates may come out unpaired, so the text need not be valid
        // UTF-16.
        text.append(how < 192 ? QChar(kTelling.at(how % kTelling.size())) : QChar(choices.Unit()));
    }
    return text;
}

void CheckTold(SpinEdit* edit) {
    const QString text = edit->Field()->text();
    // Text that reads as no number must give the minimum as the value, 1 in this window.
    FUZZ_CHECK(edit->Value() == SpinEdit::ParseWholeNumber(text).value_or(edit->MinValue()));
    // Qt keeps the interface it returns, so nothing here deletes it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    FUZZ_CHECK(reader != nullptr);
    FUZZ_CHECK(reader->text(QAccessible::Value) == text);
    FUZZ_CHECK(reader->valueInterface()->currentValue().toInt() == edit->Value());
    QAccessibleTextInterface* words = reader->textInterface();
    FUZZ_CHECK(words->characterCount() == text.size());
    FUZZ_CHECK(words->text(0, static_cast<int>(text.size())) == text);
    const int caret = words->cursorPosition();
    // Printed ahead of the check, so that the positions are known when it fails. Percent-encoding
    // keeps odd characters of the text readable in plain ASCII.
    if (caret < 0 || caret > text.size()) {
        (void)std::fprintf(stderr, "the caret is at %d in %s (the field's at %d)\n", caret,
                           text.toUtf8().toPercentEncoding().constData(),
                           edit->Field()->cursorPosition());
    }
    FUZZ_CHECK(caret >= 0 && caret <= text.size());
    for (int i = 0; i < words->selectionCount(); ++i) {
        // An interface that leaves these untouched fails the check below, since -1 is no valid
        // start.
        int from = -1;
        int to = -1;
        words->selection(i, &from, &to);
        if (from < 0 || from > to || to > text.size()) {
            (void)std::fprintf(stderr, "selection %d to %d in %s\n", from, to,
                               text.toUtf8().toPercentEncoding().constData());
        }
        FUZZ_CHECK(from >= 0 && from <= to && to <= text.size());
    }
}

// Compares the text, not just the value: "05" also reads as 5 but fails here, because a number the
// field sets itself must stand in plain decimal form.
void CheckInRange(SpinEdit* edit, std::int32_t expected) {
    if (edit->Field()->text() != QString::number(expected)) {
        (void)std::fprintf(stderr, "the field holds \"%s\", not %d\n",
                           qPrintable(edit->Field()->text()), expected);
    }
    FUZZ_CHECK(edit->Field()->text() == QString::number(expected));
    FUZZ_CHECK(expected >= edit->MinValue() && expected <= edit->MaxValue());
}

void Type(SpinEdit* edit, QChar c) {
    QLineEdit* field = edit->Field();
    // Text, selection and caret are all read before the key is sent, since the key changes them.
    const QString before = field->text();
    // With a selection the new character goes in at its start; the caret may be at either end of
    // it.
    const qsizetype from =
        field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const qsizetype cut = field->hasSelectedText() ? field->selectedText().size() : 0;
    // Qt's codes for Latin letters are those of the capitals, hence toUpper; the text keeps the
    // character as typed.
    Key(edit, static_cast<int>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    // An accepted character replaces the selection: "123" with "2" selected and '5' typed gives
    // "1" + "5" + "3". A refused one must leave even the selected part in place.
    const QString expected = Accepted(c) ? before.left(from) + c + before.mid(from + cut) : before;
    if (field->text() != expected) {
        (void)std::fprintf(stderr, "typed %04x at %d (%d selected) in %s: %s, not %s\n",
                           c.unicode(), static_cast<int>(from), static_cast<int>(cut),
                           qPrintable(before), qPrintable(field->text()), qPrintable(expected));
    }
    FUZZ_CHECK(field->text() == expected);
}

void Ask(SpinEdit* edit, Choices& choices) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* words = reader->textInterface();
    const QString text = edit->Field()->text();
    const auto length = static_cast<int>(text.size());
    // Runs from -2 to length + 1, so offsets before and past the text are asked for too: -2 to 3
    // for "12".
    const int offset = static_cast<int>(choices.Below(static_cast<std::uint32_t>(length) + 4)) - 2;
    static constexpr std::array kBoundaries = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const QAccessible::TextBoundaryType boundary =
        kBoundaries.at(choices.Below(kBoundaries.size()));
    // Values no answer can rightly have: a call that returns text without setting both offsets
    // fails the check at the end.
    int start = -7;
    int end = -7;
    QString answer;
    switch (choices.Below(8)) {
        case 0:
            answer = words->textAtOffset(offset, boundary, &start, &end);
            break;
        case 1:
            answer = words->textBeforeOffset(offset, boundary, &start, &end);
            break;
        case 2:
            answer = words->textAfterOffset(offset, boundary, &start, &end);
            break;
        case 3:
            // Nothing is compared here; CheckTold, which runs after Ask, requires the caret to lie
            // within the text whatever offset was asked for. The same holds for the selection
            // below.
            words->setCursorPosition(offset);
            return;
        case 4:
            // Both ends are drawn independently, so the start may come after the end or either may
            // lie outside the text.
            words->setSelection(
                0, offset,
                static_cast<int>(choices.Below(static_cast<std::uint32_t>(length) + 4)) - 2);
            return;
        case 5: {
            double wanted = 0;
            const std::int64_t bits = choices.Int64();
            std::memcpy(&wanted, &bits, sizeof wanted);  // NaN, infinities, huge ones too
            const QString old = edit->Field()->text();
            reader->valueInterface()->setCurrentValue(wanted);
            // Clamping before rounding keeps lround within its range even for 1e300. With bounds 1
            // and 20, 0.2 gives 1, 19.6 gives 20 and 1e300 gives 20. NaN and the infinities must
            // leave the text alone.
            if (std::isfinite(wanted)) {
                CheckInRange(edit, static_cast<std::int32_t>(std::lround(
                                       std::clamp(wanted, static_cast<double>(edit->MinValue()),
                                                  static_cast<double>(edit->MaxValue())))));
            } else {
                FUZZ_CHECK(edit->Field()->text() == old);
            }
            return;
        }
        case 6:
            answer = words->text(offset, offset + static_cast<int>(choices.Below(6)));
            return;
        default: {
            int from = 0;
            int to = 0;
            words->selection(0, &from, &to);
            return;
        }
    }
    // An answer is a part of the text, where it says it is.
    if (answer.isEmpty()) {
        return;
    }
    FUZZ_CHECK(start >= 0 && start <= end && end <= length);
    // `end` is exclusive: for "125", start 1 and end 3 must come with "25".
    FUZZ_CHECK(answer == text.mid(start, end - start));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Must precede the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps a reference to argc and uses argv for as long as it lives.
    static int argc = 1;
    static char name[] = "field_fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);              // NOLINT(*-owning-memory): for the whole run
    // Before any accessible interface is asked for: Qt caches the one it makes for an object, so a
    // factory installed later would not be used for it.
    cc::platform::InstallAccessibleFactory();  // as the program does at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    SpinEdit* edit = TheWindow().edit;
    // From -2 to 22, so the start can fall on either side of the range 1 to 20.
    edit->SetValue(static_cast<std::int32_t>(choices.Below(25)) - 2);
    edit->Field()->setCursorPosition(static_cast<int>(edit->Field()->text().size()));
    CheckTold(edit);
    // Ends with the input or after 64 steps, which bounds the time one long input can take.
    for (int steps = 0; steps < 64 && !choices.Empty(); ++steps) {
        switch (choices.Below(8)) {
            case 0:
            case 1: {
                const std::uint8_t how = choices.Byte();
                // Bytes below 200 give the Latin-1 characters 32 to 127: 17 and 113 both leave 17,
                // which is 49, the digit '1'. The others take any code unit.
                Type(edit, how < 200 ? QLatin1Char(static_cast<char>(how % 96 + 32))
                                     : QChar(choices.Unit()));
                break;
            }
            case 2: {
                static constexpr std::array kEditing = {Qt::Key_Backspace, Qt::Key_Delete,
                                                        Qt::Key_Left,      Qt::Key_Right,
                                                        Qt::Key_Home,      Qt::Key_End};
                // Drawn in a statement of its own, because the order in which a call's arguments
                // are evaluated is not fixed. Shift with the arrows, Home or End builds the
                // selections that later typing and pasting replace.
                const Qt::KeyboardModifiers shift =
                    (choices.Byte() & 1) != 0 ? Qt::ShiftModifier : Qt::NoModifier;
                Key(edit, kEditing.at(choices.Below(kEditing.size())), shift);
                break;
            }
            case 3: {
                static constexpr std::array kShortcuts = {Qt::Key_A, Qt::Key_Z, Qt::Key_Y,
                                                          Qt::Key_X, Qt::Key_C};
                // The text these leave is not predicted; CheckTold below just requires text, value
                // and reader to agree.
                Key(edit, kShortcuts.at(choices.Below(kShortcuts.size())), Qt::ControlModifier);
                break;
            }
            case 4: {
                // Now and then a long paste of digits, as a user might make one.
                const bool longOne = choices.Below(16) == 0;
                // Up to 4,999 sevens, and ten of them are already more than 32 bits hold;
                // otherwise up to 23 mixed code units.
                const QString pasted =
                    longOne ? QString(static_cast<qsizetype>(choices.Below(5000)), QLatin1Char('7'))
                            : Units(choices, 24);
                QApplication::clipboard()->setText(pasted);
                Key(edit, Qt::Key_V, Qt::ControlModifier);
                break;
            }
            case 5: {
                const bool up = (choices.Byte() & 1) != 0;
                // Taken before the key, and in 64 bits because typed text may hold a value at the
                // edge of 32 bits. Value 20 and up gives 21, clamped to 20; a typed 500 and down
                // gives 499, also 20. Text that is no number counts as 1, so up gives 2.
                const std::int64_t stepped = std::int64_t{edit->Value()} + (up ? 1 : -1);
                Key(edit, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
                CheckInRange(edit, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                       stepped, edit->MinValue(), edit->MaxValue())));
                break;
            }
            case 6: {
                const QString before = edit->Field()->text();
                const std::optional<std::int32_t> value = SpinEdit::ParseWholeNumber(before);
                // Sent straight to the field, so the step does not depend on the window system
                // moving the focus.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(edit, &out);
                // A typed 25 must become 20 and a typed 0 must become 1.
                if (value && (*value < edit->MinValue() || *value > edit->MaxValue())) {
                    CheckInRange(edit, std::clamp(*value, edit->MinValue(), edit->MaxValue()));
                } else {
                    FUZZ_CHECK(edit->Field()->text() == before);  // in range, or no number
                }
                // Gives the focus back, so that the following steps meet a field that has been
                // entered again.
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(edit, &in);
                break;
            }
            default:
                Ask(edit, choices);
                break;
        }
        CheckTold(edit);
    }
    return 0;
}
