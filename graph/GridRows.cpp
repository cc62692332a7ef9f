#include "GridRows.h"

namespace {

constexpr std::size_t kPositions = std::size_t{kGridSize} * kGridSize;

}  // namespace

// A counting sort on the grid's positions: Place counts the points at each.
GridRows::GridRows(std::size_t count, Scratch& scratch)
    : positions_(scratch.Take<std::uint16_t>(count)),
      start_(scratch.Take<std::uint32_t>(kPositions + 1)),
      vertex_(scratch.Take<std::int32_t>(count)) {
    std::fill(start_.begin(), start_.end(), 0U);
}

void GridRows::Sort(std::int32_t squaredReach) {
    // Each count becomes the end of its position's run; placing the points
    // from the end then leaves each start where its run begins.
    std::uint32_t sum = 0;
    for (std::uint32_t& entry : start_) {
        sum += entry;
        entry = sum;
    }
    for (std::size_t v = positions_.size(); v-- > 0;) {
        vertex_[--start_[positions_[v]]] = static_cast<std::int32_t>(v);
    }

    // The points of the columns ReachAcross(dy) either side of a point are
    // all within reach, and no point outside them is. Across is the same
    // reach as down.
    rows_ = ReachAcross(0, squaredReach);
    for (std::int32_t dy = -rows_; dy <= rows_; ++dy) {
        halfWidth_.at(Index(rows_ + dy)) = ReachAcross(dy, squaredReach);
    }
}
