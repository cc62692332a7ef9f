// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The main window as it opens: caption, frame, size, the controls on the
// backdrop, pointers, fonts and colours, the start state and the first
// graph, and the backdrop's title and cache.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ShownWindow.h"
#include "TextRequests.h"

using Resize = std::function<void(QWidget&)>;
// Makes the function type known to Qt's meta-type system, so that a data row can carry a resize in
// a column and QFETCH can hand it back under the same type.
Q_DECLARE_METATYPE(Resize)

class TestWindow : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void captionIsTheProgramsCaption();
    void windowHasAFixedSize();
    void resizingCannotChangeTheSize_data();
    void resizingCannotChangeTheSize();
    void startsWithTheStoredSettings();
    void tabOrderCycles_data();
    void tabOrderCycles();
    void controlsSitOnTheBackdrop_data();
    void controlsSitOnTheBackdrop();
    void controlsStackInCreationOrder();
    void everyControlIsInsideTheClientArea();
    void noControlOverlapsAnother();
    void panelsLieOverTheBackdropsDarkBoxes_data();
    void panelsLieOverTheBackdropsDarkBoxes();
    void pointers_data();
    void pointers();
    void labels_data();
    void labels();
    void screenReaderNames_data();
    void screenReaderNames();
    void fieldsAreSpinButtonsWithValueAndRange_data();
    void fieldsAreSpinButtonsWithValueAndRange();
    void everyTextAnswersEveryRequest_data();
    void everyTextAnswersEveryRequest();
    void fieldsAreCream_data();
    void fieldsAreCream();
    void firstGraphIsDrawnWithoutOk();
    void titleDigitsStandOverThePanels();
    void backdropIsNotRebuiltOnRepaint();

  private:
    // Built by init() and dropped by cleanup() around each test row, so no row sees what another
    // typed or focused. The _data() functions run before init(), while this is null, and must not
    // touch it.
    std::unique_ptr<ShownWindow> window_;
    // Handed to AskText with each request in everyTextAnswersEveryRequest. Unlike window_ it lives
    // as long as the test object.
    RequestWatchdog dog_;
};

void TestWindow::init() {
    window_ = std::make_unique<ShownWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    // Exposed is not yet active. QApplication::focusWidget() is null while no window of the
    // program is active, so the focus and tab order tests depend on the second wait.
    window_->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
}

void TestWindow::cleanup() {
    // Checked before the reset because the record of boxes belongs to window_. A test that leaves
    // an entry there fails here, even if its own checks passed.
    QVERIFY(window_->boxes.Boxes().empty());
    window_.reset();
}

void TestWindow::captionIsTheProgramsCaption() {
    // The 24 leading spaces are part of the caption; a trimmed title would not compare equal.
    QCOMPARE(window_->form.windowTitle(),
             QString(24, QLatin1Char(' ')) + QStringLiteral("Поиск связных компонент графа"));
}

void TestWindow::windowHasAFixedSize() {
    const TForm1& form = window_->form;
    // The 5-pixel band on each side accounts for the difference to the client area: 329 + 2 * 5 =
    // 339 and 263 + 2 * 5 = 273. Minimum and maximum equal to the size are what keep Qt from
    // resizing the window.
    QCOMPARE(form.size(), QSize(339, 273));
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    QCOMPARE(form.pos(), QPoint(315, 210));
    // The client area sits inside a 5-pixel band; the backdrop starts 8
    // pixels above it and reaches past its right and bottom edges.
    QCOMPARE(form.ClientArea()->geometry(), QRect(5, 5, 329, 263));
    QCOMPARE(form.Chart1->parentWidget(), form.ClientArea());
    // The chart ends at x 409, 80 pixels past the client area's width of 329, and at y -8 + 281 =
    // 273, 10 pixels past its height of 263.
    QCOMPARE(form.Chart1->geometry(), QRect(0, -8, 409, 281));
    // The chart is larger than the area that holds it, so a scrolling container would have put
    // bars there. findChildren searches the whole tree below the form, not just its direct
    // children.
    QVERIFY(form.findChildren<QScrollBar*>().isEmpty());
}

