// The Projection panel's Tilt, Turn, X and Z fields as the user types into
// them, and the arrow keys stepping the field that holds the focus.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;
using sim::TypingEnd;

class ViewFields : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        openDocument();
        showPanel();
    }
    const qzProjectionView& view() const { return gGlobals.currentView; }
};

// Each entry typed and ended with Return into a view of X 30 and Z 30.
TEST_F(ViewFields, TypedEntriesSetTheViewOrAreRefusedWithTheirAlert) {
    struct Case {
        const char* field;
        const char* typed;
        std::vector<std::string> alerts;
        double tilt, turn;  // what the view holds after; 0: as it was
        bool focusKept;
    };
    const double isoTilt = 35.264389682754654;
    const Case cases[] = {
        {"Tilt", "0", {"Tilt value must be greater than 0"}, 0.0001, 45, false},
        {"Tilt", "90", {"Tilt value must be less than 90"}, 89.9999, 45, false},
        {"Tilt", "abc", {"Oh oh, invalid entry in item C (tilt)"}, isoTilt, 45, true},
        {"Tilt", "50", {}, 50, 45, false},
        {"Turn", "0", {"Turn value must be greater than 0"}, isoTilt, 0.0001, false},
        {"Turn", "x1", {"Oh oh, invalid entry in item S (turn)"}, isoTilt, 45, true},
        {"Z (Right)", "0", {"Z value must be greater than 0"}, isoTilt, 45, true},
        {"Z (Right)", "90", {"Z value must be less than 90"}, isoTilt, 45, true},
        {"X (Left)", "abc", {"Invalid entry for X axis"}, isoTilt, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        plugin().setViewFromAxes(30, 30);
        clearAlerts();
        ASSERT_EQ(panel().type(c.field, c.typed, TypingEnd::returnKey), "");
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_NEAR(view().C, c.tilt, 1e-9);
        EXPECT_NEAR(view().S0, c.turn, 1e-9);
        const sim::DialogWidget* typedInto = field(c.field);
        ASSERT_NE(typedInto, nullptr);
        EXPECT_EQ(host.dialogs().focusedWidget() == typedInto->id, c.focusKept);
        if (!c.focusKept) {
            EXPECT_EQ(text("Tilt"), qz::formatDegrees(5, view().C));
        }
        // Away from code, which ends no editing.
        for (kit::TextField* f : {&plugin().tiltField, &plugin().turnField, &plugin().xAxisField,
                                        &plugin().zAxisField})
            f->unfocus();
    }
}

// Z typed against X 30: 70 leaves no room, so X comes down below 20; 50
// leaves X as it is.
TEST_F(ViewFields, AnAxisEntryMovesTheOtherAxisIntoRangeOnlyWhenItMust) {
    ASSERT_EQ(panel().type("X (Left)", "30", TypingEnd::returnKey), "");
    ASSERT_EQ(panel().type("Z (Right)", "70", TypingEnd::returnKey), "");
    EXPECT_NEAR(view().J0, 19.9999, 1e-9);
    EXPECT_EQ(view().H0, 70.0);
    EXPECT_EQ(alerts(), std::vector<std::string>{"The X axis has been adjusted to be in range for the new Z axis"});
    EXPECT_EQ(text("X (Left)"), "19.9999\u00B0");
    EXPECT_FALSE(plugin().zAxisField.hasFocus());

    ASSERT_EQ(panel().type("X (Left)", "30", TypingEnd::returnKey), "");
    clearAlerts();
    ASSERT_EQ(panel().type("Z (Right)", "50", TypingEnd::tab), "");
    EXPECT_EQ(view().J0, 30.0);
    EXPECT_EQ(view().H0, 50.0);
    EXPECT_TRUE(alerts().empty());
}

// The arrows act on the field that holds the focus, 5 at a time with Shift.
// An axis never steps below 1: with Z at 89 the X field's up arrow gives 1,
// which the view takes (moving Z back to keep the pair below 90), instead
// of 0, which it would refuse while the field showed it.
TEST_F(ViewFields, ArrowsStepTheFocusedFieldWithinRange) {
    enum Setup { TiltTurn, Axes, TypedZ, TypedX };
    struct Case {
        Setup setup;
        double a, b;
        const char* field;
        std::int32_t key;  // 300 up, 310 down, 320 left, 330 right
        bool shift;
        double wantA, wantB;  // tilt and turn, or X and Z
        const char* wantText;
    };
    const Case cases[] = {
        {TiltTurn, 88, 45, "Tilt", 300, true, 89, 45, "89\u00B0"},
        {TiltTurn, 2, 45, "Tilt", 310, true, 1, 45, "1\u00B0"},
        {TiltTurn, 30, 44.4, "Turn", 300, false, 30, 45, "45\u00B0"},
        {TiltTurn, 30, 88.5, "Turn", 330, true, 30, 89, "89\u00B0"},
        {TiltTurn, 30, 1.5, "Turn", 320, false, 30, 1, "1\u00B0"},
        {Axes, 50, 35, "X (Left)", 300, false, 51, 35, "51\u00B0"},
        {Axes, 55, 35, "X (Left)", 300, true, 54, 35, "54\u00B0"},
        {Axes, 30, 20.4, "Z (Right)", 310, false, 30, 19, "19\u00B0"},
        {TypedZ, 30, 89, "X (Left)", 300, false, 1, 88.9999, "1\u00B0"},
        {TypedX, 89, 30, "Z (Right)", 300, true, 88.9999, 1, "1\u00B0"},
    };
    plugin().registerArrowKeyHandlers();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " key " + std::to_string(c.key));
        switch (c.setup) {
            case TiltTurn: plugin().setViewFromTiltTurn(c.a, c.b); break;
            case Axes: plugin().setViewFromAxes(c.a, c.b); break;
            case TypedZ:
                ASSERT_EQ(panel().type("X (Left)", "30", TypingEnd::returnKey), "");
                ASSERT_EQ(panel().type("Z (Right)", "89", TypingEnd::returnKey), "");
                break;
            case TypedX:
                ASSERT_EQ(panel().type("Z (Right)", "30", TypingEnd::returnKey), "");
                ASSERT_EQ(panel().type("X (Left)", "89", TypingEnd::returnKey), "");
                break;
        }
        clearAlerts();
        ASSERT_EQ(panel().focus(c.field), "");
        host.setModifiers(c.shift ? 1 : 0);
        EXPECT_TRUE(host.pressKey(c.key));
        host.setModifiers(0);
        const bool axes = c.setup != TiltTurn;
        EXPECT_NEAR(axes ? view().J0 : view().C, c.wantA, 1e-9);
        EXPECT_NEAR(axes ? view().H0 : view().S0, c.wantB, 1e-9);
        EXPECT_EQ(text(c.field), c.wantText);
        for (const std::string& a : alerts()) EXPECT_EQ(a.find("must be"), std::string::npos) << a;
    }
    plugin().removeArrowKeyHandlers();
}

