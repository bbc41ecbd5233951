#include "hdi/core/art_path.h"

#include "host_access.h"

namespace hdi::core {

using internal::documents;
using internal::fromHost;
using internal::toHost;

bool ArtPath::valid() const { return art_.artType() == ArtTypePath; }

bool ArtPath::closed() const { return documents() && documents()->closed(art_.aiArtHandle()); }
bool ArtPath::setClosed(bool on) { return documents() && documents()->setClosed(art_.aiArtHandle(), on); }

std::int32_t ArtPath::segPointCount() const {
    const int n = documents() ? documents()->segPointCount(art_.aiArtHandle()) : -1;
    return n < 0 ? 0 : n;
}

bool ArtPath::setSegPointCount(std::int32_t n) {
    return documents() && documents()->setSegPointCount(art_.aiArtHandle(), n);
}

// Points cross the seam in one pass each way, converted in place: no
// vector of the host's own kind is made between.
std::vector<ArtboardSegPoint> ArtPath::segPoints(std::int32_t index, std::int32_t count) const {
    std::vector<ArtboardSegPoint> out;
    segPoints(index, count, out);
    return out;
}

void ArtPath::segPoints(std::int32_t index, std::int32_t count, std::vector<ArtboardSegPoint>& into) const {
    into.clear();
    const internal::HostSegPoint* first = nullptr;
    int got = 0;
    if (!documents() || !documents()->viewSegPoints(art_.aiArtHandle(), index, count, first, got)) return;
    into.reserve(static_cast<std::size_t>(got));
    for (int i = 0; i < got; ++i) into.push_back(fromHost(first[i]));
}

bool ArtPath::setSegPoints(std::int32_t index, const std::vector<ArtboardSegPoint>& pts) {
    return setSegPoints(index, std::span<const ArtboardSegPoint>(pts));
}

bool ArtPath::setSegPoints(std::int32_t index, std::span<const ArtboardSegPoint> pts) {
    internal::HostSegPoint* room = nullptr;
    if (!documents() || pts.size() > static_cast<std::size_t>(maxSegPoints) ||
        !documents()->fillSegPoints(art_.aiArtHandle(), index, static_cast<int>(pts.size()), room))
        return false;
    for (std::size_t i = 0; i < pts.size(); ++i) room[i] = toHost(pts[i]);
    return true;
}

std::int32_t ArtPath::bezierCount() const {
    const std::int32_t n = segPointCount();
    if (n == 0) return 0;
    return closed() ? n : n - 1;
}

bool ArtPath::bezierPoints(std::int32_t i, ArtboardPoint& p0, ArtboardPoint& p1, ArtboardPoint& p2,
                           ArtboardPoint& p3) const {
    const std::int32_t count = bezierCount();
    if (count <= 0) return false;
    if (i < 0) i = 0;
    if (i >= count) i = count - 1;
    const std::int32_t n = segPointCount();
    // The two anchors are read where the host keeps them, with no list made.
    const internal::HostSegPoint* a = nullptr;
    const internal::HostSegPoint* b = nullptr;
    int gotA = 0, gotB = 0;
    if (!documents()->viewSegPoints(art_.aiArtHandle(), i, 1, a, gotA) || gotA < 1 ||
        !documents()->viewSegPoints(art_.aiArtHandle(), (i + 1) % n, 1, b, gotB) || gotB < 1)
        return false;
    const ArtboardSegPoint from = fromHost(*a), to = fromHost(*b);
    p0 = from.p, p1 = from.out, p2 = to.in, p3 = to.p;
    return true;
}

Bezier ArtPath::bezier(std::int32_t i) const {
    Bezier b;
    bezierPoints(i, b.start, b.startHandle, b.endHandle, b.end);
    return b;
}

int ArtPath::segPointSelection(std::int32_t index) const {
    const int s = documents() ? documents()->segSelection(art_.aiArtHandle(), index) : -1;
    return s < 0 ? SegPointUnselected : s;
}

bool ArtPath::setSegPointSelection(std::int32_t index, int sel) {
    return documents() && documents()->setSegSelection(art_.aiArtHandle(), index, sel);
}

bool ArtPath::allSegPointsSelected() const { return valid() && segPointCount() > 0 && art_.fullySelected(); }

double ArtPath::length() const { return documents() ? documents()->pathLength(art_.aiArtHandle()) : 0.0; }
bool ArtPath::reverse() { return documents() && documents()->reversePath(art_.aiArtHandle()); }
bool ArtPath::rotateStart(std::int32_t k) { return documents() && documents()->rotatePathStart(art_.aiArtHandle(), k); }
bool ArtPath::splitBezier(std::int32_t i, double t) {
    return documents() && documents()->splitBezier(art_.aiArtHandle(), i, t);
}
bool ArtPath::containsPoint(const ArtboardPoint& p) const {
    return documents() && documents()->pathContains(art_.aiArtHandle(), toHost(p));
}
bool ArtPath::isCircle() const { return documents() && documents()->isCircle(art_.aiArtHandle()); }

PathStyle ArtPath::pathStyle() const {
    PathStyle s;
    if (documents()) documents()->pathStyle(art_.aiArtHandle(), s);
    return s;
}

bool ArtPath::setPathStyle(const PathStyle& s) {
    return documents() && documents()->setPathStyle(art_.aiArtHandle(), s);
}

}  // namespace hdi::core
