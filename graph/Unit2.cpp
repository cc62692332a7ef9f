#include "Unit2.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "DistanceRule.h"
#include "NodePool.h"
#include "Scratch.h"

// The plain build gives every vertex k its list by testing every vertex l,
// k itself included, in rising order and putting a new node in front of the
// list of k for each l within reach; so each list comes out in descending
// order. The builds below make exactly those lists, node for node, with
// fewer tests and no branch on their outcome:
//
// - BuildByRows tests every pair at once, row by row, into a matrix of
//   bits, counts each row and then makes the nodes of each list in one
//   stretch of a single block, still front first as l rises;
// - BuildByGridRows, for many points and short lists, sorts the points by
//   grid position, so that the points within reach of a vertex are one run
//   per grid row: it visits the joined pairs alone.
//
// tests/graph checks both against the literal rule.

namespace {

// Below this many points, the bit rows' tests of every pair are few, and
// sorting the points by position costs more than it saves.
constexpr std::size_t kFewestPointsForGridRows = 1000;

// The grid rows write every list in many places at once, which pays while
// the lists are short: while the points in a (2d + 1)-wide square around a
// point, on average, are at most this many.
constexpr std::size_t kLongestListsForGridRows = 100;

bool UseGridRows(std::size_t points, std::int32_t d) {
    if (points < kFewestPointsForGridRows || d >= kGridSize) {
        return false;
    }
    const std::size_t side = 2 * static_cast<std::size_t>(d) + 1;
    const std::size_t field = std::size_t{kGridSize} * kGridSize;
    return points * side * side <= kLongestListsForGridRows * field;
}

// Bit j of the result is hits[j], for 8 bytes each 0 or 1: the multiply
// moves byte j's low bit to bit 56 + j, with no two terms meeting there.
std::uint64_t PackEight(std::span<const std::uint8_t, 8> hits) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, hits.data(), sizeof bytes);
    return (bytes * 0x0102040810204080ULL) >> 56U;
}

constexpr std::size_t kWordBits = 64;

// The distance tests of one step: lanes side by side, which the compiler
// turns into a few vector instructions.
constexpr std::size_t kLanes = 16;

// Bit j of the result: is (xs[j], ys[j]) within reach of (x, y)? The rule
// on 16-bit values. The results go through bytes in a
// local array, so that nothing the compiler must keep in order stands
// between the loads and the tests.
std::uint64_t TestLanes(std::span<const std::int16_t, kLanes> xs,
                        std::span<const std::int16_t, kLanes> ys, std::int16_t x, std::int16_t y,
                        std::int16_t reach) {
    std::array<std::uint8_t, kLanes> hits{};
    for (std::size_t j = 0; j < kLanes; ++j) {
        hits.at(j) = WithinReach(x, y, xs[j], ys[j], reach) ? 1 : 0;
    }
    return PackEight(std::span(hits).first<8>()) | PackEight(std::span(hits).last<8>()) << 8U;
}

// The number of bits set. std::popcount becomes a library call on the
// plain x86-64 instruction set; this is a handful of instructions.
std::size_t CountBits(std::uint64_t v) {
    v -= (v >> 1U) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2U) & 0x3333333333333333ULL);
    v = (v + (v >> 4U)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((v * 0x0101010101010101ULL) >> 56U);
}

std::size_t WordsFor(std::size_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

// The highest bit set in both `a` and `b`, or -1.
std::int32_t HighestCommon(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
    for (std::size_t w = a.size(); w-- > 0;) {
        const std::uint64_t both = a[w] & b[w];
        if (both != 0) {
            const auto top = kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(both));
            return static_cast<std::int32_t>(w * kWordBits + top);
        }
    }
    return -1;
}

// The working state of one search: its steps share it, as the steps of one
// procedure share its variables.
class ComponentSearch {
  public:
    ComponentSearch(std::int32_t n, std::int32_t d) : n_(n), d_(d) {
        if (n < 0) {
            throw std::length_error("Negative number of points: " + std::to_string(n));
        }
        comp_.assign(static_cast<std::size_t>(n), 0);
    }

