// The document's own set-up in "qzOrvDataDict": what a new document gets,
// how a damaged or partial entry is read, the round trip across a document
// switch, and saved views.

#include <functional>

#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "views/document_data.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::ArtboardPoint;
using kit::CurrentDocument;
using kit::Array;
using kit::Dictionary;

// Rounds a value the way the document's single-precision entries do, so a stored number can be
// compared exactly. 35.26439 has no exact float and needs it; 45.0 and 2048.0 are exact floats and
// are compared as they stand.
constexpr double f32(double v) { return static_cast<double>(static_cast<float>(v)); }

class DocumentData : public PluginSession {
protected:
    // Looks the entry up afresh in whichever document is current, so the same call reads another
    // document's data after openDocument() or switchTo().
    Dictionary entry() { return CurrentDocument::dictionary().getDictEntry("qzOrvDataDict"); }
    // A document carrying the entry d, opened after the first document was
    // current and `before` ran.
    void openWith(Dictionary& d, const std::function<void()>& before = {}) {
        // The entry is swapped while the new document is current, then the session leaves and
        // returns, because it is the return that makes the plug-in read d. `before` has to run
        // after the switch to the first document: that switch loads the first document's own
        // values and would overwrite anything put in gGlobals earlier.
        const sim::DocId carrying = openDocument();
        ASSERT_TRUE(CurrentDocument::dictionary().setDictEntry("qzOrvDataDict", d));
        switchTo(doc);
        if (before) before();
        switchTo(carrying);
    }
};

TEST_F(DocumentData, ANewDocumentGetsTheWholeEntryWithTheIsometricView) {
    const Dictionary e = entry();
    ASSERT_TRUE(e.valid());
    // The vectors are compared whole, so the order of the 27 keys counts as well as their names.
    const std::vector<std::string> keys = {
        "qzOrvViews",        "tilt",              "turn",              "xAxis",
        "zAxis",             "xScaler",           "yScaler",           "zScaler",
        "auxOffsetX",        "auxOffsetY",        "auxOffsetZ",        "commonOrvPt x",
        "commonOrvPt y",     "commonLeftPt x",    "commonLeftPt y",    "commonRightPt x",
        "commonRightPt y",   "commonTopLeftPt x", "commonTopLeftPt y", "commonTopRightPt x",
        "commonTopRightPt y", "extrudeFillMode",  "extrudeApplyWt",    "extrudeOutlineWt",
        "extrudeDetailWt",   "extrudeStepVal",    "extrudeBackFaces"};
    EXPECT_EQ(e.keys(), keys);
    double tilt = 0, turn = 0, x = 0;
    e.getRealEntry("tilt", tilt);
    e.getRealEntry("turn", turn);
    e.getRealEntry("commonOrvPt x", x);
    EXPECT_EQ(tilt, f32(35.26439));
    EXPECT_EQ(turn, 45.0);
    EXPECT_EQ(x, 2048.0);
    EXPECT_EQ(e.getArrayEntry("qzOrvViews").size(), 5);
}