void TestWindow::resizingCannotChangeTheSize_data() {
    QTest::addColumn<Resize>("resize");

    QTest::newRow("larger") << Resize([](QWidget& w) { w.resize(500, 400); });
    QTest::newRow("smaller") << Resize([](QWidget& w) { w.resize(100, 80); });
    QTest::newRow("new geometry") << Resize([](QWidget& w) { w.setGeometry(20, 30, 600, 500); });
    // This row gives no numbers: adjustSize() takes the size from the form's size hint, so it
    // covers a path the explicit sizes do not.
    QTest::newRow("fitted to its contents") << Resize([](QWidget& w) { w.adjustSize(); });
}

void TestWindow::resizingCannotChangeTheSize() {
    QFETCH(Resize, resize);
    TForm1& form = window_->form;

    resize(form);
    // Lets resize and layout events still in the queue take effect, so the sizes are read once the
    // form has settled. The position is left out of the checks because the setGeometry row also
    // asks for a move.
    QCoreApplication::processEvents();

    QCOMPARE(form.size(), QSize(339, 273));
    QCOMPARE(form.ClientArea()->geometry(), QRect(5, 5, 329, 263));
    // What the window system is told it may size the window to: this size alone.
    const QWindow* handle = form.windowHandle();
    // A widget has a window handle only once its native window exists; init() has shown the form,
    // so a null here means that went wrong.
    QVERIFY(handle != nullptr);
    QCOMPARE(handle->minimumSize(), QSize(339, 273));
    QCOMPARE(handle->maximumSize(), QSize(339, 273));
}

void TestWindow::startsWithTheStoredSettings() {
    const TForm1& form = window_->form;
    QCOMPARE(form.SpinEdit1->Field()->text(), QStringLiteral("5"));
    QCOMPARE(form.SpinEdit2->Field()->text(), QStringLiteral("50"));
    QCOMPARE(form.SpinEdit1->MinValue(), 1);
    QCOMPARE(form.SpinEdit1->MaxValue(), 20);
    QCOMPARE(form.SpinEdit2->MinValue(), 0);
    QCOMPARE(form.SpinEdit2->MaxValue(), 100);
    // The focus starts on Button1, which is also where tabOrderCycles begins and ends its round.
    QCOMPARE(QApplication::focusWidget(), form.Button1);
}

void TestWindow::tabOrderCycles_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("order");

    // The key is stored as an int to match the column's type and cast back to Qt::Key when it is
    // sent. Each order ends with Button1, the control the focus starts from, so the row proves
    // that the round closes.
    QTest::newRow("Tab") << int{Qt::Key_Tab}
                         << QStringList{"SpinEdit1", "SpinEdit2", "Button2", "Button1"};
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the row needs no modifier.
    QTest::newRow("Shift+Tab") << int{Qt::Key_Backtab}
                               << QStringList{"Button2", "SpinEdit2", "SpinEdit1", "Button1"};
}

void TestWindow::tabOrderCycles() {
    QFETCH(int, key);
    QFETCH(QStringList, order);
    QCOMPARE(QApplication::focusWidget(), window_->form.Button1);

    for (const QString& next : order) {
        // The key goes to whichever control has the focus now, so each step builds on the one
        // before and the first wrong stop ends the test.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCOMPARE(QApplication::focusWidget(), Control(window_->form, next));
    }
}

void TestWindow::controlsSitOnTheBackdrop_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("bounds");

    // The bounds are in the backdrop's coordinates, and the backdrop starts 8 pixels above the
    // client area: the paint box at (16, 16) here appears at (16, 8) in the client area.
    QTest::newRow("PaintBox1") << "PaintBox1" << QRect(16, 16, 297, 121);
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(192, 168, 121, 22);
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(192, 200, 121, 22);
    QTest::newRow("Button1") << "Button1" << QRect(64, 240, 97, 25);
    QTest::newRow("Button2") << "Button2" << QRect(192, 240, 89, 25);
    // Labels are sized to their text, which depends on the font found.
    QTest::newRow("Label1") << "Label1" << QRect(16, 176, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(16, 208, 0, 0);
}

