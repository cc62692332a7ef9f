// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The JSON writer of the web page's mirror: what it writes reads back, in
// Qt's own JSON parser, as exactly what was written, whatever the texts
// hold, and members and elements are separated wherever they nest.
#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTest>
#include <string_view>

using cc::platform::JsonWriter;
using namespace std::string_view_literals;

namespace {

// The whole text, nulls included.
QString Utf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class JsonWriterTest : public QObject {
    Q_OBJECT

  private slots:
    static void StringsReadBackAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("quote and backslash") << QStringLiteral(R"(say "\n" \ here)");
        QTest::newRow("control characters") << Utf16(u"\u0000\u0001\t\n\r\u001f end"sv);
        QTest::newRow("delete and beyond") << Utf16(u"\u007f\u0080\u00a0"sv);
        QTest::newRow("Cyrillic") << QStringLiteral("Количество точек:");
        QTest::newRow("surrogate pair") << Utf16(u"\U0001F600 and \u2028\u2029"sv);
        QTest::newRow("slash") << QStringLiteral("</script>");
    }

    static void StringsReadBackAsWritten() {
        QFETCH(QString, text);
        JsonWriter json;
        json.BeginArray();
        json.String(text);
        json.EndArray();
        // JSON allows no control character in its text (Qt's parser lets
        // them pass, a browser's does not).
        for (const QChar c : json.Text()) {
            QVERIFY2(c.unicode() >= 0x20, qPrintable(json.Text()));
        }
        const QJsonArray array = Parse(json.Text()).array();
        QCOMPARE(array.size(), 1);
        QCOMPARE(array.at(0).toString(), text);
    }

    // A surrogate without its other half, which the page's UTF-16 decoding
    // would turn into U+FFFD, goes escaped, so that JSON.parse gives it back;
    // a pair stands as it is.
    static void LoneSurrogatesEscaped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");
        QTest::newRow("high alone") << Utf16(u"a\xD800z"sv) << QStringLiteral(R"(["a\ud800z"])");
        QTest::newRow("low alone") << Utf16(u"\xDC00"sv) << QStringLiteral(R"(["\udc00"])");
        QTest::newRow("high at the end") << Utf16(u"5\xD83D"sv) << QStringLiteral(R"(["5\ud83d"])");
        QTest::newRow("low before high")
            << Utf16(u"\xDE00\xD83D"sv) << QStringLiteral(R"(["\ude00\ud83d"])");
        QTest::newRow("high before a pair")
            << Utf16(u"\xD83D\xD83D\xDE00"sv) << Utf16(u"[\"\\ud83d\U0001F600\"]"sv);
        QTest::newRow("pair, then low")
            << Utf16(u"\U0001F600\xDE00"sv) << Utf16(u"[\"\U0001F600\\ude00\"]"sv);
    }

    static void LoneSurrogatesEscaped() {
        QFETCH(QString, text);
        QFETCH(QString, json);
        JsonWriter writer;
        writer.BeginArray();
        writer.String(text);
        writer.EndArray();
        QCOMPARE(writer.Text(), json);
    }

    // A tree as the mirror writes one: objects in arrays in objects, with
    // every kind of value, the first and the later members alike.
    static void NestedMembersAndElementsReadBack() {
        JsonWriter json;
        json.BeginArray();
        json.BeginObject();
        json.Key(u"role");
        json.String(u"window");
        json.Key(u"children");
        json.BeginArray();
        json.BeginObject();
        json.Key(u"value");
        json.Number(-20);
        json.Key(u"focused");
        json.Bool(true);
        json.EndObject();
        json.BeginObject();
        json.Key(u"default");
        json.Bool(false);
        json.Key(u"empty");
        json.BeginArray();
        json.EndArray();
        json.EndObject();
        json.EndArray();
        json.Key(u"max");
        json.Number(2147483647);
        json.EndObject();
        json.BeginObject();
        json.EndObject();
        json.EndArray();

        const QJsonArray roots = Parse(json.Text()).array();
        QCOMPARE(roots.size(), 2);
        const QJsonObject window = roots.at(0).toObject();
        QCOMPARE(window.value(u"role").toString(), QStringLiteral("window"));
        QCOMPARE(window.value(u"max").toInteger(), 2147483647);
        const QJsonArray children = window.value(u"children").toArray();
        QCOMPARE(children.size(), 2);
        QCOMPARE(children.at(0).toObject().value(u"value").toInt(), -20);
        QCOMPARE(children.at(0).toObject().value(u"focused").toBool(false), true);
        QCOMPARE(children.at(1).toObject().value(u"default").toBool(true), false);
        QCOMPARE(children.at(1).toObject().value(u"empty").toArray().size(), 0);
        QCOMPARE(roots.at(1).toObject().size(), 0);
    }

    // A value another writer wrote takes its place among the others, as the
    // mirror's changes put an element's members beside its index.
    static void RawValuesTakeTheirPlaces() {
        JsonWriter members;
        members.BeginObject();
        members.Key(u"name");
        members.String(u"OK");
        members.EndObject();
        JsonWriter json;
        json.BeginArray();
        json.Number(3);
        json.Raw(members.Text());
        json.Raw(members.Text());
        json.BeginObject();
        json.Key(u"inner");
        json.Raw(members.Text());
        json.Key(u"after");
        json.Bool(true);
        json.EndObject();
        json.EndArray();

        const QJsonArray array = Parse(json.Text()).array();
        QCOMPARE(array.size(), 4);
        QCOMPARE(array.at(0).toInt(), 3);
        QCOMPARE(array.at(1).toObject().value(u"name").toString(), QStringLiteral("OK"));
        QCOMPARE(array.at(2).toObject(), array.at(1).toObject());
        const QJsonObject last = array.at(3).toObject();
        QCOMPARE(last.value(u"inner").toObject(), array.at(1).toObject());
        QCOMPARE(last.value(u"after").toBool(false), true);
    }

  private:
    static QJsonDocument Parse(const QString& text) {
        QJsonParseError error{};
        QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            qFatal("not JSON (%s at %d): %s", qPrintable(error.errorString()), error.offset,
                   qPrintable(text));
        }
        return document;
    }
};

QTEST_APPLESS_MAIN(JsonWriterTest)
#include "jsonwriter_test.moc"