// Must show: the view and reference points survive a switch away and back.
TEST_F(DocumentData, ADocumentKeepsItsViewAndPointsAcrossADocumentSwitch) {
    plugin().setViewFromAxes(25, 35);
    gGlobals.commonLeftPt = {123.456, 78.9};
    gGlobals.commonOrvPt = {400.1, 300.2};
    gGlobals.auxOffsetX = 4;
    gGlobals.auxOffsetY = 5;
    gGlobals.auxOffsetZ = 6;
    plugin().saveFaceView(3, false);
    // A copy of the view in memory, in full precision, to hold the restored one against.
    const qzProjectionView set = gGlobals.currentView;

    openDocument();
    // The second document starts afresh, not from the first one's points
    // or offsets, and stores its own.
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.commonLeftPt));
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.commonOrvPt));
    EXPECT_EQ(gGlobals.auxOffsetX, 0.0);
    EXPECT_EQ(gGlobals.auxOffsetY, 0.0);
    EXPECT_EQ(gGlobals.auxOffsetZ, 0.0);
    // Starts at -1 so that a read which leaves the variable alone cannot pass for a stored 0.
    double storedOffset = -1;
    EXPECT_TRUE(entry().getRealEntry("auxOffsetZ", storedOffset));
    EXPECT_EQ(storedOffset, 0.0);
    EXPECT_TRUE(gGlobals.savedViews[3].isEmpty);
    EXPECT_NEAR(gGlobals.currentView.C, 35.26439, 1e-5);
    EXPECT_EQ(gGlobals.currentView.S0, 45.0);

    switchTo(doc);
    // The document holds each value in single precision; the values the
    // plug-in set come back exactly, the view as it was set from its axes.
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(123.456, 78.9));
    EXPECT_EQ(gGlobals.commonOrvPt, ArtboardPoint(400.1, 300.2));
    EXPECT_EQ(gGlobals.auxOffsetY, 5.0);
    EXPECT_EQ(gGlobals.savedViews[3].name, "ortho left");
    EXPECT_FALSE(gGlobals.savedViews[3].isEmpty);
    EXPECT_EQ(gGlobals.currentView, set);
    EXPECT_EQ(gGlobals.currentView.J0, 25.0);
    EXPECT_EQ(gGlobals.currentView.H0, 35.0);
    // The entry itself holds only the rounded number, which differs from 123.456, so the exact
    // point restored above cannot come from this key alone.
    double left = 0;
    entry().getRealEntry("commonLeftPt x", left);
    EXPECT_EQ(left, f32(123.456));
}

// A document change re-reads the preferences first, so the document's own
// extrusion settings win and a new document starts from the preferences.
TEST_F(DocumentData, ExtrusionSettingsComeFromTheDocumentElseFromThePreferences) {
    // Taken before the change, since this is the value the next document has to start from.
    const double preferred = gGlobals.extrudeOutlineWt;
    gGlobals.extrudeOutlineWt = preferred + 2;
    gGlobals.extrudeBackFaces = !gGlobals.extrudeBackFaces;
    const bool backFaces = gGlobals.extrudeBackFaces;
    // The settings were changed straight in gGlobals, so they are written to the first document by
    // hand before another one becomes current.
    qz::writeDocumentData();

    openDocument();
    EXPECT_EQ(gGlobals.extrudeOutlineWt, preferred);
    EXPECT_NE(gGlobals.extrudeBackFaces, backFaces);
    double stored = 0;
    entry().getRealEntry("extrudeOutlineWt", stored);
    EXPECT_EQ(stored, f32(preferred));

    switchTo(doc);
    // The width comes back as the stored float, hence f32 on the expected value.
    EXPECT_EQ(gGlobals.extrudeOutlineWt, f32(preferred + 2));
    EXPECT_EQ(gGlobals.extrudeBackFaces, backFaces);
}

// Three cases meet here: auxOffsetX is in the entry and is read, auxOffsetY is absent, and
// auxOffsetZ is present as a string, which counts as missing for a number. For the last two the
// value in memory stays, 7 and 9.
TEST_F(DocumentData, AMissingKeyIsWrittenWithTheValueInMemory) {
    Dictionary d;
    d.setRealEntry("tilt", 40);
    d.setRealEntry("turn", 30);
    d.setRealEntry("auxOffsetX", 5);
    d.setStringEntry("auxOffsetZ", "not a number");
    openWith(d, [] {
        gGlobals.auxOffsetY = 7;
        gGlobals.auxOffsetZ = 9;
    });
    EXPECT_EQ(gGlobals.auxOffsetX, 5.0);
    EXPECT_EQ(gGlobals.auxOffsetY, 7.0);
    EXPECT_EQ(gGlobals.auxOffsetZ, 9.0);
    EXPECT_EQ(gGlobals.currentView.C, 40.0);
    double y = 0;
    EXPECT_TRUE(entry().getRealEntry("auxOffsetY", y));
    EXPECT_EQ(y, 7.0);
    // The entry came with four keys and now has the full 27, so the other 23 were filled in.
    EXPECT_EQ(entry().keys().size(), 27u);
}

