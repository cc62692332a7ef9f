// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Prints the points of the first graph this process builds, so that two
// starts of the program can be compared (check_first_graphs.cmake).
#include <cstdio>

#include "Unit2.h"

int main() {
    cc::graph::TSI comp;
    cc::graph::Txy xy;
    cc::graph::Tmindex heads;
    cc::graph::FindComponents(20, 50, comp, xy, heads);
    for (const cc::graph::TPointRec& p : xy) {
        std::printf("%d %d\n", p.x, p.y);
    }
    return 0;
}
