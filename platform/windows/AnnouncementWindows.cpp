// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Qt's UI Automation bridge passes over a notification that shows (Qt's
// ObjectShow), which AT-SPI readers speak. A value change whose value is
// text it raises as UiaRaiseNotificationEvent, which Narrator and NVDA
// speak whatever holds the focus, "important, most recent": a newer text
// supersedes one not yet spoken, as after OK pressed again quickly. Before
// Windows 10 1709, which lacks that function, Qt raises a change of the
// Value property instead, which readers speak only for the element with the
// focus, never this one: there the words are read on the picture.
#include <QAccessible>

#include "Announcement.h"

namespace cc::platform {

void RaiseAnnouncement(QObject* announcer, const QString& text) {
    QAccessibleValueChangeEvent changed(announcer, text);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace cc::platform
