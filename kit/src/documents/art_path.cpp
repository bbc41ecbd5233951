/*
 * Reads and edits the points, shape and style of a path held by the host. The class keeps only the
 * art handle, so each call goes to the host, and a missing host shows up as false, zero or a
 * default value. Points cross as whole blocks: reading copies from a view of the host's memory,
 * and writing fills room the host hands out. That works only while the kit's and the host's point
 * types have the same layout, which the static_asserts enforce. Bezier access builds on the same
 * views.
 */
#include "kit/art_path.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "host_access.h"

namespace kit {

using internal::documents;
using internal::fromHost;
using internal::toHost;

bool ArtPath::valid() const { return art_.artType() == ArtTypePath; }

bool ArtPath::closed() const { return documents() && documents()->closed(art_.hostArtHandle()); }
bool ArtPath::setClosed(bool on) { return documents() && documents()->setClosed(art_.hostArtHandle(), on); }

std::int32_t ArtPath::segPointCount() const {
    // The host reports failure as a negative count. It becomes 0 here, so callers can loop over
    // the result without a check.
    const int n = documents() ? documents()->segPointCount(art_.hostArtHandle()) : -1;
    return n < 0 ? 0 : n;
}

bool ArtPath::setSegPointCount(std::int32_t n) {
    return documents() && documents()->setSegPointCount(art_.hostArtHandle(), n);
}

// The kit's segment point and the seam's are laid out alike, so points
// cross the seam as one block each way: no vector of the host's own kind is
// made between, and no point is converted one by one.
static_assert(std::is_trivially_copyable_v<ArtboardSegPoint> && std::is_trivially_copyable_v<internal::HostSegPoint>);
// offsetof, used below, is only sure to be supported for standard-layout types.
static_assert(std::is_standard_layout_v<ArtboardSegPoint> && std::is_standard_layout_v<internal::HostSegPoint>);
static_assert(sizeof(ArtboardSegPoint) == sizeof(internal::HostSegPoint));
// A segment point is built from these smaller points, so their insides have to match as well as
// the outer offsets.
static_assert(sizeof(ArtboardPoint) == sizeof(internal::HostPoint) && offsetof(ArtboardPoint, x) == 0 &&
              offsetof(ArtboardPoint, y) == offsetof(internal::HostPoint, y));
static_assert(offsetof(ArtboardSegPoint, p) == offsetof(internal::HostSegPoint, p) &&
              offsetof(ArtboardSegPoint, in) == offsetof(internal::HostSegPoint, in) &&
              offsetof(ArtboardSegPoint, out) == offsetof(internal::HostSegPoint, out) &&
              offsetof(ArtboardSegPoint, corner) == offsetof(internal::HostSegPoint, corner));
// Equal offsets are not enough: the raw bytes are copied, so corner must have the same type to
// mean the same on both sides.
static_assert(std::is_same_v<decltype(ArtboardSegPoint::corner), decltype(internal::HostSegPoint::corner)>);

namespace {

// The host's points read as the kit's: a list is sized once from a run of
// these and each point copied into place, with no default point written
// first.
class FromHost {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = ArtboardSegPoint;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ArtboardSegPoint;

    explicit FromHost(const internal::HostSegPoint* at) : at_(at) {}
    // Returns a value, not a reference, because the host's memory holds no ArtboardSegPoint to
    // refer to. bit_cast copies the bytes without breaking the aliasing rules.
    ArtboardSegPoint operator*() const { return std::bit_cast<ArtboardSegPoint>(*at_); }
    FromHost& operator++() {
        ++at_;
        return *this;
    }
    FromHost operator++(int) { return FromHost(at_++); }
    FromHost& operator--() {
        --at_;
        return *this;
    }
    FromHost& operator+=(std::ptrdiff_t k) {
        at_ += k;
        return *this;
    }
    // Lets vector::assign measure the run up front and allocate just once.
    friend difference_type operator-(const FromHost& a, const FromHost& b) { return a.at_ - b.at_; }
    friend bool operator==(const FromHost&, const FromHost&) = default;

private:
    const internal::HostSegPoint* at_;
};

}  // namespace

std::vector<ArtboardSegPoint> ArtPath::segPoints(std::int32_t index, std::int32_t count) const {
    std::vector<ArtboardSegPoint> out;
    segPoints(index, count, out);
    return out;
}

void ArtPath::segPoints(std::int32_t index, std::int32_t count, std::vector<ArtboardSegPoint>& into) const {
    // Cleared before anything can fail, so the caller never sees old points. The vector keeps its
    // capacity, which makes it cheap to pass the same one again.
    into.clear();
    const internal::HostSegPoint* first = nullptr;
    int got = 0;
    if (!documents() || !documents()->viewSegPoints(art_.hostArtHandle(), index, count, first, got)) return;
    // The length follows got, the number the host really gave, and not the count asked for.
    if (got > 0) into.assign(FromHost(first), FromHost(first + got));
}

bool ArtPath::setSegPoints(std::int32_t index, const std::vector<ArtboardSegPoint>& pts) {
    return setSegPoints(index, std::span<const ArtboardSegPoint>(pts));
}

bool ArtPath::setSegPoints(std::int32_t index, std::span<const ArtboardSegPoint> pts) {
    internal::HostSegPoint* room = nullptr;
    // The size is checked against maxSegPoints before it is narrowed to int, so a huge span can't
    // wrap to a small number. Nothing is written if the host gives no room.
    if (!documents() || pts.size() > static_cast<std::size_t>(maxSegPoints) ||
        !documents()->fillSegPoints(art_.hostArtHandle(), index, static_cast<int>(pts.size()), room))
        return false;
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!pts.empty()) std::memcpy(static_cast<void*>(room), pts.data(), pts.size() * sizeof(ArtboardSegPoint));
    return true;
}

