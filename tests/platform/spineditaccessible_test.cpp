// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What a screen reader reads of a spin edit's text, through the spin
// button's text interface and its field's: the character, word, sentence,
// line and paragraph at, before and after every offset (Qt's -2 for the
// caret and -1 for the end among them), each request under a watchdog, so
// that one that never returns fails the test instead of hanging the run.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <cstddef>
#include <memory>
#include <vector>

#include "AccessibleFactory.h"
#include "SpinEdit.h"
#include "SpinEditWindow.h"
#include "TextRequests.h"

using namespace cc::platform;

namespace {

struct Piece {
    int start;
    int end;
};

// The pieces, in order, that a text is cut into: `parts` joined is the text.
std::vector<Piece> PiecesOf(const QStringList& parts) {
    std::vector<Piece> pieces;
    int start = 0;
    for (const QString& part : parts) {
        pieces.push_back({start, start + static_cast<int>(part.size())});
        start = pieces.back().end;
    }
    return pieces;
}

// The answer a reader expects, by what each boundary means in a field of one
// line: the piece that holds the offset (at the end of the text the last
// one, but no character), the one before it and the one after it; nothing,
// "" from -1 to -1, where there is none.
TextAnswer Expected(const QString& text, const std::vector<Piece>& pieces, int caret, int offset,
                    bool isCharacter, Ask ask) {
    const int length = static_cast<int>(text.size());
    if (offset == -2) {
        offset = caret;
    } else if (offset == -1) {
        offset = length;
    }
    if (pieces.empty() || offset < 0 || offset > length) {
        return {QString(), -1, -1};
    }
    // Counted from 1, so that 0 is before the first piece and size() + 1
    // after the last; the end of the text is past the last piece.
    std::size_t holding = pieces.size() + 1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].start <= offset && offset < pieces[i].end) {
            holding = i + 1;
            break;
        }
    }
    if (holding == pieces.size() + 1 && !isCharacter) {
        holding = pieces.size();
    }
    std::size_t wanted = holding;
    if (ask == Ask::Before) {
        wanted = holding - 1;
    } else if (ask == Ask::After) {
        wanted = holding == pieces.size() + 1 ? holding : holding + 1;
    }
    if (wanted == 0 || wanted > pieces.size()) {
        return {QString(), -1, -1};
    }
    const Piece piece = pieces[wanted - 1];
    return {text.mid(piece.start, piece.end - piece.start), piece.start, piece.end};
}

QString Digits(int count) {
    QString digits;
    digits.reserve(count);
    for (int i = 0; i < count; ++i) {
        digits.append(QLatin1Char(static_cast<char>('0' + (i * 7 + 3) % 10)));
    }
    return digits;
}

}  // namespace

class TestSpinEditAccessible : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPieceOfTheText_data();
    void everyPieceOfTheText();

  private:
    std::unique_ptr<SpinEditWindow> shown_;
    SpinEdit* spin_ = nullptr;
    RequestWatchdog dog_;
};

void TestSpinEditAccessible::initTestCase() {
    InstallAccessibleFactory();
}

void TestSpinEditAccessible::init() {
    shown_ = std::make_unique<SpinEditWindow>();
    spin_ = shown_->spin;
    QVERIFY(shown_->Show());
    spin_->setFocus(Qt::TabFocusReason);
    QVERIFY(spin_->hasFocus());
}

void TestSpinEditAccessible::cleanup() {
    shown_.reset();
}