// A view typed into the axis fields is one the document keeps: undo and
// redo give back the views before and after the last entry, and so does
// coming back from another document, where a transformation object built
// on the view stays as it was. Where the other axis leaves no view, it is
// moved into range with its message.
TEST_F(ViewFields, ATypedAxisViewComesBackAfterUndoRedoAndADocumentSwitch) {
    struct Entry {
        const char* field;
        const char* typed;
    };
    struct Case {
        const char* what;
        std::int32_t units;
        std::vector<Entry> entries;
        std::vector<std::string> lastAlerts;
        const char* x;
        const char* z;
    };
    const Case cases[] = {
        {"X 30 after Z 60, millimetres",
         30,
         {{"Z (Right)", "60"}, {"X (Left)", "30"}},
         {"The Z axis has been adjusted to be in range for the new X axis"},
         "30\u00B0",
         "59.9999\u00B0"},
        {"Z 60 after X 30, points", 0, {{"X (Left)", "30"}, {"Z (Right)", "60"}},
         {"The X axis has been adjusted to be in range for the new Z axis"}, "29.9999\u00B0", "60\u00B0"},
        {"Z 50 after a tilt of 0 and a turn of 90",
         0,
         {{"Tilt", "0"}, {"Turn", "90"}, {"Z (Right)", "50"}},
         {"The X axis has been adjusted to be in range for the new Z axis"},
         "0.0001\u00B0",
         "50\u00B0"},
        {"X 15 then Z 45, millimetres", 30, {{"X (Left)", "15"}, {"Z (Right)", "45"}}, {}, "15\u00B0", "45\u00B0"},
    };
    if (!host.panel("Orvane Transformations").visible()) {
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    }
    gGlobals.useRefPts = false;
    auto fields = [&] {
        return text("Tilt") + " " + text("Turn") + " " + text("X (Left)") + " " + text("Z (Right)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::DocId doc = host.documents().newDocument(400, 400, c.units);
        host.application().afterEvent();
        ASSERT_EQ(host.documents().load("path l 100,100 200,100 stroke=gray(1)\nselect l\n"), "");
        host.application().afterEvent();
        ASSERT_EQ(host.panel("Orvane Transformations").click("Create Transformation Object"), "");
        ASSERT_TRUE(host.chooseMenu("Axonometric", "Project to Left"));
        std::string before;
        for (const Entry& e : c.entries) {
            before = fields();
            clearAlerts();
            ASSERT_EQ(panel().type(e.field, e.typed, TypingEnd::returnKey), "");
        }
        EXPECT_EQ(alerts(), c.lastAlerts);
        EXPECT_EQ(text("X (Left)"), c.x);
        EXPECT_EQ(text("Z (Right)"), c.z);
        EXPECT_GT(view().C, 0.0);
        EXPECT_LT(static_cast<float>(view().C), 90.0f);
        EXPECT_LT(static_cast<float>(view().S0), 90.0f);
        const std::string after = fields();
        const std::string art = host.documents().svg();

        std::string step;
        ASSERT_TRUE(host.undo(step));
        EXPECT_EQ(fields(), before);
        ASSERT_TRUE(host.redo(step));
        EXPECT_EQ(fields(), after);
        EXPECT_EQ(host.documents().svg(), art);

        const sim::DocId other = host.documents().newDocument(300, 300, 30 - c.units);
        host.application().afterEvent();
        ASSERT_TRUE(host.documents().switchTo(doc));
        host.application().afterEvent();
        EXPECT_EQ(fields(), after);
        EXPECT_EQ(host.documents().svg(), art);
        closeDocument(other);
        closeDocument(doc);
    }
}

}  // namespace