// Four points make three curves on an open path, and four on a closed one, where the last point
// joins the first. A single open point makes none.
std::int32_t ArtPath::bezierCount() const {
    const std::int32_t n = segPointCount();
    if (n == 0) return 0;
    return closed() ? n : n - 1;
}

bool ArtPath::bezierPoints(std::int32_t i, ArtboardPoint& p0, ArtboardPoint& p1, ArtboardPoint& p2,
                           ArtboardPoint& p3) const {
    const std::int32_t count = bezierCount();
    if (count <= 0) return false;
    // Out-of-range indexes are pulled to the nearest curve: with three curves, -2 becomes 0 and 7
    // becomes 2.
    if (i < 0) i = 0;
    if (i >= count) i = count - 1;
    const std::int32_t n = segPointCount();
    // The two anchors are read where the host keeps them, with no list made.
    const internal::HostSegPoint* a = nullptr;
    const internal::HostSegPoint* b = nullptr;
    int gotA = 0, gotB = 0;
    // A count above zero can only have come from a host, so documents() isn't tested again. The
    // remainder wraps the closing curve: with four points, curve 3 runs from point 3 to point 0.
    if (!documents()->viewSegPoints(art_.hostArtHandle(), i, 1, a, gotA) || gotA < 1 ||
        !documents()->viewSegPoints(art_.hostArtHandle(), (i + 1) % n, 1, b, gotB) || gotB < 1)
        return false;
    const ArtboardSegPoint from = fromHost(*a), to = fromHost(*b);
    // A curve leaves its first anchor by the out handle and reaches the second by the in handle.
    // The arguments are written only here, so a failure leaves them as they were.
    p0 = from.p, p1 = from.out, p2 = to.in, p3 = to.p;
    return true;
}

Bezier ArtPath::bezier(std::int32_t i) const {
    Bezier b;
    // The result is ignored: with no curve to read, the caller gets a default Bezier.
    bezierPoints(i, b.start, b.startHandle, b.endHandle, b.end);
    return b;
}

int ArtPath::segPointSelection(std::int32_t index) const {
    const int s = documents() ? documents()->segSelection(art_.hostArtHandle(), index) : -1;
    // A missing host or a negative answer reads as unselected, so this can't be used to test
    // whether index exists.
    return s < 0 ? SegPointUnselected : s;
}

bool ArtPath::setSegPointSelection(std::int32_t index, int sel) {
    return documents() && documents()->setSegSelection(art_.hostArtHandle(), index, sel);
}

// Without the count test, a path with no points could pass as fully selected.
bool ArtPath::allSegPointsSelected() const { return valid() && segPointCount() > 0 && art_.fullySelected(); }

double ArtPath::length() const { return documents() ? documents()->pathLength(art_.hostArtHandle()) : 0.0; }
bool ArtPath::reverse() { return documents() && documents()->reversePath(art_.hostArtHandle()); }
bool ArtPath::rotateStart(std::int32_t k) { return documents() && documents()->rotatePathStart(art_.hostArtHandle(), k); }
bool ArtPath::splitBezier(std::int32_t i, double t) {
    return documents() && documents()->splitBezier(art_.hostArtHandle(), i, t);
}
bool ArtPath::containsPoint(const ArtboardPoint& p) const {
    return documents() && documents()->pathContains(art_.hostArtHandle(), toHost(p));
}
bool ArtPath::isCircle() const { return documents() && documents()->isCircle(art_.hostArtHandle()); }

PathStyle ArtPath::pathStyle() const {
    PathStyle s;
    // If the host is absent, or can't fill it in, s goes back with the defaults it was built with.
    if (documents()) documents()->pathStyle(art_.hostArtHandle(), s);
    return s;
}

bool ArtPath::setPathStyle(const PathStyle& s) {
    return documents() && documents()->setPathStyle(art_.hostArtHandle(), s);
}

}  // namespace kit
