// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A one-line text field's text as a screen reader reads it: the character,
// word, sentence, line or paragraph at, before and after an offset, the
// caret, the selection and where each character is drawn.
//
// Every answer is worked out here, in one pass at most over the text: Qt's
// own answers (QAccessibleTextInterface's defaults, which its line-edit
// interface uses) never return for the word or sentence at the end of the
// text, nor for the word at the start of a text that opens with a sign or
// a point, and the program then stops answering anything.
#pragma once

#include <QAccessible>
#include <QString>

class QLineEdit;

namespace cc::platform {

// One piece of the text: [start, end), or start = end = -1 with no text
// where there is no such piece.
struct TextPiece {
    int start = -1;
    int end = -1;
};

// The piece of `text` of kind `boundary` at, before or after `offset`, for
// a field that shows its text on one line with the caret at `caret`. The
// offsets are Qt's: -2 is the caret, -1 the end of the text; any other
// offset outside 0 to the length has no piece.
//  - A character is a code point with the marks that follow it. There is
//    none at the end of the text.
//  - A word is a run of characters that are not spaces with the spaces that
//    follow it (as AT-SPI's word start): "-5" is one word, "12 34" two,
//    "12 " and "34". Spaces before the first word are a piece of their own.
//    The word at the end of the text is the last one.
//  - The field shows one line, so the sentence, the line and the paragraph
//    are the whole text, as is the text with no boundary; nothing comes
//    before or after it.
enum class TextSide { Before, At, After };
TextPiece FieldTextPiece(const QString& text, int caret, int offset,
                         QAccessible::TextBoundaryType boundary, TextSide side);

// QAccessibleTextInterface over a QLineEdit, every request answered here.
class FieldTextInterface : public QAccessibleTextInterface {
  public:
    ~FieldTextInterface() override = default;
    FieldTextInterface(const FieldTextInterface&) = delete;
    FieldTextInterface& operator=(const FieldTextInterface&) = delete;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    FieldTextInterface() = default;

    [[nodiscard]] virtual QLineEdit* TextField() const = 0;

  private:
    QString Piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                  int* startOffset, int* endOffset) const;
};

}  // namespace cc::platform
