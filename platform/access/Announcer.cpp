// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Announcer.h"

#include <QAccessible>
#include <QWidget>

#include "Announcement.h"
#include "AnnouncerAccessible.h"

namespace cc::platform {

Announcer::Announcer(QWidget* source) : QObject(source) {
    // Qt owns the interface from here and drops it with this object.
    QAccessible::registerAccessibleInterface(new AnnouncerAccessible(this));
}

Announcer& Announcer::Of(QWidget* source) {
    auto* existing = source->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return existing != nullptr ? *existing : *new Announcer(source);
}

QWidget* Announcer::Source() const {
    return static_cast<QWidget*>(parent());
}

const QString& Announcer::Text() const {
    return text_;
}

void Announcer::Announce(const QString& text) {
    text_ = text;
    if (!QAccessible::isActive()) {
        return;
    }
    RaiseAnnouncement(this, text_);
}

}  // namespace cc::platform
