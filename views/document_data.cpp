// Reading and writing "qzOrvDataDict", and storing a saved view.

#include "views/document_data.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/state/stored_reals.h"
#include "core/state/view_angles.h"
#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "kit/current_document.h"
#include "kit/dictionary.h"

namespace qz {

using kit::ArtboardPoint;
using kit::ArtboardRect;
using kit::CurrentDocument;
using kit::Array;
using kit::Dictionary;

namespace {

// The reals of the entry in their written order, each with its member.
struct RealKey {
    const char* key;
    double* member;
    // The tilt and turn: only a value strictly between 0 and 90 is a view.
    bool viewAngle = false;
};

// Keys 2 to 21 in the order the writer sets them.
std::array<RealKey, 20> writtenReals() {
    qzProjectionView& v = gGlobals.currentView;
    return {{{"tilt", &v.C, true},
             {"turn", &v.S0, true},
             {"xAxis", &v.J0},
             {"zAxis", &v.H0},
             {"xScaler", &v.xScaler},
             {"yScaler", &v.yScaler},
             {"zScaler", &v.zScaler},
             {"auxOffsetX", &gGlobals.auxOffsetX},
             {"auxOffsetY", &gGlobals.auxOffsetY},
             {"auxOffsetZ", &gGlobals.auxOffsetZ},
             {"commonOrvPt x", &gGlobals.commonOrvPt.x},
             {"commonOrvPt y", &gGlobals.commonOrvPt.y},
             {"commonLeftPt x", &gGlobals.commonLeftPt.x},
             {"commonLeftPt y", &gGlobals.commonLeftPt.y},
             {"commonRightPt x", &gGlobals.commonRightPt.x},
             {"commonRightPt y", &gGlobals.commonRightPt.y},
             {"commonTopLeftPt x", &gGlobals.commonTopLeftPt.x},
             {"commonTopLeftPt y", &gGlobals.commonTopLeftPt.y},
             {"commonTopRightPt x", &gGlobals.commonTopRightPt.x},
             {"commonTopRightPt y", &gGlobals.commonTopRightPt.y}}};
}

// The same reals in the order the reader takes them: the points first.
std::array<RealKey, 20> readReals() {
    const std::array<RealKey, 20> w = writtenReals();
    std::array<RealKey, 20> r{};
    for (int i = 0; i < 10; ++i) r[i] = w[10 + i];
    for (int i = 0; i < 10; ++i) r[10 + i] = w[i];
    return r;
}

// Past this, a stored real is no coordinate, offset or scale of any page:
// the entry is damaged (the host keeps an infinity as the largest float).
constexpr double kSoundRealLimit = 1e7;

// A real of the entry that is there and sound.
bool getSoundReal(const Dictionary& d, const char* key, double& out) {
    double v = 0.0;
    if (!d.getRealEntry(key, v) || !std::isfinite(v) || std::fabs(v) > kSoundRealLimit) return false;
    out = v;
    return true;
}

// A missing key (or one of another type) is written with the member's value.
// A tilt or turn outside 0 to 90 (a damaged or foreign document) would
// flatten every projection; it counts as missing, so the isometric value
// the reader starts from stands, and so does a value beyond any page.
// False when the key held a real that was not sound.
bool readOrWriteReal(Dictionary& d, const char* key, double& member, bool viewAngle = false) {
    double v = 0.0;
    if (getSoundReal(d, key, v) && (!viewAngle || storableViewAngle(v))) {
        member = v;
        return true;
    }
    const bool damaged = d.getRealEntry(key, v);
    d.setRealEntry(key, member);
    return !damaged;
}

// Writes leave an entry that already holds the value as it is, so writing
// the same state again makes nothing new in the document.
void putReal(Dictionary& d, const char* key, double v) { writeChangedReal(d, key, v); }

void putInteger(Dictionary& d, const char* key, std::int32_t v) { writeChangedInteger(d, key, v); }

void putBool(Dictionary& d, const char* key, bool v) {
    bool old = false;
    if (!d.getBoolEntry(key, old) || old != v) d.setBoolEntry(key, v);
}

void putString(Dictionary& d, const char* key, const std::string& v) {
    std::string old;
    if (!d.getStringEntry(key, old) || old != v) d.setStringEntry(key, v);
}

void readOrWriteBool(Dictionary& d, const char* key, bool& member) {
    bool v = false;
    if (d.getBoolEntry(key, v))
        member = v;
    else
        d.setBoolEntry(key, member);
}

void putSavedView(Dictionary& e, const qzSavedView& s) {
    putBool(e, "isEmpty", s.isEmpty);
    putString(e, "name", s.name);
    putInteger(e, "faceType", s.faceType);
    putReal(e, "zoom", s.zoom);
    putReal(e, "boundsX", s.bounds.left());
    putReal(e, "boundsY", s.bounds.top());
    putReal(e, "boundsWidth", s.bounds.width());
    putReal(e, "boundsHeight", s.bounds.height());
    putReal(e, "refPtX", s.refPt.x);
    putReal(e, "refPtY", s.refPt.y);
    putReal(e, "auxRefPtX", s.auxRefPt.x);
    putReal(e, "auxRefPtY", s.auxRefPt.y);
}

// A record from one element; every key it lacks, or whose real is not
// sound, keeps the slot's start value.
qzSavedView savedViewFrom(const Dictionary& e, std::int32_t slot) {
    qzSavedView s(slot);
    e.getBoolEntry("isEmpty", s.isEmpty);
    e.getStringEntry("name", s.name);
    e.getIntegerEntry("faceType", s.faceType);
    getSoundReal(e, "zoom", s.zoom);
    double left = 0, top = 0, width = 0, height = 0;
    getSoundReal(e, "boundsX", left);
    getSoundReal(e, "boundsY", top);
    getSoundReal(e, "boundsWidth", width);
    getSoundReal(e, "boundsHeight", height);
    s.bounds = ArtboardRect(left, top, width, height);
    getSoundReal(e, "refPtX", s.refPt.x);
    getSoundReal(e, "refPtY", s.refPt.y);
    getSoundReal(e, "auxRefPtX", s.auxRefPt.x);
    getSoundReal(e, "auxRefPtY", s.auxRefPt.y);
    return s;
}

void emptySavedViews() {
    gGlobals.savedViews.clear();
    for (std::int32_t slot = 0; slot < kSavedViewCount; ++slot) gGlobals.savedViews.emplace_back(slot);
}

}  // namespace

// Exactly five slots, a slot that was missing taking its start record.
void keepFiveSavedViews() {
    std::vector<qzSavedView>& views = gGlobals.savedViews;
    if (views.size() > kSavedViewCount) views.resize(kSavedViewCount);
    for (auto slot = static_cast<std::int32_t>(views.size()); slot < kSavedViewCount; ++slot) views.emplace_back(slot);
}

const char* savedViewName(std::int32_t slot) {
    static constexpr std::array<const char*, kSavedViewCount> names = {"orv 3D", "ortho top left", "ortho top right",
                                                                       "ortho left", "ortho right"};
    return slot >= 0 && slot < kSavedViewCount ? names[slot] : "";
}

void writeDocumentData() {
    if (!CurrentDocument::exists()) return;
    Dictionary docDict = CurrentDocument::dictionary();
    Dictionary entry = docDict.getDictEntry(kDocumentDataEntry);
    if (!entry.valid()) {
        entry = Dictionary();
        if (!docDict.setDictEntry(kDocumentDataEntry, entry)) return;
    }

    // The slots stay five even if something else changed the list.
    keepFiveSavedViews();
    // Five stored elements are updated where they stand; otherwise the
    // array is stored anew.
    Array views = entry.getArrayEntry(kSavedViewsKey);
    bool inPlace = views.valid() && views.size() == kSavedViewCount;
    for (std::int32_t slot = 0; inPlace && slot < kSavedViewCount; ++slot) inPlace = views.getDictEntry(slot).valid();
    if (inPlace) {
        for (std::int32_t slot = 0; slot < kSavedViewCount; ++slot) {
            Dictionary e = views.getDictEntry(slot);
            putSavedView(e, gGlobals.savedViews[static_cast<std::size_t>(slot)]);
        }
    } else {
        Array fresh;
        for (const qzSavedView& s : gGlobals.savedViews) {
            Dictionary e;
            putSavedView(e, s);
            fresh.appendEntry(e);
        }
        entry.setArrayEntry(kSavedViewsKey, fresh);
    }

    for (const RealKey& r : writtenReals()) putReal(entry, r.key, *r.member);
    putInteger(entry, "extrudeFillMode", static_cast<std::int32_t>(gGlobals.extrudeFillMode));
    putBool(entry, "extrudeApplyWt", gGlobals.extrudeApplyWt);
    putReal(entry, "extrudeOutlineWt", gGlobals.extrudeOutlineWt);
    putReal(entry, "extrudeDetailWt", gGlobals.extrudeDetailWt);
    putReal(entry, "extrudeStepVal", gGlobals.extrudeStepVal);
    putBool(entry, "extrudeBackFaces", gGlobals.extrudeBackFaces);
    noteWritten(docDict.hostHandle());
}

void readDocumentData() { readDocumentData(HeldDocumentData::ofGlobals()); }

DocumentReading readDocumentData(const HeldDocumentData& held) {
    if (!CurrentDocument::exists()) return {};
    gGlobals.setDefaultView();

    Dictionary docDict = CurrentDocument::dictionary();
    Dictionary entry = docDict.getDictEntry(kDocumentDataEntry);
    if (!entry.valid()) {
        // A document of its own: nothing carries over from the last one.
        for (kit::ArtboardPoint* p : {&gGlobals.commonOrvPt, &gGlobals.commonLeftPt, &gGlobals.commonRightPt,
                                            &gGlobals.commonTopLeftPt, &gGlobals.commonTopRightPt})
            *p = unsetPoint();
        gGlobals.auxOffsetX = gGlobals.auxOffsetY = gGlobals.auxOffsetZ = 0.0;
        emptySavedViews();
        writeDocumentData();
        return {};
    }

    const std::array<RealKey, 20> reals = readReals();
    std::array<bool, 20> sound{};
    for (std::size_t i = 0; i < reals.size(); ++i)
        sound[i] = readOrWriteReal(entry, reals[i].key, *reals[i].member, reals[i].viewAngle);
    // A common point with a damaged coordinate is unset as a whole.
    for (std::size_t i = 0; i < 10; i += 2)
        if (!sound[i] || !sound[i + 1]) {
            *reals[i].member = *reals[i + 1].member = kUnsetCoordinate;
            entry.setRealEntry(reals[i].key, kUnsetCoordinate);
            entry.setRealEntry(reals[i + 1].key, kUnsetCoordinate);
        }

    const Array views = entry.getArrayEntry(kSavedViewsKey);
    if (views.valid()) {
        gGlobals.savedViews.clear();
        const std::int32_t n = views.size();
        for (std::int32_t slot = 0; slot < kSavedViewCount; ++slot) {
            const Dictionary e = slot < n ? views.getDictEntry(slot) : Dictionary();
            gGlobals.savedViews.push_back(e.valid() ? savedViewFrom(e, slot) : qzSavedView(slot));
        }
    }

    std::int32_t fillMode = 0;
    if (entry.getIntegerEntry("extrudeFillMode", fillMode))
        gGlobals.extrudeFillMode = fillMode;
    else
        entry.setIntegerEntry("extrudeFillMode", static_cast<std::int32_t>(gGlobals.extrudeFillMode));
    readOrWriteBool(entry, "extrudeApplyWt", gGlobals.extrudeApplyWt);
    readOrWriteReal(entry, "extrudeOutlineWt", gGlobals.extrudeOutlineWt);
    readOrWriteReal(entry, "extrudeDetailWt", gGlobals.extrudeDetailWt);
    readOrWriteReal(entry, "extrudeStepVal", gGlobals.extrudeStepVal);
    readOrWriteBool(entry, "extrudeBackFaces", gGlobals.extrudeBackFaces);
    return settleReading(docDict.hostHandle(), DocumentValues::ofGlobals(), held);
}

}  // namespace qz

