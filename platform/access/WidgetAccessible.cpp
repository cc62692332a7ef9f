// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "WidgetAccessible.h"

#include <QWidget>
#include <algorithm>

namespace cc::platform {

namespace {

int VerticalCentre(const QRect& r) {
    return r.top() + r.height() / 2;
}

// Line by line from the top: a child opens a line unless its centre lies
// within the height of the child that opened the line before; on a line,
// from the left. Children on the same spot keep the order they were made in.
void SortIntoReadingOrder(QList<QAccessibleInterface*>& children) {
    struct Placed {
        QAccessibleInterface* child;
        QRect rect;
        int line = 0;
    };
    QList<Placed> placed;
    placed.reserve(children.size());
    for (QAccessibleInterface* child : children) {
        placed.append({child, child->rect()});
    }
    // The loop below compares each child with the current line's opener alone, so it must meet
    // them from the top down.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return VerticalCentre(a.rect) < VerticalCentre(b.rect);
    });
    QRect opener;
    int line = -1;
    for (Placed& p : placed) {
        const int centre = VerticalCentre(p.rect);
        // Only the opener's height counts, so slightly lower neighbours cannot stretch a line step
        // by step. With an opener of top 0 and height 20, bottom() is 19: a centre of 15 joins its
        // line, one of 25 opens the next.
        if (line < 0 || centre < opener.top() || centre > opener.bottom()) {
            opener = p.rect;
            ++line;
        }
        p.line = line;
    }
    // The line numbers are settled first because lying within another's height is not transitive,
    // and a comparison that tested it directly would break the ordering std::stable_sort()
    // requires.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.line != b.line ? a.line < b.line : a.rect.left() < b.rect.left();
    });
    for (qsizetype i = 0; i < placed.size(); ++i) {
        children[i] = placed.at(i).child;
    }
}

}  // namespace

WidgetAccessible::WidgetAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void* WidgetAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ActionInterface && actionNames().isEmpty()) {
        return nullptr;
    }
    return QAccessibleWidget::interface_cast(t);
}

QRect WidgetAccessible::rect() const {
    QRect shown = QAccessibleWidget::rect();
    for (const QWidget* outer = widget()->parentWidget(); outer != nullptr && !shown.isEmpty();
         outer = outer->parentWidget()) {
        shown &= QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
        // A dialog is a window that can have a parent; going on past it would clip its contents to
        // that other window.
        if (outer->isWindow()) {
            break;
        }
    }
    return shown;
}

QList<QAccessibleInterface*> WidgetAccessible::ChildrenInReadingOrder() const {
    QList<QAccessibleInterface*> children;
    const int count = QAccessibleWidget::childCount();
    children.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The base class is named because a plain child(i) would call the override below, which
        // calls this method again without end. Null children are left out, so the list can be
        // shorter than childCount().
        if (QAccessibleInterface* child = QAccessibleWidget::child(i)) {
            children.append(child);
        }
    }
    SortIntoReadingOrder(children);
    return children;
}

// The order is worked out anew on each call, so an index holds only while the children stay where
// they are.
QAccessibleInterface* WidgetAccessible::child(int index) const {
    const QList<QAccessibleInterface*> children = ChildrenInReadingOrder();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
}

int WidgetAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QList<QAccessibleInterface*> children = ChildrenInReadingOrder();
    // Searches the same order child() indexes, so the two agree; a null pointer gives -1, as the
    // list holds none.
    const auto found = std::find(children.cbegin(), children.cend(), child);
    return found == children.cend() ? -1 : static_cast<int>(found - children.cbegin());
}

}  // namespace cc::platform
