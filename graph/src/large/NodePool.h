// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Storage for records made one at a time: the nodes of lists that are put
// together node by node (Tmindex::PushFront).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace cc::graph {

// Hands out records one at a time, so a list made node by node costs a
// handful of allocations instead of one per entry, and every record goes
// when the pool does. Records never move once made.
template <typename Node>
class NodePool {
  public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() = default;

    const Node* Make(const Node& node) {
        if (free_ == end_) {
            Grow();
        }
        *free_ = node;
        return free_++;
    }

  private:
    void Grow() {
        // The block is owned before the list of blocks can fail to grow.
        // NOLINTNEXTLINE(*-avoid-c-arrays): a run-time size, see blocks_
        auto block = std::unique_ptr<Node[]>(new Node[nextBlock_]);  // default-initialised
        blocks_.push_back(std::move(block));
        free_ = blocks_.back().get();
        end_ = free_ + nextBlock_;
        nextBlock_ *= 2;
    }

    // Blocks of records, each twice the last. They are sized at run time
    // and left uninitialised (every record is written whole when it is
    // made), which no standard container does.
    std::vector<std::unique_ptr<Node[]>> blocks_;  // NOLINT(*-avoid-c-arrays)
    std::size_t nextBlock_ = 64;
    Node* free_ = nullptr;
    Node* end_ = nullptr;
};

}  // namespace cc::graph
