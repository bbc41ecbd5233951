// "Orvane Extrude" as the user works it: the direction labels, the two
// fields and "Extrude". Each extrusion runs on one document and is checked
// against the extrusion it should make, made on a twin document by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/state/projection_types.h"
#include "tests/panels/panel_session.h"

namespace {

using kit::Angle;
using panels_test::kProjection;
using panels_test::PanelSession;

constexpr const char* kExtrude = "Orvane Extrude";
constexpr const char* kDistance = "Distance to extrude";
constexpr const char* kAngle = "Angle";
constexpr const char* kForeshorten = "Foreshorten distance along axis";
constexpr const char* kProjectOrtho = "Project ortho art to axonometric";
constexpr const char* kFixture = "rect r 100 100 40 20 fill=gray(0.5)\nselect r\n";
// The image labels' creation indexes in the panel, label 1 first.
constexpr int kFirstLabelIndex = 3;

std::string label(int k) { return "#" + std::to_string(kFirstLabelIndex + k - 1); }

class ExtrudePanel : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        freshDocuments();
        ASSERT_EQ(extrude().show(), "");
    }

    sim::PanelDriver extrude() { return host.panel(kExtrude); }
    const sim::DialogWidget* find(const std::string& name) {
        std::string error;
        const sim::DialogWidget* w = extrude().widget(name, &error);
        EXPECT_NE(w, nullptr) << name << ": " << error;
        return w;
    }
    std::string fieldText(const char* labelText) {
        const sim::DialogRecord* w = extrude().window();
        for (const sim::DialogWidget& l : w->widgets)
            if (l.desc.kind == kit::LabelWidget && l.desc.text == labelText)
                for (const sim::DialogWidget& f : w->widgets)
                    if (f.id == l.desc.linkedField) return f.desc.text;
        ADD_FAILURE() << "no field " << labelText;
        return {};
    }
    // Which direction labels show their active images, as "1..6" digits.
    std::string litLabels() {
        std::string lit;
        for (int k = 1; k <= 6; ++k) {
            const sim::DialogWidget* w = find(label(k));
            if (w && !w->desc.images.empty() && w->desc.images.front() == 29000 + 10 * (k - 1))
                lit += std::to_string(k);
        }
        return lit;
    }
    // Checks the checkbox by clicking it, unless a refresh already did.
    void checkOn(const char* name) {
        const sim::DialogWidget* w = find(name);
        if (w && w->desc.state != 1) {
            ASSERT_EQ(extrude().click(name), "");
        }
        EXPECT_EQ(find(name)->desc.state, 1);
    }
    void type(const char* field, const std::string& text) {
        ASSERT_EQ(extrude().type(field, text, sim::TypingEnd::returnKey), "");
    }
    void pressExtrude(const std::string& angle, const std::string& distance) {
        type(kAngle, angle);
        type(kDistance, distance);
        ASSERT_EQ(extrude().click("Extrude"), "");
    }

    // The twin and the document, each holding the fixture selected; the
    // document is left current.
    void freshDocuments() {
        twin = openDocument();
        ASSERT_EQ(host.documents().load(kFixture), "");
        doc = openDocument();
        ASSERT_EQ(host.documents().load(kFixture), "");
    }
    void toTwin() {
        host.documents().switchTo(twin);
        host.application().afterEvent();
    }

    sim::DocId twin = 0;
    sim::DocId doc = 0;
};

TEST_F(ExtrudePanel, LaidOutByTheButtonAndEnabledOnlyWithADocument) {
    const sim::DialogWidget* button = find("Extrude");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->desc.height, kit::defaultButtonHeight);
    EXPECT_EQ(extrude().window()->height, button->desc.y + button->desc.height + 10);
    EXPECT_EQ(extrude().window()->tabOrder.size(), 2u);
    EXPECT_EQ(fieldText(kDistance), qz::formatLength(-1, "", 18.0));
    EXPECT_EQ(litLabels(), "3");  // the right axis, the starting direction

    closeDocument(doc);
    closeDocument(twin);
    EXPECT_NE(extrude().click("Extrude"), "");
    EXPECT_NE(extrude().click(label(6)), "");
}

