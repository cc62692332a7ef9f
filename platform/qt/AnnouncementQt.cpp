// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include <QAccessible>

#include "Announcement.h"

namespace cc::platform {

void RaiseAnnouncement(QObject* announcer, const QString& /*text*/) {
    // A notification that shows is spoken whatever holds the focus; the
    // reader asks for the text when it comes to it.
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace cc::platform