void TestSpinEditAccessible::everyPieceOfTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("offsets");  // empty: every one from -2 to the length + 1

    QTest::newRow("empty") << "" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("5") << "5" << QStringList{"5"} << QStringList{"5"} << QList<int>{};
    // A sign or a point opens the number: one word with it.
    QTest::newRow("-5") << "-5" << QStringList{"-", "5"} << QStringList{"-5"} << QList<int>{};
    QTest::newRow("+5") << "+5" << QStringList{"+", "5"} << QStringList{"+5"} << QList<int>{};
    QTest::newRow(".5") << ".5" << QStringList{".", "5"} << QStringList{".5"} << QList<int>{};
    QTest::newRow("007") << "007" << QStringList{"0", "0", "7"} << QStringList{"007"}
                         << QList<int>{};
    // A word takes the spaces after it; those before the first are a piece.
    QTest::newRow("12 34") << "12 34" << QStringList{"1", "2", " ", "3", "4"}
                           << QStringList{"12 ", "34"} << QList<int>{};
    QTest::newRow(" 7 ") << " 7 " << QStringList{" ", "7", " "} << QStringList{" ", "7 "}
                         << QList<int>{};
    // A character is a code point, a pair of UTF-16 units beyond the first
    // plane, with the marks after it.
    QTest::newRow("marks and a pair")
        << QString::fromUtf8("5\u0301\u0327 \U0001D7D3")
        << QStringList{QString::fromUtf8("5\u0301\u0327"), " ", QString::fromUtf8("\U0001D7D3")}
        << QStringList{QString::fromUtf8("5\u0301\u0327 "), QString::fromUtf8("\U0001D7D3")}
        << QList<int>{};
    // A paste of 40,000 digits, at the offsets where a search turns: both
    // ends, the caret and the middle.
    const QString digits = Digits(40000);
    QStringList each;
    for (const QChar digit : digits) {
        each.append(QString(digit));
    }
    QTest::newRow("40,000 digits pasted")
        << digits << each << QStringList{digits}
        << QList<int>{-2, -1, 0, 1, 2, 19999, 20000, 39998, 39999, 40000, 40001};
}

void TestSpinEditAccessible::everyPieceOfTheText() {
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, offsets);
    QCOMPARE(characters.join(QString()), text);
    QCOMPARE(words.join(QString()), text);

    // The text as the user puts it there: pasted.
    QLineEdit* field = spin_->Field();
    field->selectAll();
    QTest::keyClick(spin_, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(spin_, QKeySequence::Paste);
    }
    QCOMPARE(field->text(), text);
    const int length = static_cast<int>(text.size());
    if (offsets.isEmpty()) {
        for (int offset = -2; offset <= length + 1; ++offset) {
            offsets.append(offset);
        }
    }
    const std::vector<Piece> whole = PiecesOf(text.isEmpty() ? QStringList{} : QStringList{text});
    const std::vector<Piece> byCharacter = PiecesOf(characters);
    const std::vector<Piece> byWord = PiecesOf(words);

    QAccessibleInterface* spinButton = QAccessible::queryAccessibleInterface(spin_);
    QAccessibleInterface* fieldText = QAccessible::queryAccessibleInterface(field);
    QVERIFY(spinButton != nullptr && spinButton->textInterface() != nullptr);
    QVERIFY(fieldText != nullptr && fieldText->textInterface() != nullptr);
    const std::array readers = {std::pair{QStringLiteral("the spin button"), spinButton},
                                std::pair{QStringLiteral("its field"), fieldText}};

    // With the caret at the end, as after typing or pasting, and at the
    // start, after Home: -2 is where it is.
    for (const int caret : {length, 0}) {
        field->setCursorPosition(caret);
        for (const auto& [who, reader] : readers) {
            QAccessibleTextInterface& asked = *reader->textInterface();
            QCOMPARE(asked.characterCount(), length);
            QCOMPARE(asked.cursorPosition(), caret);
            QCOMPARE(asked.text(0, length), text);
            for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
                const bool isCharacter = boundary == QAccessible::CharBoundary;
                const std::vector<Piece>& pieces =
                    isCharacter ? byCharacter
                                : (boundary == QAccessible::WordBoundary ? byWord : whole);
                for (const int offset : offsets) {
                    for (const Ask ask : kAsks) {
                        const TextAnswer expected =
                            Expected(text, pieces, caret, offset, isCharacter, ask);
                        const TextAnswer got = AskText(dog_, asked, who, ask, boundary, offset);
                        if (got != expected) {
                            QFAIL(qPrintable(
                                QStringLiteral(
                                    "%1: %2(%3, %4) on %5 with the caret at %6: %7 %8-%9, "
                                    "not %10 %11-%12")
                                    .arg(who, QLatin1String(AskName(ask)))
                                    .arg(offset)
                                    .arg(QLatin1String(BoundaryName(boundary)), Shown(text))
                                    .arg(caret)
                                    .arg(Shown(got.text))
                                    .arg(got.start)
                                    .arg(got.end)
                                    .arg(Shown(expected.text))
                                    .arg(expected.start)
                                    .arg(expected.end)));
                        }
                    }
                }
            }
        }
    }
}

QTEST_MAIN(TestSpinEditAccessible)
#include "spineditaccessible_test.moc"