void TestWindow::controlsSitOnTheBackdrop() {
    QFETCH(QString, control);
    QFETCH(QRect, bounds);
    QWidget* widget = Control(window_->form, control);
    QVERIFY(widget != nullptr);

    QCOMPARE(widget->parentWidget(), window_->form.Chart1);
    // The label rows carry a 0 x 0 size, which makes their rectangle empty. For them the position
    // is compared as given and the size against the label's own hint; the other rows must match
    // exactly.
    if (bounds.isEmpty()) {
        QCOMPARE(widget->pos(), bounds.topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(widget->geometry(), bounds);
    }
}

void TestWindow::controlsStackInCreationOrder() {
    const TForm1& form = window_->form;
    QList<QWidget*> stack;
    // Qt keeps sibling widgets in children() from bottom to top, and raise() or lower() moves them
    // within that list, so this reads the real stacking. The list can also hold objects that are
    // not widgets, which are skipped.
    for (QObject* child : form.Chart1->children()) {
        if (child->isWidgetType()) {
            stack.append(static_cast<QWidget*>(child));
        }
    }
    const QList<QWidget*> expected{form.PaintBox1, form.Label2,    form.Label1, form.Button1,
                                   form.SpinEdit1, form.SpinEdit2, form.Button2};
    // The whole lists are compared, so an additional widget placed directly on the backdrop fails
    // this as much as a changed order does.
    QCOMPARE(stack, expected);
}

// The controls the user sees and uses.
const QStringList kControls{"PaintBox1", "Label1",  "Label2", "SpinEdit1",
                            "SpinEdit2", "Button1", "Button2"};

// A control's bounds in the client area's coordinates.
QRect InClientArea(const TForm1& form, const QString& name) {
    const QWidget* control = Control(form, name);
    if (control == nullptr) {
        // QRect::contains() and intersects() both answer false for a null rectangle. A missing
        // control therefore fails everyControlIsInsideTheClientArea, while
        // noControlOverlapsAnother would let it pass.
        return {};  // inside nothing
    }
    return {control->mapTo(form.ClientArea(), QPoint(0, 0)), control->size()};
}

void TestWindow::everyControlIsInsideTheClientArea() {
    const TForm1& form = window_->form;
    // rect() starts at (0, 0), as the coordinates from InClientArea do; geometry() would start at
    // (5, 5). Button1, for example, runs from y 240 - 8 = 232 to 256, and the last row inside is
    // 262.
    const QRect client = form.ClientArea()->rect();
    for (const QString& control : kControls) {
        const QRect bounds = InClientArea(form, control);
        QVERIFY2(client.contains(bounds),
                 qPrintable(QStringLiteral("%1 at (%2, %3) %4 x %5 reaches out of the %6 x %7 "
                                           "client area")
                                .arg(control)
                                .arg(bounds.x())
                                .arg(bounds.y())
                                .arg(bounds.width())
                                .arg(bounds.height())
                                .arg(client.width())
                                .arg(client.height())));
    }
}

void TestWindow::noControlOverlapsAnother() {
    const TForm1& form = window_->form;
    for (qsizetype i = 0; i < kControls.size(); ++i) {
        // Starting at i + 1 takes each pair once and keeps a control from being compared with
        // itself: seven controls make 21 pairs.
        for (qsizetype j = i + 1; j < kControls.size(); ++j) {
            QVERIFY2(!InClientArea(form, kControls[i]).intersects(InClientArea(form, kControls[j])),
                     qPrintable(kControls[i] + QStringLiteral(" overlaps ") + kControls[j]));
        }
    }
}

void TestWindow::panelsLieOverTheBackdropsDarkBoxes_data() {
    // The 105 pixels are the grid's 100 plus the disc's 5. The right panel ends at 150 + 105 =
    // 255, inside the paint box's width of 297.
    QTest::addColumn<QRect>("panel");  // in the paint box

    // A vertex is a 5-pixel disc at a point of the 100 x 100 grid; the
    // coloured copy stands 150 pixels to the right.
    QTest::newRow("left") << QRect(0, 0, 105, 105);
    QTest::newRow("right") << QRect(150, 0, 105, 105);
}

void TestWindow::panelsLieOverTheBackdropsDarkBoxes() {
    QFETCH(QRect, panel);
    const TForm1& form = window_->form;
    // The backdrop picture as the chart shows it, without its title (whose
    // digits stand over the panels) and without the controls.
    Chart plain;
    // The same size as the real chart, so that a position on Chart1 names the same spot of the
    // picture here.
    plain.resize(form.Chart1->size());
    plain.SetBackImage(QStringLiteral(":/pictures/backdrop.jpg"));
    QImage backdrop(plain.size(), QImage::Format_RGB32);
    plain.render(&backdrop, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The paint box stands at (16, 16) on the chart, so the left panel becomes x 16 to 120 and the
    // right one x 166 to 270, both y 16 to 120.
    const QRect onBackdrop = panel.translated(form.PaintBox1->mapTo(form.Chart1, QPoint(0, 0)));
    // Checked before the loops, since pixelColor() gives no usable colour for a position outside
    // the image.
    QVERIFY(backdrop.rect().contains(onBackdrop));

    // Every pixel under the panel is the boxes' dark blue (0x262a52), give
    // or take what JPEG and scaling change: white, cyan and red stand out.
    const QColor box(0x26, 0x2a, 0x52);
    // Allowed on each channel by itself: red 26 to 50, green 30 to 54, blue 70 to 94.
    constexpr int kTolerance = 12;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = onBackdrop.top(); y <= onBackdrop.bottom(); ++y) {
        for (int x = onBackdrop.left(); x <= onBackdrop.right(); ++x) {
            const QColor colour = backdrop.pixelColor(x, y);
            const bool dark = std::abs(colour.red() - box.red()) <= kTolerance &&
                              std::abs(colour.green() - box.green()) <= kTolerance &&
                              std::abs(colour.blue() - box.blue()) <= kTolerance;
            QVERIFY2(dark, qPrintable(QStringLiteral("the backdrop at (%1, %2) is %3, not the "
                                                     "dark box under the panel")
                                          .arg(x)
                                          .arg(y)
                                          .arg(colour.name())));
        }
    }
}

void TestWindow::pointers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::CursorShape>("shape");

    // A name with a dot picks a part of a SpinEdit: its text field or one of its two arrows. The
    // same string serves as the row's name and as the control to look up.
    for (const char* control :
         {"Label1", "Label2", "Button1", "Button2", "SpinEdit1.field", "SpinEdit1.up",
          "SpinEdit1.down", "SpinEdit2.field", "SpinEdit2.up", "SpinEdit2.down"}) {
        QTest::newRow(control) << control << Qt::PointingHandCursor;
    }
    QTest::newRow("PaintBox1") << "PaintBox1" << Qt::ForbiddenCursor;
    QTest::newRow("Chart1") << "Chart1" << Qt::ArrowCursor;
}

