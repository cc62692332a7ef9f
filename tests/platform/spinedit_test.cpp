// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The spin edit: how the value is read from the text, which keys the field
// takes and which it refuses with a beep, what the arrows and the Up/Down
// keys do, how a held arrow repeats, what leaving the field does to a
// number outside the range, that a context menu leaves it as typed, and
// what a screen reader reads of the field.
#include "SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTestEventList>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "AccessibleFactory.h"
#include "Bell.h"

using namespace cc::platform;

namespace {

// Qt's auto-repeat runs on a coarse timer, which may fire up to 5% early
// (380 and 95 ms); a few milliseconds more allow for rounding.
constexpr qint64 kEarliestFirstRepeatMs = 375;  // of 400
// The nominal 100 ms less 5% is 95 ms, and 5 ms are taken off for rounding; the first repeat is
// reckoned the same way, from 400 to 380 to 375.
constexpr qint64 kEarliestNextRepeatMs = 90;    // of 100

// Counts the key presses that reach a widget: a key the field passes on
// unhandled goes up to the field's parent.
class KeyPressCounter : public QObject {
  public:
    int count = 0;

  protected:
    // Counts and lets the event go on, since the base class returns false. Installed on the
    // window, it sees a press only when the widget below has left it unaccepted and Qt offers it
    // to the parent.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Waits for a menu to show, notes the field's text once the menu has opened
// and told the focus widget so, and closes the menu.
class MenuWatcher : public QObject {
  public:
    // The filter sits on the application because the menu does not exist yet at this point. Both
    // widgets are held by reference and must outlive the watcher.
    MenuWatcher(const QWidget& focus, const QLineEdit& field) : focus_(focus), field_(field) {
        QApplication::instance()->installEventFilter(this);
    }
    MenuWatcher(const MenuWatcher&) = delete;
    MenuWatcher& operator=(const MenuWatcher&) = delete;
    ~MenuWatcher() override { QApplication::instance()->removeEventFilter(this); }

