// The exact values remembered per document, and how a reading takes them.

#include "views/held_document_data.h"

#include <cmath>
#include <deque>
#include <utility>

#include "core/state/globals.h"
#include "core/state/stored_reals.h"

namespace qz {

namespace {

// Documents remembered, the last used last, and exact states per document:
// beyond them a reading gives the stored values, as without the memory.
constexpr std::size_t kDocumentsRemembered = 16;
// The synced state is not counted, so a document holds at most 101 exact states.
constexpr std::size_t kStatesRemembered = 100;

// The settings the entry has no key for, which the preferences would set
// back at a document change.
struct LineSettings {
    bool autoConcatLines = false;
    bool useMetricStrokes = false;
    static LineSettings ofGlobals() { return {gGlobals.autoConcatLines, gGlobals.useMetricStrokes}; }
    void toGlobals() const {
        gGlobals.autoConcatLines = autoConcatLines;
        gGlobals.useMetricStrokes = useMetricStrokes;
    }
};

// One document's exact values. A state moves from synced to earlier when a different one replaces
// it, so stored values that go back, as after an undo, can still find their exact ones.
struct Remembered {
    kit::DictHandle document;
    // The document's values as the plug-in last wrote or read them.
    DocumentValues synced;
    // Earlier ones, the newest last.
    std::deque<DocumentValues> earlier;
    // As the document last had them.
    LineSettings settings;
};

// Ordered by use: remember() puts the document it handles at the back, so the front is the one to
// drop.
std::deque<Remembered>& memory() {
    static std::deque<Remembered> documents;
    return documents;
}

kit::DictHandle& lastDocument() {
    static kit::DictHandle document;
    return document;
}

// Null for a document not remembered. The pointer goes into memory() and must not be used after
// remember(), which may move or drop elements.
Remembered* find(const kit::DictHandle& document) {
    for (Remembered& r : memory())
        if (r.document == document) return &r;
    return nullptr;
}

// Makes the document the newest in memory and the last one used, with these values as its synced
// state. A document seen for the first time starts with no earlier states.
void remember(const kit::DictHandle& document, const DocumentValues& values) {
    std::deque<Remembered>& all = memory();
    Remembered* r = find(document);
    if (r && r != &all.back()) {
        Remembered moved = std::move(*r);
        std::erase_if(all, [&](const Remembered& e) { return e.document == document; });
        all.push_back(std::move(moved));
        // The erase and the push invalidate the old pointer, so it is taken anew.
        r = &all.back();
    }
    if (!r) {
        // A 17th document pushes out the front one; when that is read again it counts as unknown
        // and gets its stored values.
        if (all.size() == kDocumentsRemembered) all.pop_front();
        all.push_back(Remembered{document, values, {}, {}});
        r = &all.back();
    } else if (!(r->synced == values)) {
        // Only a changed state enters the history, so writing the same values repeatedly does not
        // push older states out.
        r->earlier.push_back(std::exchange(r->synced, values));
        if (r->earlier.size() > kStatesRemembered) r->earlier.pop_front();
    }
    // Taken from the shared state on each call, even when the values are unchanged, so a caller
    // must put the right settings there first.
    r->settings = LineSettings::ofGlobals();
    lastDocument() = document;
}

// Whether the host gives `stored` back for `exact`.
bool rounds(double exact, double stored) { return storedAs(exact, stored); }

bool rounds(const kit::ArtboardPoint& exact, const kit::ArtboardPoint& stored) {
    return rounds(exact.x, stored.x) && rounds(exact.y, stored.y);
}

// The view's stored values: its tilt, turn, axis angles and scales.
bool roundsView(const qzProjectionView& exact, const qzProjectionView& stored) {
    // These are the view's seven stored reals. They match together or not at all: one changed
    // scale makes the whole view count as changed.
    return rounds(exact.C, stored.C) && rounds(exact.S0, stored.S0) && rounds(exact.J0, stored.J0) &&
           rounds(exact.H0, stored.H0) && rounds(exact.xScaler, stored.xScaler) &&
           rounds(exact.yScaler, stored.yScaler) && rounds(exact.zScaler, stored.zScaler);
}

// Rounds to single precision as the host does: 0.1 comes back as about 0.10000000149.
double f32(double v) { return static_cast<float>(v); }

// A saved view as a reading builds it from the stored record of `exact`.
bool roundsSavedView(const qzSavedView& exact, const qzSavedView& stored) {
    // The reader refuses reals that are not finite, so such bounds cannot come back from the
    // document.
    if (!std::isfinite(exact.bounds.left()) || !std::isfinite(exact.bounds.top()) ||
        !std::isfinite(exact.bounds.width()) || !std::isfinite(exact.bounds.height()))
        return false;
    // The record holds left, top, width and height, and the reader rounds those four before
    // building the rectangle. The same steps are followed here, since rounding a finished right or
    // bottom edge could give another value.
    const kit::ArtboardRect bounds(f32(exact.bounds.left()), f32(exact.bounds.top()), f32(exact.bounds.width()),
                                   f32(exact.bounds.height()));
    // The centrePt is not compared because the record has no key for it; a match brings it back
    // with the rest of the remembered view.
    return exact.isEmpty == stored.isEmpty && exact.name == stored.name && exact.faceType == stored.faceType &&
           rounds(exact.zoom, stored.zoom) && bounds == stored.bounds && rounds(exact.refPt, stored.refPt) &&
           rounds(exact.auxRefPt, stored.auxRefPt);
}

// One group of values: whether `exact` gives what was read, and taking it.
struct Group {
    bool (*matches)(const DocumentValues& exact, const DocumentValues& read, std::size_t i);
    void (*take)(DocumentValues& to, const DocumentValues& from, std::size_t i);
    std::size_t count;
};

// Takes the array's length from the member's type, so a group's count follows its declaration.
template <class T, std::size_t N>
constexpr std::size_t countOf(std::array<T, N> DocumentValues::*) {
    return N;
}

// The view must stay first in groups(), or viewKept would report on another group.
constexpr std::size_t kViewGroup = 0;

// Each index of a group is settled by itself, so one changed offset takes its stored value while
// the other two keep their exact ones.
const std::array<Group, 8>& groups() {
    static const std::array<Group, 8> all{{
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t) { return roundsView(e.view, r.view); },
         [](DocumentValues& t, const DocumentValues& f, std::size_t) { t.view = f.view; }, 1},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t i) {
             return rounds(e.auxOffsets[i], r.auxOffsets[i]);
         },
         [](DocumentValues& t, const DocumentValues& f, std::size_t i) { t.auxOffsets[i] = f.auxOffsets[i]; },
         countOf(&DocumentValues::auxOffsets)},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t i) {
             return rounds(e.points[i], r.points[i]);
         },
         [](DocumentValues& t, const DocumentValues& f, std::size_t i) { t.points[i] = f.points[i]; },
         countOf(&DocumentValues::points)},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t i) {
             // The list is a vector and may be shorter than five; a slot absent on either side is
             // no match.
             return i < e.savedViews.size() && i < r.savedViews.size() &&
                    roundsSavedView(e.savedViews[i], r.savedViews[i]);
         },
         [](DocumentValues& t, const DocumentValues& f, std::size_t i) {
             if (i < t.savedViews.size() && i < f.savedViews.size()) t.savedViews[i] = f.savedViews[i];
         },
         5},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t) { return e.fillMode == r.fillMode; },
         [](DocumentValues& t, const DocumentValues& f, std::size_t) { t.fillMode = f.fillMode; }, 1},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t) {
             return e.applyWeights == r.applyWeights;
         },
         [](DocumentValues& t, const DocumentValues& f, std::size_t) { t.applyWeights = f.applyWeights; }, 1},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t) { return e.backFaces == r.backFaces; },
         [](DocumentValues& t, const DocumentValues& f, std::size_t) { t.backFaces = f.backFaces; }, 1},
        {[](const DocumentValues& e, const DocumentValues& r, std::size_t i) {
             return rounds(e.extrusionReals[i], r.extrusionReals[i]);
         },
         [](DocumentValues& t, const DocumentValues& f, std::size_t i) {
             t.extrusionReals[i] = f.extrusionReals[i];
         },
         countOf(&DocumentValues::extrusionReals)},
    }};
    return all;
}

}  // namespace

