// Storage for the adjacency nodes of one build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Unit2.h"

// Hands out nodes one at a time, so a build costs a handful of allocations
// instead of one per list entry, and every node of the build goes when the
// pool does. Nodes never move once made.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): own_, on purpose
class NodePool {
  public:
    NodePool() = default;  // NOLINT(cppcoreguidelines-pro-type-member-init): own_
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() = default;

    PAdjNode Make(std::int32_t vertex, PAdjNode next) {
        if (free_ == end_) {
            Grow();
        }
        *free_ = TAdjNode{vertex, next};
        return free_++;
    }

  private:
    void Grow();

    // A whole build of the window's largest setting, 20 points, all within
    // reach of one another, fits in the pool itself. Left uninitialised:
    // every node is written whole when it is made.
    static constexpr std::size_t kOwnNodes = std::size_t{20} * 20;
    std::array<TAdjNode, kOwnNodes> own_;  // NOLINT(cppcoreguidelines-pro-type-member-init)

    // Further blocks, each twice the last. They are sized at run time and
    // left uninitialised, which no standard container does.
    std::vector<std::unique_ptr<TAdjNode[]>> blocks_;  // NOLINT(*-avoid-c-arrays)
    std::size_t nextBlock_ = 2 * kOwnNodes;
    TAdjNode* free_ = own_.data();
    TAdjNode* end_ = own_.data() + own_.size();
};