    int shown = 0;
    // Set last, after the text has been noted and the menu closed, so a test that waits for it can
    // then read the other fields.
    bool closed = false;
    int popupFocusOuts = 0;  // to the focus widget, which keeps the focus
    QString textWhileOpen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is checked first, because the cast to QFocusEvent is valid only for a focus
        // event.
        if (watched == &focus_ && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
            ++popupFocusOuts;
        }
        // Every event in the program passes through here; the cast gives null for whatever is not
        // a menu.
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && event->type() == QEvent::Show) {
            ++shown;
            // The Show event comes while the menu is still opening. The zero timer puts the rest
            // off until the event loop runs again, when the focus widget has been told of the
            // popup. The menu is the timer's context, so the call is dropped if the menu is
            // destroyed first.
            QTimer::singleShot(0, menu, [this, menu = QPointer<QMenu>(menu)] {
                textWhileOpen = field_.text();
                if (menu != nullptr) {
                    menu->close();
                }
                closed = true;
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QWidget& focus_;
    const QLineEdit& field_;
};

enum class StepBy { UpKey, DownKey, UpArrow, DownArrow };
enum class PasteBy { Shortcut, Slot };
enum class UndoBy { Keys, FieldMenu };

}  // namespace

Q_DECLARE_METATYPE(StepBy)
Q_DECLARE_METATYPE(PasteBy)
Q_DECLARE_METATYPE(UndoBy)

class TestSpinEdit : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around every data row, so each row gets a new window and
    // nothing typed in one row reaches the next.
    void init();
    void cleanup();

    void valueIsTheWholeNumberWritten_data();
    void valueIsTheWholeNumberWritten();
    void fieldTakesTypingAndEditingKeys_data();
    void fieldTakesTypingAndEditingKeys();
    void fieldRefusesOtherKeys_data();
    void fieldRefusesOtherKeys();
    void decimalSeparatorIsTheLocales_data();
    void decimalSeparatorIsTheLocales();
    void pastedTextIsTakenWhole_data();
    void pastedTextIsTakenWhole();
    void typingAfterUndoAndRedoGoesIn_data();
    void typingAfterUndoAndRedoGoesIn();
    void stepsStayWithinTheRange_data();
    void stepsStayWithinTheRange();
    void arrowsLeaveTheFocusWhereItIs_data();
    void arrowsLeaveTheFocusWhereItIs();
    void heldArrowsRepeat();
    void heldArrowStepsOnPressThenRepeats_data();
    void heldArrowStepsOnPressThenRepeats();
    void pressSlidOffTheArrowStepsOnce_data();
    void pressSlidOffTheArrowStepsOnce();
    void leavingTheFieldBringsItIntoRange_data();
    void leavingTheFieldBringsItIntoRange();
    void contextMenuLeavesTheTextAsTyped_data();
    void contextMenuLeavesTheTextAsTyped();
    void screenReaderReadsTheTextAsTyped_data();
    void screenReaderReadsTheTextAsTyped();

  private:
    void SetRange(std::int32_t min, std::int32_t max);
    void FocusField();
    void ChooseFromFieldMenu(const QString& action);

    // The default locale is global to the program; it is kept here so that cleanup can put it back
    // after a test has changed it.
    QLocale defaultLocale_;
    // Owns the window and, through Qt's parent and child tree, the widgets in it. The raw pointers
    // below are valid from init until cleanup resets this one.
    std::unique_ptr<QWidget> window_;
    SpinEdit* spin_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLineEdit* elsewhere_ = nullptr;
    // Raised by the bell listener that init installs, and set back to zero for each row.
    int beeps_ = 0;
};

void TestSpinEdit::initTestCase() {
    InstallAccessibleFactory();
    defaultLocale_ = QLocale();
}

void TestSpinEdit::init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window_.get());
    // Created without a parent; adding it to the layout of the window makes the window its parent,
    // which then deletes it.
    spin_ = new SpinEdit;
    spin_->setFixedSize(121, 22);
    elsewhere_ = new QLineEdit;
    layout->addWidget(spin_);
    layout->addWidget(elsewhere_);
    field_ = spin_->Field();
    // Range 1 to 20 with the value 5 is the starting point the arrow tests count on: one step
    // gives 6 or 4.
    SetRange(1, 20);
    spin_->SetValue(5);
    // The clipboard outlives the window, so text copied in one row could otherwise be pasted in
    // the next.
    QApplication::clipboard()->clear();
    beeps_ = 0;
    SetBellListener([this] { ++beeps_; });
    window_->show();
    window_->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus checks in the tests
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestSpinEdit::cleanup() {
    // The listener refers to this object's counter and is taken away before the widgets go, so
    // nothing that happens while they are destroyed is counted.
    SetBellListener({});
    window_.reset();
    QLocale::setDefault(defaultLocale_);
}

void TestSpinEdit::SetRange(std::int32_t min, std::int32_t max) {
    // The bounds are set one after the other, so for a moment the new minimum stands with the old
    // maximum: going from 1..20 to 0..100 passes through 0..20. The tests use minimums of 0 and 1,
    // which stay below init's maximum of 20.
    spin_->SetMinValue(min);
    spin_->SetMaxValue(max);
}

// The spin edit holds the focus for its field; the keys below go to it, as
// the window system sends them.
void TestSpinEdit::FocusField() {
    // Focus asked for the field lands on the spin edit. Both checks can hold at once because
    // hasFocus() follows a widget's focus proxy.
    field_->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), spin_);
    QVERIFY(field_->hasFocus());
}

// A right-click on the field, and a click on the item of its menu named
// `action` where the item is enabled (the menu closed otherwise); the focus
// then back in the window, as a desktop gives it back.
void TestSpinEdit::ChooseFromFieldMenu(const QString& action) {
    const QPoint at = field_->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, field_->mapToGlobal(at));
    QApplication::sendEvent(field_, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu != nullptr, "a right-click on the field showed no menu");
    auto* item = menu->findChild<QAction*>(action);
    QVERIFY2(item != nullptr, qPrintable(QStringLiteral("the field's menu has no %1").arg(action)));
    if (item->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    } else {
        menu->close();
    }
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), spin_);
}

void TestSpinEdit::valueIsTheWholeNumberWritten_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // A whole number is read as written, in range or not.
    QTest::newRow("in range") << 1 << "7" << 7;
    QTest::newRow("above the range") << 1 << "25" << 25;
    QTest::newRow("negative") << 1 << "-3" << -3;
    QTest::newRow("plus sign") << 1 << "+7" << 7;
    QTest::newRow("leading zeros") << 1 << "007" << 7;
    QTest::newRow("minus zero") << 1 << "-0" << 0;
    QTest::newRow("largest 32-bit") << 1 << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int: the plain literal with a
    // minus sign would have a wider type than the column.
    QTest::newRow("smallest 32-bit") << 1 << "-2147483648" << -2147483647 - 1;
    // Anything else reads as the minimum.
    QTest::newRow("empty") << 1 << "" << 1;
    QTest::newRow("minus alone") << 1 << "-" << 1;
    QTest::newRow("plus alone") << 1 << "+" << 1;
    QTest::newRow("decimal point") << 1 << "1.5" << 1;
    QTest::newRow("decimal comma") << 1 << "1,5" << 1;
    // This is 2 to the power of 31, one more than an int holds. It must read as the minimum 1 and
    // not wrap round to -2147483648.
    QTest::newRow("one past the largest") << 1 << "2147483648" << 1;
    QTest::newRow("one below the smallest") << 1 << "-2147483649" << 1;
    // Twenty nines are too many for 64 bits as well, so reading into a wider type and then
    // checking the range would not be enough without an overflow check.
    QTest::newRow("far beyond 32 bits") << 1 << "99999999999999999999" << 1;
    // Spaces are not trimmed: " 5" reads as 1, not as 5.
    QTest::newRow("leading space") << 1 << " 5" << 1;
    QTest::newRow("trailing space") << 1 << "5 " << 1;
    QTest::newRow("letters") << 1 << "abc" << 1;
    QTest::newRow("digits then a letter") << 1 << "5x" << 1;
    QTest::newRow("two signs") << 1 << "--5" << 1;
    // With the minimum at 0 the answer changes to 0, which shows that the fallback is the minimum
    // and not a fixed 1.
    QTest::newRow("empty, minimum 0") << 0 << "" << 0;
    QTest::newRow("letters, minimum 0") << 0 << "abc" << 0;
}

