// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What assistive technology is told of one of the platform's plain widgets
// (the form, its client area, the backdrop, the paint box): Qt's widget
// interface, with three things a reader should not find otherwise.
//  - No actions where there are none: Qt's widget interface always offers
//    the action interface, which UI Automation turns into the Invoke pattern
//    ("clickable") even with no action in it.
//  - The rectangle is what shows of the widget, inside its window: the
//    backdrop reaches past the client area, and a reader's highlight would.
//  - The children come in reading order, line by line from the top and from
//    the left on each line, as a sighted user reads the window, not in the
//    order they were made; the Tab order stays as it is.
#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace cc::platform {

class WidgetAccessible : public QAccessibleWidget {
  public:
    WidgetAccessible(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QRect rect() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    [[nodiscard]] QList<QAccessibleInterface*> ChildrenInReadingOrder() const;
};

}  // namespace cc::platform
