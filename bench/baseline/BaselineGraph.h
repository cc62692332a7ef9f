// The engine as a straight transcription would have it: one heap node per
// list entry, a recursive search, and a standard generator seeded from the
// clock on every build. Kept only to measure the real engine against.
#pragma once

#include <cstdint>
#include <vector>

namespace baseline {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Node {
    std::int32_t vertex;
    Node* next;
};

using Components = std::vector<std::int32_t>;
using Points = std::vector<Point>;
using Heads = std::vector<Node*>;

// As ::FindComponents. The lists `heads` holds on entry are deleted first,
// as the next build replaces them.
void FindComponents(std::int32_t n, std::int32_t d, Components& comp, Points& xy, Heads& heads);

// Deletes every node of `heads` and empties it.
void FreeLists(Heads& heads);

}  // namespace baseline
