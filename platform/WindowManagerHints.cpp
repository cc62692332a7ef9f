/*
 * Reduces a top-level window's frame to a title bar and border, first through Qt's flags and then,
 * on X11, through a Motif property set on the native window. Builds without CC_HAVE_XCB, and
 * platforms other than xcb, rely on the flags alone.
 */
#include "WindowManagerHints.h"

#include <QWidget>

#if defined(CC_HAVE_XCB)
#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#endif

Qt::WindowFlags TitleBarOnlyFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PrepareFrame(QWidget* window) {
#if defined(CC_HAVE_XCB)
    // The offscreen platform answers for X11 too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    const QByteArray name("_MOTIF_WM_HINTS");
    // The 0 is only_if_exists: the server creates the atom if no client has named it yet, so a
    // null reply means the request failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies with malloc

    // The Motif hints: flags, functions, decorations, input mode, status.
    constexpr std::uint32_t kHintsFunctions = 1U << 0U;
    constexpr std::uint32_t kHintsDecorations = 1U << 1U;
    constexpr std::uint32_t kFunctionMove = 1U << 2U;
    constexpr std::uint32_t kDecorationBorder = 1U << 1U;
    constexpr std::uint32_t kDecorationTitle = 1U << 3U;
    // Comes to {3, 4, 10, 0, 0}; the 3 marks the functions and decorations words as set.
    const std::array<std::uint32_t, 5> hints = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                                kDecorationBorder | kDecorationTitle, 0, 0};
    // winId() creates the native window if needed. With format 32 the length counts items: 5, not
    // 20 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb buffers requests, so the change is pushed out now.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

void ShowWithTaskBarEntry(QWidget* window, const QString& /*title*/) {
    window->show();
}