void TestWindow::pointers() {
    QFETCH(QString, control);
    QFETCH(Qt::CursorShape, shape);
    QWidget* widget = Control(window_->form, control);
    QVERIFY(widget != nullptr);
    // A widget with no cursor of its own reports its parent's. A control that lost its hand would
    // therefore show the pointer of what it lies on, such as the backdrop's arrow, and fail here.
    QCOMPARE(widget->cursor().shape(), shape);
}

void TestWindow::labels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("Label1") << "Label1"
                            << "Введите количество точек"
                            << "SpinEdit1";
    QTest::newRow("Label2") << "Label2"
                            << "Введите расстояние"
                            << "SpinEdit2";
}

void TestWindow::labels() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, field);
    // qobject_cast gives null both for a missing control and for one that is not a label, so the
    // check below covers both.
    auto* widget = qobject_cast<QLabel*>(Control(window_->form, label));
    QVERIFY(widget != nullptr);
    const QWidget* edit = Control(window_->form, field);

    QCOMPARE(widget->text(), text);
    QVERIFY(widget->font().bold());
    QVERIFY(widget->font().underline());
    // pixelSize() is -1 for a font set in points, so this also requires the size to be set in
    // pixels.
    QCOMPARE(widget->font().pixelSize(), 11);
    QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(166, 202, 240));
    QVERIFY(!widget->autoFillBackground());  // the backdrop shows around the letters
    // Without a buddy Qt cannot derive the field's accessible name from the label;
    // screenReaderNames checks that the field carries the label's text all the same.
    QVERIFY(widget->buddy() == nullptr);
    // Label and field share the chart as parent, so their geometries compare directly. The label
    // starts at x 16 and the field at 192, which leaves the text at most 176 pixels.
    QCOMPARE_LT(widget->geometry().right(), edit->geometry().left());
    // It stands level with its field.
    QCOMPARE_GE(widget->geometry().top(), edit->geometry().top());
    // Label1 starts at y 176 and its field ends at 168 + 22 - 1 = 189, so the label may be at most
    // 14 pixels high. The second pair, 32 pixels lower, leaves the same room.
    QCOMPARE_LE(widget->geometry().bottom(), edit->geometry().bottom());
}

