// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// How the window system's screen readers are told an announcer's new text
// (Announcer.h). One file answers for each, chosen by the build:
// qt/AnnouncementQt.cpp where a reader speaks a notification as it shows
// (AT-SPI, the web page's mirror), windows/AnnouncementWindows.cpp for UI
// Automation, which drops a shown notification.
#pragma once

#include <QString>

class QObject;

namespace cc::platform {

// Tells the readers listening now that `announcer`, whose accessible
// interface is a notification, has the new text `text`.
void RaiseAnnouncement(QObject* announcer, const QString& text);

}  // namespace cc::platform
