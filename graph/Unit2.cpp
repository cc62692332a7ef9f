#include "Unit2.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "NodePool.h"

namespace {

// No two grid positions are more than 140.01 apart.
constexpr std::int32_t kFarthestTruncatedDistance = 140;

// The largest squared distance s whose truncated square root is at most d.
// On the grid, floor(sqrt(s)) <= d holds exactly when s < (d + 1)^2; for d
// beyond the grid's farthest pair every s qualifies, which also keeps the
// square from overflowing.
std::int32_t SquaredReach(std::int32_t d) {
    if (d < 0) {
        return -1;
    }
    const std::int32_t r = std::min(d, kFarthestTruncatedDistance);
    return r * r + 2 * r;
}

// The list of a point at `from`: every vertex l, itself included, whose
// squared distance from it is at most `reach`. Each new node goes in front,
// so as l rises the list comes out in descending order.
PAdjNode ListWithinReach(std::span<const TPointRec> points, TPointRec from, std::int32_t reach,
                         NodePool& nodes) {
    PAdjNode list = nullptr;
    for (std::size_t l = 0; l < points.size(); ++l) {
        const std::int32_t dx = from.x - points[l].x;
        const std::int32_t dy = from.y - points[l].y;
        if (dx * dx + dy * dy <= reach) {
            list = nodes.Make(static_cast<std::int32_t>(l), list);
        }
    }
    return list;
}

// The working state of one search: its steps share it, as the steps of one
// procedure share its variables.
class ComponentSearch {
  public:
    ComponentSearch(std::int32_t n, std::int32_t d) : n_(n), d_(d) {
        if (n < 0) {
            throw std::length_error("Negative number of points: " + std::to_string(n));
        }
        const auto size = static_cast<std::size_t>(n);
        unvisited_.assign(size, 1);
        comp_.assign(size, 0);
    }

    explicit ComponentSearch(const Tmindex& heads)
        : n_(static_cast<std::int32_t>(heads.size())), d_(0), heads_(heads), cursor_(heads.size()) {
        unvisited_.assign(heads.size(), 1);
        comp_.assign(heads.size(), 0);
    }

    // Scatters the points and gives every vertex the list of all vertices
    // within reach, itself included, in descending vertex order.
    void BuildGraph(DrawSource& draws) {
        const auto size = static_cast<std::size_t>(n_);
        draws.Reseed();
        xy_.resize(size);
        for (TPointRec& point : xy_) {
            point.x = draws.Draw();
            point.y = draws.Draw();
        }
        cursor_ = Tmindex(size);
        heads_ = Tmindex(size);
        const std::int32_t reach = SquaredReach(d_);
        if (reach < 0) {
            return;  // nothing is within a negative distance
        }
        NodePool& nodes = heads_.Nodes();
        for (std::size_t k = 0; k < size; ++k) {
            heads_[k] = ListWithinReach(xy_, xy_[k], reach, nodes);
            cursor_[k] = heads_[k];
        }
    }

    // Numbers every component by its smallest vertex: the loop rises, so
    // the first vertex it finds unvisited is the smallest of its component.
    void LabelAll() {
        path_.reserve(static_cast<std::size_t>(n_));
        for (std::int32_t i = 0; i < n_; ++i) {
            if (unvisited_[Index(i)]) {
                MarkComponent(i, i);
            }
        }
    }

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
    Tmindex cursor_;
    Tbool unvisited_;
    TSI comp_;
    std::vector<std::int32_t> path_;
};

}  // namespace

Tmindex::Tmindex(std::size_t size) : entries_(size, nullptr) {}

NodePool& Tmindex::Nodes() {
    if (!pool_) {
        pool_ = std::make_shared<NodePool>();
    }
    return *pool_;
}

void Tmindex::PushFront(std::size_t k, std::int32_t vertex) {
    entries_[k] = Nodes().Make(vertex, entries_[k]);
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
