// The Draw Settings panel's controls and the document's transformation
// objects: the fill radios and the hidden-faces and apply-widths switches
// have the visible, unlocked objects rebuilt, selected or not; the
// line-joining switch and a refused width rebuild nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/panel_driver.h"
#include "tests/solids/object_test_support.h"

namespace {

class DrawSettingsObjects : public solids_test::ObjectSession {
protected:
    void SetUp() override {
        ObjectSession::SetUp();
        makeObject("shown", "  rect a 100 100 40 20", record(1));
        makeObject("locked", "  rect b 200 100 40 20", record(1));
        makeObject("hidden", "  rect c 300 100 40 20", record(1));
        load("lock locked\nhide hidden");
        settle();
        ASSERT_EQ(panel().show(), "");
    }
    sim::PanelDriver panel() { return host.panel("Orvane Draw Settings"); }
};

TEST_F(DrawSettingsObjects, OnlyTheControlsThatShapeArtRebuildTheVisibleObjects) {
    struct Case {
        const char* what;
        std::function<std::string(sim::PanelDriver)> act;
        int rebuilt;
    };
    const Case cases[] = {
        {"fill radio", [](sim::PanelDriver p) { return p.click("Fill with white"); }, 1},
        {"hidden faces", [](sim::PanelDriver p) { return p.click("Extrude hidden faces"); }, 1},
        {"apply widths", [](sim::PanelDriver p) { return p.click("Apply stroke widths to new art"); }, 1},
        {"a width", [](sim::PanelDriver p) { return p.type("Detail stroke width", "2 pt", sim::TypingEnd::returnKey); },
         1},
        {"a refused width",
         [](sim::PanelDriver p) { return p.type("Detail stroke width", "abc", sim::TypingEnd::returnKey); }, 0},
        {"line joining", [](sim::PanelDriver p) { return p.click("Automatically concatenate lines"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = updates();
        ASSERT_EQ(c.act(panel()), "");
        EXPECT_EQ(updates() - before, c.rebuilt);
    }
}

}  // namespace
