#include "NodePool.h"

#include <utility>

void NodePool::Grow() {
    // The block is owned before the list of blocks can fail to grow.
    // NOLINTNEXTLINE(*-avoid-c-arrays): a run-time size, see blocks_
    auto block = std::make_unique_for_overwrite<TAdjNode[]>(nextBlock_);
    blocks_.push_back(std::move(block));
    free_ = blocks_.back().get();
    end_ = free_ + nextBlock_;
    nextBlock_ *= 2;
}