void TestSpinEdit::valueIsTheWholeNumberWritten() {
    QFETCH(int, min);
    QFETCH(QString, text);
    QFETCH(int, expected);
    // Gives 1..20 or 0..19. The row with 25 lies above its range and must still be read as 25, so
    // reading does not clamp.
    SetRange(min, min + 19);
    // setText goes round the key handling, which is how texts such as "abc" get into the field at
    // all.
    field_->setText(text);

    QCOMPARE(spin_->Value(), expected);
    QCOMPARE(field_->text(), text);  // reading leaves the text alone
}

void TestSpinEdit::fieldTakesTypingAndEditingKeys_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");

    // Every row starts from "12" with the cursor at the end.
    const auto row = [](const char* name, const QTestEventList& keys, const char* expected) {
        QTest::newRow(name) << keys << QString::fromLatin1(expected);
    };
    // One list is refilled for all rows. Each row stores its own copy of the events, so clearing
    // the list afterwards leaves the earlier rows intact.
    QTestEventList keys;
    keys.addKeyClicks(QStringLiteral("3"));
    row("digit", keys, "123");
    keys.clear();
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick('+');
    row("plus", keys, "+12");
    keys.clear();
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick('-');
    row("minus", keys, "-12");
    keys.clear();
    keys.addKeyClick(Qt::Key_Backspace);
    row("Backspace", keys, "1");
    keys.clear();
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick(Qt::Key_Delete);
    row("Home, Delete", keys, "2");
    keys.clear();
    // From the end of "12" the cursor moves between the digits, so the 9 lands there and gives
    // "192".
    keys.addKeyClick(Qt::Key_Left);
    keys.addKeyClick('9');
    row("Left", keys, "192");
    keys.clear();
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick(Qt::Key_Right);
    keys.addKeyClick('9');
    row("Right", keys, "192");
    keys.clear();
    // Home comes first so that End has a way to go; if End did nothing, the 9 would land in front
    // and give "912".
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick(Qt::Key_End);
    keys.addKeyClick('9');
    row("End", keys, "129");
    keys.clear();
    keys.addKeyClick(Qt::Key_Home);
    // Selects the "1", which the typed 9 then replaces: "12" becomes "92".
    keys.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
    keys.addKeyClick('9');
    row("Shift+Right selects", keys, "92");
    keys.clear();
    keys.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    keys.addKeyClick(Qt::Key_Delete);
    row("Shift+Left selects", keys, "1");
    keys.clear();
    keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    keys.addKeyClick('7');
    row("Ctrl+A", keys, "7");
    keys.clear();
    keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    // Drops the selection and goes to the end. Without it the paste would replace the selected
    // "12" with itself and the field would show no change.
    keys.addKeyClick(Qt::Key_End);
    keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    row("Ctrl+C, Ctrl+V", keys, "1212");
    keys.clear();
    keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    // The cut has emptied the field, so the 4 stands alone and the pasted "12" follows it: "412".
    keys.addKeyClick('4');
    keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    row("Ctrl+X, Ctrl+V", keys, "412");
    keys.clear();
    // Two digits typed in a row count as one edit, so a single Ctrl+Z takes both back.
    keys.addKeyClicks(QStringLiteral("34"));
    keys.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    row("Ctrl+Z", keys, "12");
}

