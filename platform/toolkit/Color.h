// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Colours as the canvas takes them: 24-bit RGB with red in the low byte,
// then green, then blue.
#pragma once

#include <QColor>
#include <cstdint>

namespace cc::platform {

using TColor = std::uint32_t;

constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} | (TColor{green} << 8U) | (TColor{blue} << 16U);
}

constexpr std::uint8_t RedOf(TColor color) {
    return static_cast<std::uint8_t>(color);
}
constexpr std::uint8_t GreenOf(TColor color) {
    return static_cast<std::uint8_t>(color >> 8U);
}
constexpr std::uint8_t BlueOf(TColor color) {
    return static_cast<std::uint8_t>(color >> 16U);
}

inline QColor ToQColor(TColor color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

// The byte order of a Win32 COLORREF, which the canvas's colours stand for.
static_assert(Rgb(0x12, 0x34, 0x56) == 0x563412U);

constexpr TColor clWhite = Rgb(255, 255, 255);
constexpr TColor clBlue = Rgb(0, 0, 255);
constexpr TColor clCream = Rgb(255, 251, 240);
constexpr TColor clSkyBlue = Rgb(166, 202, 240);

}  // namespace cc::platform
