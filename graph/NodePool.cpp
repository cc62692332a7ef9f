#include "NodePool.h"

#include <algorithm>

NodePool::NodePool(std::size_t firstBlock) : nextBlock_(std::max<std::size_t>(firstBlock, 1)) {}

PAdjNode NodePool::Make(std::int32_t vertex, PAdjNode next) {
    // A block is never filled past its capacity, so earlier nodes stay put.
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
        blocks_.emplace_back().reserve(nextBlock_);
        nextBlock_ *= 2;
    }
    return &blocks_.back().emplace_back(TAdjNode{vertex, next});
}