void TestSpinEdit::fieldTakesTypingAndEditingKeys() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    FocusField();
    // setText also clears the undo history, so the Ctrl+Z row cannot go back past "12" to the 5
    // that init put there.
    field_->setText(QStringLiteral("12"));
    field_->end(false);

    // The keys go to the spin edit and not to the field, because the spin edit is the widget that
    // holds the focus.
    keys.simulate(spin_);

    QCOMPARE(field_->text(), expected);
    QCOMPARE(beeps_, 0);
}

void TestSpinEdit::fieldRefusesOtherKeys_data() {
    QTest::addColumn<int>("key");
    // The key code and the text it produces are separate columns because a key event carries both:
    // a and E differ in text case, and Enter and Return share one text under two codes.
    QTest::addColumn<QString>("text");

    QTest::newRow("letter a") << int{Qt::Key_A} << "a";
    QTest::newRow("letter x") << int{Qt::Key_X} << "x";
    QTest::newRow("capital E") << int{Qt::Key_E} << "E";
    // A key beyond Latin carries its capital letter's code point.
    QTest::newRow("Cyrillic letter") << 0x0410 << "а";
    QTest::newRow("space") << int{Qt::Key_Space} << " ";
    QTest::newRow("Enter") << int{Qt::Key_Enter} << "\r";
    QTest::newRow("Return") << int{Qt::Key_Return} << "\r";
    QTest::newRow("Esc") << int{Qt::Key_Escape} << "\x1b";
    QTest::newRow("asterisk") << int{Qt::Key_Asterisk} << "*";
    QTest::newRow("slash") << int{Qt::Key_Slash} << "/";
}

void TestSpinEdit::fieldRefusesOtherKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    FocusField();
    field_->setText(QStringLiteral("12"));
    field_->selectAll();  // a key the field took would replace the selection
    KeyPressCounter passedOn;
    // The window is the spin edit's parent, so a key press the spin edit did not accept would
    // arrive here next.
    window_->installEventFilter(&passedOn);
    // QLineEdit emits this signal when it handles Enter or Return itself, so a count of zero shows
    // that those keys never got that far.
    QSignalSpy returnPressed(field_, &QLineEdit::returnPressed);

    // Sends press and release with the text given explicitly, which the Cyrillic row needs. Only
    // one beep is expected for the pair, so the release must not beep.
    QTest::sendKeyEvent(QTest::Click, spin_, static_cast<Qt::Key>(key), text, Qt::NoModifier);

    QCOMPARE(field_->text(), QStringLiteral("12"));
    QCOMPARE(field_->selectedText(), QStringLiteral("12"));
    QCOMPARE(passedOn.count, 0);  // consumed, not handed on to the parent
    QCOMPARE(returnPressed.count(), 0);
    QCOMPARE(beeps_, 1);  // refused with a beep
}

void TestSpinEdit::decimalSeparatorIsTheLocales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("other");

    QTest::newRow("C") << "C"
                       << "."
                       << ",";
    QTest::newRow("German") << "de_DE"
                            << ","
                            << ".";
}

void TestSpinEdit::decimalSeparatorIsTheLocales() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, other);
    // The spin edit was built in init, before this change, so it has to go by the default locale
    // in force when the key comes and not by the one it was created under.
    QLocale::setDefault(QLocale(locale));
    // Makes sure that the locale was really found; Qt falls back to the C locale for a name it
    // does not know, and the German row would then test nothing new.
    QCOMPARE(QLocale().decimalPoint(), separator);
    FocusField();
    field_->setText(QStringLiteral("1"));
    field_->end(false);

    QTest::keyClicks(spin_, separator);
    QCOMPARE(field_->text(), QStringLiteral("1") + separator);
    // The other locale's separator is refused, and the text stays as it was.
    QTest::keyClicks(spin_, other);
    QCOMPARE(field_->text(), QStringLiteral("1") + separator);
    // "1." and "1," are no whole numbers, so the value falls back to the minimum.
    QCOMPARE(spin_->Value(), spin_->MinValue());
}

void TestSpinEdit::pastedTextIsTakenWhole_data() {
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<bool>("replaceAll");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("value");

    // Longer than QLineEdit's default limit of 32767 characters.
    const QString longNumber = QString(40000, QLatin1Char('0')) + QLatin1Char('7');
    for (const auto& [by, how] :
         {std::pair{PasteBy::Shortcut, "Ctrl+V"}, std::pair{PasteBy::Slot, "paste()"}}) {
        QTest::addRow("%s over everything", how) << by << true << "12ab"
                                                 << "12ab" << 1;
        QTest::addRow("%s at the cursor", how) << by << false << " x9*"
                                               << "5 x9*" << 1;
        QTest::addRow("%s a decimal", how) << by << true << "1.5"
                                           << "1.5" << 1;
        QTest::addRow("%s 40000 zeros and a 7", how) << by << true << longNumber << longNumber << 7;
    }
}

