// The Projection panel's flyout as the user meets it: its thirteen entries,
// the rotations there and back, the layouts, the two web pages, the beep
// for an entry it does not know, and nothing enabled without a document.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/list_entry.h"
#include "tests/panels/panel_session.h"
#include "tests/views/view_fixture.h"

namespace {

using panels_test::PanelSession;

// Each test starts with one document open and the Projection panel showing, since the flyout takes
// no choice while no document is open. Tests drive it through chooseFlyout(), which returns an
// empty string once the entry was accepted.
class Flyout : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        document = openDocument();
        showPanel();
    }
    // Reads the panel's window record afresh on each call, so ticks and enabling are current. The
    // window pointer is not checked: call this only while the panel has a window, as it does after
    // SetUp().
    const std::vector<sim::EntrySpec>& entries() { return panel().window()->flyout; }
    // Kept so that a test can close the very document SetUp() opened.
    sim::DocId document = 0;
};

TEST_F(Flyout, HoldsTheThirteenEntriesInOrder) {
    // The order counts beyond this test: others reach the two layouts by index, 8 for regular and
    // 9 for compact. The separators share the text "-" but have ids of three, four and five stars,
    // so each id stays unique.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cube", "Create cube primitive"},
        {"cylinder", "Create cylinder primitive"},
        {"***", "-"},
        {"5", "Rotate selection to X"},
        {"6", "Rotate selection to Z"},
        {"7", "Unrotate selection from X"},
        {"8", "Unrotate selection from Z"},
        {"****", "-"},
        {"panelRegular", "Panel Normal View"},
        {"panelCompact", "Panel Compact View"},
        {"*****", "-"},
        {"support", "Online Support"},
        {"docs", "Online Documentation"},
    };
    // Fatal on a mismatch, as the loop below indexes entries() up to the expected size.
    ASSERT_EQ(entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries()[i].id, expected[i].first);
        EXPECT_EQ(entries()[i].text, expected[i].second);
        EXPECT_TRUE(entries()[i].enabled);
    }
    // The stored layout is the one ticked, once the entries exist.
    EXPECT_TRUE(entries()[8].checked);
    EXPECT_FALSE(entries()[9].checked);
}

TEST_F(Flyout, RotatingAndUnrotatingLeavesTheSelectionAsItWas) {
    // The sides differ so that a turn shows in the bounds: turned by 30 degrees, the height
    // becomes 80 sin 30 + 40 cos 30, about 74.6 instead of 40.
    const sim::ArtRef rect = host.documents().addRect(100, 100, 80, 40);
    host.documents().select(rect);
    host.application().afterEvent();
    const kit::ArtboardRect before = orv::Plugin::selectedArtList().front().bounds();
    // Each pass ends with the art back in place, so the one `before` serves both pairs.
    for (const auto& [there, back] : {std::pair{"5", "7"}, std::pair{"6", "8"}}) {
        SCOPED_TRACE(there);
        ASSERT_EQ(panel().chooseFlyout(there), "");
        const kit::ArtboardRect turned = orv::Plugin::selectedArtList().front().bounds();
        // Without this check, commands that did nothing at all would pass the comparison below.
        EXPECT_GT(std::abs(turned.height() - before.height()), 1.0);
        ASSERT_EQ(panel().chooseFlyout(back), "");
        const kit::ArtboardRect after = orv::Plugin::selectedArtList().front().bounds();
        EXPECT_NEAR(after.left(), before.left(), 1e-9);
        EXPECT_NEAR(after.top(), before.top(), 1e-9);
        EXPECT_NEAR(after.right(), before.right(), 1e-9);
        EXPECT_NEAR(after.bottom(), before.bottom(), 1e-9);
    }
}

