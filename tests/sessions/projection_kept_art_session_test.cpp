// "Project to Left" through orvane-host where the selection holds art the
// command must leave as it is: a compound path with a locked or hidden
// member, copied or not, and another plug-in's group holding locked or
// hidden source art, selected alone or inside a selected group. Each case
// is played under every setting, then seen after a document switch, undone
// and redone.
#include <gtest/gtest.h>

#include <string>

#include "tests/sessions/session_stages.h"

namespace {

using namespace orv::test;

const std::string kProject =
    "write-svg before.svg\nmenu \"Axonometric\" \"Project to Left\"\nwrite-svg acted.svg\n"
    "new-document 300 300 pt\nswitch-document 1\nwrite-svg switched.svg\n"
    "undo\nwrite-svg undone.svg\nredo\nwrite-svg redone.svg\n";

// Every compound path of the SVG holds two contours, as the fixture's do.
void expectTwoContoursEach(const std::string& svg) {
    for (std::size_t at = svg.find("fill-rule=\"evenodd\""); at != std::string::npos;
         at = svg.find("fill-rule=\"evenodd\"", at + 1)) {
        const std::string d = svg.substr(at, svg.find('\n', at) - at);
        EXPECT_EQ(count(d, "M"), 2u) << "a copy merged into the compound path:\n" << svg;
    }
}

TEST(ProjectionKeptArt, ACompoundPathIsNeverGivenACopyOfItsMember) {
    struct Case {
        const char* what;
        const char* keep;  // lock or hide, of the hole; "" for none
        bool copy;         // Copy Art asked for by the case itself
        std::size_t compounds;
        bool moved;  // the outer contour was projected
    };
    const Case cases[] = {
        {"locked hole, copy", "lock", true, 1, false},
        {"hidden hole, copy", "hide", true, 1, false},
        {"locked hole, no copy: the outer contour alone is projected", "lock", false, 1, true},
        {"nothing kept, copy: the compound is copied whole", "", true, 2, true},
    };
    const std::string compound =
        "compound cp {\nrect outer 100 100 100 80 fill=gray(0.5)\nrect hole 120 120 40 30 fill=gray(0.5)\n}\n";
    for (const Setting& setting : kSettings) {
        for (const Case& c : cases) {
            // Copy Art on in the setting stands for a case that copies.
            const bool copies = std::string(setting.preferences).find("copyArt") != std::string::npos;
            if (!c.copy && copies) continue;
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            const std::string copyArt = c.copy && !copies ? "preference copyArt true\n" : "";
            const std::string keep = *c.keep ? std::string(c.keep) + " hole\n" : "";
            play(s, copyArt + settingUp(setting, compound, keep) + "select cp\n" + kProject);
            const std::string before = s.svg("before"), acted = s.svg("acted");
            expectTwoContoursEach(acted);
            EXPECT_EQ(count(acted, "fill-rule=\"evenodd\""), c.compounds) << acted;
            if (c.moved) {
                EXPECT_NE(acted, before);
                EXPECT_EQ(s.svg("undone"), before);
            } else {
                EXPECT_EQ(acted, before) << "the compound path is left as it is";
            }
            EXPECT_EQ(s.svg("switched"), acted);
            EXPECT_EQ(s.svg("redone"), acted);
        }
    }
}

TEST(ProjectionKeptArt, AnotherPluginsGroupHoldingKeptArtIsLeftAsItIsWhereverItIsSelected) {
    const std::string other =
        "plugin X owner=\"Other Custom Art\" {\nedit {\nrect xs 300 100 60 40\nrect xl 380 100 20 20\n}\n"
        "result {\nrect xr 300 100 60 40\n}\n}\n";
    struct Case {
        const char* what;
        std::string art;
        const char* keep;  // lock or hide, of xl; "" for none
        const char* selected;
        bool otherMoves;
    };
    const Case cases[] = {
        {"selected alone, locked source art", other, "lock", "X", false},
        {"inside a selected group, locked source art", "group G {\n" + other + "rect R 100 100 40 40\n}\n", "lock",
         "G", false},
        {"inside a selected group, hidden source art", "group G {\n" + other + "rect R 100 100 40 40\n}\n", "hide",
         "G", false},
        {"two groups deep", "group G2 {\ngroup G {\n" + other + "rect R 100 100 40 40\n}\n}\n", "lock", "G2", false},
        {"inside a selected group, nothing kept", "group G {\n" + other + "rect R 100 100 40 40\n}\n", "", "G",
         true},
    };
    for (const Setting& setting : kSettings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            const std::string keep = *c.keep ? std::string(c.keep) + " xl\n" : "";
            play(s, settingUp(setting, c.art, keep) + "select " + c.selected + "\n" + kProject);
            const std::string before = s.svg("before"), acted = s.svg("acted");
            const std::string xr = artLine(before, "xr");
            ASSERT_NE(xr, "");
            if (c.otherMoves) {
                // With Copy Art an unprojected copy stays too.
                EXPECT_EQ(count(acted, "data-name=\"xr\""), count(acted, xr) + 1) << acted;
            } else {
                EXPECT_EQ(count(acted, "data-name=\"xr\""), 1u) << acted;
                EXPECT_NE(acted.find(xr), std::string::npos) << "the other plug-in's group moved:\n" << acted;
            }
            if (c.art.find("rect R") != std::string::npos) {
                // With Copy Art an unprojected copy stays too.
                const std::string r = artLine(before, "R");
                EXPECT_EQ(count(acted, "data-name=\"R\""), count(acted, r) + 1) << "R is not projected:\n" << acted;
            }
            EXPECT_EQ(s.svg("switched"), acted);
            // A projection that changes nothing leaves no step to undo.
            if (acted != before) {
                EXPECT_EQ(s.svg("undone"), before);
            }
            EXPECT_EQ(s.svg("redone"), acted);
        }
    }
}

}  // namespace
