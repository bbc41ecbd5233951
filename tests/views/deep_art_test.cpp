// Deep art and damaged document data as the plug-in meets them: groups
// nested far past 1,000 levels, reals in "qzOrvDataDict" that no page can
// hold, many document switches, and a transform the host refuses.

#include <cmath>
#include <limits>

#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "tests/views/plugin_session.h"
#include "views/document_data.h"
#include "views/selection_utils.h"

namespace views_test {
namespace {

using kit::ArtboardPoint;
using kit::CurrentDocument;
using kit::Dictionary;

// Groups g0 (outermost) to g<depth-1>, the innermost holding rect "leaf".
std::string nestedGroups(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "group g" + std::to_string(i) + " {\n";
    text += "rect leaf 100 100 40 20\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

class DeepArt : public PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.useRefPts = gGlobals.rotateEllipses = gGlobals.copyArt = false;
    }
    static int pathCount() {
        const kit::ArtList list = CurrentDocument::matchingArt(kit::ArtTypePath, false);
        for (kit::Art* a : list) delete a;
        return static_cast<int>(list.size());
    }
};

TEST_F(DeepArt, DepthIsTrueAtAnyNesting) {
    load(nestedGroups(5000));
    EXPECT_EQ(qz::artDepth(art("g0").hostArtHandle()), 1);
    EXPECT_EQ(qz::artDepth(art("g2999").hostArtHandle()), 3000);
    EXPECT_EQ(qz::artDepth(art("leaf").hostArtHandle()), 5001);
}

// A group selected whole is projected once with its members, however deep:
// the innermost art moves as a single level would, and a copy is one copy.
TEST_F(DeepArt, ANestedGroupIsProjectedOnceAndCopiedOnce) {
    load("rect alone 100 100 40 20\nselect alone");
    ASSERT_TRUE(choose("Project to Left"));
    const auto want = anchors("alone");
    art("alone").dispose();

    load(nestedGroups(3000) + "select g0");
    ASSERT_TRUE(choose("Project to Left"));
    const auto got = anchors("leaf");
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) expectNear(got[i], want[i], 1e-6);

    gGlobals.copyArt = true;
    ASSERT_TRUE(choose("Project to Right"));
    EXPECT_EQ(pathCount(), 2) << "the original and one projected copy";
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(DeepArt, ARefusedTransformTellsTheUser) {
    load("rect r 0 0 10 10\nselect r");
    const auto before = anchors("r");
    const double inf = std::numeric_limits<double>::infinity();
    qzProjectionView view = gGlobals.currentView;
    plugin().projectSelection(orv::ProjectToLeft, false, ArtboardPoint(inf, inf), view);
    ASSERT_FALSE(alerts().empty());
    // Refused before the host is asked: the map leaves the canvas.
    EXPECT_NE(alerts().back().text.find("Nothing was projected"), std::string::npos) << alerts().back().text;
    EXPECT_EQ(anchors("r"), before);
}

class DamagedData : public PluginSession {
protected:
    Dictionary entry() { return CurrentDocument::dictionary().getDictEntry("qzOrvDataDict"); }
};

// The host keeps an infinity as the largest float; far beyond any page
// counts as damaged too.
TEST_F(DamagedData, RealsNoPageCanHoldReadAsUnsetOrMissing) {
    const double inf = std::numeric_limits<double>::infinity();
    const sim::DocId damaged = openDocument();
    plugin().setViewFromAxes(25, 35);
    const double xScaler = gGlobals.currentView.xScaler;
    Dictionary e = entry();
    ASSERT_TRUE(e.setRealEntry("commonOrvPt x", 10));
    ASSERT_TRUE(e.setRealEntry("commonOrvPt y", inf));
    ASSERT_TRUE(e.setRealEntry("commonLeftPt x", 30));
    ASSERT_TRUE(e.setRealEntry("commonLeftPt y", 40));
    ASSERT_TRUE(e.setRealEntry("commonRightPt x", -5e8));
    ASSERT_TRUE(e.setRealEntry("xScaler", -inf));
    ASSERT_TRUE(e.setRealEntry("auxOffsetX", 1e30));
    switchTo(doc);
    switchTo(damaged);

    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.commonOrvPt));
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.commonRightPt));
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(30, 40)) << "a sound point stays";
    EXPECT_TRUE(std::isfinite(gGlobals.currentView.xScaler));
    EXPECT_NEAR(gGlobals.currentView.xScaler, xScaler, 1e-5) << "a damaged scaler counts as missing";
    EXPECT_LT(std::fabs(gGlobals.auxOffsetX), 1e7);
    double y = 0;
    ASSERT_TRUE(entry().getRealEntry("commonOrvPt y", y));
    EXPECT_EQ(y, qz::kUnsetCoordinate) << "the entry is mended as read";
}

TEST_F(DamagedData, WritingTheSameStateMakesNothingNewAndSwitchesDoNotGrowTheDocument) {
    const sim::DocId other = openDocument();
    switchTo(doc);
    switchTo(other);
    const std::size_t stores = host.documents().current()->storeCount();
    for (int i = 0; i < 50; ++i) {
        switchTo(doc);
        switchTo(other);
        qz::writeDocumentData();
    }
    EXPECT_EQ(host.documents().current()->storeCount(), stores);
    // A change is still written.
    gGlobals.auxOffsetX = 12.5;
    qz::writeDocumentData();
    double x = 0;
    ASSERT_TRUE(entry().getRealEntry("auxOffsetX", x));
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(entry().getArrayEntry("qzOrvViews").size(), 5);
}

}  // namespace
}  // namespace views_test
