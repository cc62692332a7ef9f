// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The page's start-up: what a web page lacks that a desktop has, set up as
// the application object is made: the fonts (a page has no system fonts; the page carries those the
// desktop program uses, Liberation Sans and Mono, Cyrillic included), a
// seed from the browser's random source (a page's clock starts at every
// load, so each load would otherwise draw alike), the window's mirror for
// screen readers (AccessibleMirrorWeb.cpp) and the way in for a phone
// keyboard's text (TypingWeb.cpp).
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <cstdint>
#include <random>

#include "AccessibleMirrorWeb.h"
#include "DrawSource.h"
#include "TypingWeb.h"

namespace cc::platform {

namespace {

using graph::ClockSeededDraws;
using graph::ScopedDrawSource;

// Ticks for the program's generator: the steady clock, offset by a number
// drawn once per load from the browser's crypto.getRandomValues (behind
// std::random_device in emscripten).
std::int64_t RandomTicks() {
    static const std::int64_t offset = [] {
        std::random_device device;
        return static_cast<std::int64_t>((std::uint64_t{device()} << 32U) | device());
    }();
    return offset +
           static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void SetUpPage() {
    for (const char* file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
          ":/fonts/LiberationMono-Bold.ttf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);

    // Lives as long as the page: the program never returns from main().
    static ClockSeededDraws draws(&RandomTicks);
    static const ScopedDrawSource seeded(draws);

    StartAccessibleMirror();
    StartPageTyping();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(SetUpPage)

}  // namespace cc::platform
