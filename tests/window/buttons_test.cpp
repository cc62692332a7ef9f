// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What the window does: "OK" repaints the drawing area at once with a new
// graph and with the fields brought into range, switching to another window
// leaves what is typed as it is, keys click only a focused button, "CANCEL"
// and close requests close the window, and an error in a paint shows the
// error box and leaves the program running.
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <memory>

#include "Application.h"
#include "ShownWindow.h"
#include "TestDraws.h"

using cc::graph::ScopedDrawSource;
using cc::test::ExhaustedDraws;
using cc::test::ScriptedDraws;

using namespace cc::platform;
using namespace cc::ui;

namespace {

// A test table carries one of these values per row, and a switch in the test turns it into the
// action itself, so a new way of closing or switching needs both a row and a case.
enum class CloseBy { CancelClick, WidgetClose, WindowSystem };
enum class SwitchBy { SecondWindow, FocusEvent };

// Right-panel colours for two points (colour step 255 / 2 = 127): cyan when
// both are in component 0, grey-ish for the second point on its own.
const QColor kJoined(0, 255, 255);
// Both colours fit (s, 255 - s, 255 - s), where s is the component's number times the step:
// component 0 gives 0, 255, 255 and component 1 gives 127, 255 - 127 = 128, 128.
const QColor kApart(127, 128, 128);

}  // namespace

// The macro specialises a template of Qt's, so it has to stand at global scope, after the unnamed
// namespace that holds the enums.
Q_DECLARE_METATYPE(CloseBy)
Q_DECLARE_METATYPE(SwitchBy)

class TestButtons : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okPaintsOnceBeforeItReturns();
    void eachOkDrawsANewGraph();
    // QTest takes a slot ending in _data as the table for the test of the same name without the
    // ending, and runs that test once for each row.
    void okBringsThePointsIntoRange_data();
    void okBringsThePointsIntoRange();
    void okBringsTheDistanceIntoRange_data();
    void okBringsTheDistanceIntoRange();
    void switchingWindowsKeepsWhatIsTyped_data();
    void switchingWindowsKeepsWhatIsTyped();
    void enterInAFieldChangesNothing_data();
    void enterInAFieldChangesNothing();
    void keysClickTheFocusedButton_data();
    void keysClickTheFocusedButton();
    void escDoesNothing_data();
    void escDoesNothing();
    void closeRequestsCloseTheWindow_data();
    void closeRequestsCloseTheWindow();
    void closeEventsAreAccepted();
    void failingPaintShowsTheErrorBox();
    void cancelEndsTheMessageLoop();  // last: it runs and ends the application's loop

  private:
    // Clicks into a field, selects all and types `text` (empty: erases).
    static void TypeInto(SpinEdit& edit, const QString& text);

    // Made anew by init() and dropped by cleanup(), so no row sees text, focus or logs left by the
    // row before.
    std::unique_ptr<ShownWindow> window_;
    // The number of error boxes cleanup() accepts. A test that provokes a box has to raise it, or
    // the row fails after its own checks have passed.
    std::size_t expectedBoxes_ = 0;
};

// Runs once, before the first window is made. The title set here is the one
// failingPaintShowsTheErrorBox expects on the error box.
void TestButtons::initTestCase() {
    Application::SetTitle(QStringLiteral("Лабораторная работа №1"));
}

// QTest calls this before each test and each row of a table. The window must be active before a
// test starts, because focus and typed keys depend on it. Showing the window can already paint,
// which is why the tests count paints from a number taken just before their own action.
void TestButtons::init() {
    expectedBoxes_ = 0;
    window_ = std::make_unique<ShownWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    window_->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
}

void TestButtons::cleanup() {
    // A failure queued by a paint shows up here if a test didn't expect it.
    QCoreApplication::processEvents();
    // An unexpected box fails the row even when the test's own checks passed.
    QCOMPARE(window_->boxes.Boxes().size(), expectedBoxes_);
    window_.reset();
}