// In the isometric view A1 = -30, A2 = -90, A3 = 30 degrees.
TEST_F(ExtrudePanel, TheAngleChoosesTheAxisAndTheDistanceSign) {
    struct Case {
        const char* angle;
        std::int32_t type;
        bool negated;
        double freePlane;  // degrees, for the free direction
    };
    const Case cases[] = {
        {"30", orv::ProjectToLeft, false, 0},         {"210", orv::ProjectToLeft, true, 0},
        {"150", orv::ProjectToRight, false, 0},       {"-30", orv::ProjectToRight, true, 0},
        {"90", orv::ProjectToTopLeft, true, 0},       {"-90", orv::ProjectToTopLeft, false, 0},
        {"45", orv::ProjectionFreeDirection, false, 45}, {"225", orv::ProjectionFreeDirection, true, 45},
        {"30.005", orv::ProjectToLeft, false, 0},     {"30.02", orv::ProjectionFreeDirection, false, 30.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        freshDocuments();
        ASSERT_NEAR(gGlobals.currentView.leftAxisDirection.degrees(), -30.0, 1e-6);
        const qzGlobals before = gGlobals;
        pressExtrude(c.angle, "10");
        const std::string made = host.documents().svg();
        EXPECT_EQ(plugin().opType, c.type);
        EXPECT_EQ(plugin().opDepth, c.negated ? -10.0 : 10.0);
        EXPECT_NEAR(plugin().opAngle.degrees(), std::stod(c.angle), 1e-5);  // read as a float
        EXPECT_TRUE(alerts().empty());
        if (c.type == orv::ProjectToTopLeft) {
            EXPECT_EQ(litLabels(), c.negated ? "2" : "5");
        }

        toTwin();
        gGlobals = before;
        const double d = c.negated ? -10.0 : 10.0;
        const Angle none;
        switch (c.type) {
            case orv::ProjectToLeft: gGlobals.workView = gGlobals.currentView; break;
            case orv::ProjectToRight: gGlobals.workView = orv::Plugin::planeView(orv::ProjectToRight, none, true); break;
            case orv::ProjectToTopLeft:
                gGlobals.workView = orv::Plugin::planeView(orv::ProjectToTopLeft, none, false);
                break;
            default:
                gGlobals.workView = orv::Plugin::planeView(orv::ProjectionFreeDirection,
                                                           Angle::fromDegrees(c.freePlane), false);
        }
        plugin().extrudeSelection(true, d);
        EXPECT_EQ(made, host.documents().svg());
        EXPECT_NE(made.find("Orv"), std::string::npos);
    }
}

TEST_F(ExtrudePanel, ForeshorteningScalesAxesButNeverTheFreeDirection) {
    const double scaler = gGlobals.currentView.xScaler;
    EXPECT_NEAR(10 * scaler, 8.165, 1e-3);
    struct Case {
        const char* angle;
        double depth;
    };
    const Case cases[] = {{"150", 10 * scaler}, {"45", 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        freshDocuments();
        const qzGlobals before = gGlobals;
        checkOn(kForeshorten);
        pressExtrude(c.angle, "10");
        EXPECT_TRUE(plugin().opForeshorten);
        const std::string made = host.documents().svg();
        toTwin();
        gGlobals = before;
        gGlobals.workView = std::string(c.angle) == "45"
                                ? orv::Plugin::planeView(orv::ProjectionFreeDirection, Angle::fromDegrees(45), false)
                                : orv::Plugin::planeView(orv::ProjectToRight, Angle(), true);
        plugin().extrudeSelection(true, c.depth);
        EXPECT_EQ(made, host.documents().svg());
    }
}

// With always-copy on, the projection first still moves the art, and the
// setting is on again afterwards.
TEST_F(ExtrudePanel, ProjectingFirstNeverCopies) {
    for (const char* angle : {"30", "45"}) {
        SCOPED_TRACE(angle);
        freshDocuments();
        gGlobals.copyArt = true;
        const qzGlobals before = gGlobals;
        checkOn(kProjectOrtho);
        pressExtrude(angle, "10");
        EXPECT_TRUE(plugin().opProjectFirst);
        EXPECT_TRUE(gGlobals.copyArt);
        const std::string made = host.documents().svg();

        toTwin();
        gGlobals = before;
        gGlobals.copyArt = false;
        const bool free = std::string(angle) == "45";
        qzProjectionView v = free ? orv::Plugin::planeView(orv::ProjectionFreeDirection, Angle::fromDegrees(45), false)
                                  : gGlobals.currentView;
        gGlobals.workView = v;  // the free projection goes onto the environment view's face
        plugin().projectSelection(free ? orv::ProjectionFreeDirection : orv::ProjectToLeft, false,
                                  free ? orv::Plugin::selectionCentre() : qz::unsetPoint(), v);
        gGlobals.workView = v;
        plugin().extrudeSelection(true, 10.0);
        EXPECT_EQ(made, host.documents().svg());
    }
}

TEST_F(ExtrudePanel, DirectionLabelsSetTheAngleAndLightOnlyThemselves) {
    struct Case {
        int label;
        const char* shown;
        std::int32_t type;
    };
    const Case cases[] = {
        {1, "150\xC2\xB0", orv::ProjectToRight}, {2, "90\xC2\xB0", orv::ProjectToTopRight},
        {3, "30\xC2\xB0", orv::ProjectToLeft},   {4, "210\xC2\xB0", orv::ProjectToLeft},
        {5, "-90\xC2\xB0", orv::ProjectToTopRight}, {6, "-30\xC2\xB0", orv::ProjectToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(extrude().click(label(c.label)), "");
        EXPECT_EQ(fieldText(kAngle), c.shown);
        EXPECT_EQ(plugin().opType, c.type);
        EXPECT_EQ(litLabels(), std::to_string(c.label));
    }
    // A double click sets the same preset.
    ASSERT_EQ(extrude().doubleClick(label(1)), "");
    EXPECT_EQ(litLabels(), "1");
}

TEST_F(ExtrudePanel, ANegativeDistanceTurnsTheAngleAndStoresNothing) {
    ASSERT_EQ(extrude().click(label(6)), "");
    const double depth = plugin().opDepth;
    const Angle angle = plugin().opAngle;
    type(kDistance, "-20");
    EXPECT_EQ(fieldText(kDistance), qz::formatLength(-1, "", 20.0));
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, 150.0));
    EXPECT_EQ(plugin().opDepth, depth);
    EXPECT_TRUE(plugin().opAngle == angle);
    EXPECT_EQ(litLabels(), "6");  // the lights follow the stored angle
}

// A text that is no angle or no distance is refused where it is typed, with
// the field's message, and the field shows what it held; "Extrude" then
// uses that.
TEST_F(ExtrudePanel, RejectedNumbersAlertAndLeaveTheHeldValues) {
    const std::string flat = host.documents().svg();
    for (const char* text : {"abc", "nan", "inf", "1e", "30 30"}) {
        SCOPED_TRACE(text);
        const std::string angle = fieldText(kAngle);
        const std::string distance = fieldText(kDistance);
        clearAlerts();
        type(kAngle, text);
        EXPECT_EQ(alerts(), std::vector<std::string>{"Please enter a valid angle to extrude."});
        EXPECT_EQ(fieldText(kAngle), angle);
        clearAlerts();
        type(kDistance, text);
        EXPECT_EQ(alerts(), std::vector<std::string>{"Please enter a valid distance to extrude."});
        EXPECT_EQ(fieldText(kDistance), distance);
        EXPECT_EQ(host.documents().svg(), flat);
        EXPECT_EQ(plugin().opDepth, 18.0);
    }
    clearAlerts();
    ASSERT_EQ(extrude().click("Extrude"), "");
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(plugin().opDepth, 18.0);
    EXPECT_NE(host.documents().svg(), flat);
}

// The last extrusion keeps its sign in the distance; the refresh shows a
// distance and angle that, pressed again, extrude the same way.
TEST_F(ExtrudePanel, AfterARefreshExtrudeRepeatsTheLastExtrusion) {
    const char* two = "rect r1 100 100 40 20 fill=gray(0.5)\nrect r2 300 100 40 20 fill=gray(0.5)\nselect r1\n";
    // One document refreshed by another panel showing, one typed again.
    std::string made[2];
    for (int typedAgain = 0; typedAgain < 2; ++typedAgain) {
        SCOPED_TRACE(typedAgain);
        openDocument();
        ASSERT_EQ(host.documents().load(two), "");
        host.application().afterEvent();
        pressExtrude("210", "40");
        EXPECT_EQ(plugin().opDepth, -40.0);
        if (!typedAgain) {
            ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
            EXPECT_EQ(fieldText(kDistance), qz::formatLength(-1, "", 40.0));
            EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, 210.0));
        }
        host.documents().current()->deselectAll();
        ASSERT_EQ(host.documents().load("select r2\n"), "");
        host.application().afterEvent();
        if (typedAgain) pressExtrude("210", "40");
        else ASSERT_EQ(extrude().click("Extrude"), "");
        EXPECT_EQ(plugin().opDepth, -40.0);
        made[typedAgain] = host.documents().svg();
    }
    EXPECT_EQ(made[0], made[1]);
}

