// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "JsonWriter.h"

namespace cc::platform {

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += u'{';
    afterValue_ = false;
}

void JsonWriter::EndObject() {
    text_ += u'}';
    afterValue_ = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_ += u'[';
    afterValue_ = false;
}

void JsonWriter::EndArray() {
    text_ += u']';
    afterValue_ = true;
}

void JsonWriter::Key(QStringView key) {
    BeforeValue();
    Quoted(key);
    text_ += u':';
    afterValue_ = false;
}

void JsonWriter::String(QStringView value) {
    BeforeValue();
    Quoted(value);
    afterValue_ = true;
}

void JsonWriter::Number(int value) {
    BeforeValue();
    text_ += QString::number(value);
    afterValue_ = true;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? u"true" : u"false";
    afterValue_ = true;
}

void JsonWriter::Raw(QStringView json) {
    BeforeValue();
    text_ += json;
    afterValue_ = true;
}

void JsonWriter::BeforeValue() {
    if (afterValue_) {
        text_ += u',';
    }
}

// JSON's string escapes: the quote, the backslash and the control
// characters, and a surrogate without its other half, which the page's
// UTF-16 decoding would turn into U+FFFD (JSON.parse gives it back as it
// was); everything else, surrogate pairs included, stands as it is.
void JsonWriter::Quoted(QStringView value) {
    text_ += u'"';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\') {
            text_ += u'\\';
            text_ += c;
        } else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            text_ += c;
            text_ += value[++i];
        } else if (code < 0x20 || c.isSurrogate()) {
            Escaped(code);
        } else {
            text_ += c;
        }
    }
    text_ += u'"';
}

void JsonWriter::Escaped(char16_t code) {
    text_ += QStringLiteral("\\u%1").arg(int{code}, 4, 16, QChar(u'0'));
}

}  // namespace cc::platform