void TestButtons::TypeInto(SpinEdit& edit, const QString& text) {
    // A click on the field gives the spin edit the focus, and keys go to
    // the focus, as the window system sends them.
    QTest::mouseClick(edit.Field(), Qt::LeftButton);
    // The focus belongs to the spin edit as a whole and not to the line edit inside it, so the
    // keys below are sent to the spin edit. A failed check here returns from this helper alone:
    // the test is marked as failed, but its remaining steps still run.
    QCOMPARE(QApplication::focusWidget(), &edit);
    // Selecting everything first lets one Backspace clear text of whatever length. With an empty
    // `text` no further key is sent and the field stays erased.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
    // Typing must not correct anything by itself: "150" has to stand in the field until OK or a
    // change of focus, otherwise the range tests would start from a value that is already
    // corrected.
    QCOMPARE(edit.Field()->text(), text);
}

void TestButtons::okPaintsOnceBeforeItReturns() {
    const std::size_t paints = window_->log.Count();
    const std::size_t builds = window_->draws.Recorded().size();

    QTest::mouseClick(window_->form.Button1, Qt::LeftButton);

    // No event processing in between: the paint ran inside the click.
    QCOMPARE(window_->log.Count(), paints + 1);
    QCOMPARE(window_->draws.Recorded().size(), builds + 1);
    // A build draws two numbers for each point, x and y, and the field starts at 5, hence 10.
    QCOMPARE(window_->draws.Recorded().back().size(), std::size_t{10});
}

void TestButtons::eachOkDrawsANewGraph() {
    QTest::mouseClick(window_->form.Button1, Qt::LeftButton);
    QTest::mouseClick(window_->form.Button1, Qt::LeftButton);
    QTest::mouseClick(window_->form.Button1, Qt::LeftButton);

    const auto& builds = window_->draws.Recorded();
    // The sizes are unsigned, so with fewer than three builds the index below would wrap round to
    // a huge number.
    QCOMPARE_GE(builds.size(), std::size_t{3});
    const auto& first = builds[builds.size() - 3];
    const auto& second = builds[builds.size() - 2];
    const auto& third = builds[builds.size() - 1];
    QCOMPARE(first.size(), std::size_t{10});
    QVERIFY(first != second);
    QVERIFY(second != third);
    // The first and third are compared too, so a generator that swung between two graphs would not
    // pass.
    QVERIFY(first != third);
}

// Each row gives the text typed, the text the field must show after OK, and the number of points
// the paint must use. The last two differ where the text is no whole number: it is left as typed
// while the paint falls back to 1.
void TestButtons::okBringsThePointsIntoRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("points");

    QTest::newRow("25") << "25"
                        << "20" << 20;
    QTest::newRow("0") << "0"
                       << "1" << 1;
    QTest::newRow("-3") << "-3"
                        << "1" << 1;
    QTest::newRow("7, in range") << "7"
                                 << "7" << 7;
    QTest::newRow("empty stays empty, reads 1") << ""
                                                << "" << 1;
    // The separator comes from the current locale, so the text is a decimal number wherever the
    // test runs.
    const QString decimal = QStringLiteral("2") + QLocale().decimalPoint() + QStringLiteral("5");
    QTest::newRow("a decimal stays, reads 1") << decimal << decimal << 1;
}

void TestButtons::okBringsThePointsIntoRange() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, points);
    TForm1& form = window_->form;
    TypeInto(*form.SpinEdit1, typed);
    const std::size_t paints = window_->log.Count();

    QTest::mouseClick(form.Button1, Qt::LeftButton);

    QCOMPARE(window_->log.Count(), paints + 1);
    // The log takes the field's text just before the paint handler runs. Finding the corrected
    // text there proves that the correction comes before the paint and not after it.
    QCOMPARE(window_->log.Paints().back().points, shown);
    // Two draws for each point: typing 25 gives 20 points and so 40 draws.
    QCOMPARE(window_->draws.Recorded().back().size(), static_cast<std::size_t>(2 * points));
    QCOMPARE(form.SpinEdit1->Field()->text(), shown);
}

