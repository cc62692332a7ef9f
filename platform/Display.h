// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The display the window opens on. One file answers for each window system,
// chosen by the build: linux/DisplayLinux.cpp for X11 and Wayland desktops,
// qt/DisplayQt.cpp where the system has one display of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cc::platform {

// What the command line asks of the display.
struct DisplayRequest {
    QByteArray platform;  // Qt's -platform; empty when not given
    QByteArray xDisplay;  // X11's -display; empty when not given
    QByteArray visual;    // X11's -visual; empty when not given
    // The platform plugins there are, when a platform list was checked
    // against them; empty when it was not.
    QStringList plugins;
};

// The plugin names of a -platform or QT_QPA_PLATFORM list, as Qt reads
// them: each entry between ";" up to its first ":" (empty parts skipped),
// Latin-1, lower-cased.
inline QStringList PlatformNamesOf(const QByteArray& list) {
    QStringList names;
    for (const QString& entry :
         QString::fromLatin1(list).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) {
            names.append(parts.constFirst().toLower());
        }
    }
    return names;
}

// Whether there is a display to open a window on. When there is not, `why`
// gets a line for each window system that the user's choice or a display
// named in vain leaves Qt to try, saying what it lacks.
bool CanOpenWindows(const DisplayRequest& request, QStringList& why);

// What of the request Qt would crash or abort on though the display is
// there, as the words of a refusal; empty when nothing.
QString RefusedDisplayOption(const DisplayRequest& request);

// Where the desktop offers more than one display, picks the one the window
// looks best on, unless the user chose one; before the application object.
void ChooseDisplay(const DisplayRequest& request);

}  // namespace cc::platform