void TestWindow::screenReaderNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const QString points = QStringLiteral("Введите количество точек");
    const QString distance = QStringLiteral("Введите расстояние");
    // A SpinEdit and the field inside it answer to the same name, the text of the label beside
    // them; they differ in role.
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QAccessible::SpinBox << points;
    QTest::newRow("SpinEdit1.field") << "SpinEdit1.field" << QAccessible::EditableText << points;
    QTest::newRow("SpinEdit1.up") << "SpinEdit1.up" << QAccessible::Button << "Больше";
    QTest::newRow("SpinEdit1.down") << "SpinEdit1.down" << QAccessible::Button << "Меньше";
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QAccessible::SpinBox << distance;
    QTest::newRow("SpinEdit2.field") << "SpinEdit2.field" << QAccessible::EditableText << distance;
    QTest::newRow("SpinEdit2.up") << "SpinEdit2.up" << QAccessible::Button << "Больше";
    QTest::newRow("SpinEdit2.down") << "SpinEdit2.down" << QAccessible::Button << "Меньше";
    QTest::newRow("PaintBox1") << "PaintBox1" << QAccessible::Graphic << "Граф";
    QTest::newRow("Button1") << "Button1" << QAccessible::Button << "OK";
    QTest::newRow("Button2") << "Button2" << QAccessible::Button << "CANCEL";
}

void TestWindow::screenReaderNames() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QWidget* widget = Control(window_->form, control);
    QVERIFY(widget != nullptr);
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);

    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestWindow::fieldsAreSpinButtonsWithValueAndRange_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("points") << "SpinEdit1" << 5 << 1 << 20;
    QTest::newRow("distance") << "SpinEdit2" << 50 << 0 << 100;
}

