// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The form's frame and task-bar entry on X11. Where the window is not on
// X11 (Wayland, the offscreen platform), there is no X connection and the
// window system is left to Qt.
#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "WindowFrame.h"

namespace cc::platform {

namespace {

// The X connection, or none where the window is not on X11 (the offscreen
// platform answers for X11 too, without a connection).
xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<xcb_atom_t> Atom(xcb_connection_t* connection, const char* name) {
    const QByteArray bytes(name);
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(bytes.size()), bytes.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies with malloc
    return atom;
}

// Gives the window the name a task bar or an icon shows for it
// (_NET_WM_ICON_NAME and WM_ICON_NAME), apart from its caption.
void SetIconName(QWidget* window, const QString& iconName) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    const std::optional<xcb_atom_t> utf8 = Atom(connection, "UTF8_STRING");
    const std::optional<xcb_atom_t> netIconName = Atom(connection, "_NET_WM_ICON_NAME");
    if (!utf8 || !netIconName) {
        return;
    }
    // Both the EWMH property and the ICCCM one, in UTF-8: task lists read
    // either, and the title is not Latin-1.
    const QByteArray text = iconName.toUtf8();
    const auto windowId = static_cast<xcb_window_t>(window->winId());
    for (const xcb_atom_t property : {*netIconName, xcb_atom_t{XCB_ATOM_WM_ICON_NAME}}) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, property, *utf8, 8,
                            static_cast<std::uint32_t>(text.size()), text.constData());
    }
    xcb_flush(connection);
}

}  // namespace

Qt::WindowFlags TitleBarOnlyFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PrepareFrame(QWidget* window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    const std::optional<xcb_atom_t> atom = Atom(connection, "_MOTIF_WM_HINTS");
    if (!atom) {
        return;
    }

    // The Motif hints: flags, functions, decorations, input mode, status.
    constexpr std::uint32_t kHintsFunctions = 1U << 0U;
    constexpr std::uint32_t kHintsDecorations = 1U << 1U;
    constexpr std::uint32_t kFunctionMove = 1U << 2U;
    constexpr std::uint32_t kDecorationBorder = 1U << 1U;
    constexpr std::uint32_t kDecorationTitle = 1U << 3U;
    const std::array<std::uint32_t, 5> hints = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                                kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), *atom, *atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

void ShowWithTaskBarEntry(QWidget* window, const QString& title) {
    // Task lists that label a window by its icon name show the program's
    // title; the caption stays as it is.
    if (!title.isEmpty()) {
        SetIconName(window, title);
    }
    window->show();
}

int LargestIconListed() {
    // The X11 build also runs on Wayland and offscreen, which never ask.
    constexpr int kTaskBarIcon = 64;
    return QGuiApplication::platformName() == QLatin1String("xcb")
               ? kTaskBarIcon
               : std::numeric_limits<int>::max();
}

}  // namespace cc::platform
