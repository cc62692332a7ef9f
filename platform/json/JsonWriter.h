// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// JSON text written straight into a string, for the web page's mirror of
// the window, which goes to the page after every change: building a
// QJsonObject costs more there than everything else the mirror does.
#pragma once

#include <QString>
#include <QStringView>

namespace cc::platform {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the object member whose value comes next.
    void Key(QStringView key);
    void String(QStringView value);
    void Number(int value);
    void Bool(bool value);
    // A value written already, by another writer: its Text().
    void Raw(QStringView json);

    [[nodiscard]] const QString& Text() const { return text_; }

  private:
    // The comma before a member or an element that follows another.
    void BeforeValue();
    void Quoted(QStringView value);
    void Escaped(char16_t code);  // as \uXXXX

    QString text_;
    bool afterValue_ = false;
};

}  // namespace cc::platform
