// UI Automation has no notification that shows: Qt's bridge passes a shown
// object over. A value change whose value is text becomes
// UiaRaiseNotificationEvent, the event Narrator and NVDA speak whatever
// holds the focus, "important, most recent": a newer text supersedes one not
// yet spoken, as after OK pressed again quickly. Before Windows 10 1709,
// which lacks that function, Qt raises a change of the Value property
// instead, which a reader says only of the element it is on.
#include <QAccessible>

#include "Announcement.h"

namespace cc::platform {

void RaiseAnnouncement(QObject* announcer, const QString& text) {
    QAccessibleValueChangeEvent changed(announcer, text);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace cc::platform
