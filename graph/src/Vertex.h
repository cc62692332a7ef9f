// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Vertices are numbered by std::int32_t, as the lists hold them; the
// engine's arrays are indexed by std::size_t.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cc::graph {

// Vertex v's place in a per-vertex array; v is never negative.
constexpr std::size_t Index(std::int32_t v) {
    return static_cast<std::size_t>(v);
}

}  // namespace cc::graph
