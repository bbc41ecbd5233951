// The Projection panel's flyout as the user meets it: its thirteen entries,
// the rotations there and back, the layouts, the two web pages, the beep
// for an entry it does not know, and nothing enabled without a document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/list_entry.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

class Flyout : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        document = openDocument();
        showPanel();
    }
    const std::vector<sim::EntrySpec>& entries() { return panel().window()->flyout; }
    sim::DocId document = 0;
};

TEST_F(Flyout, HoldsTheThirteenEntriesInOrder) {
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
    const sim::ArtRef rect = host.documents().addRect(100, 100, 80, 40);
    host.documents().select(rect);
    host.application().afterEvent();
    const kit::ArtboardRect before = orv::Plugin::selectedArtList().front().bounds();
    for (const auto& [there, back] : {std::pair{"5", "7"}, std::pair{"6", "8"}}) {
        SCOPED_TRACE(there);
        ASSERT_EQ(panel().chooseFlyout(there), "");
        const kit::ArtboardRect turned = orv::Plugin::selectedArtList().front().bounds();
        EXPECT_GT(std::abs(turned.height() - before.height()), 1.0);
        ASSERT_EQ(panel().chooseFlyout(back), "");
        const kit::ArtboardRect after = orv::Plugin::selectedArtList().front().bounds();
        EXPECT_NEAR(after.left(), before.left(), 1e-9);
        EXPECT_NEAR(after.top(), before.top(), 1e-9);
        EXPECT_NEAR(after.right(), before.right(), 1e-9);
        EXPECT_NEAR(after.bottom(), before.bottom(), 1e-9);
    }
}

TEST_F(Flyout, ARotationWithNothingSelectedChangesNothing) {
    host.documents().addRect(100, 100, 80, 40);
    host.application().afterEvent();
    const std::string svg = host.documents().svg();
    for (const char* id : {"5", "6", "7", "8"}) ASSERT_EQ(panel().chooseFlyout(id), "");
    EXPECT_EQ(host.documents().svg(), svg);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(Flyout, CompactTwiceStaysCompactAndWritesThePreferencesEachTime) {
    for (int i = 0; i < 2; ++i) {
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
    const auto& urls = host.application().openedURLs();
    ASSERT_EQ(panel().chooseFlyout("support"), "");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls.back().rfind("https://", 0), 0u);
    EXPECT_EQ(urls.back().substr(urls.back().size() - 9), "/support/");
    EXPECT_EQ(urls.back().find("//support"), std::string::npos);
    ASSERT_EQ(panel().chooseFlyout("Online Documentation"), "");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls.back(), urls.front().substr(0, urls.front().size() - 9) + "/documentation/orvane-docs/");
    EXPECT_TRUE(panel().visible());
}

TEST_F(Flyout, AnEntryItDoesNotKnowBeeps) {
    plugin().projectionFlyout.pushEntry(kit::ListEntry("stray", "Stray"));
    ASSERT_EQ(panel().chooseFlyout("stray"), "");
    ASSERT_FALSE(host.alerts().empty());
    EXPECT_EQ(host.alerts().back().kind, sim::AlertKind::beep);
}

TEST_F(Flyout, EveryEntryIsDisabledWithoutADocument) {
    closeDocument(document);
    for (const sim::EntrySpec& e : entries()) EXPECT_FALSE(e.enabled) << e.id;
    EXPECT_NE(panel().chooseFlyout("docs"), "");
    EXPECT_TRUE(host.application().openedURLs().empty());
    openDocument();
    for (const sim::EntrySpec& e : entries()) EXPECT_TRUE(e.enabled) << e.id;
}

}  // namespace