// The order within the arrays must agree with toGlobals(), which unpacks them by index.
DocumentValues DocumentValues::ofGlobals() {
    DocumentValues v;
    v.view = gGlobals.currentView;
    v.auxOffsets = {gGlobals.auxOffsetX, gGlobals.auxOffsetY, gGlobals.auxOffsetZ};
    v.points = {gGlobals.commonOrvPt, gGlobals.commonLeftPt, gGlobals.commonRightPt, gGlobals.commonTopLeftPt,
                gGlobals.commonTopRightPt};
    v.savedViews = gGlobals.savedViews;
    v.fillMode = gGlobals.extrudeFillMode;
    v.applyWeights = gGlobals.extrudeApplyWt;
    v.backFaces = gGlobals.extrudeBackFaces;
    v.extrusionReals = {gGlobals.extrudeOutlineWt, gGlobals.extrudeDetailWt, gGlobals.extrudeStepVal};
    return v;
}

void DocumentValues::toGlobals() const {
    // The origin is not among the stored reals, so the one in use survives the replacement of the
    // view.
    const kit::ArtboardPoint origin = gGlobals.currentView.origin;
    gGlobals.currentView = view;
    gGlobals.currentView.origin = origin;
    gGlobals.auxOffsetX = auxOffsets[0];
    gGlobals.auxOffsetY = auxOffsets[1];
    gGlobals.auxOffsetZ = auxOffsets[2];
    gGlobals.commonOrvPt = points[0];
    gGlobals.commonLeftPt = points[1];
    gGlobals.commonRightPt = points[2];
    gGlobals.commonTopLeftPt = points[3];
    gGlobals.commonTopRightPt = points[4];
    gGlobals.savedViews = savedViews;
    gGlobals.extrudeFillMode = fillMode;
    gGlobals.extrudeApplyWt = applyWeights;
    gGlobals.extrudeBackFaces = backFaces;
    gGlobals.extrudeOutlineWt = extrusionReals[0];
    gGlobals.extrudeDetailWt = extrusionReals[1];
    gGlobals.extrudeStepVal = extrusionReals[2];
}

