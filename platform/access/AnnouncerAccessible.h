// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What assistive technology is told of an announcer: a notification whose
// description is the latest text, under the control it speaks for. It is
// in no child list, so reading the window never comes across it.
#pragma once

#include <QAccessibleObject>

namespace cc::platform {

class Announcer;

class AnnouncerAccessible : public QAccessibleObject {
  public:
    explicit AnnouncerAccessible(Announcer* announcer);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    [[nodiscard]] Announcer* Owner() const;
};

}  // namespace cc::platform
