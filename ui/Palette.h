// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The colours of the right panel: one per component number, from cyan for
// component 0 toward red.
#pragma once

#include <cstdint>

#include "Color.h"

namespace cc::ui {

// 255 / n, truncated; n is at least 1.
constexpr std::int32_t ColourStep(std::int32_t n) {
    return 255 / n;
}

// Red r = step x component (an 8-bit product), green and blue 255 - r.
constexpr platform::TColor ComponentColor(std::int32_t step, std::int32_t component) {
    const auto red = static_cast<std::uint8_t>(static_cast<std::uint32_t>(step * component));
    const auto rest = static_cast<std::uint8_t>(255 - red);
    return platform::Rgb(red, rest, rest);
}

// n = 5, component 2: red 102, green and blue 153.
static_assert(ComponentColor(ColourStep(5), 2) == platform::Rgb(102, 153, 153));

}  // namespace cc::ui
