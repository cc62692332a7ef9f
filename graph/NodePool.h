// Storage for the adjacency nodes of one build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Unit2.h"

// Hands out nodes one at a time from a few large blocks, so a build costs a
// handful of allocations instead of one per list entry, and every node of
// the build goes when the pool does. Nodes never move once made.
class NodePool {
  public:
    explicit NodePool(std::size_t firstBlock);

    PAdjNode Make(std::int32_t vertex, PAdjNode next) {
        if (free_ == end_) {
            Grow();
        }
        *free_ = TAdjNode{vertex, next};
        return free_++;
    }

  private:
    void Grow();

    // Blocks are sized at run time and left uninitialised, which no
    // standard container does.
    std::vector<std::unique_ptr<TAdjNode[]>> blocks_;  // NOLINT(*-avoid-c-arrays)
    std::size_t nextBlock_;
    TAdjNode* free_ = nullptr;
    TAdjNode* end_ = nullptr;
};