// A tilt or turn no view can have would flatten every projection; it counts
// as missing, so the isometric angle stands in for it.
TEST_F(DocumentData, ATiltOrTurnOutsideTheQuadrantIsReplacedByTheIsometricOne) {
    constexpr double isoTilt = 35.26439;
    struct Case {
        double tilt, turn;
        double wantTilt, wantTurn;
    };
    // The limits themselves are refused, 0 as well as 90, and each angle is judged alone: {40, 90}
    // keeps its tilt of 40 and only the turn becomes 45. 1e39 lies beyond the largest float, about
    // 3.4e38, so neither angle of the last row can be held as a finite single-precision number.
    const Case cases[] = {{0, 45, isoTilt, 45},   {90, 45, isoTilt, 45}, {-20, 30, isoTilt, 30},
                          {40, 0, 40, 45},        {40, 90, 40, 45},      {40, 400, 40, 45},
                          {1e39, -1e39, isoTilt, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tilt) + " / " + std::to_string(c.turn));
        Dictionary d;
        d.setRealEntry("tilt", c.tilt);
        d.setRealEntry("turn", c.turn);
        openWith(d);
        // Memory and entry are both checked, since mending only the view in memory would leave the
        // bad angle to be read again at the next switch.
        EXPECT_NEAR(gGlobals.currentView.C, c.wantTilt, 1e-5);
        EXPECT_NEAR(gGlobals.currentView.S0, c.wantTurn, 1e-5);
        double tilt = 0, turn = 0;
        entry().getRealEntry("tilt", tilt);
        entry().getRealEntry("turn", turn);
        EXPECT_NEAR(tilt, c.wantTilt, 1e-5) << "the document is mended";
        EXPECT_NEAR(turn, c.wantTurn, 1e-5);

        // openWith() leaves the mended document current, so this square is projected with the
        // replaced angles. With a flattening view its bounds would shrink to almost nothing in one
        // direction.
        load("rect sq 100 100 40 40\nselect sq");
        ASSERT_TRUE(choose("Project to Top (Left)"));
        const kit::ArtboardRect b = art("sq").bounds();
        EXPECT_GT(b.width(), 1.0);
        EXPECT_GT(b.height(), 1.0) << "the square keeps an area";
    }
}

TEST_F(DocumentData, SavedViewsAreReadIntoExactlyFiveSlots) {
    // None, too few, exactly enough and too many. With 3, slots 0 to 2 come from the array and
    // slots 3 and 4 take their start records; with 8, elements 5 to 7 are dropped.
    for (int count : {0, 3, 5, 8}) {
        SCOPED_TRACE(count);
        Dictionary d;
        Array views;
        for (int i = 0; i < count; ++i) {
            Dictionary e;
            e.setBoolEntry("isEmpty", false);
            e.setStringEntry("name", "view " + std::to_string(i));
            e.setIntegerEntry("faceType", i);
            e.setRealEntry("zoom", 2);
            views.appendEntry(e);
        }
        d.setArrayEntry("qzOrvViews", views);
        openWith(d);
        ASSERT_EQ(gGlobals.savedViews.size(), 5u);
        for (int slot = 0; slot < 5; ++slot) {
            const qzSavedView& s = gGlobals.savedViews[static_cast<std::size_t>(slot)];
            if (slot < count) {
                EXPECT_EQ(s.name, "view " + std::to_string(slot));
                EXPECT_EQ(s.zoom, 2.0);
                // A key the element lacks gives the start value.
                EXPECT_EQ(s.bounds, kit::ArtboardRect());
            } else {
                EXPECT_EQ(s, qzSavedView(slot));
            }
        }
        // Re-applying the view writes the five back at once.
        EXPECT_EQ(entry().getArrayEntry("qzOrvViews").size(), 5);
    }
}

// A missing array is not the same as an empty one: an empty array resets the five slots to their
// start records, while a missing one leaves the slots in memory alone and writes them to the
// document.
TEST_F(DocumentData, AnEntryWithoutSavedViewsKeepsThoseInMemoryAndStoresThem) {
    Dictionary d;
    d.setRealEntry("tilt", 30);
    openWith(d, [] { gGlobals.savedViews[1].name = "kept"; });
    EXPECT_EQ(gGlobals.savedViews[1].name, "kept");
    std::string name;
    entry().getArrayEntry("qzOrvViews").getDictEntry(1).getStringEntry("name", name);
    EXPECT_EQ(name, "kept");
}