    explicit ComponentSearch(const Tmindex& heads)
        : n_(static_cast<std::int32_t>(heads.size())), d_(0), heads_(heads) {
        comp_.assign(heads.size(), 0);
    }

    ComponentSearch(const ComponentSearch&) = delete;
    ComponentSearch& operator=(const ComponentSearch&) = delete;
    ~ComponentSearch() = default;

    // Scatters the points and gives every vertex the list of all vertices
    // within reach, itself included, in descending vertex order.
    void BuildGraph(DrawSource& draws) {
        const auto size = static_cast<std::size_t>(n_);
        draws.Reseed();
        DrawPoints(draws);
        heads_ = Tmindex(size);
        const std::int32_t reach = SquaredReach(d_);
        if (reach < 0) {
            return;  // nothing is within a negative distance
        }
        if (UseGridRows(size, d_)) {
            BuildByGridRows(reach);
        } else {
            BuildByRows(reach);
        }
    }

    // Numbers every component by its smallest vertex: the loop rises, so
    // the first vertex it finds unvisited is the smallest of its component.
    void LabelAll() {
        if (!rows_.empty()) {
            if (words_ == 1) {
                LabelByOneWordRows();
            } else {
                LabelByRows();
            }
            return;
        }
        const auto size = static_cast<std::size_t>(n_);
        unvisited_.assign(size, 1);
        cursor_ = heads_;
        path_.reserve(size);
        for (std::int32_t i = 0; i < n_; ++i) {
            if (unvisited_[Index(i)]) {
                MarkComponent(i, i);
            }
        }
    }

    // Gives the caller all three results or, if anything failed before
    // this point, none of them: moves cannot throw.
    void HandBack(TSI& comp, Txy& xy, Tmindex& heads) noexcept {
        xy = std::move(xy_);
        comp = std::move(comp_);
        heads = std::move(heads_);
    }

    void HandBack(TSI& comp) noexcept { comp = std::move(comp_); }

  private:
    static std::size_t Index(std::int32_t v) { return static_cast<std::size_t>(v); }

    // x, then y, per point, in vertex order.
    void DrawPoints(DrawSource& draws) {
        xy_.resize(static_cast<std::size_t>(n_));
        // Left uninitialised: each round draws the values it reads.
        std::array<std::int32_t, 64> values;  // NOLINT(cppcoreguidelines-pro-type-member-init)
        const std::size_t perRound = values.size() / 2;
        for (std::size_t first = 0; first < xy_.size(); first += perRound) {
            const std::size_t count = std::min(perRound, xy_.size() - first);
            draws.DrawMany(std::span(values).first(2 * count));
            for (std::size_t i = 0; i < count; ++i) {
                xy_[first + i] = TPointRec{values.at(2 * i), values.at(2 * i + 1)};
            }
        }
    }

    // --- Rows of bits: every pair tested, for small n or a long reach. ---

    std::span<const std::uint64_t> Row(std::size_t k) const {
        return rows_.subspan(k * words_, words_);
    }