// The extrude tool keeps the sign its drag gave: the refresh turns the angle
// so the pair still points the same way.
TEST_F(ExtrudePanel, ARefreshShowsAnAngleThatCarriesTheStoredSign) {
    struct Case {
        double depth, angle;
        double shownDistance, shownAngle;
    };
    const Case cases[] = {
        {-40, 210, 40, 210}, {40, 30, 40, 30},   {-40, 30, 40, 210}, {40, 90, 40, 270},
        {-40, 90, 40, 90},   {-10, 45, 10, 225}, {10, 225, 10, 45},  {0, 150, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " at " + std::to_string(c.angle));
        // As an extrusion left them.
        plugin().extrusionViewSet = true;
        plugin().opDepth = c.depth;
        plugin().opAngle = Angle::fromDegrees(c.angle);
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
        ASSERT_EQ(host.panel("Orvane Transformations").hide(), "");
        EXPECT_EQ(fieldText(kDistance), qz::formatLength(-1, "", c.shownDistance));
        EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, c.shownAngle));
    }
    // A direction label chosen after it is kept as a typed angle is.
    plugin().opDepth = -40;
    ASSERT_EQ(extrude().click(label(3)), "");
    ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    EXPECT_EQ(fieldText(kAngle), "30\xC2\xB0");
}

