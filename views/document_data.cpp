// Reading and writing "qzOrvDataDict", and storing a saved view.

#include "views/document_data.h"

#include <array>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "hdi/core/alerts.h"
#include "hdi/core/current_document.h"
#include "hdi/core/dictionary.h"

namespace qz {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::CurrentDocument;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;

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

// A missing key (or one of another type) is written with the member's value.
// A tilt or turn outside 0 to 90 (a damaged or foreign document) would
// flatten every projection; it counts as missing, so the isometric value
// the reader starts from stands.
void readOrWriteReal(Dictionary& d, const char* key, double& member, bool viewAngle = false) {
    double v = 0.0;
    if (d.getRealEntry(key, v) && (!viewAngle || (v > 0.0 && v < 90.0)))
        member = v;
    else
        d.setRealEntry(key, member);
}

void readOrWriteBool(Dictionary& d, const char* key, bool& member) {
    bool v = false;
    if (d.getBoolEntry(key, v))
        member = v;
    else
        d.setBoolEntry(key, member);
}

Dictionary savedViewElement(const qzSavedView& s) {
    Dictionary e;
    e.setBoolEntry("isEmpty", s.isEmpty);
    e.setStringEntry("name", s.name);
    e.setIntegerEntry("faceType", s.faceType);
    e.setRealEntry("zoom", s.zoom);
    e.setRealEntry("boundsX", s.bounds.left());
    e.setRealEntry("boundsY", s.bounds.top());
    e.setRealEntry("boundsWidth", s.bounds.width());
    e.setRealEntry("boundsHeight", s.bounds.height());
    e.setRealEntry("refPtX", s.refPt.x);
    e.setRealEntry("refPtY", s.refPt.y);
    e.setRealEntry("auxRefPtX", s.auxRefPt.x);
    e.setRealEntry("auxRefPtY", s.auxRefPt.y);
    return e;
}

// A record from one element; every key it lacks keeps the slot's start value.
qzSavedView savedViewFrom(const Dictionary& e, std::int32_t slot) {
    qzSavedView s(slot);
    e.getBoolEntry("isEmpty", s.isEmpty);
    e.getStringEntry("name", s.name);
    e.getIntegerEntry("faceType", s.faceType);
    e.getRealEntry("zoom", s.zoom);
    double left = 0, top = 0, width = 0, height = 0;
    e.getRealEntry("boundsX", left);
    e.getRealEntry("boundsY", top);
    e.getRealEntry("boundsWidth", width);
    e.getRealEntry("boundsHeight", height);
    s.bounds = ArtboardRect(left, top, width, height);
    e.getRealEntry("refPtX", s.refPt.x);
    e.getRealEntry("refPtY", s.refPt.y);
    e.getRealEntry("auxRefPtX", s.auxRefPt.x);
    e.getRealEntry("auxRefPtY", s.auxRefPt.y);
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
    Array views;
    for (const qzSavedView& s : gGlobals.savedViews) {
        Dictionary e = savedViewElement(s);
        views.appendEntry(e);
    }
    entry.setArrayEntry(kSavedViewsKey, views);

    for (const RealKey& r : writtenReals()) entry.setRealEntry(r.key, *r.member);
    entry.setIntegerEntry("extrudeFillMode", static_cast<std::int32_t>(gGlobals.extrudeFillMode));
    entry.setBoolEntry("extrudeApplyWt", gGlobals.extrudeApplyWt);
    entry.setRealEntry("extrudeOutlineWt", gGlobals.extrudeOutlineWt);
    entry.setRealEntry("extrudeDetailWt", gGlobals.extrudeDetailWt);
    entry.setRealEntry("extrudeStepVal", gGlobals.extrudeStepVal);
    entry.setBoolEntry("extrudeBackFaces", gGlobals.extrudeBackFaces);
}

void readDocumentData() {
    if (!CurrentDocument::exists()) return;
    gGlobals.setDefaultView();

    Dictionary docDict = CurrentDocument::dictionary();
    Dictionary entry = docDict.getDictEntry(kDocumentDataEntry);
    if (!entry.valid()) {
        // A document of its own: nothing carries over from the last one.
        for (hdi::core::ArtboardPoint* p : {&gGlobals.commonOrvPt, &gGlobals.commonLeftPt, &gGlobals.commonRightPt,
                                            &gGlobals.commonTopLeftPt, &gGlobals.commonTopRightPt})
            *p = unsetPoint();
        gGlobals.auxOffsetX = gGlobals.auxOffsetY = gGlobals.auxOffsetZ = 0.0;
        emptySavedViews();
        writeDocumentData();
        return;
    }

    for (const RealKey& r : readReals()) readOrWriteReal(entry, r.key, *r.member, r.viewAngle);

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
}

}  // namespace qz

namespace orv {

using hdi::core::ArtboardRect;
using hdi::core::CurrentDocument;

void Plugin::saveFaceView(std::int32_t slot, bool fromZone) {
    const hdi::core::DocumentView view = CurrentDocument::currentView();
    ArtboardRect rect;
    if (fromZone) {
        rect = projectionZoneBounds.normalized();
    } else {
        const ArtboardRect visible = view.bounds();
        const hdi::core::Point tl = view.artboardToView({visible.left(), visible.top()});
        const hdi::core::Point br = view.artboardToView({visible.right(), visible.bottom()});
        const hdi::core::Point insetTl(tl.x + 200.0, tl.y + 200.0);
        const hdi::core::Point insetBr(br.x - 200.0, br.y - 200.0);
        // Stored as it comes, even with a negative size.
        const hdi::core::ArtboardPoint a = view.viewToArtboard(insetTl);
        const hdi::core::ArtboardPoint b = view.viewToArtboard(insetBr);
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
    if (hdi::core::alerts::question(questions[static_cast<std::size_t>(slot)]) == hdi::core::alerts::YesChoice)
        saveFaceView(slot, false);
}

void Plugin::writeDocumentData() { qz::writeDocumentData(); }

}  // namespace orv