void TestSpinEdit::pastedTextIsTakenWhole() {
    QFETCH(PasteBy, by);
    QFETCH(bool, replaceAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(int, value);
    FocusField();
    field_->setText(QStringLiteral("5"));
    field_->end(false);
    if (replaceAll) {
        field_->selectAll();
    }
    QApplication::clipboard()->setText(clipboard);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);

    if (by == PasteBy::Shortcut) {
        QTest::keyClick(spin_, Qt::Key_V, Qt::ControlModifier);
    } else {
        field_->paste();
    }

    QCOMPARE(field_->text().size(), expected.size());
    QCOMPARE(field_->text(), expected);
    QCOMPARE(spin_->Value(), value);  // the minimum, 1, unless a whole number is pasted
}

// Qt's line edit can leave its selection or caret outside its text after
// an undo and a redo (a cut undone twice and redone: a selection from -1);
// the next character typed then took the text with it. Each row: the text,
// the keys from its end, the character typed, the text after.
void TestSpinEdit::typingAfterUndoAndRedoGoesIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<UndoBy>("by");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // S: Shift+Left, X: cut, Z: undo, Y: redo, L: Left; undo and redo by
    // their keys, or by the field's own menu, as a right-click opens it.
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        const char* typed;
        const char* expected;
    };
    static constexpr std::array kCases = {
        Case{"cut, undone twice, redone", "17", "SXZZY", "2", "12"},
        Case{"cut, undone, redone", "17", "SXZY", "2", "12"},
        Case{"typed over, undone, redone", "-20", "S+ZY", "5", "-2+5"},
        Case{"nothing to undo", "5", "ZZYY", "3", "53"},
        Case{"caret moved, undone", "123", "LLXZ", "9", "1923"},
    };
    for (const auto& [by, way] :
         {std::pair{UndoBy::Keys, "keys"}, std::pair{UndoBy::FieldMenu, "field's menu"}}) {
        for (const Case& c : kCases) {
            QTest::addRow("%s, by the %s", c.name, way)
                << QString::fromUtf8(c.text) << QString::fromUtf8(c.keys) << by
                << QString::fromUtf8(c.typed) << QString::fromUtf8(c.expected);
        }
    }
}

void TestSpinEdit::typingAfterUndoAndRedoGoesIn() {
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(UndoBy, by);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    FocusField();
    field_->setText(text);
    field_->end(false);
    for (const QChar key : keys) {
        switch (key.unicode()) {
            case u'S':
                QTest::keyClick(spin_, Qt::Key_Left, Qt::ShiftModifier);
                break;
            case u'L':
                QTest::keyClick(spin_, Qt::Key_Left);
                break;
            case u'X':
                QTest::keyClick(spin_, Qt::Key_X, Qt::ControlModifier);
                break;
            case u'Z':
                if (by == UndoBy::FieldMenu) {
                    ChooseFromFieldMenu(QStringLiteral("edit-undo"));
                } else {
                    QTest::keyClick(spin_, Qt::Key_Z, Qt::ControlModifier);
                }
                break;
            case u'Y':
                if (by == UndoBy::FieldMenu) {
                    ChooseFromFieldMenu(QStringLiteral("edit-redo"));
                } else {
                    QTest::keyClick(spin_, Qt::Key_Y, Qt::ControlModifier);
                }
                break;
            default:
                QTest::keyClicks(spin_, QString(key));
                break;
        }
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    QTest::keyClicks(spin_, typed);
    QCOMPARE(field_->text(), expected);
}

void TestSpinEdit::stepsStayWithinTheRange_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("start");
    QTest::addColumn<StepBy>("by");
    QTest::addColumn<QString>("expected");

    struct Case {
        const char* name;
        int min;
        int max;
        const char* start;
        bool up;
        const char* expected;
    };
    // The expected text is the value read, moved by one and brought into the range. Typed 25 gives
    // 20 both ways, as 26 and 24 are both above it; "-3" goes up to -2 and so to 1; "abc" reads as
    // 1 and goes up to 2. The two 32-bit rows have no room for another step in an int, so the step
    // must not overflow before it is limited.
    const auto cases = std::to_array<Case>({
        {"up from 5", 1, 20, "5", true, "6"},
        {"down from 5", 1, 20, "5", false, "4"},
        {"up at the top", 1, 20, "20", true, "20"},
        {"down at the bottom", 1, 20, "1", false, "1"},
        {"down at distance 0", 0, 100, "0", false, "0"},
        {"up at distance 100", 0, 100, "100", true, "100"},
        {"up from typed 25", 1, 20, "25", true, "20"},
        {"down from typed 25", 1, 20, "25", false, "20"},
        {"up from typed -3", 1, 20, "-3", true, "1"},
        {"up from letters", 1, 20, "abc", true, "2"},
        {"down from letters", 1, 20, "abc", false, "1"},
        {"up from empty", 0, 100, "", true, "1"},
        {"up from the largest 32-bit", 1, 20, "2147483647", true, "20"},
        {"down from the smallest 32-bit", 1, 20, "-2147483648", false, "1"},
    });
    // Every case becomes two rows, one by key and one by arrow, so the 14 cases make 28 rows and
    // the two ways cannot drift apart.
    for (const Case& c : cases) {
        const StepBy key = c.up ? StepBy::UpKey : StepBy::DownKey;
        const StepBy arrow = c.up ? StepBy::UpArrow : StepBy::DownArrow;
        QTest::addRow("%s, key", c.name) << c.min << c.max << c.start << key << c.expected;
        QTest::addRow("%s, arrow", c.name) << c.min << c.max << c.start << arrow << c.expected;
    }
}