namespace orv {

using kit::ArtboardRect;
using kit::CurrentDocument;

void Plugin::saveFaceView(std::int32_t slot, bool fromZone) {
    orvTool.select();
    const kit::DocumentView view = CurrentDocument::currentView();
    ArtboardRect rect;
    if (fromZone) {
        rect = projectionZoneBounds.normalized();
    } else {
        const ArtboardRect visible = view.bounds();
        const kit::Point tl = view.artboardToView({visible.left(), visible.top()});
        const kit::Point br = view.artboardToView({visible.right(), visible.bottom()});
        const kit::Point insetTl(tl.x + 200.0, tl.y + 200.0);
        const kit::Point insetBr(br.x - 200.0, br.y - 200.0);
        // Stored as it comes, even with a negative size.
        const kit::ArtboardPoint a = view.viewToArtboard(insetTl);
        const kit::ArtboardPoint b = view.viewToArtboard(insetBr);
        rect = ArtboardRect::fromEdges(a.x, a.y, b.x, b.y);
    }
    if (slot >= 0 && slot < qz::kSavedViewCount) {
        qz::keepFiveSavedViews();
        qzSavedView& s = gGlobals.savedViews[static_cast<std::size_t>(slot)];
        s.isEmpty = false;
        s.faceType = slot;
        s.name = qz::savedViewName(slot);
        s.zoom = view.zoom();
        s.bounds = rect;
        s.centrePt = s.refPt = s.auxRefPt = rect.midCenter();
    }
    qz::writeDocumentData();
    orvTool.select();
    CurrentDocument::setModified(true);
}

void Plugin::confirmSaveFaceView(std::int32_t slot) {
    static constexpr std::array<const char*, qz::kSavedViewCount> questions = {
        "Do you want to set the current view for projected artwork?",
        "Do you want to set the current view for the orthographic top (from left) view?",
        "Do you want to set the current view for the orthographic top (from right) view?",
        "Do you want to set the current view for the orthographic left view?",
        "Do you want to set the current view for the orthographic right view?"};
    if (!CurrentDocument::exists() || slot < 0 || slot >= qz::kSavedViewCount) return;
    if (kit::alerts::question(questions[static_cast<std::size_t>(slot)]) == kit::alerts::YesChoice)
        saveFaceView(slot, false);
}

void Plugin::writeDocumentData() { qz::writeDocumentData(); }

}  // namespace orv