TEST_F(DocumentData, SavingAFaceViewStoresTheInsetViewInItsSlot) {
    plugin().saveFaceView(3, false);
    const qzSavedView& s = gGlobals.savedViews[3];
    // The 800 by 600 window at zoom 1, 200 view units in from each side.
    EXPECT_EQ(s.bounds, kit::ArtboardRect(200, 200, 400, 200));
    EXPECT_EQ(s.name, "ortho left");
    EXPECT_EQ(s.faceType, 3);
    EXPECT_FALSE(s.isEmpty);
    // The reference point is the middle of the inset rectangle: 200 + 400 / 2 = 400 across and 200
    // + 200 / 2 = 300 down.
    EXPECT_EQ(s.refPt, ArtboardPoint(400, 300));
    EXPECT_EQ(s.auxRefPt, s.refPt);
    EXPECT_EQ(s.centrePt, s.refPt);
    // Read back with no document switch in between, so the save itself must have written the
    // entry.
    const Dictionary e = entry().getArrayEntry("qzOrvViews").getDictEntry(3);
    double x = 0, w = 0;
    std::string name;
    e.getRealEntry("refPtX", x);
    e.getRealEntry("boundsWidth", w);
    e.getStringEntry("name", name);
    EXPECT_EQ(x, 400.0);
    EXPECT_EQ(w, 400.0);
    EXPECT_EQ(name, "ortho left");
    EXPECT_TRUE(host.documents().modified());
}

// Slot -1 matches no saved view, yet the whole entry is still written; the changed auxOffsetX,
// which belongs to no slot, shows it.
TEST_F(DocumentData, SavingWithoutASlotChangesNoSlotButStillWrites) {
    const auto before = gGlobals.savedViews;
    gGlobals.auxOffsetX = 12;
    plugin().saveFaceView(-1, true);
    EXPECT_EQ(gGlobals.savedViews, before);
    double x = 0;
    entry().getRealEntry("auxOffsetX", x);
    EXPECT_EQ(x, 12.0);
}

TEST_F(DocumentData, SlotsMissingFromMemoryAreStoredAsTheirStartRecords) {
    // Saving into slot 1 has to bring the list back to five records before it is stored; slots 2
    // to 4 are the ones that were cut off.
    gGlobals.savedViews.resize(2);
    plugin().saveFaceView(1, false);
    ASSERT_EQ(gGlobals.savedViews.size(), 5u);
    for (std::int32_t slot = 2; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(gGlobals.savedViews[static_cast<std::size_t>(slot)], qzSavedView(slot));
        std::int32_t face = -1;
        entry().getArrayEntry("qzOrvViews").getDictEntry(slot).getIntegerEntry("faceType", face);
        EXPECT_EQ(face, slot);
    }
}

TEST_F(DocumentData, AViewNarrowerThanTheInsetIsStoredWithANegativeWidth) {
    host.documents().current()->windowWidth = 300;
    CurrentDocument::currentView().setZoom(2.0);
    plugin().saveFaceView(0, false);
    // 300 view units less 200 on each side, at two view units a point.
    EXPECT_EQ(gGlobals.savedViews[0].bounds.width(), -50.0);
    // The height still comes from the 600 of the window: (600 - 2 * 200) / 2 = 100. Only the width
    // drops below zero, and it is stored like that rather than cut off at 0.
    EXPECT_EQ(gGlobals.savedViews[0].bounds.height(), 100.0);
}

TEST_F(DocumentData, TheQuestionDecidesWhetherAViewIsSaved) {
    // Cleared so that the count of one below covers this question only. The answer is set before
    // the call because the question is asked inside it.
    host.application().clearAlerts();
    host.application().answerNextQuestion(2);
    plugin().confirmSaveFaceView(4);
    EXPECT_TRUE(gGlobals.savedViews[4].isEmpty);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].text, "Do you want to set the current view for the orthographic right view?");
    // Answer 3 saves where answer 2 did not. Both calls concern slot 4, so the slot found empty
    // above is the one now filled.
    host.application().answerNextQuestion(3);
    plugin().confirmSaveRightView();
    EXPECT_EQ(gGlobals.savedViews[4].name, "ortho right");
}

}  // namespace
}  // namespace views_test
