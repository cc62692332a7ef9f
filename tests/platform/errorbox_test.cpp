// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Errors that leave an event handler: RunHandler catches them, and once
// control is back in the event loop an error box shows the message under the
// program's title. The program then goes on.
#include "ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "Application.h"
#include "ModalBoxWatcher.h"

using namespace cc::platform;

using Handler = std::function<void()>;
// The handler travels through the test table as a column of its own type, which needs this type
// known to Qt's meta-type system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(Handler)

class TestErrorBox : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void handlerErrorsShowTheErrorBox_data();
    void handlerErrorsShowTheErrorBox();
    void handlersThatSucceedShowNothing();
    void errorBoxAddsAFullStopOnlyWhenMissing_data();
    void errorBoxAddsAFullStopOnlyWhenMissing();
};

void TestErrorBox::initTestCase() {
    // Set once for the whole run; the title checks in both tests that open a box compare against
    // this same text.
    Application::SetTitle(QStringLiteral("Лабораторная работа №1"));
}

void TestErrorBox::handlerErrorsShowTheErrorBox_data() {
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("text");

    QTest::newRow("runtime_error") << Handler([] { throw std::runtime_error("boom"); }) << "boom.";
    QTest::newRow("message with its full stop")
        << Handler([] { throw std::logic_error("x."); }) << "x.";
    QTest::newRow("Cyrillic message")
        << Handler([] { throw std::runtime_error("нет памяти"); }) << "нет памяти.";
    // The wording of bad_alloc's what() is up to the standard library, so the expected text is
    // built from it at run time instead of being spelled out.
    QTest::newRow("memory running out") << Handler([] { throw std::bad_alloc(); })
                                        << QString::fromLatin1(std::bad_alloc().what()) + '.';
    // An int has no what() to show, so a fixed text is expected in its place.
    QTest::newRow("not a std::exception") << Handler([] { throw 42; }) << "Unknown error.";
}

void TestErrorBox::handlerErrorsShowTheErrorBox() {
    QFETCH(Handler, handler);
    QFETCH(QString, text);
    // The watcher has to exist before the handler runs, so that it sees the box open.
    ModalBoxWatcher watcher;
    bool finished = false;

    // A throw from handler() skips the assignment, so finished tells whether the error really cut
    // the handler short.
    RunHandler([&] {
        handler();
        finished = true;
    });

    QVERIFY(!finished);
    // Nothing opens from inside the handler; the box waits for the event loop.
    QVERIFY(watcher.Boxes().empty());
    // Runs the event loop until the box has been recorded or the wait times out. front() below may
    // be read only because this check has found one box.
    QTRY_COMPARE(watcher.Boxes().size(), std::size_t{1});
    const ModalBoxWatcher::Box& box = watcher.Boxes().front();
    QVERIFY(box.isMessageBox);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Лабораторная работа №1"));
    QCOMPARE(box.text, text);

    // The program goes on: the next handler runs and shows nothing.
    bool ranAgain = false;
    RunHandler([&] { ranAgain = true; });
    // A box would open only from the event loop, so without this call the count below would hold
    // even if one were waiting.
    QCoreApplication::processEvents();
    QVERIFY(ranAgain);
    QCOMPARE(watcher.Boxes().size(), std::size_t{1});
}

void TestErrorBox::handlersThatSucceedShowNothing() {
    ModalBoxWatcher watcher;
    int runs = 0;

    RunHandler([&] { ++runs; });
    RunHandler([&] { ++runs; });
    // Gives a box that was wrongly queued its chance to open before the check that there is none.
    QCoreApplication::processEvents();

    QCOMPARE(runs, 2);
    QVERIFY(watcher.Boxes().empty());
}

void TestErrorBox::errorBoxAddsAFullStopOnlyWhenMissing_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("no full stop") << "boom"
                                  << "boom.";
    QTest::newRow("full stop") << "x."
                               << "x.";
    // Only a full stop counts as an ending: "what?" still gets one and becomes "what?.".
    QTest::newRow("other punctuation") << "what?"
                                       << "what?.";
}

void TestErrorBox::errorBoxAddsAFullStopOnlyWhenMissing() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    ModalBoxWatcher watcher;

    // Called directly and not through RunHandler, so the box opens inside this call and can be
    // checked without waiting.
    ShowErrorBox(message);  // returns once the watcher has closed it

    QCOMPARE(watcher.Boxes().size(), std::size_t{1});
    QCOMPARE(watcher.Boxes().front().icon, QMessageBox::Critical);
    QCOMPARE(watcher.Boxes().front().title, QStringLiteral("Лабораторная работа №1"));
    QCOMPARE(watcher.Boxes().front().text, text);
}

QTEST_MAIN(TestErrorBox)
#include "errorbox_test.moc"
