// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The interface of the platform's plain widgets (WidgetAccessible): the
// children in reading order, line by line from the top and from the left
// on a line, whatever order they were made in; the rectangle cut to what
// shows inside the window; no action interface where there is no action.
#include "WidgetAccessible.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

using namespace cc::platform;

namespace {

struct Placed {
    const char* name;
    QRect bounds;
};

using Layout = std::vector<Placed>;
using Order = QStringList;

}  // namespace

Q_DECLARE_METATYPE(Layout)

class TestWidgetAccessible : public QObject {
    Q_OBJECT

  private slots:
    void childrenComeInReadingOrder_data();
    void childrenComeInReadingOrder();
    void rectangleStaysInsideTheWindow();
    void actionsOnlyWhereThereAreAny();
};

void TestWidgetAccessible::childrenComeInReadingOrder_data() {
    QTest::addColumn<Layout>("layout");  // in the order they are made
    QTest::addColumn<Order>("order");
    // The window's own: a label, centred a little lower than the taller
    // field beside it, reads first; OK was made before the fields.
    QTest::newRow("the main window")
        << Layout{{"picture", {16, 16, 297, 121}},      {"distance label", {16, 208, 150, 14}},
                  {"points label", {16, 176, 150, 14}}, {"OK", {64, 240, 97, 25}},
                  {"points", {192, 168, 121, 22}},      {"distance", {192, 200, 121, 22}},
                  {"CANCEL", {192, 240, 89, 25}}}
        << Order{"picture", "points label", "points", "distance label", "distance", "OK", "CANCEL"};
    QTest::newRow("a column, made bottom up")
        << Layout{{"c", {0, 60, 50, 20}}, {"b", {0, 30, 50, 20}}, {"a", {0, 0, 50, 20}}}
        << Order{"a", "b", "c"};
    QTest::newRow("a line, made right to left")
        << Layout{{"c", {120, 0, 50, 20}}, {"b", {60, 0, 50, 20}}, {"a", {0, 0, 50, 20}}}
        << Order{"a", "b", "c"};
    // A line is as tall as the child that opens it: what lies beside a tall
    // one, within its height, is on its line.
    QTest::newRow("a tall one and two beside it") << Layout{{"tall", {0, 0, 50, 100}},
                                                            {"first", {60, 40, 50, 20}},
                                                            {"second", {60, 70, 50, 20}}}
                                                  << Order{"tall", "first", "second"};
    // Centred below the line's opener, a child is on the next line, even to
    // the left of it.
    QTest::newRow("just below a line")
        << Layout{{"next", {0, 14, 50, 20}}, {"top", {60, 0, 50, 20}}} << Order{"top", "next"};
    // Centred on the opener's lowest row of pixels, a child is still on its
    // line, and reads first when it lies to the left.
    QTest::newRow("on a line's lower edge")
        << Layout{{"edge", {0, 9, 50, 20}}, {"top", {60, 0, 50, 20}}} << Order{"edge", "top"};
    QTest::newRow("two on one spot keep the order they were made in")
        << Layout{{"under", {10, 10, 50, 20}}, {"over", {10, 10, 50, 20}}}
        << Order{"under", "over"};
}

void TestWidgetAccessible::childrenComeInReadingOrder() {
    QFETCH(Layout, layout);
    QFETCH(Order, order);
    QWidget container;
    container.resize(400, 300);
    for (const Placed& placed : layout) {
        auto* child = new QLabel(QString::fromUtf8(placed.name), &container);
        child->setGeometry(placed.bounds);
    }
    container.show();
    WidgetAccessible accessible(&container, QAccessible::Client);

    Order read;
    for (int i = 0; i < accessible.childCount(); ++i) {
        QAccessibleInterface* child = accessible.child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(accessible.indexOfChild(child), i);
        QCOMPARE(child->parent(), QAccessible::queryAccessibleInterface(&container));
        read << child->text(QAccessible::Name);
    }
    QCOMPARE(read, order);
    QVERIFY(accessible.child(accessible.childCount()) == nullptr);
}

void TestWidgetAccessible::rectangleStaysInsideTheWindow() {
    // The backdrop's own layout: it starts above the client area and
    // reaches past its right edge.
    QWidget window;
    window.setGeometry(100, 100, 339, 273);
    auto* client = new QWidget(&window);
    client->setGeometry(5, 5, 329, 263);
    auto* backdrop = new QWidget(client);
    backdrop->setGeometry(0, -8, 409, 281);
    window.show();
    WidgetAccessible accessible(backdrop, QAccessible::Client);
    const QPoint corner = client->mapToGlobal(QPoint(0, 0));
    QCOMPARE(accessible.rect(), QRect(corner, QSize(329, 263)));
}

void TestWidgetAccessible::actionsOnlyWhereThereAreAny() {
    QWidget plain;
    QWidget focusable;
    focusable.setFocusPolicy(Qt::StrongFocus);
    WidgetAccessible nothing(&plain, QAccessible::Graphic);
    WidgetAccessible focus(&focusable, QAccessible::Client);
    QVERIFY(nothing.actionInterface() == nullptr);
    QVERIFY(focus.actionInterface() != nullptr);
    QCOMPARE(focus.actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::setFocusAction()});
}

QTEST_MAIN(TestWidgetAccessible)
#include "widgetaccessible_test.moc"
