/*
 * Creates, queries, changes and removes art in the host's documents through light handles that
 * hold only a host reference. Nearly every method asks documents() for the host and passes ref_ to
 * it; with no host, it returns false, an empty object or an unknown type. Line, ellipse and
 * rectangle share newPath, which makes the art first and then fills in its points. Move, rotate
 * and scale each build a matrix and end in transform(). Handles made with new take their memory
 * from a pool that belongs to the calling thread.
 */
#include "kit/art.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <span>

#include "kit/art_path.h"
#include "kit/internal/shapes.h"
#include "host_access.h"

namespace kit {

using internal::documents;
using internal::fromHost;
using internal::toHost;

namespace {

// Lets callers pass null for "no neighbour": the host then gets a default reference.
internal::ArtRef refOf(const Art* a) { return a ? a->hostArtHandle() : internal::ArtRef{}; }

// A new closed or open path with the given points, or empty.
// The points are written straight into the host's room for them.
Art newPath(std::span<const internal::HostSegPoint> pts, bool closed, const Art* prep, int order) {
    Art art(ArtTypePath, order, prep);
    auto* host = documents();
    // With no host the Art constructor leaves ref_ at its default, so this return also keeps the
    // null host from being used below.
    if (art.isEmpty()) return art;
    internal::HostSegPoint* room = nullptr;
    // Asks for room for exactly as many points as will be copied. If that fails, the path just
    // made is disposed of, so no path without its points is left in the document.
    if (!host->fillSegPoints(art.hostArtHandle(), 0, static_cast<int>(pts.size()), room)) {
        art.dispose();
        return Art();
    }
    // The room is filled before the next host call is made.
    std::copy(pts.begin(), pts.end(), room);
    if (!host->setClosed(art.hostArtHandle(), closed)) {
        art.dispose();
        return Art();
    }
    return art;
}

// Shifts pin to the origin, applies m and shifts back, so pin itself stays where it is. Scaling by
// 2 about (10, 0) takes (12, 0) to (2, 0), then (4, 0), then (14, 0).
TransformMatrix about(const ArtboardPoint& pin, const TransformMatrix& m) {
    TransformMatrix out = TransformMatrix::translation(-pin.x, -pin.y) * m;
    return out.translate(pin.x, pin.y);
}

// Blocks of handles, handed out and taken back through a free list, one
// pool per thread. Memory goes back to the pool, not to the system, so a long
// list made again and again costs the same each time; a handle freed on
// another thread joins that thread's pool. Sanitizer builds use the heap,
// so misuse of a handle is still caught.
class HandlePool {
public:
    // Gives raw storage only; the Art constructor runs in it afterwards and overwrites the link
    // left in its first bytes.
    void* take() {
        if (!free_) grow();
        Slot* s = free_;
        free_ = s->next;
        return s;
    }
    // The link is written over the handle's old bytes, so the handle must already be destroyed,
    // and a slot must not be given back twice or the list would loop.
    void give(void* p) {
        auto* s = static_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
    }

private:
    // A slot is either a link in the free list or storage for one Art, never both at once, so the
    // list needs no memory of its own. alignas makes the bytes fit for an Art.
    union Slot {
        Slot* next;
        alignas(Art) unsigned char bytes[sizeof(Art)];
    };
    static constexpr std::size_t kBlock = 4096;
    void grow() {
        blocks_.push_back(std::make_unique<Slot[]>(kBlock));
        Slot* block = blocks_.back().get();
        // Chains each slot to the one after it. The last, at index 4095, links to the old free
        // list, which is null when take() calls this.
        for (std::size_t i = 0; i < kBlock; ++i) block[i].next = i + 1 < kBlock ? &block[i + 1] : free_;
        free_ = block;
    }
    Slot* free_ = nullptr;
    std::vector<std::unique_ptr<Slot[]>> blocks_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

HandlePool& pool() {
    // Never destroyed: handles may outlive the thread and every static.
    static thread_local HandlePool* p = new HandlePool;
    return *p;
}

}  // namespace

void* Art::operator new(std::size_t size) {
    if (!kPooled || size != sizeof(Art)) return ::operator new(size);
    return pool().take();
}

void Art::operator delete(void* p) noexcept {
    // Deleting a null pointer is legal, and give() would write through it.
    if (!p) return;
    if (!kPooled) {
        ::operator delete(p);
        return;
    }
    pool().give(p);
}

Art::Art(int artType, int paintOrder, const Art* prep) {
    // With no host ref_ keeps its default value, and callers find out through isEmpty() or
    // valid().
    if (auto* host = documents()) ref_ = host->newArt(artType, paintOrder, refOf(prep));
}

Art Art::newLine(const ArtboardPoint& a, const ArtboardPoint& b, const Art* prep, int paintOrder) {
    const std::array<internal::HostSegPoint, 2> ends{internal::cornerPoint(a.x, a.y), internal::cornerPoint(b.x, b.y)};
    return newPath(ends, false, prep, paintOrder);
}

Art Art::newEllipse(const ArtboardPoint& centre, double width, double height, const Art* prep, int paintOrder) {
    return newPath(internal::ellipsePoints(centre.x, centre.y, width, height), true, prep, paintOrder);
}

Art Art::newRect(const ArtboardRect& r, const Art* prep, int paintOrder) {
    return newPath(internal::rectPoints(r.left(), r.top(), r.width(), r.height()), true, prep, paintOrder);
}

// The host is asked for afresh on each call and may be absent, so a handle can be queried at any
// time and then simply reports false or an empty result.
bool Art::valid() const { return documents() && documents()->valid(ref_); }
int Art::artType() const { return documents() ? documents()->artType(ref_) : ArtTypeUnknown; }
Art Art::parent() const { return documents() ? Art(documents()->parent(ref_)) : Art(); }
Art Art::firstChild() const { return documents() ? Art(documents()->firstChild(ref_)) : Art(); }
Art Art::lastChild() const { return documents() ? Art(documents()->lastChild(ref_)) : Art(); }
Art Art::nextSibling() const { return documents() ? Art(documents()->nextSibling(ref_)) : Art(); }
Art Art::prevSibling() const { return documents() ? Art(documents()->prevSibling(ref_)) : Art(); }
bool Art::isLayerGroup() const { return documents() && documents()->isLayerGroup(ref_); }

bool Art::selected() const { return documents() && documents()->selected(ref_); }
bool Art::fullySelected() const { return documents() && documents()->fullySelected(ref_); }
bool Art::select() { return documents() && documents()->setSelected(ref_, true); }
bool Art::deselect() { return documents() && documents()->setSelected(ref_, false); }
bool Art::locked() const { return documents() && documents()->locked(ref_); }
bool Art::setLocked(bool on) { return documents() && documents()->setLocked(ref_, on); }
bool Art::hidden() const { return documents() && documents()->hidden(ref_); }
bool Art::setHidden(bool on) { return documents() && documents()->setHidden(ref_, on); }
bool Art::setShowCenter(bool) { return valid(); }

ArtboardRect Art::bounds(int option) const {
    internal::HostRect r;
    // Only BoundsVisible sets the host's visible flag; other options leave it off. A failed query
    // gives a default rectangle, with no separate sign of the failure.
    if (!documents() || !documents()->bounds(ref_, option == BoundsVisible, r)) return ArtboardRect();
    return fromHost(r);
}

kit::Dictionary Art::dictionary() const {
    return documents() ? kit::Dictionary(documents()->artDictionary(ref_)) : kit::Dictionary();
}

std::string Art::name() const { return documents() ? documents()->name(ref_) : std::string(); }
bool Art::setName(const std::string& n) { return documents() && documents()->setName(ref_, n); }

ArtPath Art::path() const { return ArtPath(*this); }
ArtPluginGroup Art::pluginGroup() const { return ArtPluginGroup(*this); }

// Move, rotate and scale all end here. The six values cross to the host in the order a, b, c, d,
// tx, ty.
bool Art::transform(const TransformMatrix& m, int options) {
    if (!documents()) return false;
    return documents()->transformArt(ref_, {m.a, m.b, m.c, m.d, m.tx, m.ty}, options);
}

bool Art::move(const ArtboardPoint& to, const ArtboardPoint& from, bool transformChildren) {
    // Only the difference counts: from (10, 5) to (30, 20) shifts the art by (20, 15), wherever it
    // lies.
    return transform(TransformMatrix::translation(to.x - from.x, to.y - from.y),
                     transformChildren ? TransformChildren : TransformObjects);
}

bool Art::rotate(const Angle& a, const ArtboardPoint& pin, bool transformChildren) {
    return transform(about(pin, TransformMatrix::rotation(a)), transformChildren ? TransformChildren : TransformObjects);
}

bool Art::rotate(const Angle& a, bool transformChildren) {
    internal::HostRect r;
    // The pin is the centre of the bounds without the visible option. If they can't be had, the
    // art is left alone rather than turned about a default point.
    if (!documents() || !documents()->bounds(ref_, false, r)) return false;
    return rotate(a, fromHost(r).midCenter(), transformChildren);
}

bool Art::scale(double sx, double sy, const ArtboardPoint& pin, bool transformChildren) {
    return transform(about(pin, TransformMatrix::scaling(sx, sy)), transformChildren ? TransformChildren : TransformObjects);
}

Art Art::duplicate(const Art& prep, int paintOrder) const {
    return documents() ? Art(documents()->duplicate(ref_, paintOrder, prep.ref_)) : Art();
}

bool Art::reorder(const Art& prep, int paintOrder) {
    return documents() && documents()->reorder(ref_, paintOrder, prep.ref_);
}

bool Art::dispose() { return documents() && documents()->dispose(ref_); }
bool Art::expand(int, int) { return documents() && documents()->expand(ref_); }

bool Art::hitTest(const ArtboardPoint& p, double tolerance, int& hitType, int& segIndex, double& t) const {
    internal::HostHit hit;
    // The host call succeeding is not enough: hit.hit must be set too. On a miss the three output
    // arguments keep the caller's values.
    if (!documents() || !documents()->hitTestArt(ref_, toHost(p), tolerance, hit) || !hit.hit) return false;
    hitType = hit.type;
    segIndex = hit.segIndex;
    t = hit.t;
    return true;
}

// The other methods do not check this first; they hand the art to the host whatever its type.
bool ArtPluginGroup::valid() const { return art_.artType() == ArtTypePluginGroup; }
Art ArtPluginGroup::editArt() const { return documents() ? Art(documents()->editArt(art_.hostArtHandle())) : Art(); }
Art ArtPluginGroup::resultArt() const { return documents() ? Art(documents()->resultArt(art_.hostArtHandle())) : Art(); }
bool ArtPluginGroup::markDirty() { return documents() && documents()->markDirty(art_.hostArtHandle()); }
std::string ArtPluginGroup::ownerName() const {
    return documents() ? documents()->pluginGroupOwner(art_.hostArtHandle()) : std::string();
}

}  // namespace kit
