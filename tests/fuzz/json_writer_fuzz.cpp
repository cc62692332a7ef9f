// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The mirror's JSON writer against a strict reader of JSON (RFC 8259, its
// strings decoded to UTF-16 code units as the page's JSON.parse decodes
// them): a tree of objects, arrays, strings of any UTF-16 code units,
// numbers, booleans and values of other writers, written from the input,
// must read back as exactly that tree, and the text must be well-formed
// UTF-16, which the page's UTF-16 decoding takes without loss.
#include <QString>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "JsonWriter.h"

namespace {

using cc::fuzz::Choices;
using cc::platform::JsonWriter;

// Builds a tree of values while the same values go to JsonWriter, then parses the writer's text
// and requires an equal tree. Write recurses over the input and returns what it wrote; Reader
// descends through the text with one position shared by its methods and yields a whole Value or
// nothing. The encoding of the text is checked before it is parsed. Both sides meet in Value,
// whose comparison covers each field, so a field that does not belong to the kind must keep its
// default.
struct Value {
    // Reader::Number never sets the kind and relies on this default.
    enum class Kind { Object, Array, String, Number, Bool } kind = Kind::Number;
    std::u16string text;  // a string's
    std::int64_t number = 0;
    bool truth = false;
    // A vector may hold a type that is still being defined, which is what lets Value contain
    // itself.
    std::vector<Value> elements;                            // an array's
    // A list of pairs, not a map: members must come back in the order written, and repeated keys
    // must all be kept.
    std::vector<std::pair<std::u16string, Value>> members;  // an object's

    friend bool operator==(const Value&, const Value&) = default;
};

// Code units that matter most to a writer, more often than the rest.
std::u16string Text(Choices& choices) {
    // Half of the bytes pick from here, 8 byte values for each entry. Surrogates can come out
    // unpaired, yet the finished text must be well-formed, so the writer has to escape such a unit
    // for the reader to get it back.
    static constexpr std::array<char16_t, 16> kTelling = {
        u'"',   u'\\',  u'/',   0x0000, 0x001f, 0x007f, 0xd800, 0xdbff,
        0xdc00, 0xdfff, 0x2028, 0xfffe, u'5',   u'-',   0x0436, 0xffff};
    std::u16string text;
    const std::uint32_t length = choices.Below(24);
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::uint8_t how = choices.Byte();
        text.push_back(how < 128 ? kTelling.at(how % kTelling.size()) : choices.Unit());
    }
    return text;
}

