// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What readers are told of the keys in a spin edit, as the accessible
// factory passes Qt's news on: each caret move once, by the spin edit,
// which has the focus; what is typed or deleted by its field; the text a
// step writes by the spin edit, with the value. The news is taken where
// the factory passes it on, on the offscreen platform, with Qt's
// accessibility turned on as a reader's bridge turns it on.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <array>
#include <memory>

#include "AccessibleFactory.h"
#include "SpinEdit.h"
#include "SpinEditWindow.h"

using namespace cc::platform;

namespace {

// The spin edit and its field, which the news below names.
struct Sources {
    const QObject* spin = nullptr;
    const QObject* field = nullptr;
};

Sources& Watched() {
    static Sources sources;
    return sources;
}

QStringList& Told() {
    static QStringList told;
    return told;
}

// Each piece of news of the watched spin edit, as "what, by whom".
void Hear(QAccessibleEvent* event) {
    const Sources& watched = Watched();
    QString by;
    if (event->object() == watched.spin) {
        by = QStringLiteral("spin");
    } else if (event->object() == watched.field) {
        by = QStringLiteral("field");
    } else {
        return;
    }
    QString what;
    switch (event->type()) {
        case QAccessible::TextCaretMoved:
            what = QStringLiteral("caret");
            break;
        case QAccessible::TextSelectionChanged:
            what = QStringLiteral("selection");
            break;
        case QAccessible::ValueChanged:
            what = QStringLiteral("value");
            break;
        case QAccessible::TextInserted:
            what = QStringLiteral("insert %1")
                       .arg(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
            break;
        case QAccessible::TextRemoved:
            what = QStringLiteral("remove %1")
                       .arg(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved());
            break;
        case QAccessible::TextUpdated: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            what = QStringLiteral("update %1 to %2")
                       .arg(update->textRemoved(), update->textInserted());
            break;
        }
        default:
            return;
    }
    Told().append(QStringLiteral("%1, by the %2").arg(what, by));
}

}  // namespace

class TestReaderNews : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachKeyIsToldOnce_data();
    void eachKeyIsToldOnce();

  private:
    std::unique_ptr<SpinEditWindow> shown_;
    SpinEdit* spin_ = nullptr;
};

void TestReaderNews::initTestCase() {
    // Before the factory, which passes the news on to the handler it finds.
    QAccessible::installUpdateHandler(Hear);
    InstallAccessibleFactory();
    QPlatformAccessibility* accessibility =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(accessibility != nullptr);
    accessibility->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestReaderNews::init() {
    shown_ = std::make_unique<SpinEditWindow>();
    spin_ = shown_->spin;
    QVERIFY(shown_->Show());
    spin_->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), spin_);
    Watched() = {spin_, spin_->Field()};
}

void TestReaderNews::cleanup() {
    Watched() = {};
    shown_.reset();
}

void TestReaderNews::eachKeyIsToldOnce_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("told");

    struct Case {
        const char* name = nullptr;
        const char* text = nullptr;
        int caret = 0;
        std::array<Qt::Key, 2> keys{};  // Qt::Key_unknown where there is no second
        Qt::KeyboardModifiers modifiers;
        const char* told = nullptr;  // the news in order, parted by "; "
    };
    static const std::array kCases = {
        Case{"Home", "52", 2, {Qt::Key_Home, Qt::Key_unknown}, {}, "caret, by the spin"},
        Case{"Left", "52", 2, {Qt::Key_Left, Qt::Key_unknown}, {}, "caret, by the spin"},
        Case{"Right", "52", 0, {Qt::Key_Right, Qt::Key_unknown}, {}, "caret, by the spin"},
        Case{"End", "52", 0, {Qt::Key_End, Qt::Key_unknown}, {}, "caret, by the spin"},
        Case{"Ctrl+Left",
             "12 34",
             5,
             {Qt::Key_Left, Qt::Key_unknown},
             Qt::ControlModifier,
             "caret, by the spin"},
        Case{"Ctrl+Right",
             "12 34",
             0,
             {Qt::Key_Right, Qt::Key_unknown},
             Qt::ControlModifier,
             "caret, by the spin"},
        Case{"Left twice",
             "52",
             2,
             {Qt::Key_Left, Qt::Key_Left},
             {},
             "caret, by the spin; caret, by the spin"},
        Case{"Shift+Left",
             "52",
             2,
             {Qt::Key_Left, Qt::Key_unknown},
             Qt::ShiftModifier,
             "selection, by the field; caret, by the spin"},
        Case{"a digit typed",
             "5",
             1,
             {Qt::Key_2, Qt::Key_unknown},
             {},
             "insert 2, by the field; value, by the spin; caret, by the spin"},
        Case{"BackSpace",
             "52",
             2,
             {Qt::Key_Backspace, Qt::Key_unknown},
             {},
             "remove 2, by the field; value, by the spin; caret, by the spin"},
        Case{"Delete",
             "52",
             0,
             {Qt::Key_Delete, Qt::Key_unknown},
             {},
             "remove 5, by the field; value, by the spin"},
        Case{"Up",
             "5",
             1,
             {Qt::Key_Up, Qt::Key_unknown},
             {},
             "value, by the spin; update 5 to 6, by the spin"},
        Case{"Down twice",
             "5",
             1,
             {Qt::Key_Down, Qt::Key_Down},
             {},
             "value, by the spin; update 5 to 4, by the spin; "
             "value, by the spin; update 4 to 3, by the spin"},
        Case{"Up to two digits",
             "9",
             1,
             {Qt::Key_Up, Qt::Key_unknown},
             {},
             "value, by the spin; caret, by the spin; update 9 to 10, by the spin"},
    };
    for (const Case& c : kCases) {
        QTestEventList keys;
        for (const Qt::Key key : c.keys) {
            if (key != Qt::Key_unknown) {
                keys.addKeyClick(key, c.modifiers);
            }
        }
        QTest::newRow(c.name) << QString::fromUtf8(c.text) << c.caret << keys
                              << QString::fromUtf8(c.told).split(QStringLiteral("; "));
    }
}

void TestReaderNews::eachKeyIsToldOnce() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, told);
    spin_->Field()->setText(text);
    spin_->Field()->setCursorPosition(caret);
    Told().clear();
    keys.simulate(spin_);
    QCOMPARE(Told(), told);
}

QTEST_MAIN(TestReaderNews)
#include "readernews_test.moc"
