// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The display on X11 and Wayland desktops: X11, XWayland or Wayland.
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "Display.h"

namespace cc::platform {

namespace {

// The platforms the user asked for, -platform on the command line before
// QT_QPA_PLATFORM as Qt takes them, and how they were asked for; empty when
// the desktop's default applies.
struct Requested {
    QByteArray platforms;
    QString how;
};

Requested RequestedPlatforms(const DisplayRequest& request) {
    if (!request.platform.isEmpty()) {
        return {request.platform,
                QStringLiteral("-platform ") + QString::fromLocal8Bit(request.platform)};
    }
    const QByteArray variable = qgetenv("QT_QPA_PLATFORM");
    return {variable, QStringLiteral("QT_QPA_PLATFORM=") + QString::fromLocal8Bit(variable)};
}

// The X display Qt opens: -display before DISPLAY, as Qt's X11 platform takes them.
QByteArray XDisplayName(const DisplayRequest& request) {
    return request.xDisplay.isEmpty() ? qgetenv("DISPLAY") : request.xDisplay;
}

// What keeps Qt's X11 platform from its display; empty when the display
// answers. Qt would abort where this tells.
QString XProblem(const DisplayRequest& request) {
    const QByteArray name = XDisplayName(request);
    if (name.isEmpty()) {
        return QStringLiteral("DISPLAY is not set and no -display is given");
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_PARSE_ERR) {
        return QStringLiteral("%1 is not an X display's name").arg(QString::fromLocal8Bit(name));
    }
    return error == 0 ? QString()
                      : QStringLiteral("the X display %1 does not answer")
                            .arg(QString::fromLocal8Bit(name));
}

// What keeps Qt's Wayland platform from its display; empty when its socket
// is there.
QString WaylandProblem() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
        return {};  // a connection handed over by the compositor
    }
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        return QStringLiteral("WAYLAND_DISPLAY is not set");
    }
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    struct stat status {};
    if (stat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return QStringLiteral("the Wayland display %1 is not there (no socket %2)")
            .arg(QString::fromLocal8Bit(name), QString::fromLocal8Bit(path));
    }
    return {};
}

}  // namespace

bool CanOpenWindows(const DisplayRequest& request, QStringList& why) {
    const Requested requested = RequestedPlatforms(request);
    if (requested.platforms.isEmpty()) {
        // Qt tries Wayland and X11, whichever the desktop offers. With
        // neither named, the no-display message says it all.
        const QString x = XProblem(request);
        const QString wayland = WaylandProblem();
        if (x.isEmpty() || wayland.isEmpty()) {
            return true;
        }
        if (!XDisplayName(request).isEmpty()) {
            why.append(QStringLiteral("X11: %1.").arg(x));
        }
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            why.append(QStringLiteral("Wayland: %1.").arg(wayland));
        }
        return false;
    }
    // Qt tries each platform of the list in turn.
    QStringList missing;
    for (const QString& base : PlatformNamesOf(requested.platforms)) {
        if (!request.plugins.isEmpty() && !request.plugins.contains(base, Qt::CaseInsensitive)) {
            continue;  // Qt passes over a name that is no plugin there is
        }
        QString problem;
        QString system;
        if (base == QLatin1StringView("xcb")) {
            problem = XProblem(request);
            system = QStringLiteral("X11");
        } else if (base.startsWith(QLatin1StringView("wayland"))) {
            problem = WaylandProblem();
            system = QStringLiteral("Wayland");
        } else {
            return true;  // a platform of another kind (offscreen, vnc, eglfs): Qt's to judge
        }
        if (problem.isEmpty()) {
            return true;
        }
        missing.append(QStringLiteral("%1 (%2): %3.").arg(system, requested.how, problem));
    }
    if (missing.isEmpty()) {
        return true;  // nothing that names a platform: Qt's default applies
    }
    why.append(missing);
    return false;
}

// Qt's X11 platform takes -visual's number as C reads it (0x for hex, 0
// for octal) and leaves one that is no number unread; a number that names
// no visual of the screen makes it crash.
QString RefusedDisplayOption(const DisplayRequest& request) {
    bool isNumber = false;
    const uint visual = request.visual.toUInt(&isNumber, 0);
    const Requested requested = RequestedPlatforms(request);
    const QStringList names = PlatformNamesOf(requested.platforms);
    if (!isNumber || (!names.isEmpty() && !names.contains(QLatin1StringView("xcb")))) {
        return {};
    }
    const QByteArray name = XDisplayName(request);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), &screenNumber);
    bool found = false;
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i) {
            xcb_screen_next(&screen);
        }
        for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen.data);
             screen.rem > 0 && depth.rem > 0 && !found; xcb_depth_next(&depth)) {
            for (xcb_visualtype_iterator_t type = xcb_depth_visuals_iterator(depth.data);
                 type.rem > 0 && !found; xcb_visualtype_next(&type)) {
                found = type.data->visual_id == visual;
            }
        }
    } else {
        found = true;  // no display to ask: CanOpenWindows tells of that
    }
    xcb_disconnect(connection);
    return found ? QString()
                 : QStringLiteral(
                       "Qt's option '-visual' names %1, which is no visual of the "
                       "X display %2's screen.")
                       .arg(QString::fromLocal8Bit(request.visual), QString::fromLocal8Bit(name));
}

// On a Wayland desktop that also runs XWayland, the window goes to X11
// unless the user chose a platform: Qt's own Wayland title bar always
// carries minimise, maximise and close buttons and cuts the caption short,
// where the desktop's X11 window manager draws the caption alone, as the
// Motif hints ask. An X display named by -display counts as DISPLAY does.
// Without XWayland, or when X11 fails, the window opens on Wayland under
// Qt's title bar.
void ChooseDisplay(const DisplayRequest& request) {
    if (RequestedPlatforms(request).platforms.isEmpty() && !XDisplayName(request).isEmpty() &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

}  // namespace cc::platform