// Copies nothing: the string must outlive the view.
QStringView View(const std::u16string& text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// Writes a value made from the input into `json` and returns it.
Value Write(Choices& choices, JsonWriter& json, int depth) {
    Value value;
    // Beyond depth 6 only strings, numbers and booleans are drawn, so the recursion ends at depth
    // 7 at the latest. With at most 4 children a container, this also bounds the size of the text.
    switch (choices.Below(depth > 6 ? 3 : 6)) {
        case 0:
            value.kind = Value::Kind::String;
            value.text = Text(choices);
            json.String(View(value.text));
            break;
        case 1: {
            value.kind = Value::Kind::Number;
            const std::uint32_t raw = (std::uint32_t{choices.Unit()} << 16) | choices.Unit();
            // All 32-bit patterns are possible, the smallest number included: 0xFFFFFFFF becomes
            // -1 and 0x80000000 becomes -2147483648.
            const auto number = static_cast<std::int32_t>(raw);
            value.number = number;
            json.Number(number);
            break;
        }
        case 2:
            value.kind = Value::Kind::Bool;
            value.truth = (choices.Byte() & 1) != 0;
            json.Bool(value.truth);
            break;
        case 3: {
            value.kind = Value::Kind::Array;
            json.BeginArray();
            const std::uint32_t count = choices.Below(5);
            for (std::uint32_t i = 0; i < count; ++i) {
                // The call both writes the element and returns it, so it has to stay between
                // BeginArray and EndArray. No separator is passed: commas are the writer's own
                // task, and the reader insists on them.
                value.elements.push_back(Write(choices, json, depth + 1));
            }
            json.EndArray();
            break;
        }
        case 4: {
            value.kind = Value::Kind::Object;
            json.BeginObject();
            const std::uint32_t count = choices.Below(5);
            for (std::uint32_t i = 0; i < count; ++i) {
                // Keys may be empty, repeated or full of characters that need escaping, just as
                // strings may.
                std::u16string key = Text(choices);
                json.Key(View(key));
                Value member = Write(choices, json, depth + 1);
                value.members.emplace_back(std::move(key), std::move(member));
            }
            json.EndObject();
            break;
        }
        default: {
            JsonWriter other;  // as the mirror's changes carry an element's members
            // The nested writer must hold a complete value before its text is handed over. Raw
            // adds no level to the tree, so the inner value itself is returned; within an array or
            // object it still needs its comma like any other.
            value = Write(choices, other, depth + 1);
            json.Raw(other.Text());
            break;
        }
    }
    return value;
}

// Takes both cases, so 'b' and 'B' give 11; -1 means no hex digit.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// A strict reader: no trailing commas, no control characters in strings,
// only JSON's escapes, nothing after the value.
class Reader {
  public:
    explicit Reader(const QString& text) : text_(text) {}

    std::optional<Value> Document() {
        auto value = Read(0);
        Space();
        // The value has to reach the very end: in "1 2" reading stops at the 2, and the whole text
        // is refused.
        return value && at_ == text_.size() ? value : std::nullopt;
    }

  private:
    // Gives 0 past the end, which matches no character the reader looks for, so the loops over
    // spaces and digits stop there without a bounds test of their own.
    [[nodiscard]] char16_t Peek() const { return at_ < text_.size() ? text_[at_].unicode() : 0; }
    // Skips whitespace first and consumes the character only on a match, so a caller can try ','
    // and then the closing bracket at the same place.
    bool Take(char16_t c) {
        Space();
        // The position is tested too, since a 0 from Peek can be a real zero unit or the end.
        if (Peek() != c || at_ >= text_.size()) {
            return false;
        }
        ++at_;
        return true;
    }
    void Space() {
        while (Peek() == u' ' || Peek() == u'\t' || Peek() == u'\n' || Peek() == u'\r') {
            ++at_;
        }
    }
    // A mismatch leaves the position partway through the word, which does no harm because Read
    // then gives up altogether. Letters after a full match, as in "truex", are refused by whoever
    // reads on.
    bool Word(const char* word) {
        for (; *word != 0; ++word, ++at_) {
            if (Peek() != static_cast<char16_t>(*word)) {
                return false;
            }
        }
        return true;
    }

    std::optional<Value> Read(int depth) {
        // Bounds the recursion; text made by Write nests at most 7 deep and never comes near it.
        if (depth > 64) {
            return std::nullopt;
        }
        Space();
        Value value;
        const char16_t c = Peek();
        if (c == u'{') {
            ++at_;
            value.kind = Value::Kind::Object;
            // The empty object is settled here because the loop below demands a member each time
            // round. That is also what refuses `{"a":1,}`: after the comma a key must follow.
            if (Take(u'}')) {
                return value;
            }
            do {
                // String expects its quote exactly at the current position and skips no space
                // itself.
                Space();
                auto key = String();
                if (!key || !Take(u':')) {
                    return std::nullopt;
                }
                auto member = Read(depth + 1);
                if (!member) {
                    return std::nullopt;
                }
                value.members.emplace_back(std::move(*key), std::move(*member));
            } while (Take(u','));
            return Take(u'}') ? std::optional(value) : std::nullopt;
        }
        if (c == u'[') {
            ++at_;
            value.kind = Value::Kind::Array;
            // As for objects: in `[1,]` the loop asks for another element after the comma, and
            // Number refuses the ']'.
            if (Take(u']')) {
                return value;
            }
            do {
                auto element = Read(depth + 1);
                if (!element) {
                    return std::nullopt;
                }
                value.elements.push_back(std::move(*element));
            } while (Take(u','));
            return Take(u']') ? std::optional(value) : std::nullopt;
        }
        if (c == u'"') {
            auto text = String();
            if (!text) {
                return std::nullopt;
            }
            value.kind = Value::Kind::String;
            value.text = std::move(*text);
            return value;
        }
        if (c == u't' || c == u'f') {
            value.kind = Value::Kind::Bool;
            value.truth = c == u't';
            return Word(value.truth ? "true" : "false") ? std::optional(value) : std::nullopt;
        }
        // Whatever starts no other kind ends up here, so `null` is refused as a number without
        // digits.
        return Number();
    }

    std::optional<Value> Number() {
        Value value;
        bool negative = false;
        if (Peek() == u'-') {
            negative = true;
            ++at_;
        }
        if (Peek() < u'0' || Peek() > u'9') {
            return std::nullopt;
        }
        const bool zero = Peek() == u'0';
        std::int64_t magnitude = 0;
        int digits = 0;
        while (Peek() >= u'0' && Peek() <= u'9') {
            magnitude = magnitude * 10 + (Peek() - u'0');
            ++at_;
            // 32-bit numbers need at most 10 digits; stopping at 13 keeps the 64-bit magnitude
            // from overflowing. A fraction or exponent is not read, so in "1.5" the '.' stays
            // behind and the caller refuses it.
            if (++digits > 12) {
                return std::nullopt;
            }
        }
        if (zero && digits > 1) {
            return std::nullopt;  // no leading zero
        }
        // The sign is applied last and in 64 bits, so 2147483648 can be held before it becomes
        // -2147483648.
        value.number = negative ? -magnitude : magnitude;
        return value;
    }

    std::optional<std::u16string> String() {
        if (Peek() != u'"') {
            return std::nullopt;
        }
        ++at_;
        std::u16string text;
        while (at_ < text_.size()) {
            const char16_t c = text_[at_++].unicode();
            if (c == u'"') {
                return text;
            }
            // Control characters have to arrive escaped; 0x7f is not among them and may stand as
            // it is.
            if (c < 0x20) {
                return std::nullopt;
            }
            if (c != u'\\') {
                // Kept unit by unit: a surrogate pair becomes two units, as in the string Write
                // made.
                text.push_back(c);
                continue;
            }
            if (at_ >= text_.size()) {
                return std::nullopt;
            }
            const char16_t e = text_[at_++].unicode();
            switch (e) {
                case u'"':
                case u'\\':
                case u'/':
                    text.push_back(e);
                    break;
                case u'b':
                    text.push_back(u'\b');
                    break;
                case u'f':
                    text.push_back(u'\f');
                    break;
                case u'n':
                    text.push_back(u'\n');
                    break;
                case u'r':
                    text.push_back(u'\r');
                    break;
                case u't':
                    text.push_back(u'\t');
                    break;
                case u'u': {
                    // All four digits must be there before any is read, as the loop indexes the
                    // text without further tests.
                    if (at_ + 4 > text_.size()) {
                        return std::nullopt;
                    }
                    std::uint32_t code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = HexDigit(text_[at_++].unicode());
                        if (digit < 0) {
                            return std::nullopt;
                        }
                        // For 0436 the code goes 0, 4, 67, 1078, which is 0x0436.
                        code = code * 16 + static_cast<std::uint32_t>(digit);
                    }
                    // A lone surrogate is taken as it is, without asking for its partner;
                    // otherwise the unpaired ones Write makes could not compare equal.
                    text.push_back(static_cast<char16_t>(code));
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;  // unterminated
    }

    // Refers to the caller's text, which must outlive the reader; here it belongs to the writer,
    // which lives until the run ends.
    const QString& text_;
    qsizetype at_ = 0;
};

// Every high surrogate followed by a low one, every low one after a high one.
bool WellFormed(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Steps over the low half, so that the next round does not take it for a lone one.
            // 0xd800 0xdc00 passes; the same two swapped fail at the first unit.
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    JsonWriter json;
    const Value written = Write(choices, json, 0);
    const QString& text = json.Text();
    FUZZ_CHECK(WellFormed(text));
    FUZZ_CHECK(QString::fromUtf8(text.toUtf8()) == text);  // no loss on the way to the page
    const std::optional<Value> read = Reader(text).Document();
    // Has to come before the comparison, which dereferences the result.
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(*read == written);
    return 0;
}
