// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The lightning on the backdrop: bolts as jagged strands with side branches,
// in 1x picture coordinates, clear of the backdrop's boxes.
#pragma once

#include <vector>

#include "Raster.h"

namespace cc::pictures {

// A strand of lightning in 1x picture coordinates; strength tapers along it.
struct Strand {
    std::vector<Vec> points;
    std::vector<double> strength;
    double halfWidth = 0.0;
};

struct Bolt {
    std::vector<Vec> waypoints;  // the coarse path, also used for the haze it lights up
    std::vector<Strand> strands;
    double strength = 0.0;
};

// The backdrop's four bolts, the same at every call.
std::vector<Bolt> planLightning();

}  // namespace cc::pictures