void TestSpinEdit::stepsStayWithinTheRange() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, start);
    QFETCH(StepBy, by);
    QFETCH(QString, expected);
    SetRange(min, max);
    FocusField();
    // Put in with setText, because several of the starting texts hold characters the field refuses
    // from the keyboard.
    field_->setText(start);

    switch (by) {
        case StepBy::UpKey:
            QTest::keyClick(spin_, Qt::Key_Up);
            break;
        case StepBy::DownKey:
            QTest::keyClick(spin_, Qt::Key_Down);
            break;
        case StepBy::UpArrow:
            // A click is a press and a release together, and must come to one step.
            QTest::mouseClick(spin_->UpButton(), Qt::LeftButton);
            break;
        case StepBy::DownArrow:
            QTest::mouseClick(spin_->DownButton(), Qt::LeftButton);
            break;
    }

    QCOMPARE(field_->text(), expected);
    QCOMPARE(beeps_, 0);  // a step at a bound is no refusal
}

void TestSpinEdit::arrowsLeaveTheFocusWhereItIs_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("focusElsewhere");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up, focus elsewhere") << true << true << "6";
    QTest::newRow("down, focus elsewhere") << false << true << "4";
    QTest::newRow("up, focus in the field") << true << false << "6";
}

void TestSpinEdit::arrowsLeaveTheFocusWhereItIs() {
    QFETCH(bool, up);
    QFETCH(bool, focusElsewhere);
    QFETCH(QString, expected);
    // The two branches have unrelated pointer types, so one is cast to QWidget* to give the
    // expression a common type.
    QWidget* focused = focusElsewhere ? static_cast<QWidget*>(elsewhere_) : spin_;
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);

    QTest::mouseClick(up ? spin_->UpButton() : spin_->DownButton(), Qt::LeftButton);

    QCOMPARE(field_->text(), expected);
    // With the focus elsewhere the arrow still steps the value but must not draw the focus to
    // itself or to the field.
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestSpinEdit::heldArrowsRepeat() {
    for (QToolButton* arrow : {spin_->UpButton(), spin_->DownButton()}) {
        // Checks the settings alone; the next test measures the timing. Its limits of 375 and 90
        // ms are derived from these two numbers.
        QVERIFY(arrow->autoRepeat());
        QCOMPARE(arrow->autoRepeatDelay(), 400);
        QCOMPARE(arrow->autoRepeatInterval(), 100);
    }
}

void TestSpinEdit::heldArrowStepsOnPressThenRepeats_data() {
    QTest::addColumn<bool>("up");
    QTest::newRow("up") << true;
    QTest::newRow("down") << false;
}

