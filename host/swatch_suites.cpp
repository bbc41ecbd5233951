/*
 * Serves the gradient, swatch and path style suites by passing each call to the current document
 * of the installed host. The swatch and gradient calls go through current(), look the handle up in
 * that document's lists and answer kBadParameter when there is no document or no match;
 * setPathStyle asks the document side itself. Calls that only read keep to the const finders,
 * because the others save the lists for undo. A handle made in one document finds nothing while
 * another is current; only gradientColorAt looks through all of them.
 */
#include <cstdint>
#include <utility>

#include "kit/internal/host_seam.h"
#include "host/documents.h"
#include "host/swatches.h"

namespace sim {

namespace {

constexpr std::int32_t kNoError = 0;
// The only failure answer given here: no document, an unknown handle, an index out of range and a
// null pointer look the same to the caller.
constexpr std::int32_t kBadParameter = 2;

// The host's own Documents is the only document side of the seam.
Documents* documents() { return static_cast<Documents*>(kit::internal::seam().documents); }

Swatches* current() {
    Documents* d = documents();
    Document* doc = d ? d->current() : nullptr;
    return doc ? &doc->swatches : nullptr;
}

// The list handle names no other list than the current document's.
Swatches* list(HostSwatchListRef ref) { return ref == 0 ? current() : nullptr; }

// Finding one to change keeps the lists for the host's undo; reading does not.
HostGradient* gradient(HostGradientHandle g) {
    Swatches* s = current();
    return s ? s->gradient(g) : nullptr;
}

const HostGradient* readGradient(HostGradientHandle g) {
    const Swatches* s = current();
    return s ? s->gradient(g) : nullptr;
}

std::int32_t newGradient(HostGradientHandle* out) {
    Swatches* s = current();
    if (!s || !out) return kBadParameter;
    *out = s->newGradient();
    return kNoError;
}

// `name` carries the wish in and the free name out: with "Fade" taken it comes back as "Fade 1".
// Nothing is reserved; the name is taken only once setGradientName stores it.
std::int32_t newGradientName(std::string& name) {
    Swatches* s = current();
    if (!s) return kBadParameter;
    name = s->uniqueGradientName(name);
    return kNoError;
}

std::int32_t setGradientName(HostGradientHandle g, const std::string& name) {
    HostGradient* h = gradient(g);
    if (!h) return kBadParameter;
    h->name = name;
    return kNoError;
}

std::int32_t setGradientType(HostGradientHandle g, std::int16_t type) {
    HostGradient* h = gradient(g);
    if (!h || (type != 0 && type != 1)) return kBadParameter;
    h->type = type;
    return kNoError;
}

// `limit` is one past the last index allowed. The sign is tested before the cast, since a negative
// n would turn into a huge size.
bool stopIndex(const HostGradient* h, std::int16_t n, std::size_t limit) {
    return h && n >= 0 && static_cast<std::size_t>(n) < limit;
}

std::int32_t getNthGradientStop(HostGradientHandle g, std::int16_t n, HostGradientStop* out) {
    const HostGradient* h = readGradient(g);
    if (!out || !stopIndex(h, n, h ? h->stops.size() : 0)) return kBadParameter;
    *out = h->stops[static_cast<std::size_t>(n)];
    return kNoError;
}

std::int32_t setNthGradientStop(HostGradientHandle g, std::int16_t n, const HostGradientStop* stop) {
    // Checked through the reading finder first, so a refused call keeps no lists; the changing
    // finder then cannot miss, as it looks for the same handle.
    const HostGradient* found = readGradient(g);
    if (!stop || !stopIndex(found, n, found ? found->stops.size() : 0)) return kBadParameter;
    HostGradient* h = gradient(g);
    h->stops[static_cast<std::size_t>(n)] = *stop;
    return kNoError;
}

std::int32_t insertGradientStop(HostGradientHandle g, std::int16_t n, const HostGradientStop* stop) {
    const HostGradient* found = readGradient(g);
    // One more than the count, so that n may name the place behind the last stop: with 2 stops, 0
    // to 2 are accepted. Ramp points are not compared here; colorAt sorts the stops itself.
    if (!stop || !stopIndex(found, n, found ? found->stops.size() + 1 : 0)) return kBadParameter;
    HostGradient* h = gradient(g);
    h->stops.insert(h->stops.begin() + n, *stop);
    return kNoError;
}

std::int32_t countGradientStops(HostGradientHandle g, std::int16_t* count) {
    const HostGradient* h = readGradient(g);
    if (!h || !count) return kBadParameter;
    *count = static_cast<std::int16_t>(h->stops.size());
    return kNoError;
}

std::int32_t findGradient(const std::string& name, HostGradientHandle* out) {
    Swatches* s = current();
    if (!s || !out) return kBadParameter;
    // Of several gradients with the same name, the one made first is found.
    for (const HostGradient& g : s->gradients())
        if (g.name == name) {
            *out = g.id;
            return kNoError;
        }
    return kBadParameter;
}

std::int32_t getSwatchGroupByName(HostSwatchListRef ref, const std::string& name, HostSwatchGroupRef* out) {
    const Swatches* s = list(ref);
    const HostSwatchGroup* g = s ? s->groupNamed(name) : nullptr;
    if (!g || !out) return kBadParameter;
    *out = g->id;
    return kNoError;
}

std::int32_t newSwatchGroup(HostSwatchListRef ref, std::int32_t kind, std::int32_t index, HostSwatchGroupRef* out) {
    Swatches* s = list(ref);
    if (!s || !out) return kBadParameter;
    *out = s->newGroup(kind, index);
    return kNoError;
}

std::int32_t setSwatchGroupName(HostSwatchGroupRef group, const std::string& name) {
    Swatches* s = current();
    HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g) return kBadParameter;
    g->name = name;
    return kNoError;
}

std::int32_t getSwatchByName(HostSwatchGroupRef group, const std::string& name, HostSwatchRef* out) {
    const Swatches* s = current();
    const HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g || !out) return kBadParameter;
    for (const auto& sw : g->swatches)
        if (sw.name == name) {
            *out = sw.id;
            return kNoError;
        }
    return kBadParameter;
}

