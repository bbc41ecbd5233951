// The Transformations panel as the user works it: steps typed, picked,
// reordered and scrubbed; orientation; copy and paste of settings.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "tests/solids/object_test_support.h"

namespace {

using kit::internal::WidgetDrawOp;
using sim::TypingEnd;
using solids_test::Art;
using solids_test::ArtboardPoint;

constexpr const char* kAmount = "#14";
constexpr const char* kDial = "Drag this dial to adjust the rotation setting\nOpt-drag for fine control, Shift-drag "
                              "constrains by 15";
constexpr const char* kRotateLabel = "#8";
constexpr const char* kSteps = "#4";

class TransformSteps : public solids_test::ObjectSession {
protected:
    // A selected object named `name` in a fresh document of the given units.
    void selectedObject(const std::string& name, int units = 0, orv::TransformRecord r = {}) {
        if (units != 0) {
            host.documents().newDocument(800, 600, units);
            settle();
        }
        if (r.orientation == 0) r.orientation = 1;
        makeObject(name, "  rect " + name + "_r 100 100 40 20", r);
        host.documents().deselectAll();
        load("select " + name);
        settle();
        if (!objectPanel().visible()) {
            ASSERT_EQ(objectPanel().show(), "");
        }
        ASSERT_EQ(plugin().currentRecord.art, art(name).hostArtHandle());
    }
    std::string type(const std::string& text, TypingEnd end = TypingEnd::none) {
        return objectPanel().type(kAmount, text, end);
    }
    std::string fieldText() { return plugin().amountField.text(); }
    // The steps as the dictionary holds them: "op axis text".
    std::vector<std::string> stored(const std::string& name) {
        std::vector<std::string> out;
        for (const orv::TransformStep& s : plugin().readObjDict(art(name).hostArtHandle()).steps)
            out.push_back(std::to_string(s.op) + " " + std::to_string(s.axis) + " " + s.text);
        return out;
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& e : plugin().stepsList.entries()) out.push_back(e.value());
        return out;
    }
    int mode() const { return qz::gGlobals.transformMode; }
    int axis() const { return qz::gGlobals.transformAxis; }
};

TEST_F(TransformSteps, TypedAmountsAndLettersBuildTheSteps) {
    selectedObject("sign");
    ASSERT_EQ(type("45", TypingEnd::returnKey), "");
    ASSERT_EQ(type("z30", TypingEnd::returnKey), "");
    ASSERT_EQ(type("m20", TypingEnd::returnKey), "");
    EXPECT_EQ(stored("sign"), (std::vector<std::string>{"1 1 45°", "1 3 30°", "2 3 20 pt"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"R X 45°", "R Z 30°", "M Z 20 pt"}));
    EXPECT_EQ(fieldText(), "") << "Return commits and empties the field";
    EXPECT_EQ(plugin().stepsList.currentIndex(), -1);
    ASSERT_FALSE(host.documents().undoTexts().empty());
    EXPECT_EQ(host.documents().undoTexts().back().undo, "Undo Orv Transformation");
}

// Letters switch mode and axis and never stay; "=" and "+" flip the sign.
TEST_F(TransformSteps, ShortcutKeysInTheAmountField) {
    selectedObject("sign", kit::RulerUnitsPixels);
    struct Case {
        const char* typed;
        const char* text;
        int mode, axis;
    };
    const Case cases[] = {
        {"45", "45", 1, 1},         // a digit: nothing switches
        {"y", "45", 1, 2},          // "y" in a rotate amount
        {"=", "-45°", 1, 2},        // the sign flips
        {"+", "45°", 1, 2},         // and back
        {"m", "45°", 2, 2},         // move mode; the amount stays
    };
    const auto typeEach = [&](const auto& rows) {
        for (const Case& c : rows) {
            ASSERT_EQ(type(c.typed), "") << c.typed;
            EXPECT_EQ(fieldText(), c.text) << c.typed;
            EXPECT_EQ(mode(), c.mode) << c.typed;
            EXPECT_EQ(axis(), c.axis) << c.typed;
        }
    };
    typeEach(cases);
    EXPECT_NE(plugin().arrowKeyIds[0], 0u) << "typing binds the arrow keys";
    plugin().amountField.setText("");
    const Case moveCases[] = {
        {"10 px", "10 px", 2, 2},  // a unit keeps its letters
        {"x", "10 px", 2, 1},      // the x typed after the unit is the axis key
        {"y", "10 px", 2, 2},      // "y" in a move amount: axis Y, the number kept
    };
    typeEach(moveCases);
}