void TestWindow::fieldsAreSpinButtonsWithValueAndRange() {
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    // The cast is unchecked and relies on the rows naming SpinEdit controls alone.
    auto* edit = static_cast<SpinEdit*>(Control(window_->form, control));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QAccessibleValueInterface* values = accessible->valueInterface();
    QVERIFY(values != nullptr);

    QCOMPARE(values->currentValue().toInt(), value);
    QCOMPARE(values->minimumValue().toInt(), min);
    QCOMPARE(values->maximumValue().toInt(), max);
    QCOMPARE(values->minimumStepSize().toInt(), 1);
    QCOMPARE(accessible->text(QAccessible::Value), QString::number(value));
    // The field, then the two arrows, are the spin button's parts.
    QCOMPARE(accessible->childCount(), 3);
    QCOMPARE(accessible->child(0)->object(), edit->Field());
    QCOMPARE(accessible->child(1)->object(), edit->UpButton());
    QCOMPARE(accessible->child(2)->object(), edit->DownButton());

    // A value set from outside is rounded and kept within the range.
    values->setCurrentValue(max + 7);
    QCOMPARE(edit->Field()->text(), QString::number(max));
    values->setCurrentValue(min - 7);
    QCOMPARE(edit->Field()->text(), QString::number(min));
    // For the points 1 + 2.6 = 3.6 must become 4, and for the distance 2.6 must become 3. Cutting
    // off the fraction would give 3 and 2.
    values->setCurrentValue(min + 2.6);
    QCOMPARE(edit->Field()->text(), QString::number(min + 3));
    // Typing that leaves the range is told as typed, like Value().
    edit->Field()->setText(QStringLiteral("250"));
    QCOMPARE(values->currentValue().toInt(), 250);

    // The spin button takes the focus itself, and reads out the field's
    // text and cursor, so a screen reader on it needs nothing from the field.
    QVERIFY(!accessible->state().focused);
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(accessible->state().focused);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("250"));
    // The cursor is checked in both directions: moved in the field and read through the interface,
    // then moved through the interface and read in the field.
    edit->Field()->setCursorPosition(1);
    QCOMPARE(text->cursorPosition(), 1);
    text->setCursorPosition(2);
    QCOMPARE(edit->Field()->cursorPosition(), 2);
    // Qt's line edit leaves its caret past the end of its text when pastes
    // of lone surrogates and another are undone and one redone; the reader
    // is told the end.
    edit->Field()->setText(QStringLiteral("16"));
    // Half of a surrogate pair, which forms no character by itself. Three in a row give a text
    // whose code units cannot be grouped into whole characters.
    const QChar lone(char16_t{0xdc00});
    QApplication::clipboard()->setText(QString(3, lone));
    edit->Field()->paste();
    QApplication::clipboard()->setText(QStringLiteral("-"));
    edit->Field()->paste();
    edit->Field()->undo();
    edit->Field()->undo();
    edit->Field()->redo();
    QCOMPARE(text->characterCount(), edit->Field()->text().size());
    // Any caret from the start up to and including the end is accepted; the field's own position
    // appears in the message for comparison.
    QVERIFY2(text->cursorPosition() <= text->characterCount(),
             qPrintable(QStringLiteral("caret %1 in %2 characters (the field's at %3)")
                            .arg(text->cursorPosition())
                            .arg(text->characterCount())
                            .arg(edit->Field()->cursorPosition())));
    // And a selection that starts before the text after a typed character
    // replaced one and was undone and redone: the reader is told the text.
    edit->Field()->setText(QStringLiteral("-20"));
    // The keys go to the SpinEdit, not to its field. Shift+Left selects the 0 of "-20", the plus
    // replaces it to give "-2+", Ctrl+Z brings "-20" back and Ctrl+Y returns to "-2+", which the
    // next check confirms.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit->Field()->text(), QStringLiteral("-2+"));
    for (int i = 0; i < text->selectionCount(); ++i) {
        // No valid position is negative, so a selection() that leaves these untouched fails the
        // check. Having no selection at all is accepted: the loop then does not run.
        int from = -7;
        int to = -7;
        text->selection(i, &from, &to);
        QVERIFY2(from >= 0 && from <= to && to <= text->characterCount(),
                 qPrintable(QStringLiteral("selection %1 to %2").arg(from).arg(to)));
    }
}

void TestWindow::everyTextAnswersEveryRequest_data() {
    QTest::addColumn<QString>("typed");

    // A null string, which the test takes as a sign to leave the fields as they opened; an empty
    // but non-null string would be typed instead.
    QTest::newRow("as at start") << QString();
    QTest::newRow("-5") << "-5";
    QTest::newRow("+5") << "+5";
    QTest::newRow(".5") << ".5";
    QTest::newRow("12 34") << "12 34";
}

