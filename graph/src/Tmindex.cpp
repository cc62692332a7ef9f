// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The adjacency index: its nodes come either in one block per build
// (MakeBlock, as every build makes them) or one at a time (PushFront, for
// lists put together by other means), and live as long as any copy of the
// Tmindex that made them.
#include <memory>
#include <span>
#include <stdexcept>

#include "Unit2.h"
#include "large/NodePool.h"

namespace cc::graph {

Tmindex::Tmindex(std::size_t size) : entries_(size, nullptr) {}

void Tmindex::PushFront(std::size_t k, std::int32_t vertex) {
    if (!pool_) {
        pool_ = std::make_shared<NodePool<TAdjNode>>();
    }
    entries_[k] = pool_->Make(TAdjNode{vertex, entries_[k]});
}

std::span<TAdjNode> Tmindex::MakeBlock(std::size_t count) {
    if (block_) {
        throw std::logic_error("Tmindex::MakeBlock: this Tmindex has its block already");
    }
    // NOLINTNEXTLINE(*-avoid-c-arrays): see block_
    block_ = std::shared_ptr<TAdjNode[]>(new TAdjNode[count]);  // default-initialised
    return {block_.get(), count};
}

}  // namespace cc::graph