TEST_F(TransformSteps, PickingAStepLoadsItAndTheRotateLabelTurnsItIntoARotation) {
    orv::TransformRecord r;
    r.steps = {{1, 3, 90, "90°"}, {2, 1, 10, "10 pt"}};
    selectedObject("sign", 0, r);
    ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(axis(), 3);
    EXPECT_EQ(fieldText(), "90°");
    EXPECT_EQ(plugin().addUpdateButton.title(), "Update");

    ASSERT_EQ(objectPanel().choose(kSteps, "#1"), "");
    EXPECT_EQ(mode(), 2);
    ASSERT_EQ(objectPanel().click(kRotateLabel), "");
    EXPECT_EQ(stored("sign")[1], "1 1 0°") << "the selected move became a rotation by 0";

    // An entry of four characters loads move, Z and no amount.
    plugin().stepsList.clearEntries();
    plugin().stepsList.pushEntry(kit::ListEntry("0", "R X "));
    plugin().stepsList.setCurrentIndex(0);
    plugin().transformStepSelected();
    EXPECT_EQ(mode(), 2);
    EXPECT_EQ(axis(), 3);
    EXPECT_EQ(fieldText(), "");
}

TEST_F(TransformSteps, UpDownAndDelete) {
    orv::TransformRecord r;
    r.steps = {{1, 1, 10, "10°"}, {1, 2, 20, "20°"}, {1, 3, 30, "30°"}};
    selectedObject("sign", 0, r);
    ASSERT_EQ(objectPanel().choose(kSteps, "#1"), "");
    ASSERT_EQ(objectPanel().click("Up"), "");
    EXPECT_EQ(stored("sign"), (std::vector<std::string>{"1 2 20°", "1 1 10°", "1 3 30°"}));
    EXPECT_EQ(plugin().stepsList.currentIndex(), 0);

    ASSERT_EQ(objectPanel().choose(kSteps, "#2"), "");
    ASSERT_EQ(objectPanel().click("Dn"), "");
    EXPECT_EQ(stored("sign"), (std::vector<std::string>{"1 2 20°", "1 1 10°", "1 3 30°"})) << "Dn on the last";

    // Steps the record no longer holds are left alone.
    plugin().currentRecord.steps.resize(1);
    ASSERT_EQ(objectPanel().click("Del"), "");
    EXPECT_EQ(plugin().currentRecord.steps.size(), 1u);

    ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
    ASSERT_EQ(objectPanel().click("Del"), "");
    EXPECT_TRUE(stored("sign").empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(plugin().stepsList.currentIndex(), -1);
    EXPECT_EQ(fieldText(), "");
}

// Whatever changes the highlighted step, the editor shows that step, so
// that what is typed next edits it as it stands.
TEST_F(TransformSteps, TheEditorShowsTheStepHighlightedAfterEachChange) {
    const std::vector<orv::TransformStep> steps = {{2, 2, 20, "20 pt"}, {1, 3, 30, "30°"}, {1, 1, 10, "10°"}};
    struct Case {
        const char* act;
        int picked;
        const char* letter;  // typed before the act: a mode switched, nothing committed
        int highlighted;
        int mode, axis;
        const char* field;
        const char* afterTyping;  // the highlighted step once "5" is typed with Return
    };
    const Case cases[] = {
        {"Del", 1, "", 0, 2, 2, "20 pt", "2 2 5 pt"},  // the move step before the deleted rotation
        {"Up", 2, "m", 1, 1, 1, "10°", "1 1 5°"},
        {"Dn", 0, "r", 1, 2, 2, "20 pt", "2 2 5 pt"},
        {"paste", 1, "", 1, 1, 2, "40°", "1 2 5°"},  // the pasted step now in its place
        {"click", 0, "r", 0, 2, 2, "20 pt", "2 2 5 pt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        const std::string act = c.act;
        if (act == "paste") {
            orv::TransformRecord other;
            other.steps = {{2, 3, 4, "4 pt"}, {1, 2, 40, "40°"}};
            host.documents().deselectAll();
            selectedObject("from" + std::to_string(n), 0, other);
            ASSERT_EQ(objectPanel().chooseFlyout("copyXfm"), "");
        }
        orv::TransformRecord r;
        r.steps = steps;
        const std::string name = "o" + std::to_string(n++);
        host.documents().deselectAll();
        selectedObject(name, 0, r);
        ASSERT_EQ(objectPanel().choose(kSteps, "#" + std::to_string(c.picked)), "");
        if (*c.letter) {
            ASSERT_EQ(type(c.letter), "");
        }
        const std::string done = act == "paste"   ? objectPanel().chooseFlyout("pasteXfm")
                                 : act == "click" ? objectPanel().choose(kSteps, "#0")
                                                  : objectPanel().click(act);
        ASSERT_EQ(done, "");
        ASSERT_EQ(plugin().stepsList.currentIndex(), c.highlighted);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(axis(), c.axis);
        EXPECT_EQ(fieldText(), c.field);
        EXPECT_EQ(plugin().addUpdateButton.title(), "Update");
        ASSERT_EQ(type("5", TypingEnd::returnKey), "");
        EXPECT_EQ(stored(name)[static_cast<std::size_t>(c.highlighted)], c.afterTyping);
    }
}

// Undo and redo change the steps under the highlighted entry: the editor
// then shows the step now highlighted, so Update keeps it as it stands.
TEST_F(TransformSteps, AfterUndoAndRedoTheEditorShowsTheHighlightedStep) {
    struct Case {
        const char* picked;
        const char* act;
        const char* history;  // "undo" or "undo redo"
        const char* entry;    // the highlighted entry afterwards
        int mode, axis;
        const char* field;
    };
    const Case cases[] = {
        {"#1", "Up", "undo", "R X 45°", 1, 1, "45°"},
        {"#1", "Up", "undo redo", "M Y 20 pt", 2, 2, "20 pt"},
        {"#0", "Dn", "undo", "M Y 20 pt", 2, 2, "20 pt"},
        {"#0", "Dn", "undo redo", "R X 45°", 1, 1, "45°"},
        {"#1", "Del", "undo", "R X 45°", 1, 1, "45°"},
        {"#1", "Update", "undo", "M Y 20 pt", 2, 2, "20 pt"},  // 30 typed, then Update
        {"#1", "Update", "undo redo", "M Y 30 pt", 2, 2, "30 pt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.act) + " " + c.history);
        host.documents().deselectAll();
        const std::string name = "h" + std::to_string(n++);
        selectedObject(name);
        ASSERT_EQ(type("45", TypingEnd::returnKey), "");
        ASSERT_EQ(type("m"), "");
        ASSERT_EQ(type("y"), "");
        ASSERT_EQ(type("20", TypingEnd::returnKey), "");
        ASSERT_EQ(listed(), (std::vector<std::string>{"R X 45°", "M Y 20 pt"}));
        ASSERT_EQ(objectPanel().choose(kSteps, c.picked), "");
        if (std::string(c.act) == "Update") {
            ASSERT_EQ(type("30"), "");
        }
        ASSERT_EQ(objectPanel().click(c.act), "");
        std::string text;
        ASSERT_TRUE(host.undo(text));
        if (std::string(c.history) == "undo redo") {
            ASSERT_TRUE(host.redo(text));
        }
        const std::vector<std::string> steps = stored(name);
        const int at = plugin().stepsList.currentIndex();
        ASSERT_GE(at, 0);
        EXPECT_EQ(listed()[static_cast<std::size_t>(at)], c.entry);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(axis(), c.axis);
        EXPECT_EQ(fieldText(), c.field);
        ASSERT_EQ(objectPanel().click("Update"), "");
        EXPECT_EQ(stored(name), steps) << "Update keeps the highlighted step as it is";
    }
}

// The arrow keys step a picked step's amount press after press, whether it
// was added with Return or with Add; Shift steps by ten.
TEST_F(TransformSteps, TheArrowKeysGoOnSteppingAfterReturnAsAfterAdd) {
    constexpr std::int32_t kUpKey = 300;
    int n = 0;
    for (const bool withReturn : {true, false}) {
        SCOPED_TRACE(withReturn ? "Return" : "Add");
        host.documents().deselectAll();
        const std::string name = "k" + std::to_string(n++);
        selectedObject(name);
        if (withReturn) {
            ASSERT_EQ(type("1", TypingEnd::returnKey), "");
        } else {
            ASSERT_EQ(type("1"), "");
            ASSERT_EQ(objectPanel().click("Add"), "");
        }
        ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
        struct Press {
            int modifiers;
            const char* shown;
        };
        for (const Press& p : {Press{0, "2°"}, Press{0, "3°"}, Press{1, "13°"}}) {
            SCOPED_TRACE(p.shown);
            host.setModifiers(p.modifiers);
            EXPECT_TRUE(host.pressKey(kUpKey));
            host.setModifiers(0);
            EXPECT_EQ(fieldText(), p.shown);
            EXPECT_EQ(stored(name), std::vector<std::string>{std::string("1 1 ") + p.shown});
            EXPECT_EQ(plugin().stepsList.currentIndex(), 0);
            EXPECT_TRUE(plugin().amountField.hasFocus());
        }
    }
}

// A move step that would carry the object's result past the canvas is
// refused where it is typed, with the message, and nothing changes; the
// arrow keys and the dial refuse such a step quietly.
TEST_F(TransformSteps, AMovePastTheCanvasIsRefusedWithTheMessage) {
    const std::string message = "That would put art beyond the 10000000 points a page can hold. Nothing was moved.";
    struct Case {
        const char* what;
        std::vector<const char*> typed;  // each ended with Return
        std::vector<std::string> stored;
        std::size_t told;
        const char* field;
    };
    const Case cases[] = {
        {"one move farther than the canvas", {"20000000"}, {}, 1, "0 pt"},
        {"three moves of 9000000", {"9000000", "9000000", "9000000"}, {"2 1 9000000 pt"}, 2, "9000000 pt"},
        {"a move to the canvas' edge", {"9999860"}, {"2 1 9999860 pt"}, 0, ""},
        {"a point past it", {"9999861"}, {}, 1, "9999861 pt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.documents().deselectAll();
        const std::string name = "far" + std::to_string(n++);
        selectedObject(name);
        ASSERT_EQ(type("m"), "");
        const std::size_t alertsBefore = alerts().size();
        for (const char* text : c.typed) ASSERT_EQ(type(text, TypingEnd::returnKey), "");
        EXPECT_EQ(stored(name), c.stored);
        ASSERT_EQ(alerts().size(), alertsBefore + c.told);
        for (std::size_t i = alertsBefore; i < alerts().size(); ++i) EXPECT_EQ(alerts()[i].text, message);
        EXPECT_EQ(fieldText(), c.field);
        const kit::ArtboardRect result = resultOf(name).bounds();
        EXPECT_LE(result.right(), 10000000.0);
        ASSERT_TRUE(clickObjectButton("Expand"));
        for (Art a = layer().firstChild(); a.valid(); a = a.nextSibling()) EXPECT_LE(a.bounds().right(), 1e7);
    }

    // Stepping up from the edge, by key or by dial, goes no farther and
    // says nothing.
    host.documents().deselectAll();
    orv::TransformRecord edge;
    edge.steps = {{2, 1, 9999860, "9999860 pt"}};
    selectedObject("edge", 0, edge);
    ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
    const std::size_t alertsBefore = alerts().size();
    EXPECT_TRUE(host.pressKey(300));
    ASSERT_EQ(objectPanel().drag(kDial, 5, 5, 25, 5, 4), "");
    EXPECT_EQ(stored("edge"), std::vector<std::string>{"2 1 9999860 pt"});
    EXPECT_EQ(alerts().size(), alertsBefore);
    EXPECT_LE(resultOf("edge").bounds().right(), 1e7);
}

// However large the amount, a step of the arrow keys or of the dial wraps
// it at once; an amount that is no number is refused and nothing is added.
TEST_F(TransformSteps, AnyAmountWrapsAtOnce) {
    constexpr std::int32_t kUpKey = 300;
    struct Case {
        const char* text;
        const char* byArrow;  // the step stored after the up arrow; "" none
        const char* byDial;   // after the dial is dragged 10 pixels
        const char* byKept;   // the text kept as a step, picked (its first 32 characters) and stepped up
    };
    // The host reads amounts as 32-bit floats: 1e12 reads 999999995904.
    const Case cases[] = {
        {"1000000000000", "1 1 145°", "1 1 154°", "1 1 145°"},
        {"-1000000000000", "1 1 -143°", "1 1 -134°", "1 1 -143°"},
        {"1000000000000000000000", "1 1 200°", "1 1 200°", "1 1 200°"},
        {"-1000000000000000000000", "1 1 160°", "1 1 160°", "1 1 160°"},
        {"340282346638528859811704183484516925440", "1 1 360°", "1 1 360°", "1 1 56°"},  // the largest float
        {"inf", "", "1 1 10°", "1 1 inf°"},  // no number: the dial starts from 0
        {"-inf", "", "1 1 10°", "1 1 -inf°"},
        {"nan", "", "1 1 10°", "1 1 nan°"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto started = std::chrono::steady_clock::now();
        const std::string arrowed = "a" + std::to_string(n++);
        host.documents().deselectAll();
        selectedObject(arrowed);
        ASSERT_EQ(type(c.text), "");
        host.pressKey(kUpKey);
        const auto arrowSteps = stored(arrowed);
        if (*c.byArrow) {
            ASSERT_EQ(arrowSteps.size(), 1u);
            EXPECT_EQ(arrowSteps[0], c.byArrow);
        } else {
            EXPECT_TRUE(arrowSteps.empty());
        }

        const std::string dialled = "d" + std::to_string(n);
        host.documents().deselectAll();
        selectedObject(dialled);
        plugin().amountField.setText(c.text);
        ASSERT_EQ(objectPanel().drag(kDial, 5, 5, 15, 5, 2), "");
        ASSERT_EQ(stored(dialled).size(), 1u);
        EXPECT_EQ(stored(dialled)[0], c.byDial);

        const std::string kept = "k" + std::to_string(n);
        orv::TransformRecord r;
        r.steps = {{1, 1, 0, std::string(c.text) + "°"}};
        host.documents().deselectAll();
        selectedObject(kept, 0, r);
        ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
        host.pressKey(kUpKey);
        ASSERT_EQ(stored(kept).size(), 1u);
        EXPECT_EQ(stored(kept)[0], c.byKept);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
}

TEST_F(TransformSteps, OrientationRadiosWriteTheirCode) {
    selectedObject("sign");
    ASSERT_EQ(objectPanel().click("Orv Top-Left"), "");
    EXPECT_EQ(plugin().readObjDict(art("sign").hostArtHandle()).orientation, 7);
    ASSERT_EQ(objectPanel().click("Orv Right"), "");
    EXPECT_EQ(plugin().readObjDict(art("sign").hostArtHandle()).orientation, 6);
}

TEST_F(TransformSteps, CopyAndPasteTransformSettings) {
    orv::TransformRecord source;
    source.orientation = 5;
    source.extrusion = 12;
    source.anchorOffset = ArtboardPoint(1, 2);
    source.steps = {{1, 1, 10, "10°"}, {1, 2, 20, "20°"}, {2, 3, 5, "5 pt"}};
    selectedObject("a", 0, source);
    ASSERT_EQ(objectPanel().chooseFlyout("copyXfm"), "");

    orv::TransformRecord target;
    target.orientation = 2;
    target.anchorOffset = ArtboardPoint(7, 8);
    host.documents().deselectAll();
    selectedObject("b", 0, target);
    ASSERT_EQ(objectPanel().chooseFlyout("pasteXfm"), "");
    const orv::TransformRecord a = plugin().readObjDict(art("a").hostArtHandle());
    const orv::TransformRecord b = plugin().readObjDict(art("b").hostArtHandle());
    EXPECT_EQ(b.steps, source.steps);
    EXPECT_EQ(b.orientation, 5);
    EXPECT_EQ(b.extrusion, 12);
    EXPECT_EQ(b.anchorOffset, ArtboardPoint(7, 8));
    EXPECT_EQ(a.steps, source.steps) << "the source untouched";
    EXPECT_EQ(a.anchorOffset, ArtboardPoint(1, 2));
}

TEST_F(TransformSteps, TwoObjectsSelectedLeaveNoCurrentObject) {
    orv::TransformRecord r;
    r.steps = {{1, 1, 10, "10°"}};
    selectedObject("a", 0, r);
    EXPECT_EQ(listed().size(), 1u);
    makeObject("b", "  rect b_r 300 100 40 20", r);
    load("select a\nselect b");
    settle();
    EXPECT_EQ(plugin().currentRecord.art, qz::kNoArt);
    EXPECT_TRUE(listed().empty()) << "the panel is reset";
    EXPECT_NE(objectPanel().click("Expand"), "") << "the object widgets are disabled";
}

TEST_F(TransformSteps, TheRotateToolWithAnEmptiedSelectionUnsetsThePivot) {
    selectedObject("sign");
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    qz::gGlobals.pivotPoint = ArtboardPoint(10, 10);
    host.documents().deselectAll();
    settle();
    EXPECT_EQ(qz::gGlobals.pivotPoint, qz::unsetPoint());
}

// The dial's images follow the window's scale factor, which only a Mac host
// reports; the pointer over the dial lights it.
TEST_F(TransformSteps, TheDialDrawsTheImagesOfItsScaleFactor) {
    selectedObject("sign");
    struct Case {
        bool mac;
        double scale;
        double dragTo;  // from x 5; past 92 the pointer leaves the dial
        std::int64_t image;
        double imageScale;
    };
    const Case cases[] = {
        {true, 2, 200, 25041, 2}, {true, 2, 20, 25043, 2},  {true, 1, 200, 25040, 1},
        {true, 1, 20, 25042, 1},  {false, 2, 200, 25040, 1}, {false, 2, 20, 25042, 1},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.mac ? "mac" : "other") + " scale " + std::to_string(c.scale) +
                                 " to " + std::to_string(c.dragTo);
        host.application().setMac(c.mac);
        host.setScaleFactor(c.scale);
        ASSERT_EQ(objectPanel().drag(kDial, 5, 5, c.dragTo, 5), "") << what;
        const auto* w = objectPanel().widget(kDial);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->drawing.size(), 1u) << what;
        EXPECT_EQ(w->drawing[0].op, WidgetDrawOp::image) << what;
        EXPECT_EQ(w->drawing[0].imageId, c.image) << what;
        EXPECT_EQ(w->drawing[0].scale, c.imageScale) << what;
    }
}

TEST_F(TransformSteps, TheDisabledDialIsAFramedRectangle) {
    selectedObject("sign");
    host.documents().deselectAll();
    settle();
    ASSERT_FALSE(plugin().amountField.enabled());
    const auto* w = objectPanel().widget(kDial);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->drawing.size(), 1u);
    EXPECT_EQ(w->drawing[0].op, WidgetDrawOp::frameRect);
    EXPECT_EQ(w->drawing[0].coords, (std::vector<double>{0, 0, 92, 10}));
}

// Dragging the dial: a degree or point a pixel; Shift snaps.
TEST_F(TransformSteps, DialDragsGiveTheseAmounts) {
    struct Case {
        int units;
        int mode;
        double pixels;
        int modifiers;
        double amount;
    };
    const Case cases[] = {
        {0, 1, 400, 0, 40},    {0, 1, -370, 0, 350},  {0, 1, 800, 0, 80},  // wraps until within range
        {0, 1, -14, 1, -10},   {0, 1, -15, 1, -20},   {0, 1, -20, 1, -20},
        {0, 1, 14, 1, 10},     {0, 1, 15, 1, 20},     {0, 2, 15, 1, 20},
        {kit::RulerUnitsInches, 2, 10, 1, 18}, {kit::RulerUnitsInches, 2, 8, 1, 0},
        {kit::RulerUnitsMillimeters, 2, 20, 1, 28.34645652770996},
    };
    int n = 0;
    for (const Case& c : cases) {
        selectedObject("o" + std::to_string(n++), c.units);
        qz::gGlobals.transformMode = c.mode;
        plugin().amountField.setText("");
        host.setModifiers(c.modifiers);
        const double from = c.pixels < 0 ? 80 : 5;
        ASSERT_EQ(objectPanel().drag(kDial, from, 5, from + c.pixels, 5, 4), "");
        host.setModifiers(0);
        const auto steps = plugin().currentRecord.steps;
        ASSERT_EQ(steps.size(), 1u) << "one gesture, one step: " << c.pixels;
        EXPECT_NEAR(steps[0].amount, c.amount, 1e-4) << c.units << " " << c.pixels;
    }
}

// A Return typed before the drag neither commits again nor clears the step.
TEST_F(TransformSteps, ADragAfterReturnStillLeavesOneStep) {
    selectedObject("sign");
    ASSERT_EQ(type("5", TypingEnd::returnKey), "");
    plugin().amountField.setText("");
    ASSERT_EQ(objectPanel().drag(kDial, 5, 5, 25, 5, 4), "");
    ASSERT_EQ(stored("sign").size(), 2u);
    EXPECT_EQ(stored("sign")[1], "1 1 20°");
}

TEST_F(TransformSteps, RefusedTextsWriteNothing) {
    selectedObject("sign");
    qz::gGlobals.transformMode = 2;
    const auto undoBefore = host.documents().undoTexts().size();
    ASSERT_EQ(type("abc", TypingEnd::returnKey), "");
    EXPECT_TRUE(plugin().currentRecord.steps.empty());
    EXPECT_EQ(host.documents().undoTexts().size(), undoBefore);
    EXPECT_EQ(fieldText(), "0 pt") << "the refused text became 0 in the document's units";
    plugin().amountField.setText("");
    ASSERT_EQ(objectPanel().click("#16"), "");
    EXPECT_TRUE(plugin().currentRecord.steps.empty()) << "an empty field adds nothing";

    // A selection past the record's end appends.
    ASSERT_EQ(type("4", TypingEnd::returnKey), "");
    ASSERT_EQ(type("6"), "");
    plugin().stepsList.pushEntry(kit::ListEntry("9", "M X 9 pt"));
    plugin().stepsList.setCurrentIndex(1);
    plugin().commitTransformStep();
    EXPECT_EQ(stored("sign").size(), 2u);
}

// A refused amount gives way to the selected step's, which still holds; a
// move farther than the canvas is refused like a text that is no length.
TEST_F(TransformSteps, ARefusedAmountShowsTheSelectedStepAgain) {
    orv::TransformRecord r;
    r.steps = {{1, 3, 90, "90°"}, {2, 1, 10, "10 pt"}};
    selectedObject("sign", 0, r);
    ASSERT_EQ(objectPanel().choose(kSteps, "#1"), "");
    for (const char* text : {"1 foot", "20000000 pt"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(type(text, TypingEnd::returnKey), "");
        EXPECT_EQ(fieldText(), "10 pt");
        EXPECT_EQ(stored("sign"), (std::vector<std::string>{"1 3 90°", "2 1 10 pt"}));
    }
}

TEST_F(TransformSteps, TheArrowKeysStepTheAmountInTheDocumentsUnits) {
    selectedObject("sign", kit::RulerUnitsInches);
    qz::gGlobals.transformMode = 2;
    ASSERT_EQ(type("1 in"), "");
    plugin().arrowUpKey();
    EXPECT_EQ(stored("sign").back(), "2 1 1.125 in");
    qz::gGlobals.transformMode = 1;
    plugin().amountField.focus();
    plugin().amountField.setText("359");
    host.setModifiers(1);
    plugin().arrowUpKey();
    host.setModifiers(0);
    EXPECT_EQ(stored("sign").back(), "1 1 9°");
}

TEST_F(TransformSteps, ACommitWithoutAnObjectWritesNothingAndResets) {
    selectedObject("sign");
    host.documents().deselectAll();
    settle();
    ASSERT_EQ(plugin().currentRecord.art, qz::kNoArt);
    plugin().amountField.setText("30");
    plugin().commitTransformStep();
    EXPECT_TRUE(stored("sign").empty());
    EXPECT_TRUE(listed().empty());
}

TEST_F(TransformSteps, ADocumentChangeListsTheFoundObjectsOwnSteps) {
    orv::TransformRecord r;
    r.steps = {{1, 2, 15, "15°"}};
    selectedObject("mine", 0, r);
    const sim::DocId first = host.documents().currentDocument();
    orv::TransformRecord other;
    other.steps = {{2, 1, 1, "1 pt"}, {2, 1, 2, "2 pt"}};
    selectedObject("other", kit::RulerUnitsPixels, other);
    host.documents().switchTo(first);
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"R Y 15°"}));
}

// After every dial and arrow act, refused past the canvas or not, the field
// shows the highlighted step, so Update keeps it as it stands; in the
// host's isolation of the object's group too, and after undo and redo.
TEST_F(TransformSteps, AfterEachDialAndArrowActTheFieldShowsTheHighlightedStep) {
    constexpr std::int32_t kUpKey = 300;
    // Far left on the canvas, a move of 9990000 along X turned about Z
    // stays on it up to about 100 degrees, and leaves it past that.
    const std::vector<orv::TransformStep> far = {{1, 3, 0, "0°"}, {2, 1, 9990000, "9990000 pt"}};
    const std::vector<orv::TransformStep> far95 = {{1, 3, 95, "95°"}, {2, 1, 9990000, "9990000 pt"}};
    // From 100 to 140 across, a move of 9999855 ends 5 points short of the
    // canvas' edge.
    const std::vector<orv::TransformStep> edge = {{2, 1, 9999855, "9999855 pt"}};
    struct Case {
        const char* what;
        const std::vector<orv::TransformStep>* steps;  // none: no steps, nothing picked
        const char* act;  // "dial FROM TO EVENTS" or "up" / "shift up"
        const char* field;
        const char* highlighted;  // the entry, as listed
        bool left = true;         // the object far left, else at 100
    };
    const Case cases[] = {
        {"one dial event adds a step", nullptr, "dial 10 40 1", "30°", "R X 30°"},
        {"a dial drag adds one step", nullptr, "dial 10 40 3", "30°", "R X 30°"},
        {"the last dial event refused", &far, "dial 10 180 2", "85°", "R Z 85°"},
        {"every dial event refused", &far95, "dial 10 30 2", "95°", "R Z 95°"},
        {"shift and up refused", &far95, "shift up", "95°", "R Z 95°"},
        {"up taken", &far95, "up", "96°", "R Z 96°"},
        {"a move up refused", &edge, "shift up", "9999855 pt", "M X 9999855 pt", false},
        {"a move dialled past the canvas", &edge, "dial 10 90 2", "9999855 pt", "M X 9999855 pt", false},
    };
    int n = 0;
    for (const bool isolated : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (isolated ? ", in isolation" : ""));
            host.documents().deselectAll();
            const std::string name = "s" + std::to_string(n++);
            const std::string group = "g" + name;
            load("group " + group + " {\n plugin " + name + " {\n edit {\n rect " + name + "_r " +
                 (c.left ? "-8000000" : "100") + " 100 40 20\n }\n }\n}");
            orv::TransformRecord r;
            r.orientation = 1;
            if (c.steps) r.steps = *c.steps;
            ASSERT_TRUE(plugin().writeObjDict(r, art(name).hostArtHandle()));
            settle();
            if (isolated) {
                ASSERT_TRUE(host.isolate(group));
            }
            load("select " + name);
            settle();
            ASSERT_EQ(plugin().currentRecord.art, art(name).hostArtHandle());
            if (c.steps) {
                ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
            }
            const std::size_t alertsBefore = alerts().size();
            std::istringstream act(c.act);
            std::string verb;
            act >> verb;
            if (verb == "dial") {
                double from = 0, to = 0;
                int events = 0;
                act >> from >> to >> events;
                ASSERT_EQ(objectPanel().drag(kDial, from, 5, to, 5, events), "");
            } else {
                host.setModifiers(verb == "shift" ? 1 : 0);
                EXPECT_TRUE(host.pressKey(kUpKey));
                host.setModifiers(0);
            }
            EXPECT_EQ(alerts().size(), alertsBefore) << "refused quietly";
            const int at = plugin().stepsList.currentIndex();
            ASSERT_EQ(at, 0);
            EXPECT_EQ(listed()[0], c.highlighted);
            EXPECT_EQ(fieldText(), c.field);
            EXPECT_EQ(plugin().addUpdateButton.title(), "Update");
            const std::vector<std::string> steps = stored(name);
            EXPECT_EQ(objectPanel().click("Update"), "");
            EXPECT_EQ(stored(name), steps) << "Update keeps the highlighted step as it is";

            // Undone and redone, the field shows the step as it then stands.
            std::string text;
            ASSERT_TRUE(host.undo(text));
            ASSERT_TRUE(host.redo(text));
            EXPECT_EQ(stored(name), steps);
            if (plugin().stepsList.currentIndex() == 0) {
                EXPECT_EQ(fieldText(), c.field);
            }
            if (isolated) {
                ASSERT_TRUE(host.leaveIsolation());
                settle();
            }
        }
    }
}

