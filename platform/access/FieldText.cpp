// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "FieldText.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRectF>
#include <algorithm>

namespace cc::platform {

namespace {

bool IsMark(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

// Reads the text a code point at a time: a surrogate pair is one.
class CodePoints {
  public:
    explicit CodePoints(const QString& text) : text_(text), length_(Length(text)) {}

    [[nodiscard]] int size() const { return length_; }

    [[nodiscard]] bool PairAt(int i) const {
        return i + 1 < length_ && text_[i].isHighSurrogate() && text_[i + 1].isLowSurrogate();
    }
    [[nodiscard]] char32_t At(int i) const {
        return PairAt(i) ? QChar::surrogateToUcs4(text_[i], text_[i + 1]) : text_[i].unicode();
    }
    [[nodiscard]] int Next(int i) const { return i + (PairAt(i) ? 2 : 1); }
    [[nodiscard]] int Previous(int i) const { return i >= 2 && PairAt(i - 2) ? i - 2 : i - 1; }
    // The start of the code point that holds offset i.
    [[nodiscard]] int StartOf(int i) const { return i > 0 && PairAt(i - 1) ? i - 1 : i; }
    [[nodiscard]] bool IsSpace(int i) const { return text_[i].isSpace(); }

  private:
    static int Length(const QString& text) { return static_cast<int>(text.size()); }

    const QString& text_;
    int length_;
};

// The character (a code point and the marks after it) that holds offset i,
// for 0 <= i < length.
TextPiece CharacterHolding(const CodePoints& points, int i) {
    int start = points.StartOf(i);
    while (start > 0 && IsMark(points.At(start))) {
        start = points.Previous(start);
    }
    int end = points.Next(start);
    while (end < points.size() && IsMark(points.At(end))) {
        end = points.Next(end);
    }
    return {start, end};
}

bool StartsWord(const CodePoints& points, int i) {
    return !points.IsSpace(i) && (i == 0 || points.IsSpace(i - 1));
}

// The word (with the spaces after it) that holds offset i, for
// 0 <= i < length; the spaces before the first word are a piece of their own.
TextPiece WordHolding(const CodePoints& points, int i) {
    int start = i;
    while (start > 0 && !StartsWord(points, start)) {
        --start;
    }
    int end = i + 1;
    while (end < points.size() && !StartsWord(points, end)) {
        ++end;
    }
    return {start, end};
}

enum class Unit { Character, Word, Whole, None };

Unit UnitOf(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
        case QAccessible::CharBoundary:
            return Unit::Character;
        case QAccessible::WordBoundary:
            return Unit::Word;
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary:
            return Unit::Whole;
    }
    return Unit::None;  // a value from outside that names no boundary
}

// The piece of the unit that holds offset i, 0 <= i < length.
TextPiece Holding(const CodePoints& points, Unit unit, int i) {
    switch (unit) {
        case Unit::Character:
            return CharacterHolding(points, i);
        case Unit::Word:
            return WordHolding(points, i);
        case Unit::Whole:
            return {0, points.size()};
        case Unit::None:
            break;
    }
    return {};
}

}  // namespace

TextPiece FieldTextPiece(const QString& text, int caret, int offset,
                         QAccessible::TextBoundaryType boundary, TextSide side) {
    const CodePoints points(text);
    const int length = points.size();
    if (offset == -2) {
        offset = std::clamp(caret, 0, length);
    } else if (offset == -1) {
        offset = length;
    }
    const Unit unit = UnitOf(boundary);
    if (length == 0 || offset < 0 || offset > length || unit == Unit::None) {
        return {};
    }
    // The piece at the offset; at the end of the text, the last one, but for
    // a character: there is none there.
    const bool atEnd = offset == length;
    if (atEnd && unit == Unit::Character) {
        if (side == TextSide::Before) {
            return Holding(points, unit, length - 1);
        }
        return {};
    }
    const TextPiece at = Holding(points, unit, atEnd ? length - 1 : offset);
    switch (side) {
        case TextSide::At:
            return at;
        case TextSide::Before:
            return at.start > 0 ? Holding(points, unit, at.start - 1) : TextPiece{};
        case TextSide::After:
            return at.end < length ? Holding(points, unit, at.end) : TextPiece{};
    }
    return {};
}

QString FieldTextInterface::Piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                                  int* startOffset, int* endOffset) const {
    const QString all = TextField()->text();
    const TextPiece piece = FieldTextPiece(all, cursorPosition(), offset, boundary, side);
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.start < 0 ? QString() : all.mid(piece.start, piece.end - piece.start);
}

QString FieldTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::Before, startOffset, endOffset);
}

QString FieldTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::At, startOffset, endOffset);
}

QString FieldTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::After, startOffset, endOffset);
}

void FieldTextInterface::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (selectionIndex == 0 && TextField()->hasSelectedText()) {
        // After a typed character replaced a selection and was undone and
        // redone, Qt's line edit tells a selection from -1: told within
        // the text.
        const int length = characterCount();
        *startOffset = std::clamp(TextField()->selectionStart(), 0, length);
        *endOffset = std::clamp(TextField()->selectionStart() + TextField()->selectionLength(),
                                *startOffset, length);
    }
}

int FieldTextInterface::selectionCount() const {
    return TextField()->hasSelectedText() ? 1 : 0;
}

void FieldTextInterface::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldTextInterface::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        TextField()->deselect();
    }
}

void FieldTextInterface::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, 0, length);
    TextField()->setSelection(start, end - start);
}

int FieldTextInterface::cursorPosition() const {
    // Qt's line edit leaves its caret past the end of its text after pastes
    // of lone surrogates and another are undone and one redone: a reader is
    // told the end.
    return std::clamp(TextField()->cursorPosition(), 0, characterCount());
}

void FieldTextInterface::setCursorPosition(int position) {
    TextField()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString FieldTextInterface::text(int startOffset, int endOffset) const {
    const int length = characterCount();
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, 0, length);
    return start < end ? TextField()->text().mid(start, end - start) : QString();
}

int FieldTextInterface::characterCount() const {
    return static_cast<int>(TextField()->text().size());
}

QRect FieldTextInterface::characterRect(int offset) const {
    const QLineEdit* field = TextField();
    const QString all = field->text();
    if (offset < 0 || offset >= all.size()) {
        return {};
    }
    // The caret's rectangle (which Qt draws around the caret) places the
    // text as the field has scrolled it; each character is then its advance
    // along from there.
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = qRound(QRectF(caret).center().x());
    const int cursor = cursorPosition();
    const QFontMetrics metrics(field->font());
    const int left = offset >= cursor
                         ? caretX + metrics.horizontalAdvance(all.mid(cursor, offset - cursor))
                         : caretX - metrics.horizontalAdvance(all.mid(offset, cursor - offset));
    const TextPiece character =
        FieldTextPiece(all, cursor, offset, QAccessible::CharBoundary, TextSide::At);
    const int width =
        metrics.horizontalAdvance(all.mid(character.start, character.end - character.start));
    const QRect local(left, caret.top(), width, metrics.height());
    return {field->mapToGlobal(local.topLeft()), local.size()};
}

int FieldTextInterface::offsetAtPoint(const QPoint& point) const {
    return TextField()->cursorPositionAt(TextField()->mapFromGlobal(point));
}

void FieldTextInterface::scrollToSubstring(int startIndex, int endIndex) {
    // The end first, then the start: the field scrolls to show both where
    // the text fits.
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

QString FieldTextInterface::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field draws all its text alike.
    *startOffset = *endOffset = offset;
    return {};
}

}  // namespace cc::platform
