#pragma once

#include "kit/size.h"

namespace kit::internal {

// The shape of ArtboardRect and Rect: origin (left, top) and a size; right is
// left + width and bottom is top + height (y down). Nothing normalises on its
// own: a negative width (say after a large inset) is stored as it is.
template <class R, class P>
class BasicRect {
public:
    P origin;
    Size size;

    constexpr BasicRect() = default;
    constexpr BasicRect(const P& o, const Size& s) : origin(o), size(s) {}
    constexpr BasicRect(double left, double top, double width, double height)
        : origin(left, top), size(width, height) {}
    static constexpr R fromEdges(double left, double top, double right, double bottom) {
        return R(left, top, right - left, bottom - top);
    }

    constexpr bool operator==(const BasicRect&) const = default;

    constexpr double left() const { return origin.x; }
    constexpr double top() const { return origin.y; }
    constexpr double right() const { return origin.x + size.width; }
    constexpr double bottom() const { return origin.y + size.height; }
    constexpr double width() const { return size.width; }
    constexpr double height() const { return size.height; }
    constexpr P midCenter() const { return P((left() + right()) / 2, (top() + bottom()) / 2); }
    // width * height as stored (negative when exactly one side is negative).
    constexpr double area() const { return size.width * size.height; }

    // The same rectangle with a non-negative size.
    [[nodiscard]] constexpr R normalized() const {
        return fromEdges(min(left(), right()), min(top(), bottom()), max(left(), right()), max(top(), bottom()));
    }
    // The smallest rectangle holding both (each taken normalised). A zero-size
    // rectangle is a point like any other, not "empty": callers that want an
    // empty start handle it themselves.
    [[nodiscard]] constexpr R unite(const R& o) const {
        const R a = normalized(), b = o.normalized();
        return fromEdges(min(a.left(), b.left()), min(a.top(), b.top()), max(a.right(), b.right()),
                         max(a.bottom(), b.bottom()));
    }
    // Shrinks every side by dx (left and right) and dy (top and bottom);
    // negative values grow it.
    [[nodiscard]] constexpr R inset(double dx, double dy) const {
        return R(left() + dx, top() + dy, size.width - 2 * dx, size.height - 2 * dy);
    }
    [[nodiscard]] constexpr R offset(double dx, double dy) const { return R(origin.offset(dx, dy), size); }
    // Edges included; looks at the normalised extent.
    constexpr bool contains(const P& p) const {
        const R n = normalized();
        return p.x >= n.left() && p.x <= n.right() && p.y >= n.top() && p.y <= n.bottom();
    }

private:
    static constexpr double min(double a, double b) { return b < a ? b : a; }
    static constexpr double max(double a, double b) { return a < b ? b : a; }
};

}  // namespace kit::internal