// Art filled with a gradient turns as plain art does, once, and its
// gradient with it; the way back and undo give the art back as it was and
// redo the turn again, whatever the view and the document's units.
TEST_F(Flyout, GradientFilledArtTurnsOnceWithItsGradient) {
    // `there` and `back` name an entry by its text in the first two cases and by its id in the
    // others; chooseFlyout() takes either. The axis angles 15 and 45 differ in size, so a turn by
    // the wrong axis can't pass by symmetry.
    struct Case {
        const char* what;
        std::int32_t units;
        const char* x;
        const char* z;
        const char* there;
        const char* back;
        bool leftAxis;  // else the right
    };
    const Case cases[] = {
        {"X, points, isometric", 0, "30", "30", "Rotate selection to X", "Unrotate selection from X", true},
        {"Z, points, isometric", 0, "30", "30", "Rotate selection to Z", "Unrotate selection from Z", false},
        {"X, millimetres, 15/45", 30, "15", "45", "5", "7", true},
        {"Z, millimetres, 15/45", 30, "15", "45", "6", "8", false},
    };
    using views_test::anchors;
    // The page angle of an edge, counterclockwise with y down.
    auto edgeAngle = [](const std::vector<kit::ArtboardPoint>& pts) {
        // Needs at least two anchors and uses the first two. The y difference is negated because
        // page y grows downwards: an edge from (0, 0) to (1, -1) gives +45.
        return std::atan2(-(pts[1].y - pts[0].y), pts[1].x - pts[0].x) * 180.0 / M_PI;
    };
    // Compares directions, not numbers: 350 and -10 differ by 360, whose remainder is 0, so they
    // match.
    auto near = [](double a, double b) { return std::abs(std::remainder(a - b, 360.0)) < 1e-9; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.documents().newDocument(800, 600, c.units);
        host.application().afterEvent();
        // Two rectangles of one size, both selected, go through the same command; the plain one,
        // p, shows what the gradient-filled g should do.
        ASSERT_EQ(host.documents().load("rect g 300 100 60 40 fill=gradient(0,0,0,0/0,0,0,1)\n"
                                        "rect p 100 100 60 40 fill=gray(0.5)\nselect g\nselect p\n"),
                  "");
        host.application().afterEvent();
        ASSERT_EQ(panel().type("X (Left)", c.x, sim::TypingEnd::returnKey), "");
        ASSERT_EQ(panel().type("Z (Right)", c.z, sim::TypingEnd::returnKey), "");
        const kit::Art g(host.documents().artByName("g")), p(host.documents().artByName("p"));
        const auto gBefore = anchors(g), pBefore = anchors(p);
        const kit::ArtColor fillBefore = kit::ArtPath(g).pathStyle().fill.color;
        const std::string svgBefore = host.documents().svg();
        // Read only after both angles are typed, since they set the view whose axis gives the
        // turn.
        const double turn =
            c.leftAxis ? gGlobals.currentView.leftAxisDirection.degrees() : gGlobals.currentView.rightAxisDirection.degrees();

        ASSERT_EQ(panel().chooseFlyout(c.there), "");
        const auto gTurned = anchors(g), pTurned = anchors(p);
        const kit::ArtColor fill = kit::ArtPath(g).pathStyle().fill.color;
        // Measured against one turn exactly: art turned twice would be off by `turn` again.
        EXPECT_TRUE(near(edgeAngle(pTurned), edgeAngle(pBefore) + turn)) << edgeAngle(pTurned);
        EXPECT_TRUE(near(edgeAngle(gTurned), edgeAngle(gBefore) + turn)) << edgeAngle(gTurned);
        EXPECT_TRUE(near(fill.gradientAngle(), fillBefore.gradientAngle() + turn)) << fill.gradientAngle();
        // The gradient's origin kept its place on the art.
        const kit::ArtboardPoint o0(fillBefore.gradientOriginX(), fillBefore.gradientOriginY());
        const kit::ArtboardPoint o1(fill.gradientOriginX(), fill.gradientOriginY());
        // A rotation keeps distances, so each anchor must be as far from the gradient's origin as
        // before. An origin left behind, or moved twice, would change them.
        for (std::size_t i = 0; i < gTurned.size(); ++i)
            EXPECT_NEAR(std::hypot(gTurned[i].x - o1.x, gTurned[i].y - o1.y),
                        std::hypot(gBefore[i].x - o0.x, gBefore[i].y - o0.y), 1e-9);
        const std::string svgTurned = host.documents().svg();

        std::string step;
        // A single undo must take back art and gradient together, to the same SVG text. The redo
        // then also restores the turned state that the way back starts from.
        ASSERT_TRUE(host.undo(step));
        EXPECT_EQ(host.documents().svg(), svgBefore);
        ASSERT_TRUE(host.redo(step));
        EXPECT_EQ(host.documents().svg(), svgTurned);

        ASSERT_EQ(panel().chooseFlyout(c.back), "");
        const auto gBack = anchors(g), pBack = anchors(p);
        // One index serves both shapes, as both are plain rectangles with the same number of
        // anchors.
        for (std::size_t i = 0; i < gBack.size(); ++i) {
            EXPECT_NEAR(gBack[i].x, gBefore[i].x, 1e-9);
            EXPECT_NEAR(gBack[i].y, gBefore[i].y, 1e-9);
            EXPECT_NEAR(pBack[i].x, pBefore[i].x, 1e-9);
            EXPECT_NEAR(pBack[i].y, pBefore[i].y, 1e-9);
        }
        const kit::ArtColor fillBack = kit::ArtPath(g).pathStyle().fill.color;
        EXPECT_TRUE(near(fillBack.gradientAngle(), fillBefore.gradientAngle()));
        EXPECT_NEAR(fillBack.gradientOriginX(), fillBefore.gradientOriginX(), 1e-9);
        EXPECT_NEAR(fillBack.gradientOriginY(), fillBefore.gradientOriginY(), 1e-9);
    }
}

