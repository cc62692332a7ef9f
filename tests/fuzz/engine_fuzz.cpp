// The engine against its rule, whatever the points: the input gives the
// number of points, the distance and every coordinate the engine draws.
// Two points are joined exactly when their distance, truncated to a whole
// number, is at most the distance; each vertex's list holds its neighbours
// and the vertex itself (its distance 0, once the distance is not
// negative), each once, in descending order, and the lists are symmetric;
// every vertex carries the smallest vertex of its component as its number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "DrawSource.h"
#include "FuzzCheck.h"
#include "Unit2.h"

namespace {

using cc::fuzz::Choices;
using namespace cc::graph;

// The coordinates, from the input, each from 0 to 99 as the clock's draws are.
class InputDraws final : public DrawSource {
  public:
    explicit InputDraws(Choices& choices) : choices_(choices) {}
    void Reseed() override {}
    std::int32_t Draw() override { return static_cast<std::int32_t>(choices_.Below(100)); }

  private:
    Choices& choices_;
};

// The largest whole number whose square is at most `value`.
std::int64_t WholeRoot(std::int64_t value) {
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

std::size_t Find(std::vector<std::size_t>& parent, std::size_t v) {
    while (parent[v] != v) {
        parent[v] = parent[parent[v]];
        v = parent[v];
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    // Up to 20 points most often, as the window draws; up to 600 (the
    // large builds) otherwise.
    const bool many = (choices.Byte() & 7) == 0;
    const auto n = static_cast<std::int32_t>(many ? choices.Below(601) : choices.Below(21));
    const auto d = static_cast<std::int32_t>(choices.Below(300)) - 100;  // negative ones too
    InputDraws draws(choices);
    const ScopedDrawSource scoped(draws);
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(n, d, comp, xy, heads);

    const auto count = static_cast<std::size_t>(std::max(n, 0));
    FUZZ_CHECK(comp.size() == count && xy.size() == count && heads.size() == count);
    std::vector<std::set<std::int32_t>> lists(count);
    for (std::size_t v = 0; v < count; ++v) {
        FUZZ_CHECK(xy[v].x >= 0 && xy[v].x < 100 && xy[v].y >= 0 && xy[v].y < 100);
        std::int32_t previous = std::numeric_limits<std::int32_t>::max();
        for (PAdjNode node = heads[v]; node != nullptr; node = node->next) {
            FUZZ_CHECK(node->vertex >= 0 && static_cast<std::size_t>(node->vertex) < count);
            FUZZ_CHECK(node->vertex < previous);  // descending, so each once
            previous = node->vertex;
            lists[v].insert(node->vertex);
        }
        FUZZ_CHECK(lists[v].contains(static_cast<std::int32_t>(v)) == (d >= 0));
    }
    std::vector<std::size_t> parent(count);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::int64_t dx = xy[i].x - xy[j].x;
            const std::int64_t dy = xy[i].y - xy[j].y;
            const bool joined = WholeRoot(dx * dx + dy * dy) <= d;
            const bool listed = lists[i].contains(static_cast<std::int32_t>(j));
            FUZZ_CHECK(listed == joined);
            FUZZ_CHECK(lists[j].contains(static_cast<std::int32_t>(i)) == listed);  // symmetric
            if (joined) {
                parent[Find(parent, i)] = Find(parent, j);
            }
        }
    }
    std::vector<std::int32_t> smallest(count, -1);
    for (std::size_t v = 0; v < count; ++v) {
        std::int32_t& first = smallest[Find(parent, v)];
        if (first < 0) {
            first = static_cast<std::int32_t>(v);  // v ascends: the first met is the smallest
        }
        FUZZ_CHECK(comp[v] == first);
    }
    return 0;
}