    // Bit l of row k is set when l is within reach of k.
    void BuildByRows(std::int32_t reach) {
        const std::size_t size = xy_.size();
        words_ = WordsFor(size);
        // The tests run on 16-bit lanes, where every squared distance and
        // reach fits (DistanceRule.h). Rows
        // are padded to whole steps of lanes; the padding's bits are
        // cleared from the last word of each row.
        const std::size_t lanes = (size + kLanes - 1) / kLanes * kLanes;
        const auto reach16 = static_cast<std::int16_t>(reach);
        const std::span<std::int16_t> xs = scratch_.Take<std::int16_t>(lanes);
        const std::span<std::int16_t> ys = scratch_.Take<std::int16_t>(lanes);
        std::fill(xs.begin() + static_cast<std::ptrdiff_t>(size), xs.end(), std::int16_t{0});
        std::fill(ys.begin() + static_cast<std::ptrdiff_t>(size), ys.end(), std::int16_t{0});
        for (std::size_t l = 0; l < size; ++l) {
            xs[l] = static_cast<std::int16_t>(xy_[l].x);
            ys[l] = static_cast<std::int16_t>(xy_[l].y);
        }
        rows_ = scratch_.Take<std::uint64_t>(size * words_);
        const std::span<std::size_t> degree = scratch_.Take<std::size_t>(size);
        const std::size_t tail = size % kWordBits;
        const std::uint64_t lastWordMask =
            tail == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << tail) - 1;
        std::size_t total = 0;
        for (std::size_t k = 0; k < size; ++k) {
            const std::span<std::uint64_t> row = rows_.subspan(k * words_, words_);
            std::size_t count = 0;
            for (std::size_t w = 0; w < words_; ++w) {
                std::uint64_t word = 0;
                const std::size_t end = std::min(lanes, (w + 1) * kWordBits);
                for (std::size_t l = w * kWordBits; l < end; l += kLanes) {
                    word |= TestLanes(xs.subspan(l).first<kLanes>(), ys.subspan(l).first<kLanes>(),
                                      xs[k], ys[k], reach16)
                            << (l % kWordBits);
                }
                if (w == words_ - 1) {
                    word &= lastWordMask;
                }
                row[w] = word;
                count += CountBits(word);
            }
            degree[k] = count;
            total += count;
        }