std::int32_t insertNthSwatch(HostSwatchGroupRef group, const HostColor* color, std::int32_t index, HostSwatchRef* out) {
    Swatches* s = current();
    HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g || !color) return kBadParameter;
    const HostSwatchRef made = s->insertSwatch(*g, *color, index);
    // `out` may be null here; the swatch is inserted all the same.
    if (out) *out = made;
    return kNoError;
}

std::int32_t getHostColor(HostSwatchRef swatch, HostColor* out) {
    const Swatches* s = current();
    const HostSwatch* sw = s ? s->swatch(swatch) : nullptr;
    if (!sw || !out) return kBadParameter;
    *out = sw->color;
    return kNoError;
}

std::int32_t setPathStyle(kit::ArtHandle art, const HostPathStyle* style) {
    Documents* d = documents();
    if (!d || !style) return kBadParameter;
    // Starts from the style the art has now, so whatever the record does not carry stays as it was
    // when the whole style is written back.
    kit::PathStyle s;
    if (!d->pathStyle(art, s)) return kBadParameter;
    s.fillOn = style->fillPaint;
    s.fill.color = toArtColor(style->fillColor);
    s.strokeOn = style->strokePaint;
    s.stroke.color = toArtColor(style->strokeColor);
    s.stroke.width = static_cast<float>(style->strokeWidth);
    return d->setPathStyle(art, s) ? kNoError : kBadParameter;
}

// The tables are filled by position. setNthGradientStop and insertGradientStop have the same
// signature, so swapping them would still compile.
const HostGradientSuite kGradient{&newGradient,        &newGradientName,    &setGradientName,
                                &setGradientType,    &getNthGradientStop, &setNthGradientStop,
                                &insertGradientStop, &countGradientStops, &findGradient};
const HostSwatchGroupSuite kSwatchGroup{&getSwatchGroupByName, &newSwatchGroup, &setSwatchGroupName, &getSwatchByName,
                                      &insertNthSwatch};
const HostSwatchListSuite kSwatchList{&getHostColor};
const HostPathStyleSuite kPathStyle{&setPathStyle};

}  // namespace

const HostGradientSuite* gradientSuite() { return &kGradient; }
const HostSwatchGroupSuite* swatchGroupSuite() { return &kSwatchGroup; }
const HostSwatchListSuite* swatchListSuite() { return &kSwatchList; }
const HostPathStyleSuite* pathStyleSuite() { return &kPathStyle; }

bool Documents::gradientColorAt(std::uint64_t gradient, double pos, kit::ArtColor& out) const {
    // Handles are unique over all documents, so the one that knows the gradient is the right one.
    // std::as_const picks the reading finder; the other would note a change in a document that is
    // merely sampled.
    for (const auto& [id, doc] : docs_)
        if (std::as_const(doc->swatches).gradient(gradient)) return doc->swatches.colorAt(gradient, pos, out);
    return false;
}

}  // namespace sim
