// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "ReferenceEngine.h"

#include <chrono>
#include <numeric>
#include <random>

namespace cc::test {

// Tests every ordered pair, so the lists are symmetric. For points (0,0), (3,4), (0,0) and d = 4,
// the distance 5 is too long, and the lists are {2, 0}, {1}, {2, 0}. A negative d leaves every
// list empty, even of the vertex itself.
Lists ReferenceLists(const Txy& xy, std::int32_t d) {
    const std::size_t n = xy.size();
    Lists lists(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Testing before decrementing runs l from n - 1 down to 0 without the unsigned index
        // wrapping.
        for (std::size_t l = n; l-- > 0;) {
            if (Joined(xy[k], xy[l], d)) {
                lists[k].push_back(static_cast<std::int32_t>(l));
            }
        }
    }
    return lists;
}

TSI ReferenceComponents(const Lists& lists) {
    std::vector<std::size_t> parent(lists.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    // Each step also points v at its grandparent, which shortens the path for later searches.
    const auto find = [&parent](std::size_t v) {
        while (parent[v] != v) {
            parent[v] = parent[parent[v]];
            v = parent[v];
        }
        return v;
    };
    for (std::size_t k = 0; k < lists.size(); ++k) {
        for (const std::int32_t l : lists[k]) {
            const std::size_t a = find(k);
            const std::size_t b = find(static_cast<std::size_t>(l));
            // The smaller root always wins, which keeps each root the smallest vertex of its set.
            // Edges 2-1 and then 1-0 give parent[2] = 1 and parent[1] = 0, so all three get 0.
            // With equal roots the else branch rewrites a root with itself.
            if (a < b) {
                parent[b] = a;
            } else {
                parent[a] = b;
            }
        }
    }
    TSI comp(lists.size());
    for (std::size_t v = 0; v < lists.size(); ++v) {
        comp[v] = static_cast<std::int32_t>(find(v));
    }
    return comp;
}

std::vector<std::int32_t> Walk(const Tmindex& heads, std::size_t k, std::size_t limit) {
    std::vector<std::int32_t> out;
    for (graph::PAdjNode p = heads[k]; p; p = p->next) {
        // Checked only when another node exists, so a list of exactly `limit` entries is not cut.
        // With limit 3, a loop over 2, 1, 0 gives 2, 1, 0, -1.
        if (out.size() == limit) {
            out.push_back(-1);
            break;
        }
        out.push_back(p->vertex);
    }
    return out;
}

Lists WalkAll(const Tmindex& heads) {
    Lists lists(heads.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        // A list without repeats holds at most one entry per vertex, so the number of vertices is
        // limit enough.
        lists[k] = Walk(heads, k, heads.size());
    }
    return lists;
}

Txy PointsOf(const std::vector<std::int32_t>& script) {
    Txy xy(script.size() / 2);
    for (std::size_t i = 0; i < xy.size(); ++i) {
        xy[i] = TPointRec{script[2 * i], script[2 * i + 1]};
    }
    return xy;
}

namespace plain {

namespace {

// Marks v before following its list, so entries for itself and cycles end the recursion. The depth
// can reach the size of the component.
void MarkComponent(const Heads& heads, std::vector<bool>& unvisited, TSI& comp, std::int32_t v,
                   std::int32_t c) {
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

void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Heads& heads) {
    // Must come before heads.assign below, which would overwrite the only pointers to the old
    // nodes.
    FreeLists(heads);
    const auto size = static_cast<std::size_t>(n);
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::int32_t> coordinate(0, 99);
    xy.resize(size);
    for (TPointRec& point : xy) {
        point.x = coordinate(random);
        point.y = coordinate(random);
    }

    heads.assign(size, nullptr);
    for (std::size_t k = 0; k < size; ++k) {
        for (std::size_t l = 0; l < size; ++l) {
            if (Joined(xy[k], xy[l], d)) {
                // Each node goes in front, so rising l leaves the list descending, as in
                // ReferenceLists.
                heads[k] = new Node{static_cast<std::int32_t>(l), heads[k]};
            }
        }
    }

    comp.assign(size, 0);
    std::vector<bool> unvisited(size, true);
    // Starting from the lowest unvisited vertex numbers each component by its smallest vertex, as
    // ReferenceComponents does.
    for (std::int32_t i = 0; i < n; ++i) {
        if (unvisited[static_cast<std::size_t>(i)]) {
            MarkComponent(heads, unvisited, comp, i, i);
        }
    }
}

// Has no limit, unlike Walk, so each list must end in a null pointer.
Lists WalkAll(const Heads& heads) {
    Lists lists(heads.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        for (const Node* p = heads[k]; p != nullptr; p = p->next) {
            lists[k].push_back(p->vertex);
        }
    }
    return lists;
}

}  // namespace plain

}  // namespace cc::test