// Showing a panel or typing a width keeps a distance and angle typed and
// not yet used; "Extrude" uses them; a document change brings back the last
// extrusion's.
TEST_F(ExtrudePanel, ShowingAPanelOrTypingAWidthKeepsTypedValues) {
    type(kDistance, "25");
    type(kAngle, "45");
    const std::string distance = fieldText(kDistance);
    const std::string angle = fieldText(kAngle);
    ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    ASSERT_EQ(host.panel("Orvane Draw Settings").show(), "");
    ASSERT_EQ(host.panel("Orvane Draw Settings").type("Detail stroke width", "0.5 pt", sim::TypingEnd::returnKey), "");
    showPanel();
    ASSERT_EQ(panel().click("Click to enable/disable multiple stroke widths"), "");
    EXPECT_EQ(fieldText(kDistance), distance);
    EXPECT_EQ(fieldText(kAngle), angle);
    EXPECT_EQ(plugin().opDepth, 18.0);

    type(kDistance, "-30");  // the typed angle turns
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, 225.0));
    ASSERT_EQ(host.panel("Orvane Transformations").hide(), "");
    ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, 225.0));
    ASSERT_EQ(extrude().click("Extrude"), "");
    EXPECT_EQ(plugin().opDepth, -30.0);
    EXPECT_NEAR(plugin().opAngle.degrees(), 225.0, 1e-5);

    type(kAngle, "60");
    toTwin();
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, 225.0));
}