TEST_F(Flyout, ARotationWithNothingSelectedChangesNothing) {
    host.documents().addRect(100, 100, 80, 40);
    host.application().afterEvent();
    const std::string svg = host.documents().svg();
    // The rectangle was added but not selected. The entries are still accepted, and the command
    // ends without an alert.
    for (const char* id : {"5", "6", "7", "8"}) ASSERT_EQ(panel().chooseFlyout(id), "");
    EXPECT_EQ(host.documents().svg(), svg);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(Flyout, CompactTwiceStaysCompactAndWritesThePreferencesEachTime) {
    for (int i = 0; i < 2; ++i) {
        // Removed before each pass, so a file found afterwards was written by that choice, even on
        // the second pass, where the layout does not change.
        std::filesystem::remove(prefsFile());
        ASSERT_EQ(panel().chooseFlyout("panelCompact"), "");
        EXPECT_TRUE(std::filesystem::exists(prefsFile()));
        EXPECT_TRUE(gGlobals.compactProjPanel);
        EXPECT_TRUE(entries()[9].checked);
        EXPECT_FALSE(entries()[8].checked);
    }
    ASSERT_EQ(panel().chooseFlyout("panelRegular"), "");
    EXPECT_FALSE(gGlobals.compactProjPanel);
    EXPECT_TRUE(entries()[8].checked);
}

TEST_F(Flyout, EachLinkOpensOneAddressOnTheMakersSite) {
    // A reference to the application's own list, which grows with each link opened.
    const auto& urls = host.application().openedURLs();
    ASSERT_EQ(panel().chooseFlyout("support"), "");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls.back().rfind("https://", 0), 0u);
    // "/support/" is 9 characters long; the same 9 are cut from the first address below to get the
    // root that both pages must share.
    EXPECT_EQ(urls.back().substr(urls.back().size() - 9), "/support/");
    EXPECT_EQ(urls.back().find("//support"), std::string::npos);
    ASSERT_EQ(panel().chooseFlyout("Online Documentation"), "");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls.back(), urls.front().substr(0, urls.front().size() - 9) + "/documentation/orvane-docs/");
    EXPECT_TRUE(panel().visible());
}

TEST_F(Flyout, AnEntryItDoesNotKnowBeeps) {
    // Added straight to the plug-in's flyout, so the entry can be chosen but has no action behind
    // it. The choice itself succeeds, and the beep is the only answer.
    plugin().projectionFlyout.pushEntry(kit::ListEntry("stray", "Stray"));
    ASSERT_EQ(panel().chooseFlyout("stray"), "");
    ASSERT_FALSE(host.alerts().empty());
    EXPECT_EQ(host.alerts().back().kind, sim::AlertKind::beep);
}

TEST_F(Flyout, EveryEntryIsDisabledWithoutADocument) {
    closeDocument(document);
    for (const sim::EntrySpec& e : entries()) EXPECT_FALSE(e.enabled) << e.id;
    // Opening a web page needs nothing from a document, yet the entry is refused like the others;
    // the empty address list confirms that nothing ran.
    EXPECT_NE(panel().chooseFlyout("docs"), "");
    EXPECT_TRUE(host.application().openedURLs().empty());
    openDocument();
    for (const sim::EntrySpec& e : entries()) EXPECT_TRUE(e.enabled) << e.id;
}

}  // namespace