// Every text in the window that a reader may ask for (the labels and
// buttons offer only their names) answers every request for a piece of it,
// with a piece of the text or nothing.
void TestWindow::everyTextAnswersEveryRequest() {
    QFETCH(QString, typed);
    TForm1& form = window_->form;
    if (!typed.isNull()) {
        form.SpinEdit1->Field()->setText(typed);
        form.SpinEdit2->Field()->setText(typed);
    }
    std::vector<QAccessibleInterface*> texts;
    // The walk starts at the form and keeps the interfaces still to be visited on a stack, so it
    // reaches nested parts without recursion. The order in which texts are found does not matter.
    std::vector<QAccessibleInterface*> unseen{QAccessible::queryAccessibleInterface(&form)};
    while (!unseen.empty()) {
        QAccessibleInterface* next = unseen.back();
        unseen.pop_back();
        if (next->textInterface() != nullptr) {
            texts.push_back(next);
        }
        for (int i = 0; i < next->childCount(); ++i) {
            unseen.push_back(next->child(i));
        }
    }
    QList<QObject*> found;
    for (QAccessibleInterface* text : texts) {
        found.append(text->object());
    }
    // Guards the walk itself: had it missed the fields, the loop below would have less or nothing
    // to ask and would still pass.
    for (const char* field : {"SpinEdit1", "SpinEdit1.field", "SpinEdit2", "SpinEdit2.field"}) {
        QVERIFY2(found.contains(Control(form, QLatin1String(field))), field);
    }
    for (QAccessibleInterface* reader : texts) {
        QAccessibleTextInterface& asked = *reader->textInterface();
        // The class name is added because a SpinEdit and its field share one accessible name, and
        // a failure message could not tell them apart.
        const QString who = reader->text(QAccessible::Name) + QLatin1Char(' ') +
                            QLatin1String(reader->object()->metaObject()->className());
        const QString all = asked.text(0, asked.characterCount());
        for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
            // Goes past both ends on purpose. For "12 34", five characters long, the offsets run
            // from -2 to 6, including 5, the position just after the last character.
            for (int offset = -2; offset <= all.size() + 1; ++offset) {
                for (const Ask ask : kAsks) {
                    const TextAnswer got = AskText(dog_, asked, who, ask, boundary, offset);
                    const bool nothing = got == TextAnswer{QString(), -1, -1};
                    // The text must agree with its own bounds. On "12 34" the answer "34" passes
                    // with 3 and 5 but not with 2 and 5. An empty text passes only with -1 and -1,
                    // since a piece needs start < end.
                    const bool piece = 0 <= got.start && got.start < got.end &&
                                       got.end <= all.size() &&
                                       got.text == all.mid(got.start, got.end - got.start);
                    QVERIFY2(
                        nothing || piece,
                        qPrintable(QStringLiteral("%1: %2(%3, %4) on \"%5\": \"%6\" %7-%8")
                                       .arg(who, QLatin1String(AskName(ask)))
                                       .arg(offset)
                                       .arg(QLatin1String(BoundaryName(boundary)), all, got.text)
                                       .arg(got.start)
                                       .arg(got.end)));
                }
            }
        }
    }
}

void TestWindow::fieldsAreCream_data() {
    QTest::addColumn<QString>("field");

    QTest::newRow("SpinEdit1") << "SpinEdit1.field";
    QTest::newRow("SpinEdit2") << "SpinEdit2.field";
}

void TestWindow::fieldsAreCream() {
    QFETCH(QString, field);
    auto* edit = qobject_cast<QLineEdit*>(Control(window_->form, field));
    QVERIFY(edit != nullptr);
    const QColor cream(255, 251, 240);

    QCOMPARE(edit->palette().color(QPalette::Base), cream);
    // Past the text, inside the frame, the field shows its base colour.
    const QImage look = edit->grab().toImage();
    QCOMPARE(look.pixelColor(look.width() - 6, look.height() / 2), cream);
}

