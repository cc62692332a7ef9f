// Prints the points of the first graph this process builds, so that two
// starts of the program can be compared (check_first_graphs.cmake).
#include <cstdio>

#include "Unit2.h"

int main() {
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(20, 50, comp, xy, heads);
    for (const TPointRec& p : xy) {
        std::printf("%d %d\n", p.x, p.y);
    }
    return 0;
}
