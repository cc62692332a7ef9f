// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What a screen reader is told after OK, seen through Qt's accessibility
// update handler: every OK (a click, Enter, Return, Space, the button's
// press action) shows one notification, from the one announcer of the
// drawing area, carrying the description of the graph just drawn; a paint
// the user did not ask for (the window uncovered) shows none.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QExposeEvent>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Qt turns its accessibility on when a screen reader asks; the offscreen
// platform has none to ask, so the test turns it on as Qt's own tests do.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "Announcer.h"
#include "ShownWindow.h"

using namespace cc::platform;
using namespace cc::ui;

namespace {

enum class OkBy { Click, Enter, Return, Space, PressAction };
enum class UncoverBy { Expose, Repaint };

// An event as the screen reader's bridge would get it, read at once: the
// interface may be gone by the time the test looks.
struct Heard {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject* object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::Id id = 0;
    QString description;
};

std::vector<Heard>& Log() {
    static std::vector<Heard> log;
    return log;
}

void Hear(QAccessibleEvent* event) {
    Heard heard;
    heard.type = event->type();
    heard.object = event->object();
    if (QAccessibleInterface* accessible = event->accessibleInterface()) {
        heard.role = accessible->role();
        heard.id = QAccessible::uniqueId(accessible);
        heard.description = accessible->text(QAccessible::Description);
    }
    Log().push_back(heard);
}

// The notifications shown since the log was cleared.
std::vector<Heard> Announcements() {
    std::vector<Heard> shown;
    for (const Heard& heard : Log()) {
        if (heard.type == QAccessible::ObjectShow && heard.role == QAccessible::Notification) {
            shown.push_back(heard);
        }
    }
    return shown;
}

}  // namespace

Q_DECLARE_METATYPE(OkBy)
Q_DECLARE_METATYPE(UncoverBy)

class TestAnnounce : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okAnnouncesTheNewGraphOnce_data();
    void okAnnouncesTheNewGraphOnce();
    void oneAnnouncerHoweverManyOks_data();
    void oneAnnouncerHoweverManyOks();
    void uncoveringIsNotAnnounced_data();
    void uncoveringIsNotAnnounced();

  private:
    void PressOk(OkBy by);

    std::unique_ptr<ShownWindow> window_;
};

void TestAnnounce::initTestCase() {
    QAccessible::installUpdateHandler(Hear);
    QPlatformAccessibility* accessibility =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(accessibility != nullptr);
    accessibility->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestAnnounce::init() {
    window_ = std::make_unique<ShownWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    window_->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
    QCoreApplication::processEvents();
    Log().clear();
}

void TestAnnounce::cleanup() {
    window_.reset();
    Log().clear();
}

void TestAnnounce::PressOk(OkBy by) {
    QPushButton* ok = window_->form.Button1;
    ok->setFocus(Qt::TabFocusReason);
    switch (by) {
        case OkBy::Click:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case OkBy::Enter:
            QTest::keyClick(ok, Qt::Key_Enter);
            break;
        case OkBy::Return:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case OkBy::Space:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case OkBy::PressAction: {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ok);
            QAccessibleActionInterface* actions =
                accessible != nullptr ? accessible->actionInterface() : nullptr;
            if (actions == nullptr) {
                QFAIL("OK has no actions for a screen reader");
            }
            actions->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
    }
}

void TestAnnounce::okAnnouncesTheNewGraphOnce_data() {
    QTest::addColumn<OkBy>("by");

    QTest::newRow("click") << OkBy::Click;
    QTest::newRow("Enter") << OkBy::Enter;
    QTest::newRow("Return") << OkBy::Return;
    QTest::newRow("Space") << OkBy::Space;
    QTest::newRow("press action") << OkBy::PressAction;
}

void TestAnnounce::okAnnouncesTheNewGraphOnce() {
    QFETCH(OkBy, by);
    TForm1& form = window_->form;
    const std::size_t paints = window_->log.Count();

    PressOk(by);
    // The press action clicks once the button has shown itself pressed.
    QTRY_COMPARE(window_->log.Count(), paints + 1);  // the new graph is drawn

    const std::vector<Heard> shown = Announcements();
    QCOMPARE(shown.size(), std::size_t{1});
    // What is said is the graph now on the screen, from a notification that
    // speaks for the drawing area.
    QVERIFY(!form.PaintBox1->accessibleDescription().isEmpty());
    QCOMPARE(shown.front().description, form.PaintBox1->accessibleDescription());
    auto* announcer = qobject_cast<Announcer*>(shown.front().object);
    QVERIFY(announcer != nullptr);
    QCOMPARE(announcer->Source(), form.PaintBox1);
    QCOMPARE(QApplication::focusWidget(), form.Button1);  // the focus stays on OK
}

void TestAnnounce::oneAnnouncerHoweverManyOks_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("oks");
    QTest::addColumn<bool>("alike");

    QTest::newRow("5 points, 5 OKs") << 5 << 5 << false;
    // One point draws alike every time: the same words are news again.
    QTest::newRow("1 point, 2 OKs") << 1 << 2 << true;
}

void TestAnnounce::oneAnnouncerHoweverManyOks() {
    QFETCH(int, points);
    QFETCH(int, oks);
    QFETCH(bool, alike);
    TForm1& form = window_->form;
    form.SpinEdit1->SetValue(points);
    std::vector<QString> drawn;
    for (int i = 0; i < oks; ++i) {
        PressOk(OkBy::Click);
        drawn.push_back(form.PaintBox1->accessibleDescription());
    }
    if (alike) {
        QCOMPARE(std::set<QString>(drawn.begin(), drawn.end()).size(), std::size_t{1});
    }

    const std::vector<Heard> shown = Announcements();
    QCOMPARE(shown.size(), static_cast<std::size_t>(oks));  // one each, no more
    std::set<QObject*> objects;
    std::set<QAccessible::Id> interfaces;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        objects.insert(shown[i].object);
        interfaces.insert(shown[i].id);
        QCOMPARE(shown[i].description, drawn[i]);  // each OK's own graph, in order
    }
    QCOMPARE(objects.size(), std::size_t{1});
    QCOMPARE(interfaces.size(), std::size_t{1});
    // Nothing else of the kind is kept beside the drawing area.
    QCOMPARE(form.findChildren<Announcer*>().size(), qsizetype{1});
}

void TestAnnounce::uncoveringIsNotAnnounced_data() {
    QTest::addColumn<UncoverBy>("by");

    QTest::newRow("window exposed") << UncoverBy::Expose;
    QTest::newRow("drawing area repainted") << UncoverBy::Repaint;
}

void TestAnnounce::uncoveringIsNotAnnounced() {
    QFETCH(UncoverBy, by);
    TForm1& form = window_->form;
    // After an OK too: the announcer is there, and must stay silent.
    PressOk(OkBy::Click);
    QCOMPARE(Announcements().size(), std::size_t{1});
    Log().clear();
    const std::size_t paints = window_->log.Count();

    switch (by) {
        case UncoverBy::Expose: {
            // The window system asks for the window again, as when another
            // window moves off it.
            QExposeEvent expose{QRegion(form.rect())};
            QApplication::sendEvent(form.windowHandle(), &expose);
            break;
        }
        case UncoverBy::Repaint:
            form.PaintBox1->repaint();
            break;
    }

    QCOMPARE_GT(window_->log.Count(), paints);  // a new graph was drawn
    QCOMPARE(Announcements().size(), std::size_t{0});
}

QTEST_MAIN(TestAnnounce)
#include "announce_test.moc"