// The points are chosen so that the colour gives away the distance really used. In the first row
// they are 106 apart: a limit of 150 taken as typed would join them, the corrected 100 does not.
void TestButtons::okBringsTheDistanceIntoRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("joined");

    // Truncated distances: (0,0)-(80,70) is 106, (0,0)-(60,80) is 100.
    QTest::newRow("150 becomes 100") << "150"
                                     << "100" << QPoint(0, 0) << QPoint(80, 70) << false;
    // The limit itself still joins: 60 and 80 make exactly 100.
    QTest::newRow("100 joins points 100 apart") << "100"
                                                << "100" << QPoint(0, 0) << QPoint(60, 80) << true;
    QTest::newRow("-5 becomes 0, which joins one position")
        << "-5"
        << "0" << QPoint(10, 10) << QPoint(10, 10) << true;
    // This row and the next use the same two points, 1 apart. They stay apart here and join with a
    // typed 1, which shows that an empty field is read as 0 and not as 1.
    QTest::newRow("empty reads 0") << ""
                                   << "" << QPoint(10, 10) << QPoint(11, 10) << false;
    QTest::newRow("1 joins points 1 apart") << "1"
                                            << "1" << QPoint(10, 10) << QPoint(11, 10) << true;
}

void TestButtons::okBringsTheDistanceIntoRange() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, joined);
    TForm1& form = window_->form;
    // Two points need four draws, exactly as many as the script below holds.
    form.SpinEdit1->SetValue(2);
    TypeInto(*form.SpinEdit2, typed);
    ScriptedDraws draws({first.x(), first.y(), second.x(), second.y()});

    {
        // The script replaces the window's recording source for this click alone. The paint runs
        // inside the click, so the block can end straight after it.
        ScopedDrawSource scripted(draws);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }

    // All four scripted numbers were used, by a single build.
    QCOMPARE(draws.DrawCount(), std::size_t{4});
    QCOMPARE(window_->log.Paints().back().distance, shown);
    QCOMPARE(form.SpinEdit2->Field()->text(), shown);
    // The second point's disc in the right panel, drawn over the first's.
    const QColor colour = window_->ShownPixel(second + QPoint(150 + 2, 2));
    QCOMPARE(colour, joined ? kJoined : kApart);
}

void TestButtons::switchingWindowsKeepsWhatIsTyped_data() {
    QTest::addColumn<SwitchBy>("by");

    QTest::newRow("another window activated") << SwitchBy::SecondWindow;
    QTest::newRow("focus lost to another window") << SwitchBy::FocusEvent;
}

void TestButtons::switchingWindowsKeepsWhatIsTyped() {
    QFETCH(SwitchBy, by);
    TForm1& form = window_->form;
    TypeInto(*form.SpinEdit1, QStringLiteral("25"));
    QWidget other;

    switch (by) {
        case SwitchBy::SecondWindow:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!form.isActiveWindow());
            break;
        case SwitchBy::FocusEvent: {
            QFocusEvent leave(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            // Sends the field the same kind of event it gets when its window loses activation,
            // without involving a second window. The reason carried by the event is what tells
            // this apart from moving to another control.
            QApplication::sendEvent(form.SpinEdit1, &leave);
            break;
        }
    }
    QCOMPARE(form.SpinEdit1->Field()->text(), QStringLiteral("25"));

    // Meanwhile the window system asks for the drawing area again: the paint
    // reads the typed 25 and draws 20 points.
    const std::size_t paints = window_->log.Count();
    // sendEvent delivers the expose before it returns, so the checks can follow without waiting.
    // How many paints it causes is not fixed, hence "greater than".
    QExposeEvent expose(QRegion(form.rect()));
    QApplication::sendEvent(form.windowHandle(), &expose);
    QCOMPARE_GT(window_->log.Count(), paints);
    QCOMPARE(window_->log.Paints().back().points, QStringLiteral("25"));
    // 40 draws are 20 points although the field still reads 25: the paint limits the number it
    // reads and leaves the text alone.
    QCOMPARE(window_->draws.Recorded().back().size(), std::size_t{40});
    QCOMPARE(form.SpinEdit1->Field()->text(), QStringLiteral("25"));

    // Back in the window, moving the focus on is leaving the field.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focus must come back to the same field, or the Tab below would start from another
    // control.
    QCOMPARE(QApplication::focusWidget(), form.SpinEdit1);
    QCOMPARE(form.SpinEdit1->Field()->text(), QStringLiteral("25"));
    // Tab moves the focus within the window, and this is the departure that brings the text into
    // range: 25 becomes 20.
    QTest::keyClick(form.SpinEdit1, Qt::Key_Tab);
    QCOMPARE(form.SpinEdit1->Field()->text(), QStringLiteral("20"));
}

