// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The depth-first search on adjacency lists, for lists made by any build or
// by other means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Unit2.h"
#include "Vertex.h"

namespace cc::graph {

// MarkComponent on the lists. The position in each vertex's list lives in
// cursor_, as in the recursive form; path_ stands in for the call stack, so
// a component of any size is searched without overflow.
class ListSearch {
  public:
    ListSearch(const Tmindex& heads, TSI& comp)
        : heads_(heads),
          comp_(comp),
          cursor_(heads),
          unvisited_(heads.size(), 1),
          left_(heads.size()) {
        path_.reserve(heads.size());
    }

    [[nodiscard]] bool AllNumbered() const { return left_ == 0; }
    [[nodiscard]] bool Unvisited(std::int32_t v) const { return unvisited_[Index(v)] != 0; }

    void MarkComponent(std::int32_t v, std::int32_t c) {
        Enter(v, c);
        while (!path_.empty()) {
            const std::size_t u = Index(path_.back());
            // Pass over the neighbours already numbered.
            PAdjNode position = cursor_[u];
            while (position != nullptr && !unvisited_[Index(position->vertex)]) {
                position = position->next;
            }
            cursor_[u] = position;
            if (position != nullptr) {
                Enter(position->vertex, c);
                continue;
            }
            // This call returns; its caller moves on past the node that
            // led here.
            path_.pop_back();
            if (!path_.empty()) {
                PAdjNode& caller = cursor_[Index(path_.back())];
                caller = caller->next;
            }
        }
    }

  private:
    // Always inlined into both of its calls, as the step of the search that
    // runs once per vertex.
    [[gnu::always_inline]] void Enter(std::int32_t v, std::int32_t c) {
        const std::size_t k = Index(v);
        unvisited_[k] = 0;
        comp_[k] = c;
        cursor_[k] = heads_[k];
        path_.push_back(v);
        --left_;
    }

    const Tmindex& heads_;
    TSI& comp_;
    Tmindex cursor_;
    Tbool unvisited_;
    std::vector<std::int32_t> path_;
    std::size_t left_;  // vertices not yet numbered
};

}  // namespace cc::graph