// In a document with no transformation object, however the user got
// there, the panel's object widgets are disabled and the panel is reset.
TEST_F(TransformSteps, WithoutAnObjectInTheDocumentThePanelIsDisabledAndReset) {
    const char* const widgets[] = {"Edit Original", "Expand", "Release", kSteps, kAmount, "#16", "Up", "Dn",
                                   "Del", "Front", "Orv Left"};
    struct Case {
        const char* how;
        bool hidden;  // the panel hidden meanwhile, then shown
    };
    const Case cases[] = {
        {"new document", false},        {"new document", true},      {"switch", false},
        {"switch", true},               {"close", false},            {"new document with art", false},
        {"undo create", false},         {"edit then new document", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.hidden ? ", panel hidden" : ""));
        const sim::DocId plain = openDocument();
        load("rect other 100 100 90 30");
        settle();
        const sim::DocId withObject = openDocument();
        orv::TransformRecord r;
        r.steps = {{1, 1, 10, "10°"}};
        selectedObject("o" + std::to_string(n++), 0, r);
        ASSERT_EQ(listed().size(), 1u);
        if (c.hidden) {
            ASSERT_EQ(objectPanel().hide(), "");
        }
        const std::string how = c.how;
        if (how == "new document") {
            openDocument();
        } else if (how == "new document with art") {
            openDocument();
            host.documents().beginCommand();
            load("rect other 100 100 90 30");
            settle();
        } else if (how == "switch") {
            switchTo(plain);
        } else if (how == "close") {
            ASSERT_TRUE(host.documents().close(withObject));
            settle();
            switchTo(plain);
        } else if (how == "edit then new document") {
            ASSERT_TRUE(clickObjectButton("Edit Original"));
            openDocument();
        }
        if (how == "undo create") {
            // An object made in the plain document and undone.
            switchTo(plain);
            host.documents().deselectAll();
            load("select other");
            settle();
            ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
            std::string text;
            ASSERT_TRUE(host.undo(text));
            host.documents().deselectAll();
            settle();
        }
        if (c.hidden) {
            ASSERT_EQ(objectPanel().show(), "");
        }
        EXPECT_EQ(plugin().currentRecord.art, qz::kNoArt);
        for (const char* w : widgets) EXPECT_FALSE(objectPanel().widget(w)->desc.enabled) << w;
        EXPECT_NE(objectPanel().click("Expand"), "");
        EXPECT_TRUE(listed().empty()) << "the panel is reset";
        EXPECT_EQ(fieldText(), "");
        for (const auto& entry : objectPanel().window()->flyout) EXPECT_FALSE(entry.enabled) << entry.id;
    }
}

}  // namespace
