/*
 * Builds a random graph and labels its connected components. FindComponents frees the previous
 * lists, draws the points, links the pairs within d, then has MarkComponent flood each vertex not
 * yet reached. The caller owns the nodes left in `heads` and releases them through FreeLists or
 * the next build.
 */
#include "BaselineGraph.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>

namespace baseline {

namespace {

void MarkComponent(const Heads& heads, std::vector<bool>& unvisited, Components& comp,
                   std::int32_t v, std::int32_t c) {
    // Cleared before the loop, since links run both ways and would otherwise recurse forever.
    unvisited[static_cast<std::size_t>(v)] = false;
    comp[static_cast<std::size_t>(v)] = c;
    for (const Node* p = heads[static_cast<std::size_t>(v)]; p != nullptr; p = p->next) {
        if (unvisited[static_cast<std::size_t>(p->vertex)]) {
            MarkComponent(heads, unvisited, comp, p->vertex, c);
        }
    }
}

}  // namespace

void FreeLists(Heads& heads) {
    for (Node*& head : heads) {
        while (head != nullptr) {
            Node* next = head->next;
            delete head;
            head = next;
        }
    }
    heads.clear();
}

void FindComponents(std::int32_t n, std::int32_t d, Components& comp, Points& xy, Heads& heads) {
    FreeLists(heads);
    const auto size = static_cast<std::size_t>(n);
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::int32_t> coordinate(0, 99);
    xy.resize(size);
    for (Point& point : xy) {
        point.x = coordinate(random);
        point.y = coordinate(random);
    }

    heads.assign(size, nullptr);
    for (std::size_t k = 0; k < size; ++k) {
        for (std::size_t l = 0; l < size; ++l) {
            const double dx = xy[k].x - xy[l].x;
            const double dy = xy[k].y - xy[l].y;
            // The distance is truncated: offsets 1 and 1 give 1.41, which links at d = 1. With l
            // == k it is 0, so each vertex lists itself when d >= 0.
            if (static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy)) <= d) {
                heads[k] = new Node{static_cast<std::int32_t>(l), heads[k]};
            }
        }
    }

    comp.assign(size, 0);
    std::vector<bool> unvisited(size, true);
    // Ascending starts make each label its component's lowest vertex.
    for (std::int32_t i = 0; i < n; ++i) {
        if (unvisited[static_cast<std::size_t>(i)]) {
            MarkComponent(heads, unvisited, comp, i, i);
        }
    }
}

}  // namespace baseline
