/*
 * Works out how the path parts of a compound path nest by testing each part's first anchor against
 * the others. A grid of the parts' slightly grown bounds narrows the candidates before the
 * containment test on the outlines themselves. One pass gathers every part's containers and depth;
 * a second picks the innermost container, which it can do only once all the depths are known.
 */
#include "solids/part_nesting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/art_path.h"
#include "kit/artboard_rect.h"

namespace orv {

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardRect;

// A part over more cells than this is asked by every anchor instead: a
// frame around many holes would otherwise fill the whole grid.
constexpr std::int64_t kMostCells = 16;
// Bounds grown by this much, so a point the containment test counts on an
// edge is never lost to the rounding of the bounds.
constexpr double kSlack = 1e-6;

// The parts' bounds in a grid of about one cell per part.
class BoundsGrid {
public:
    explicit BoundsGrid(const std::vector<std::optional<ArtboardRect>>& bounds) : bounds_(bounds) {
        std::optional<ArtboardRect> all;
        for (const auto& b : bounds)
            if (b) all = all ? all->unite(*b) : *b;
        if (!all) return;
        area_ = *all;
        // The root of the part count, rounded down: ten parts give 3 by 3 cells.
        side_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(static_cast<double>(bounds.size()))));
        cellW_ = area_.size.width / static_cast<double>(side_);
        cellH_ = area_.size.height / static_cast<double>(side_);
        cells_.resize(static_cast<std::size_t>(side_ * side_));
        for (std::size_t j = 0; j < bounds.size(); ++j) {
            if (!bounds[j]) continue;
            const std::int64_t x0 = column(bounds[j]->left()), x1 = column(bounds[j]->right());
            const std::int64_t y0 = row(bounds[j]->top()), y1 = row(bounds[j]->bottom());
            // A part over 4 by 4 cells is still filed, one over 5 by 4 goes to everywhere_. It is
            // in one place or the other, so holding() cannot list it twice.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) {
                everywhere_.push_back(j);
                continue;
            }
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(y * side_ + x)].push_back(j);
        }
    }

    // The parts whose bounds hold p, in part order.
    void holding(const ArtboardPoint& p, std::vector<std::size_t>& out) const {
        out.clear();
        if (cells_.empty() || !area_.contains(p)) return;
        const auto& cell = cells_[static_cast<std::size_t>(row(p.y) * side_ + column(p.x))];
        for (const auto* list : {&cell, &everywhere_})
            for (std::size_t j : *list)
                if (bounds_[j]->contains(p)) out.push_back(j);
        // Each list is in part order, but one follows the other; nestParts needs the whole in
        // order to settle ties.
        std::sort(out.begin(), out.end());
    }

private:
    std::int64_t index(double v, double origin, double cell) const {
        if (!(cell > 0.0)) return 0;
        const double i = std::floor((v - origin) / cell);
        // A point on the far edge gives side_ and is brought back to the last cell. The limits are
        // compared as doubles, so a huge quotient is never cast.
        return i <= 0.0 ? 0 : i >= static_cast<double>(side_ - 1) ? side_ - 1 : static_cast<std::int64_t>(i);
    }
    std::int64_t column(double x) const { return index(x, area_.left(), cellW_); }
    std::int64_t row(double y) const { return index(y, area_.top(), cellH_); }

    // Held by reference: the vector must outlive the grid and stay unchanged.
    const std::vector<std::optional<ArtboardRect>>& bounds_;
    ArtboardRect area_;
    std::int64_t side_ = 0;
    double cellW_ = 0.0, cellH_ = 0.0;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::size_t> everywhere_;
};

}  // namespace

Nesting nestParts(const std::vector<Art>& parts) {
    const std::size_t n = parts.size();
    Nesting nest{std::vector<int>(n, 0), std::vector<std::int64_t>(n, -1)};
    std::vector<std::optional<ArtboardRect>> bounds(n);
    // A part that is no path gets no bounds, so it contains nothing and keeps depth 0 and
    // enclosing -1.
    for (std::size_t j = 0; j < n; ++j)
        if (parts[j].artType() == kit::ArtTypePath) bounds[j] = parts[j].bounds().normalized().inset(-kSlack, -kSlack);
    const BoundsGrid grid(bounds);

    std::vector<std::vector<std::size_t>> containers(n);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < n; ++i) {
        if (!bounds[i]) continue;
        const auto first = parts[i].path().segPoints(0, 1);
        if (first.empty()) continue;
        grid.holding(first.front().p, near);
        for (std::size_t j : near)
            if (j != i && parts[j].path().containsPoint(first.front().p)) containers[i].push_back(j);
        nest.depth[i] = static_cast<int>(containers[i].size());
    }
    for (std::size_t i = 0; i < n; ++i) {
        int best = -1;
        for (std::size_t j : containers[i]) {
            // With square 0 around 1 around 2, the depths are 0, 1 and 2; part 2 takes 0 first,
            // then 1, which is deeper. Equal depths keep the earlier part.
            if (nest.depth[j] > best) {
                best = nest.depth[j];
                nest.enclosing[i] = static_cast<std::int64_t>(j);
            }
        }
    }
    return nest;
}

}  // namespace orv