        // Each list gets its own stretch of the block and fills it from the
        // back: l rises and every new node goes in front of the one made
        // before it, which is the next in memory.
        TAdjNode* slot = heads_.MakeBlock(total).data();
        for (std::size_t k = 0; k < size; ++k) {
            TAdjNode* const last = slot + degree[k] - 1;
            TAdjNode* front = last + 1;
            const std::span<const std::uint64_t> row = Row(k);
            if (degree[k] == size) {
                // Every vertex within reach, as is common for a long reach:
                // no bits to look for.
                for (std::size_t l = 0; l < size; ++l) {
                    --front;
                    front->vertex = static_cast<std::int32_t>(l);
                    front->next = front + 1;
                }
            } else {
                for (std::size_t w = 0; w < words_; ++w) {
                    const auto base = static_cast<std::int32_t>(w * kWordBits);
                    for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                        --front;
                        front->vertex = base + std::countr_zero(bits);
                        front->next = front + 1;
                    }
                }
            }
            last->next = nullptr;
            heads_[k] = front;
            slot = last + 1;
        }
    }

    // The search of MarkComponent on the rows of bits. Every entry of a
    // list before its cursor is numbered already, so the next entry the
    // walk of v's list would enter is v's highest unvisited neighbour: the
    // same vertices are entered in the same order.
    void LabelByRows() {
        const auto size = static_cast<std::size_t>(n_);
        const std::span<std::uint64_t> unvisited = scratch_.Take<std::uint64_t>(words_);
        std::fill(unvisited.begin(), unvisited.end(), ~std::uint64_t{0});
        const std::span<std::int32_t> path = scratch_.Take<std::int32_t>(size);
        std::size_t left = size;  // vertices not yet numbered
        for (std::int32_t i = 0; i < n_ && left > 0; ++i) {
            const std::size_t k = Index(i);
            if ((unvisited[k / kWordBits] >> (k % kWordBits) & 1U) == 0) {
                continue;
            }
            std::size_t depth = 0;
            std::int32_t top = i;  // path[depth - 1], kept at hand
            const auto enter = [&](std::int32_t v) {
                const std::size_t u = Index(v);
                unvisited[u / kWordBits] &= ~(std::uint64_t{1} << (u % kWordBits));
                comp_[u] = i;
                path[depth++] = v;
                top = v;
                --left;
            };
            enter(i);
            // Once every vertex is numbered, the calls still open would
            // only return: none has a neighbour left to enter.
            while (depth > 0 && left > 0) {
                const std::int32_t next = HighestCommon(Row(Index(top)), unvisited);
                if (next >= 0) {
                    enter(next);
                } else if (--depth > 0) {
                    top = path[depth - 1];
                }
            }
        }
    }

    // LabelByRows where each row is one word, as for up to 64 points: the
    // set of unvisited vertices stays in a register rather than memory,
    // which shortens the chain of dependent steps the search is made of.
    void LabelByOneWordRows() {
        const auto size = static_cast<std::size_t>(n_);
        std::uint64_t unvisited = ~std::uint64_t{0};
        const std::span<std::int32_t> path = scratch_.Take<std::int32_t>(size);
        std::size_t left = size;  // vertices not yet numbered
        for (std::int32_t i = 0; i < n_ && left > 0; ++i) {
            if ((unvisited >> Index(i) & 1U) == 0) {
                continue;
            }
            std::size_t depth = 0;
            std::int32_t top = i;  // path[depth - 1], kept at hand
            const auto enter = [&](std::int32_t v) {
                unvisited &= ~(std::uint64_t{1} << Index(v));
                comp_[Index(v)] = i;
                path[depth++] = v;
                top = v;
                --left;
            };
            enter(i);
            while (depth > 0 && left > 0) {
                const std::uint64_t both = rows_[Index(top)] & unvisited;
                if (both != 0) {
                    enter(static_cast<std::int32_t>(kWordBits - 1) - std::countl_zero(both));
                } else if (--depth > 0) {
                    top = path[depth - 1];
                }
            }
        }
    }

    // --- Grid rows: for many points and a short reach. ---

    // The points sorted by grid position, grid row after grid row, so that
    // the points of one grid row between two columns are one run. The order
    // of the points at one position does not matter.
    struct PositionIndex {
        std::span<std::uint32_t> start;  // of each position; one more at the end
        std::span<std::int32_t> vertex;  // the points, sorted
        std::int32_t rows = 0;           // grid rows reached either side
        // Per grid row dy from -rows to rows: how far the reach extends
        // either side of a point; entry rows + dy. See SortByPosition.
        std::array<std::int32_t, 2 * kGridSize - 1> halfWidth{};

        static std::size_t PositionOf(TPointRec p) {
            return Index(p.y) * std::size_t{kGridSize} + Index(p.x);
        }
    };

    // A counting sort on the grid's 100 x 100 positions. It also finds, for
    // every grid row dy away from a point, how far either side of it the
    // reach extends: halfWidth[dy] is the largest dx that WithinReach
    // accepts, so the points of those columns are all within reach and no
    // point outside them is.
    void SortByPosition(PositionIndex& index, std::int32_t reach) {
        constexpr std::size_t kPositions = std::size_t{kGridSize} * kGridSize;
        index.start = scratch_.Take<std::uint32_t>(kPositions + 1);
        index.vertex = scratch_.Take<std::int32_t>(xy_.size());
        std::fill(index.start.begin(), index.start.end(), 0U);
        for (const TPointRec& p : xy_) {
            ++index.start[PositionIndex::PositionOf(p)];
        }
        // Each count becomes the end of its position's run; placing the
        // points from the end then leaves each start where its run begins.
        std::uint32_t sum = 0;
        for (std::uint32_t& entry : index.start) {
            sum += entry;
            entry = sum;
        }
        for (std::size_t v = xy_.size(); v-- > 0;) {
            index.vertex[--index.start[PositionIndex::PositionOf(xy_[v])]] =
                static_cast<std::int32_t>(v);
        }

        index.rows = ReachAcross(0, reach);
        for (std::int32_t dy = -index.rows; dy <= index.rows; ++dy) {
            index.halfWidth.at(Index(index.rows + dy)) = ReachAcross(dy, reach);
        }
    }

    // Calls visit(first, last) for the runs of the sorted points within
    // reach of point p: one run per grid row.
    template <typename Visit>
    static void ForRunsWithinReach(const PositionIndex& index, TPointRec p, Visit visit) {
        const std::int32_t top = std::max(p.y - index.rows, 0);
        const std::int32_t bottom = std::min(p.y + index.rows, kGridSize - 1);
        for (std::int32_t y = top; y <= bottom; ++y) {
            const std::int32_t width = index.halfWidth.at(Index(index.rows + y - p.y));
            const std::int32_t left = std::max(p.x - width, 0);
            const std::int32_t right = std::min(p.x + width, kGridSize - 1);
            const std::size_t row = Index(y) * std::size_t{kGridSize};
            visit(index.start[row + static_cast<std::size_t>(left)],
                  index.start[row + static_cast<std::size_t>(right) + 1]);
        }
    }

    // Counts every list, then makes them. The vertices u are taken in
    // descending order and each puts a node for itself at the end of the
    // list of every w within its reach, so every list is made in
    // descending order; no pair is tested that is not joined.
    void BuildByGridRows(std::int32_t reach) {
        const std::size_t size = xy_.size();
        PositionIndex index;
        SortByPosition(index, reach);

        const std::span<std::uint32_t> degree = scratch_.Take<std::uint32_t>(size);
        std::size_t total = 0;
        for (std::size_t u = 0; u < size; ++u) {
            std::uint32_t count = 0;
            ForRunsWithinReach(index, xy_[u], [&](std::uint32_t first, std::uint32_t last) {
                count += last - first;
            });
            degree[u] = count;
            total += count;
        }

        // Each list's stretch of the block, filled from its front.
        const std::span<TAdjNode*> end = scratch_.Take<TAdjNode*>(size);
        TAdjNode* node = heads_.MakeBlock(total).data();
        for (std::size_t w = 0; w < size; ++w) {
            heads_[w] = node;
            end[w] = node;
            node += degree[w];
        }
        for (std::size_t u = size; u-- > 0;) {
            const auto vertex = static_cast<std::int32_t>(u);
            ForRunsWithinReach(index, xy_[u], [&](std::uint32_t first, std::uint32_t last) {
                for (std::uint32_t at = first; at < last; ++at) {
                    TAdjNode*& back = end[Index(index.vertex[at])];
                    back->vertex = vertex;
                    back->next = back + 1;
                    ++back;
                }
            });
        }
        // Every list holds at least its own vertex; its last node ends it.
        for (std::size_t w = 0; w < size; ++w) {
            (end[w] - 1)->next = nullptr;
        }
    }

    // --- The plain search, on lists of any shape. ---

    // Depth-first search from v. The position in each vertex's list lives
    // in cursor_, as in the recursive form; path_ stands in for the call
    // stack, so a component of any size is searched without overflow.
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

    void Enter(std::int32_t v, std::int32_t c) {
        const std::size_t k = Index(v);
        unvisited_[k] = 0;
        comp_[k] = c;
        cursor_[k] = heads_[k];
        path_.push_back(v);
    }

    std::int32_t n_;
    std::int32_t d_;
    Txy xy_;
    Tmindex heads_;
    TSI comp_;

    Scratch scratch_;
    // The rows of bits, when the build made them.
    std::span<std::uint64_t> rows_;
    std::size_t words_ = 0;  // per row

    // The plain search's state.
    Tmindex cursor_;
    Tbool unvisited_;
    std::vector<std::int32_t> path_;
};

}  // namespace

Tmindex::Tmindex(std::size_t size) : entries_(size, nullptr) {}

void Tmindex::PushFront(std::size_t k, std::int32_t vertex) {
    if (!pool_) {
        pool_ = std::make_shared<NodePool>();
    }
    entries_[k] = pool_->Make(vertex, entries_[k]);
}

std::span<TAdjNode> Tmindex::MakeBlock(std::size_t count) {
    if (block_) {
        throw std::logic_error("Tmindex::MakeBlock: this Tmindex has its block already");
    }
    // NOLINTNEXTLINE(*-avoid-c-arrays): see block_
    block_ = std::make_shared_for_overwrite<TAdjNode[]>(count);
    return {block_.get(), count};
}

void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Tmindex& heads) {
    ComponentSearch search(n, d);
    search.BuildGraph(CurrentDrawSource());
    search.LabelAll();
    search.HandBack(comp, xy, heads);
}

void LabelComponents(const Tmindex& heads, TSI& comp) {
    ComponentSearch search(heads);
    search.LabelAll();
    search.HandBack(comp);
}
