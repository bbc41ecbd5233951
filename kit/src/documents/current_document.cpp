/*
 * Answers questions about the document in front, its view, layers, selection and hits, and passes
 * changes on to the host. Most calls go through withDocument(), which gives the host only while a
 * document is current; otherwise they return false, null, an empty value or a plain default. Lists
 * of art become new Art handles through owned(). Layer and UID hold references instead and ask the
 * host directly, and UID::art() also insists that the reference belongs to the current document.
 */
#include "kit/current_document.h"

#include "kit/hit_data.h"
#include "kit/layer.h"
#include "kit/uid.h"
#include "host_access.h"

namespace kit {

using internal::documents;
using internal::fromHost;
using internal::toHost;

namespace {

// Folds "no host" and "no current document" into one null, so callers need a single test. It is
// asked again on each call because the current document can change between calls.
internal::DocumentHost* withDocument() {
    auto* host = documents();
    return host && host->currentDocument() != 0 ? host : nullptr;
}

ArtList owned(const std::vector<internal::ArtRef>& refs) {
    ArtList out;
    out.reserve(refs.size());
    // Each reference gets its own handle from Art's operator new, and the list holds the pointers.
    // The same art listed twice would get two handles.
    for (const auto& r : refs) out.push_back(new Art(r));
    return out;
}

}  // namespace

// --- the view ---

double DocumentView::zoom() const { return withDocument() ? withDocument()->zoom() : 1.0; }
bool DocumentView::setZoom(double z) { return withDocument() && withDocument()->setZoom(z); }
ArtboardPoint DocumentView::center() const {
    return withDocument() ? fromHost(withDocument()->viewCenter()) : ArtboardPoint();
}
bool DocumentView::setCenter(const ArtboardPoint& p) { return withDocument() && withDocument()->setViewCenter(toHost(p)); }
ArtboardRect DocumentView::bounds() const { return withDocument() ? fromHost(withDocument()->viewBounds()) : ArtboardRect(); }

Point DocumentView::artboardToView(const ArtboardPoint& p) const {
    // With no document there is no zoom or scroll to apply, so the coordinates pass through
    // unchanged. viewToArtboard does the same in the other direction.
    if (!withDocument()) return Point(p.x, p.y);
    const auto v = withDocument()->artboardToView(toHost(p));
    return Point(v.x, v.y);
}

ArtboardPoint DocumentView::viewToArtboard(const Point& p) const {
    if (!withDocument()) return ArtboardPoint(p.x, p.y);
    return fromHost(withDocument()->viewToArtboard({p.x, p.y}));
}

// --- the document ---

bool CurrentDocument::exists() { return withDocument() != nullptr; }
bool CurrentDocument::hasSelectedArt() { return withDocument() && withDocument()->hasSelectedArt(); }
ArtList CurrentDocument::selectedArt() {
    auto* host = withDocument();
    if (!host) return {};
    // One buffer for every call: the list can be long, and a fresh one each
    // time costs more than the walk.
    static thread_local std::vector<internal::ArtRef> refs;
    host->selectedArt(refs);
    // The handles are built from the buffer's contents, so the returned list doesn't depend on the
    // buffer, which the next call on this thread reuses.
    return owned(refs);
}
void CurrentDocument::deselectAll() {
    if (auto* host = withDocument()) host->deselectAll();
}
Layer CurrentDocument::currentLayer() { return withDocument() ? Layer(Art(withDocument()->currentLayerGroup())) : Layer(); }
std::int32_t CurrentDocument::layerCount() { return withDocument() ? withDocument()->layerCount() : 0; }
Layer CurrentDocument::layerAt(std::int32_t index) {
    return withDocument() ? Layer(Art(withDocument()->layerGroup(index))) : Layer();
}
kit::Dictionary CurrentDocument::dictionary() {
    return withDocument() ? kit::Dictionary(withDocument()->documentDictionary()) : kit::Dictionary();
}
// The view isn't tied to one document: its methods look up the current document each time, so a
// kept view follows whichever is current.
DocumentView CurrentDocument::currentView() { return DocumentView(); }
int CurrentDocument::rulerUnits() { return withDocument() ? withDocument()->rulerUnits() : RulerUnitsNone; }
void CurrentDocument::redraw() {
    if (auto* host = withDocument()) host->redraw();
}
bool CurrentDocument::setModified(bool modified) {
    if (auto* host = withDocument()) {
        // The host's setModified gives no result to pass on, so true means only that there was a
        // document to mark.
        host->setModified(modified);
        return true;
    }
    return false;
}
ArtList CurrentDocument::matchingArt(int artType, bool selectedOnly) {
    return withDocument() ? owned(withDocument()->matchingArt(artType, selectedOnly ? 1 : 0)) : ArtList();
}
// Dividing by the zoom turns screen pixels into artboard distance: two pixels are 0.5 at zoom 4
// and 4 at zoom 0.5.
ArtList CurrentDocument::artAtPoint(const ArtboardPoint& p, int) {
    auto* host = withDocument();
    // The host's own click tolerance: two screen pixels.
    return host ? owned(host->artAtPoint(toHost(p), 2.0 / host->zoom())) : ArtList();
}

bool CurrentDocument::enterIsolationMode(const Art& art) {
    return withDocument() && withDocument()->enterIsolation(art.hostArtHandle());
}
bool CurrentDocument::exitIsolationMode() { return withDocument() && withDocument()->exitIsolation(); }
bool CurrentDocument::isInIsolationMode() { return withDocument() && withDocument()->inIsolation(); }
Art CurrentDocument::insertionArt() { return withDocument() ? Art(withDocument()->insertionArt()) : Art(); }

// --- layers, ids, hits ---

Color Layer::color() const {
    double r = 0, g = 0, b = 0;
    // Black stands for failure here, so it can't be told apart from a layer that really is black.
    if (!documents() || !documents()->layerColor(group_.hostArtHandle(), r, g, b)) return Color(0, 0, 0);
    return Color(r, g, b);
}

std::string Layer::title() const { return documents() ? documents()->layerTitle(group_.hostArtHandle()) : std::string(); }

// An id names art of its own document only: art of another open document
// is not in the current one.
bool UID::valid() const {
    // The document is compared first, so the host is asked about the reference only if it belongs
    // to the current document.
    return documents() && ref_.doc == documents()->currentDocument() && documents()->valid(ref_);
}
Art UID::art() const { return valid() ? Art(ref_) : Art(); }
// Unlike art(), the name calls skip the current-document test and leave it to the host to resolve
// the reference.
std::string UID::name() const { return documents() ? documents()->name(ref_) : std::string(); }
bool UID::setName(const std::string& name) { return documents() && documents()->setName(ref_, name); }

// Gives null when there is no document or the host's test fails. The tolerance is in screen pixels
// and is divided by the zoom, so 3 pixels at zoom 2 reach 1.5 artboard units.
std::unique_ptr<HitData> hitTest(const ArtboardPoint& p, int, double tolerancePixels) {
    auto* host = withDocument();
    if (!host) return nullptr;
    internal::HostHit hit;
    if (!host->hitTest(toHost(p), tolerancePixels / host->zoom(), hit)) return nullptr;
    auto out = std::make_unique<HitData>();
    // The host's own flag is copied, so a result that isn't null may still say that nothing was
    // hit; callers have to look at the flag as well.
    out->hit_ = hit.hit;
    out->point_ = fromHost(hit.point);
    out->art_ = Art(hit.art);
    out->type_ = hit.type;
    out->segIndex_ = hit.segIndex;
    out->t_ = hit.t;
    return out;
}

}  // namespace kit