void TestButtons::enterInAFieldChangesNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");

    for (const char* field : {"SpinEdit1", "SpinEdit2"}) {
        QTest::addRow("Enter in %s", field) << field << int{Qt::Key_Enter};
        QTest::addRow("Return in %s", field) << field << int{Qt::Key_Return};
    }
}

void TestButtons::enterInAFieldChangesNothing() {
    QFETCH(QString, field);
    QFETCH(int, key);
    auto* edit = qobject_cast<SpinEdit*>(Control(window_->form, field));
    QVERIFY(edit != nullptr);
    // 250 is above the upper limit of both fields, 20 and 100, so a correction set off by the key
    // would show in either.
    TypeInto(*edit, QStringLiteral("250"));
    const std::size_t paints = window_->log.Count();

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    // Lets a paint that was only queued happen now, so that the count below would include it.
    QCoreApplication::processEvents();

    QCOMPARE(edit->Field()->text(), QStringLiteral("250"));  // not even brought into range
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(window_->log.Count(), paints);
    QVERIFY(window_->form.isVisible());
}

void TestButtons::keysClickTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("paints");
    QTest::addColumn<bool>("closes");

    // The keys go through the table as plain int and are cast back to Qt::Key where they are sent.
    const auto keys = std::to_array<std::pair<const char*, int>>(
        {{"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}});
    for (const auto& [name, key] : keys) {
        QTest::addRow("%s on OK", name) << "Button1" << key << true << false;
        QTest::addRow("%s on CANCEL", name) << "Button2" << key << false << true;
    }
}

void TestButtons::keysClickTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, paints);
    QFETCH(bool, closes);
    QWidget* target = Control(window_->form, button);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    const std::size_t before = window_->log.Count();

    QTest::keyClick(target, static_cast<Qt::Key>(key));

    // No events are processed after the key, so a click on OK must have painted within the key
    // click itself. CANCEL must close the window without a paint.
    QCOMPARE(window_->log.Count(), before + (paints ? 1 : 0));
    QCOMPARE(window_->form.isVisible(), !closes);
}

void TestButtons::escDoesNothing_data() {
    QTest::addColumn<QString>("focus");

    QTest::newRow("OK focused") << "Button1";
    QTest::newRow("CANCEL focused") << "Button2";
    QTest::newRow("points field focused") << "SpinEdit1";
}

