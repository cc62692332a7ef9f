// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Says a short text to a screen reader without moving the focus: news the
// user asked for that shows where the focus is not, such as a new picture
// after a press of a button. Screen readers hear it as a notification (Orca
// says "notification" and then the text).
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace cc::platform {

class Announcer : public QObject {
    Q_OBJECT

  public:
    // The announcer that speaks for `source`, made on first use; it lives as
    // long as the source.
    static Announcer& Of(QWidget* source);

    void Announce(const QString& text);

    [[nodiscard]] QWidget* Source() const;
    [[nodiscard]] const QString& Text() const;

  private:
    explicit Announcer(QWidget* source);

    QString text_;
};

}  // namespace cc::platform