void TestWindow::firstGraphIsDrawnWithoutOk() {
    const std::vector<PaintLog::Paint>& paints = window_->log.Paints();
    // Nothing has been clicked or typed since init(), so any paint in the log comes from opening
    // the window. The check also keeps front() from being called on an empty list.
    QVERIFY(!paints.empty());
    QCOMPARE(paints.front().points, QStringLiteral("5"));
    QCOMPARE(paints.front().distance, QStringLiteral("50"));
    // Every paint built a graph of five points from the program's generator.
    QCOMPARE(window_->draws.Recorded().size(), paints.size());
    for (const std::vector<std::int32_t>& build : window_->draws.Recorded()) {
        // Two numbers drawn a point: 5 * 2 = 10.
        QCOMPARE(build.size(), std::size_t{10});
    }
}

void TestWindow::titleDigitsStandOverThePanels() {
    Chart& chart = *window_->form.Chart1;
    // The chart alone, without the controls on it, against the same picture
    // without a title: the pixels that differ are the title's.
    const auto renderAlone = [](Chart& backdrop) {
        QImage image(backdrop.size(), QImage::Format_RGB32);
        // Leaving DrawChildren out of the flags keeps the controls out of the picture; otherwise
        // they would differ from the plain chart and be taken for the title.
        backdrop.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    Chart plain;
    plain.resize(chart.size());
    plain.SetBackImage(QStringLiteral(":/pictures/backdrop.jpg"));
    const QImage titled = renderAlone(chart);
    const QImage untitled = renderAlone(plain);

    // Both start null, and uniting a null rectangle with a pixel gives that pixel, so each grows
    // into the bounding box of its differing pixels.
    QRect one;
    QRect two;
    bool blueOne = false;
    bool blueTwo = false;
    for (int y = 0; y < titled.height(); ++y) {
        for (int x = 0; x < titled.width(); ++x) {
            if (titled.pixel(x, y) == untitled.pixel(x, y)) {
                continue;
            }
            const QColor colour = titled.pixelColor(x, y);
            // Smoothed edges mix the digit's colour with the picture, so one clearly blue pixel a
            // digit is enough, while the paler ones still count towards the box.
            const bool blue = colour.blue() >= 200 && colour.red() <= 60 && colour.green() <= 60;
            // Column 160 falls between the digits, which are expected at 78 to 84 and 239 to 245.
            // A stray difference anywhere else widens one of the boxes beyond its limits.
            if (x < 160) {
                one |= QRect(x, y, 1, 1);
                blueOne = blueOne || blue;
            } else {
                two |= QRect(x, y, 1, 1);
                blueTwo = blueTwo || blue;
            }
        }
    }

    QVERIFY(blueOne);
    QVERIFY(blueTwo);
    // On the chart the panels cover x 16 to 120 and 166 to 270, so these limits place one digit
    // over each panel.
    QCOMPARE_GE(one.left(), 78);
    QCOMPARE_LE(one.right(), 84);
    QCOMPARE_GE(two.left(), 239);
    QCOMPARE_LE(two.right(), 245);
    for (const QRect& digit : {one, two}) {
        QCOMPARE_GE(digit.top(), 11);
        QCOMPARE_LE(digit.top(), 14);
        QCOMPARE_LE(digit.bottom(), 11 + 13);
    }
}

void TestWindow::backdropIsNotRebuiltOnRepaint() {
    TForm1& form = window_->form;
    const qint64 cached = form.Chart1->BackdropCacheKey();
    // Without this check a chart that had cached nothing could compare 0 with 0 at the end and
    // pass.
    QVERIFY(cached != 0);  // the first paint made it

    // repaint() paints at once instead of queueing an update, so the chart has been drawn again
    // before the key is read.
    form.Chart1->repaint();
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    QCOMPARE(form.Chart1->BackdropCacheKey(), cached);
}

// Creates the QApplication before the test object; the widgets, the focus and the clipboard used
// above need it.
QTEST_MAIN(TestWindow)
#include "window_test.moc"