// Everything set on the panel and not yet extruded outlives what refreshes
// it: a width typed, another panel shown, the apply-widths toggle. The
// ticks stay, and "Extrude" then foreshortens and projects first, as it
// does with nothing in between.
TEST_F(ExtrudePanel, TicksAndTypedValuesOutliveEveryRefreshUntilExtrude) {
    enum Trigger { none, widthTyped, projectionShown, transformationsShown, toggleClicked };
    const Trigger triggers[] = {none, widthTyped, projectionShown, transformationsShown, toggleClicked};
    std::string reference;
    for (Trigger t : triggers) {
        SCOPED_TRACE(static_cast<int>(t));
        // The last extrusion ticked neither: the new documents show both off.
        plugin().opForeshorten = plugin().opProjectFirst = false;
        freshDocuments();
        EXPECT_EQ(find(kForeshorten)->desc.state, 0);
        EXPECT_EQ(find(kProjectOrtho)->desc.state, 0);
        type(kDistance, "10");
        type(kAngle, "150");
        checkOn(kForeshorten);
        checkOn(kProjectOrtho);
        const std::string distance = fieldText(kDistance), angle = fieldText(kAngle);
        switch (t) {
            case none: break;
            case widthTyped:
                ASSERT_EQ(host.panel("Orvane Draw Settings").show(), "");
                ASSERT_EQ(host.panel("Orvane Draw Settings")
                              .type("Detail stroke width", "1 pt", sim::TypingEnd::returnKey),
                          "");
                break;
            case projectionShown:
                if (panel().visible()) {
                    ASSERT_EQ(panel().hide(), "");
                }
                showPanel();
                break;
            case transformationsShown: ASSERT_EQ(host.panel("Orvane Transformations").show(), ""); break;
            case toggleClicked:  // twice, so the widths applied are as before
                showPanel();
                for (int i = 0; i < 2; ++i)
                    ASSERT_EQ(panel().click("Click to enable/disable multiple stroke widths"), "");
                break;
        }
        EXPECT_EQ(find(kForeshorten)->desc.state, 1);
        EXPECT_EQ(find(kProjectOrtho)->desc.state, 1);
        EXPECT_EQ(fieldText(kDistance), distance);
        EXPECT_EQ(fieldText(kAngle), angle);
        ASSERT_EQ(extrude().click("Extrude"), "");
        EXPECT_TRUE(plugin().opForeshorten);
        EXPECT_TRUE(plugin().opProjectFirst);
        if (t == none) reference = host.documents().svg();
        else EXPECT_EQ(host.documents().svg(), reference);
        // Used now: a refresh shows what the extrusion used.
        showPanel();
        EXPECT_EQ(find(kForeshorten)->desc.state, 1);
        EXPECT_EQ(find(kProjectOrtho)->desc.state, 1);
    }
    // A tick taken off and not yet used outlives a refresh too; a document
    // change brings back the last extrusion's.
    ASSERT_EQ(extrude().click(kForeshorten), "");
    ASSERT_EQ(host.panel("Orvane Transformations").hide(), "");
    ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    EXPECT_EQ(find(kForeshorten)->desc.state, 0);
    toTwin();
    EXPECT_EQ(find(kForeshorten)->desc.state, 1);
}

// Text typed into a field and not yet entered stays while another panel
// shows; Return then enters it.
TEST_F(ExtrudePanel, TextBeingTypedOutlivesAnotherPanelShowing) {
    struct Case {
        const char* window;
        const char* field;
        const char* typed;
    };
    const Case cases[] = {
        {kExtrude, kDistance, "25"},
        {kExtrude, kAngle, "45"},
        {"Orvane Draw Settings", "Detail stroke width", "2 pt"},
        {"Orvane Draw Settings", "Outline stroke width", "3 pt"},
    };
    for (const char* shown : {kProjection, "Orvane Transformations"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shown) + " " + c.field);
            sim::PanelDriver p = host.panel(c.window);
            ASSERT_EQ(p.show(), "");
            ASSERT_EQ(p.type(c.field, c.typed), "");
            ASSERT_EQ(host.panel(shown).hide(), "");
            ASSERT_EQ(host.panel(shown).show(), "");
            EXPECT_EQ(PanelSession::fieldText(c.window, c.field), c.typed);
            ASSERT_EQ(p.pressReturn(), "");
        }
    }
    EXPECT_EQ(gGlobals.extrudeDetailWt, 2.0);
    EXPECT_EQ(gGlobals.extrudeOutlineWt, 3.0);
    EXPECT_EQ(fieldText(kDistance), qz::formatLength(-1, "", 25.0));
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(4, 45.0));
}

TEST_F(ExtrudePanel, NothingSelectedChangesNothingAndARefreshDiscardsEdits) {
    host.documents().current()->deselectAll();
    host.application().afterEvent();
    type(kAngle, "40");
    const std::string flat = host.documents().svg();
    ASSERT_EQ(extrude().click("Extrude"), "");
    EXPECT_EQ(host.documents().svg(), flat);
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(4, 40.0));
    EXPECT_EQ(plugin().opDepth, 18.0);

    toTwin();  // a document change refreshes the panel
    EXPECT_EQ(fieldText(kAngle), qz::formatDegrees(5, plugin().opAngle.degrees()));
}

}  // namespace