void TestSpinEdit::heldArrowStepsOnPressThenRepeats() {
    QFETCH(bool, up);
    QToolButton* arrow = up ? spin_->UpButton() : spin_->DownButton();
    const int sign = up ? +1 : -1;
    // The middle of 1..20 leaves ten steps up and nine down. At a bound the text would stop
    // changing and no further step would be recorded. Set before the connection is made, so this
    // change is not recorded either.
    spin_->SetValue(10);
    // When each step came, in milliseconds from just before the press.
    QElapsedTimer clock;
    std::vector<std::pair<qint64, int>> steps;
    // Each change of the text is one step. The value is read inside the signal, so it must already
    // be the new one by then.
    connect(field_, &QLineEdit::textChanged, this,
            [&] { steps.emplace_back(clock.elapsed(), spin_->Value()); });
    clock.start();

    QTest::mousePress(arrow, Qt::LeftButton);
    QCOMPARE(spin_->Value(), 10 + sign);  // the press itself steps
    QTest::qWait(200);
    // The wait can last much longer than asked on a busy machine, and a repeat may then rightly
    // have come; the check is made only while none is possible yet.
    if (clock.elapsed() < kEarliestFirstRepeatMs) {
        QCOMPARE(spin_->Value(), 10 + sign);  // not yet repeating
    }
    // Four entries are the press and three repeats, which come after about 600 ms at the nominal
    // pace. The long limit is for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 4, 10000);  // three repeats, however slow
    QTest::mouseRelease(arrow, Qt::LeftButton);
    const std::size_t held = steps.size();
    // Three intervals long, so a repeat that went on after the release would show up as extra
    // steps.
    QTest::qWait(300);
    QCOMPARE(steps.size(), held);  // the release steps nothing and ends the repeat

    QStringList times;
    for (const auto& [at, value] : steps) {
        times.append(QStringLiteral("%1 ms: %2").arg(at).arg(value));
    }
    qInfo("steps while held: %s", qPrintable(times.join(QStringLiteral(", "))));
    // One step per press and repeat, the first repeat after the delay,
    // the next ones an interval apart (or later, never sooner).
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Entry 0 is the press itself, so going up from 10 the values are 11, 12, 13 and so on,
        // and going down 9, 8, 7. A skipped or doubled step breaks the row.
        QCOMPARE(steps[k].second, 10 + sign * static_cast<int>(k + 1));
    }
    // Measured from the clock's start just before the press, so the time spent on the press can
    // only add to it, never make the repeat look early.
    QVERIFY2(steps[1].first >= kEarliestFirstRepeatMs,
             qPrintable(QStringLiteral("first repeat at %1 ms").arg(steps[1].first)));
    // Starts at 2 because the gap before entry 1 is the longer first delay, checked above.
    for (std::size_t k = 2; k < steps.size(); ++k) {
        QVERIFY2(steps[k].first - steps[k - 1].first >= kEarliestNextRepeatMs,
                 qPrintable(QStringLiteral("repeat %1 came %2 ms after the one before")
                                .arg(k)
                                .arg(steps[k].first - steps[k - 1].first)));
    }
}

void TestSpinEdit::pressSlidOffTheArrowStepsOnce_data() {
    QTest::addColumn<bool>("up");
    QTest::newRow("up") << true;
    QTest::newRow("down") << false;
}

void TestSpinEdit::pressSlidOffTheArrowStepsOnce() {
    QFETCH(bool, up);
    QToolButton* arrow = up ? spin_->UpButton() : spin_->DownButton();
    const int expected = up ? 6 : 4;

    QTest::mousePress(arrow, Qt::LeftButton);
    QCOMPARE(spin_->Value(), expected);
    // Off the arrow with the button held, and held there past the delay.
    const QPoint away(-30, -30);
    // Built by hand to say that no button changed with this move while the left one is still held
    // down.
    QMouseEvent move(QEvent::MouseMove, away, arrow->mapToGlobal(away), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &move);
    // A Qt button lets itself up when the held pointer leaves it. If that had not happened, the
    // wait below would prove nothing.
    QVERIFY(!arrow->isDown());
    // Longer than the 400 ms delay and one 100 ms interval together, so a repeat still running
    // would have stepped by now.
    QTest::qWait(600);
    QCOMPARE(spin_->Value(), expected);  // no repeat while off the arrow
    // Released at the same place off the arrow, since a release back over it would end the press
    // in a different way.
    QTest::mouseRelease(arrow, Qt::LeftButton, Qt::NoModifier, away);

    QCOMPARE(spin_->Value(), expected);  // the step of the press stays, nothing more
}

void TestSpinEdit::leavingTheFieldBringsItIntoRange_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("value");

    QTest::newRow("25 points") << 1 << 20 << "25"
                               << "20" << 20;
    QTest::newRow("0 points") << 1 << 20 << "0"
                              << "1" << 1;
    QTest::newRow("-3 points") << 1 << 20 << "-3"
                               << "1" << 1;
    QTest::newRow("7 points") << 1 << 20 << "7"
                              << "7" << 7;
    // A number within the range keeps its spelling: leaving the field rewrites the text only to
    // correct the number, not to tidy it.
    QTest::newRow("007 points, in range") << 1 << 20 << "007"
                                          << "007" << 7;
    QTest::newRow("150 distance") << 0 << 100 << "150"
                                  << "100" << 100;
    QTest::newRow("-1 distance") << 0 << 100 << "-1"
                                 << "0" << 0;
    QTest::newRow("largest 32-bit") << 1 << 20 << "2147483647"
                                    << "20" << 20;
    // Text that is not a whole number stays as it is, although Value() reads it as the minimum;
    // the text and the value may then differ.
    QTest::newRow("empty stays") << 1 << 20 << ""
                                 << "" << 1;
    QTest::newRow("decimal stays") << 1 << 20 << "1.5"
                                   << "1.5" << 1;
    QTest::newRow("letters stay") << 0 << 100 << "abc"
                                  << "abc" << 0;
    // One more than the largest int counts as no number and stays, while the largest int itself, a
    // few rows up, is brought down to 20.
    QTest::newRow("beyond 32 bits stays") << 1 << 20 << "2147483648"
                                          << "2147483648" << 1;
}

