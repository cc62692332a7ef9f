// Storage for adjacency nodes made one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Unit2.h"

// Hands out nodes one at a time, so a list made node by node costs a
// handful of allocations instead of one per entry, and every node goes when
// the pool does. Nodes never move once made.
class NodePool {
  public:
    NodePool() = default;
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

    // Blocks of nodes, each twice the last. They are sized at run time and
    // left uninitialised (every node is written whole when it is made),
    // which no standard container does.
    std::vector<std::unique_ptr<TAdjNode[]>> blocks_;  // NOLINT(*-avoid-c-arrays)
    std::size_t nextBlock_ = 64;
    TAdjNode* free_ = nullptr;
    TAdjNode* end_ = nullptr;
};
