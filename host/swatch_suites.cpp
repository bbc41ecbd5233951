#include <cstdint>

#include "hdi/core/internal/host_seam.h"
#include "host/documents.h"
#include "host/swatches.h"

namespace sim {

namespace {

constexpr std::int32_t kNoError = 0;
constexpr std::int32_t kBadParameter = 2;

// The host's own Documents is the only document side of the seam.
Documents* documents() { return static_cast<Documents*>(hdi::core::internal::seam().documents); }

Swatches* current() {
    Documents* d = documents();
    Document* doc = d ? d->current() : nullptr;
    return doc ? &doc->swatches : nullptr;
}

// The list handle names no other list than the current document's.
Swatches* list(AISwatchListRef ref) { return ref == 0 ? current() : nullptr; }

HostGradient* gradient(AIGradientHandle g) {
    Swatches* s = current();
    return s ? s->gradient(g) : nullptr;
}

std::int32_t newGradient(AIGradientHandle* out) {
    Swatches* s = current();
    if (!s || !out) return kBadParameter;
    *out = s->newGradient();
    return kNoError;
}

std::int32_t newGradientName(std::string& name) {
    Swatches* s = current();
    if (!s) return kBadParameter;
    name = s->uniqueGradientName(name);
    return kNoError;
}

std::int32_t setGradientName(AIGradientHandle g, const std::string& name) {
    HostGradient* h = gradient(g);
    if (!h) return kBadParameter;
    h->name = name;
    return kNoError;
}

std::int32_t setGradientType(AIGradientHandle g, std::int16_t type) {
    HostGradient* h = gradient(g);
    if (!h || (type != 0 && type != 1)) return kBadParameter;
    h->type = type;
    return kNoError;
}

bool stopIndex(const HostGradient* h, std::int16_t n, std::size_t limit) {
    return h && n >= 0 && static_cast<std::size_t>(n) < limit;
}

std::int32_t getNthGradientStop(AIGradientHandle g, std::int16_t n, AIGradientStop* out) {
    HostGradient* h = gradient(g);
    if (!out || !stopIndex(h, n, h ? h->stops.size() : 0)) return kBadParameter;
    *out = h->stops[static_cast<std::size_t>(n)];
    return kNoError;
}

std::int32_t setNthGradientStop(AIGradientHandle g, std::int16_t n, const AIGradientStop* stop) {
    HostGradient* h = gradient(g);
    if (!stop || !stopIndex(h, n, h ? h->stops.size() : 0)) return kBadParameter;
    h->stops[static_cast<std::size_t>(n)] = *stop;
    return kNoError;
}

std::int32_t insertGradientStop(AIGradientHandle g, std::int16_t n, const AIGradientStop* stop) {
    HostGradient* h = gradient(g);
    if (!stop || !stopIndex(h, n, h ? h->stops.size() + 1 : 0)) return kBadParameter;
    h->stops.insert(h->stops.begin() + n, *stop);
    return kNoError;
}

std::int32_t countGradientStops(AIGradientHandle g, std::int16_t* count) {
    HostGradient* h = gradient(g);
    if (!h || !count) return kBadParameter;
    *count = static_cast<std::int16_t>(h->stops.size());
    return kNoError;
}

std::int32_t getSwatchGroupByName(AISwatchListRef ref, const std::string& name, AISwatchGroupRef* out) {
    Swatches* s = list(ref);
    HostSwatchGroup* g = s ? s->groupNamed(name) : nullptr;
    if (!g || !out) return kBadParameter;
    *out = g->id;
    return kNoError;
}

std::int32_t newSwatchGroup(AISwatchListRef ref, std::int32_t kind, std::int32_t index, AISwatchGroupRef* out) {
    Swatches* s = list(ref);
    if (!s || !out) return kBadParameter;
    *out = s->newGroup(kind, index);
    return kNoError;
}

std::int32_t setSwatchGroupName(AISwatchGroupRef group, const std::string& name) {
    Swatches* s = current();
    HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g) return kBadParameter;
    g->name = name;
    return kNoError;
}

std::int32_t getSwatchByName(AISwatchGroupRef group, const std::string& name, AISwatchRef* out) {
    Swatches* s = current();
    HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g || !out) return kBadParameter;
    for (const auto& sw : g->swatches)
        if (sw.name == name) {
            *out = sw.id;
            return kNoError;
        }
    return kBadParameter;
}

std::int32_t insertNthSwatch(AISwatchGroupRef group, const AIColor* color, std::int32_t index, AISwatchRef* out) {
    Swatches* s = current();
    HostSwatchGroup* g = s ? s->group(group) : nullptr;
    if (!g || !color) return kBadParameter;
    const AISwatchRef made = s->insertSwatch(*g, *color, index);
    if (out) *out = made;
    return kNoError;
}

std::int32_t getAIColor(AISwatchRef swatch, AIColor* out) {
    Swatches* s = current();
    const HostSwatch* sw = s ? s->swatch(swatch) : nullptr;
    if (!sw || !out) return kBadParameter;
    *out = sw->color;
    return kNoError;
}

std::int32_t setPathStyle(hdi::core::ArtHandle art, const AIPathStyle* style) {
    Documents* d = documents();
    if (!d || !style) return kBadParameter;
    hdi::core::PathStyle s;
    if (!d->pathStyle(art, s)) return kBadParameter;
    s.fillOn = style->fillPaint;
    s.fill.color = toArtColor(style->fillColor);
    s.strokeOn = style->strokePaint;
    s.stroke.color = toArtColor(style->strokeColor);
    s.stroke.width = static_cast<float>(style->strokeWidth);
    return d->setPathStyle(art, s) ? kNoError : kBadParameter;
}

const AIGradientSuite kGradient{&newGradient,        &newGradientName,    &setGradientName,
                                &setGradientType,    &getNthGradientStop, &setNthGradientStop,
                                &insertGradientStop, &countGradientStops};
const AISwatchGroupSuite kSwatchGroup{&getSwatchGroupByName, &newSwatchGroup, &setSwatchGroupName, &getSwatchByName,
                                      &insertNthSwatch};
const AISwatchListSuite kSwatchList{&getAIColor};
const AIPathStyleSuite kPathStyle{&setPathStyle};

}  // namespace

const AIGradientSuite* gradientSuite() { return &kGradient; }
const AISwatchGroupSuite* swatchGroupSuite() { return &kSwatchGroup; }
const AISwatchListSuite* swatchListSuite() { return &kSwatchList; }
const AIPathStyleSuite* pathStyleSuite() { return &kPathStyle; }

bool Documents::gradientColorAt(std::uint64_t gradient, double pos, hdi::core::ArtColor& out) const {
    for (const auto& [id, doc] : docs_)
        if (doc->swatches.gradient(gradient)) return doc->swatches.colorAt(gradient, pos, out);
    return false;
}

}  // namespace sim
