// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "AnnouncerAccessible.h"

#include <QWidget>

#include "Announcer.h"

namespace cc::platform {

AnnouncerAccessible::AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

Announcer* AnnouncerAccessible::Owner() const {
    return static_cast<Announcer*>(object());
}

QAccessibleInterface* AnnouncerAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(Owner()->Source());
}

QAccessibleInterface* AnnouncerAccessible::child(int /*index*/) const {
    return nullptr;
}

int AnnouncerAccessible::childCount() const {
    return 0;
}

int AnnouncerAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const {
    return -1;
}

QString AnnouncerAccessible::text(QAccessible::Text t) const {
    // In the description, not the name: Orca then says the text as an
    // utterance of its own, after the role.
    return t == QAccessible::Description ? Owner()->Text() : QString();
}

QAccessible::Role AnnouncerAccessible::role() const {
    return QAccessible::Notification;
}

QAccessible::State AnnouncerAccessible::state() const {
    return {};
}

}  // namespace cc::platform