void TestSpinEdit::leavingTheFieldBringsItIntoRange() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, value);
    SetRange(min, max);
    FocusField();
    // Selecting everything first makes the insertion replace the whole text. insert() also takes
    // the letters that the keys would not.
    field_->selectAll();
    field_->insert(typed);
    QCOMPARE(field_->text(), typed);  // nothing is brought into range while editing

    // Tab moves the focus on to the other field, and it is losing the focus that brings the number
    // into range.
    QTest::keyClick(spin_, Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), elsewhere_);
    QCOMPARE(field_->text(), expected);
    QCOMPARE(spin_->Value(), value);
}

void TestSpinEdit::contextMenuLeavesTheTextAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterTab");

    // A right-click (to paste, say) is no leaving of the field; Tab later is.
    QTest::newRow("25 points") << "25"
                               << "20";
    QTest::newRow("0 points") << "0"
                              << "1";
    QTest::newRow("7 points") << "7"
                              << "7";
}

void TestSpinEdit::contextMenuLeavesTheTextAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, afterTab);
    FocusField();
    field_->selectAll();
    QTest::keyClick(spin_, Qt::Key_Backspace);
    QTest::keyClicks(spin_, typed);
    QCOMPARE(field_->text(), typed);
    // Given the spin edit as the focus widget, since that is where the window's focus events go,
    // and the field for its text. It is set up before the click so that it sees the menu open.
    MenuWatcher watcher(*spin_, *field_);

    // A right-click on the field, as the window system turns it into a
    // context-menu event; the field's menu stays open until the watcher
    // closes it.
    const QPoint at = field_->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, field_->mapToGlobal(at));
    QApplication::sendEvent(field_, &click);
    // Waits on the flag because the menu is closed from a timer; this works whether sending the
    // event returned at once or only after the menu had closed.
    QTRY_VERIFY(watcher.closed);

    QCOMPARE(watcher.shown, 1);
    QCOMPARE(watcher.popupFocusOuts, 1);  // the field was told the menu took the keys
    // Taken while the menu was open: typed 25 must still read "25" there and not the "20" that a
    // real leaving of the field would make of it.
    QCOMPARE(watcher.textWhileOpen, typed);
    QCOMPARE(field_->text(), typed);
    // The offscreen platform leaves no window active when the menu closes;
    // a desktop gives the window back its activation, and the field its focus.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), spin_);
    QCOMPARE(field_->text(), typed);

    // The same field now loses the focus for good, so 25 becomes 20 and 0 becomes 1, which shows
    // that the menu did not switch the correction off.
    QTest::keyClick(spin_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), elsewhere_);
    QCOMPARE(field_->text(), afterTab);
}

void TestSpinEdit::screenReaderReadsTheTextAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");

    // The spoken text is the field's, character for character; the number
    // is the one Value() reads, range or not.
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("above the range") << "25" << 25;
    QTest::newRow("below the range") << "-3" << -3;
    QTest::newRow("plus sign") << "+4" << 4;
    QTest::newRow("minus alone") << "-" << 1;
}

void TestSpinEdit::screenReaderReadsTheTextAsTyped() {
    QFETCH(QString, typed);
    QFETCH(int, value);
    FocusField();
    field_->selectAll();
    // Empties the field through the keyboard; for the row with the empty text nothing is typed
    // after it.
    QTest::keyClick(spin_, Qt::Key_Backspace);
    QTest::keyClicks(spin_, typed);
    QCOMPARE(field_->text(), typed);
    // Qt keeps the interface and owns it, so the test does not delete it. It can be null, as can
    // the value interface, so both are checked before use.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(spin_);
    QVERIFY(accessible != nullptr);
    QVERIFY(accessible->valueInterface() != nullptr);

    // The two answers may differ: for "007" the text is "007" and the number 7, and for a lone
    // minus the text is "-" and the number the minimum, 1.
    QCOMPARE(accessible->text(QAccessible::Value), typed);
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), value);
}

// Supplies a main with a QApplication, which widgets, focus and clipboard need. The moc file is
// included after it because the test class is defined in this source file and not in a header.
QTEST_MAIN(TestSpinEdit)
#include "spinedit_test.moc"
