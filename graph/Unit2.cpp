#include "Unit2.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "BitRows.h"
#include "DistanceRule.h"
#include "GridRows.h"
#include "NodePool.h"
#include "Scratch.h"

// The plain build gives every vertex k its list by testing every vertex l,
// k itself included, in rising order and putting a new node in front of the
// list of k for each l within reach; so each list comes out in descending
// order. Both builds here make exactly those lists, node for node, from
// what BitRows.h or GridRows.h found within reach; the search then walks
// the rows of bits, when there are any, as it would walk the lists.

namespace {

std::size_t Index(std::int32_t v) {
    return static_cast<std::size_t>(v);
}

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

// What a build leaves for the search besides the lists: the rows of bits
// it made them from, which are quicker to search, or nothing.
struct ListsAlone {};
using Built = std::variant<ListsAlone, BitRows>;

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
    void Enter(std::int32_t v, std::int32_t c) {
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

// MarkComponent on the rows of bits. Every entry of a list before its
// cursor is numbered already, so the next entry the walk of v's list would
// enter is v's highest unvisited neighbour: the same vertices are entered
// in the same order. UnvisitedSet is OneWordRowsUnvisited or RowsUnvisited.
template <typename UnvisitedSet>
class RowSearch {
  public:
    RowSearch(UnvisitedSet unvisited, TSI& comp, Scratch& scratch)
        : unvisited_(unvisited),
          comp_(comp),
          path_(scratch.Take<std::int32_t>(comp.size())),
          left_(comp.size()) {}

    [[nodiscard]] bool AllNumbered() const { return left_ == 0; }
    [[nodiscard]] bool Unvisited(std::int32_t v) const { return unvisited_.Has(v); }

    void MarkComponent(std::int32_t v, std::int32_t c) {
        std::size_t depth = 0;
        std::int32_t top = v;  // path_[depth - 1], kept at hand
        const auto enter = [&](std::int32_t u) {
            unvisited_.Remove(u);
            comp_[Index(u)] = c;
            path_[depth++] = u;
            top = u;
            --left_;
        };
        enter(v);
        // Once every vertex is numbered, the calls still open would only
        // return: none has a neighbour left to enter.
        while (depth > 0 && left_ > 0) {
            const std::int32_t next = unvisited_.HighestNeighbour(Index(top));
            if (next >= 0) {
                enter(next);
            } else if (--depth > 0) {
                top = path_[depth - 1];
            }
        }
    }

  private:
    UnvisitedSet unvisited_;
    TSI& comp_;
    std::span<std::int32_t> path_;
    std::size_t left_;  // vertices not yet numbered
};

// Numbers every component by its smallest vertex: the loop rises, so the
// first vertex it finds unvisited is the smallest of its component.
template <typename Search>
void MarkEveryComponent(Search search, std::int32_t n) {
    for (std::int32_t i = 0; i < n && !search.AllNumbered(); ++i) {
        if (search.Unvisited(i)) {
            search.MarkComponent(i, i);
        }
    }
}

// The working state of one build and search: its steps share it, as the
// steps of one procedure share its variables.
class ComponentSearch {
  public:
    ComponentSearch(std::int32_t n, std::int32_t d) : n_(n), d_(d) {
        if (n < 0) {
            throw std::length_error("Negative number of points: " + std::to_string(n));
        }
        comp_.assign(Index(n), 0);
    }

    explicit ComponentSearch(const Tmindex& heads)
        : n_(static_cast<std::int32_t>(heads.size())), d_(0), heads_(heads) {
        comp_.assign(heads.size(), 0);
    }

    ComponentSearch(const ComponentSearch&) = delete;
    ComponentSearch& operator=(const ComponentSearch&) = delete;
    ~ComponentSearch() = default;

    // Scatters the points and gives every vertex the list of all vertices
    // within reach, itself included, in descending vertex order. Every
    // build of the window (at most 20 points) goes by rows of bits.
    Built BuildGraph(DrawSource& draws) {
        draws.Reseed();
        DrawPoints(draws);
        heads_ = Tmindex(xy_.size());
        const std::int32_t reach = SquaredReach(d_);
        if (reach < 0) {
            return ListsAlone{};  // nothing is within a negative distance
        }
        if (UseGridRows(xy_.size(), d_)) {
            BuildByGridRows(reach);
            return ListsAlone{};
        }
        return BuildByBitRows(reach);
    }

    // Searches what the build made: rows of bits of one word (up to 64
    // points, so every build of the window), rows of several words, or the
    // lists alone (after the grid rows, a negative reach, and for lists
    // made by other means).
    void LabelAll(const Built& built) {
        if (const BitRows* rows = std::get_if<BitRows>(&built)) {
            if (rows->Words() <= 1) {
                MarkEveryComponent(RowSearch(OneWordRowsUnvisited(*rows), comp_, scratch_), n_);
            } else {
                MarkEveryComponent(RowSearch(RowsUnvisited(*rows, scratch_), comp_, scratch_), n_);
            }
        } else {
            MarkEveryComponent(ListSearch(heads_, comp_), n_);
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
    // x, then y, per point, in vertex order.
    void DrawPoints(DrawSource& draws) {
        xy_.resize(Index(n_));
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

    // Each list gets its own stretch of one block and fills it from the
    // back: l rises and every new node goes in front of the one made
    // before it, which is the next in memory.
    BitRows BuildByBitRows(std::int32_t reach) {
        BitRows rows(xy_.size(), scratch_);
        for (std::size_t l = 0; l < xy_.size(); ++l) {
            rows.Place(l, xy_[l].x, xy_[l].y);
        }
        rows.Join(reach);

        TAdjNode* slot = heads_.MakeBlock(rows.Total()).data();
        for (std::size_t k = 0; k < xy_.size(); ++k) {
            TAdjNode* const last = slot + rows.Count(k) - 1;
            TAdjNode* front = last + 1;
            rows.ForEachInRow(k, [&front](std::int32_t l) {
                --front;
                front->vertex = l;
                front->next = front + 1;
            });
            last->next = nullptr;
            heads_[k] = front;
            slot = last + 1;
        }
        return rows;
    }

    // Counts every list, then makes them. The vertices u are taken in
    // descending order and each puts a node for itself at the end of the
    // list of every w within its reach, so every list is made in
    // descending order; no pair is tested that is not joined.
    void BuildByGridRows(std::int32_t reach) {
        const std::size_t size = xy_.size();
        GridRows grid(size, scratch_);
        for (std::size_t v = 0; v < size; ++v) {
            grid.Place(v, xy_[v].x, xy_[v].y);
        }
        grid.Sort(reach);

        const std::span<std::uint32_t> degree = scratch_.Take<std::uint32_t>(size);
        std::size_t total = 0;
        for (std::size_t u = 0; u < size; ++u) {
            std::uint32_t count = 0;
            grid.ForRunsWithinReach(xy_[u].x, xy_[u].y,
                                    [&count](std::span<const std::int32_t> run) {
                                        count += static_cast<std::uint32_t>(run.size());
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
            grid.ForRunsWithinReach(xy_[u].x, xy_[u].y,
                                    [&end, vertex](std::span<const std::int32_t> run) {
                                        for (const std::int32_t w : run) {
                                            TAdjNode*& back = end[Index(w)];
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

    std::int32_t n_;
    std::int32_t d_;
    Txy xy_;
    Tmindex heads_;
    TSI comp_;
    Scratch scratch_;
};

}  // namespace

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

// BuildGraph, then MarkComponent from every unvisited vertex in ascending
// order, on what the build made.
void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Tmindex& heads) {
    ComponentSearch search(n, d);
    const Built built = search.BuildGraph(CurrentDrawSource());
    search.LabelAll(built);
    search.HandBack(comp, xy, heads);
}

void LabelComponents(const Tmindex& heads, TSI& comp) {
    ComponentSearch search(heads);
    search.LabelAll(ListsAlone{});
    search.HandBack(comp);
}