void TestButtons::escDoesNothing() {
    QFETCH(QString, focus);
    QWidget* focused = Control(window_->form, focus);
    focused->setFocus(Qt::TabFocusReason);
    const std::size_t paints = window_->log.Count();

    QTest::keyClick(focused, Qt::Key_Escape);
    // The form gets the key directly as well, in case the focused control keeps the first one to
    // itself.
    QTest::keyClick(&window_->form, Qt::Key_Escape);
    QCoreApplication::processEvents();

    QVERIFY(window_->form.isVisible());
    QCOMPARE(window_->log.Count(), paints);
    // 5 is the value the field starts with, as nothing was typed in this test.
    QCOMPARE(window_->form.SpinEdit1->Field()->text(), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestButtons::closeRequestsCloseTheWindow_data() {
    QTest::addColumn<CloseBy>("by");

    QTest::newRow("CANCEL") << CloseBy::CancelClick;
    QTest::newRow("QWidget::close") << CloseBy::WidgetClose;
    QTest::newRow("window system") << CloseBy::WindowSystem;
}

void TestButtons::closeRequestsCloseTheWindow() {
    QFETCH(CloseBy, by);
    TForm1& form = window_->form;

    switch (by) {
        case CloseBy::CancelClick:
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            break;
        case CloseBy::WidgetClose:
            QVERIFY(form.close());
            break;
        case CloseBy::WindowSystem:
            // Closes the native window behind the form, the route a request from the window system
            // takes, instead of calling the widget.
            QVERIFY(form.windowHandle()->close());
            break;
    }

    QVERIFY(!form.isVisible());
}

void TestButtons::closeEventsAreAccepted() {
    QCloseEvent request;
    // A new QCloseEvent counts as accepted. Clearing the flag first makes the check below depend
    // on the form having accepted the request.
    request.ignore();

    QApplication::sendEvent(&window_->form, &request);

    QVERIFY(request.isAccepted());
}

void TestButtons::failingPaintShowsTheErrorBox() {
    TForm1& form = window_->form;
    ExhaustedDraws exhausted;
    {
        ScopedDrawSource failing(exhausted);
        QTest::mouseClick(form.Button1, Qt::LeftButton);  // returns: the error stays in the paint
    }
    // The box opens from the event loop, not from inside the paint.
    QVERIFY(window_->boxes.Boxes().empty());
    // Keeps the event loop running until the watcher has seen the box.
    QTRY_COMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    // Raised as soon as the box is there, before the checks on its contents: if one of them ends
    // the test early, cleanup() does not report the box as a second failure.
    expectedBoxes_ = 1;
    const ModalBoxWatcher::Box& box = window_->boxes.Boxes().front();
    QVERIFY(box.isMessageBox);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Лабораторная работа №1"));
    // The box shows the exception's own what() text with a full stop added.
    QCOMPARE(box.text, QString::fromLatin1(std::bad_alloc().what()) + QLatin1Char('.'));

    // The program goes on: the next "OK" paints a graph and reports nothing.
    QVERIFY(form.isVisible());
    // Counted again here, because the failed paint is in the log as well.
    const std::size_t paints = window_->log.Count();
    const std::size_t builds = window_->draws.Recorded().size();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(window_->log.Count(), paints + 1);
    QCOMPARE(window_->draws.Recorded().size(), builds + 1);
    QCOMPARE(window_->draws.Recorded().back().size(), std::size_t{10});
}

void TestButtons::cancelEndsTheMessageLoop() {
    TForm1& form = window_->form;
    // The zero timer fires once exec() is running, so the click happens inside the loop. Closing
    // the last visible window is what makes Qt leave it. With the button as context, a timer still
    // waiting is dropped when the window is destroyed.
    QTimer::singleShot(0, form.Button2,
                       [&form] { QTest::mouseClick(form.Button2, Qt::LeftButton); });
    // Only a safety net against hanging if the loop never ends; it fails the test.
    QTimer::singleShot(30000, form.Button2, [] { QCoreApplication::exit(1); });

    const int code = QApplication::exec();

    // 0 is the normal end of the loop; the safety timer would have given 1.
    QCOMPARE(code, 0);
    QVERIFY(!form.isVisible());
}

// Creates the QApplication and runs the slots in the order they are declared, which keeps
// cancelEndsTheMessageLoop last.
QTEST_MAIN(TestButtons)
#include "buttons_test.moc"