HeldDocumentData HeldDocumentData::ofGlobals() {
    return {DocumentValues::ofGlobals(), gGlobals.autoConcatLines, gGlobals.useMetricStrokes};
}

// Settles each value between the stored reading and the exact ones in memory, puts the result in
// the shared state and remembers it.
DocumentReading settleReading(const kit::DictHandle& document, const DocumentValues& read,
                              const HeldDocumentData& held) {
    DocumentReading reading;
    // Two empty handles must not pass for the same document.
    reading.sameDocument = !document.empty() && document == lastDocument();
    // The document left keeps the settings it had to the last.
    if (Remembered* left = reading.sameDocument ? nullptr : find(lastDocument()))
        left->settings = {held.autoConcatLines, held.useMetricStrokes};
    // Null at a document's first reading; the loop below then takes nothing and the read values
    // stand.
    const Remembered* known = find(document);
    // What the shared state takes, and the exact values the document holds.
    DocumentValues taken = read;
    // Kept apart from taken because the plug-in may hold a change not yet written. With 0.1 synced
    // and 0.3 held in the same document, a reading of 0.10000000149 leaves 0.3 in use and 0.1 as
    // synced.
    DocumentValues synced = read;
    for (std::size_t gi = 0; gi < groups().size(); ++gi) {
        const Group& g = groups()[gi];
        for (std::size_t i = 0; i < g.count && known; ++i) {
            const DocumentValues* exact = nullptr;
            if (g.matches(known->synced, read, i)) {
                exact = &known->synced;
                // Unchanged since: what the plug-in holds stays.
                g.take(taken, reading.sameDocument ? held.values : known->synced, i);
            } else {
                // Newest first, so of several states with the same rounding the latest wins.
                for (auto it = known->earlier.rbegin(); it != known->earlier.rend() && !exact; ++it)
                    if (g.matches(*it, read, i)) exact = &*it;
                // The document has gone back to an older state, so the held value no longer
                // applies, even in the same document.
                if (exact) g.take(taken, *exact, i);
            }
            // No exact value rounds to what was read: the document was changed elsewhere or the
            // state is forgotten, and the stored value stays in both.
            if (!exact) continue;
            g.take(synced, *exact, i);
            if (gi == kViewGroup) reading.viewKept = true;
        }
    }
    taken.toGlobals();
    if (reading.sameDocument)
        LineSettings{held.autoConcatLines, held.useMetricStrokes}.toGlobals();
    else if (known)
        known->settings.toGlobals();
    // Must come last: it invalidates known, copies the settings just put in the shared state and
    // replaces the last document that sameDocument was tested against.
    remember(document, synced);
    return reading;
}

// Records the shared state as synced right after a write, so the next reading recognises its own
// rounded values.
void noteWritten(const kit::DictHandle& document) {
    if (!document.empty()) remember(document, DocumentValues::ofGlobals());
}

}  // namespace qz
