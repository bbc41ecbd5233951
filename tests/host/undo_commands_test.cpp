// Undo and Redo of every kind of command the plug-in runs, as a user runs
// it: a menu item, a tool's press to its release, a panel's or a dialog's
// edit, a key, Transform Again, a recorded action. Undo gives back the
// document's SVG and every dictionary the plug-in keeps to the byte, Redo
// the state the command left, each named by the plug-in's texts; and the
// plug-in's panels follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "tests/views/plugin_session.h"

namespace {

using kit::ArtboardPoint;

// The four titles find a panel through panel(). They and the button text below must match what the
// plug-in shows, character for character.
constexpr const char* kProjection = "Orvane Projection";
constexpr const char* kObjects = "Orvane Transformations";
constexpr const char* kExtrude = "Orvane Extrude";
constexpr const char* kDrawSettings = "Orvane Draw Settings";
constexpr const char* kLeftButton = "Click to project selected art to left plane, shift-click to unproject";
// Modifier value held down while a tool is clicked to bring up its dialog. The shift-click case
// uses 1, and 0 releases the keys.
constexpr int kOption = 2;

// The using declarations make choose and host public, because the case lambdas and press() work on
// the fixture from outside the class.
class UndoCommands : public views_test::PluginSession {
public:
    using PluginSession::choose;
    using PluginSession::host;

protected:
    // Errors the host gathered during a test fail it here, even when every expectation in its body
    // held.
    void TearDown() override {
        for (const auto& e : host.errors()) ADD_FAILURE() << e;
    }

    // The document's SVG, the selection, its gradients and swatches, then
    // every dictionary in it (the document's, and each art's in tree order
    // with its plug-in groups' parts), as text.
    std::string state() {
        // Needs an open document, since the current one is dereferenced unchecked. Anything a
        // command changes that is not written out here goes unnoticed by the undo comparisons, so
        // a new kind of document data has to be added to this text.
        sim::Documents& docs = host.documents();
        const sim::Document& d = *docs.current();
        std::string out = docs.svg() + "\nselected:";
        std::vector<sim::ArtRef> selected;
        docs.selectedArt(selected);
        // A partly selected path is marked, so a command that changes only how much of a path is
        // selected still alters the text.
        for (const auto& a : selected) out += " " + docs.name(a) + (docs.fullySelected(a) ? "" : "(part)");
        out += "\n";
        for (const auto& g : d.swatches.gradients()) out += "gradient " + g.name + "\n";
        for (const auto& g : d.swatches.groups())
            for (const auto& s : g.swatches) out += "swatch " + g.name + "/" + s.name + "\n";
        out += docs.dump({d.id(), d.documentDictionary()});
        // A stack instead of recursion. Layers go on in reverse so that the first one is popped
        // first, which keeps the order of the text stable between two calls.
        std::vector<sim::NodeId> todo(d.layers().rbegin(), d.layers().rend());
        while (!todo.empty()) {
            const sim::Node* n = d.find(todo.back());
            todo.pop_back();
            if (!n) continue;
            // Art without a dictionary adds no line, so the names of such art are not listed here;
            // the SVG above has to show changes to it.
            if (n->dict && d.store(n->dict)) out += "\n" + n->name + ": " + docs.dump({d.id(), n->dict});
            std::vector<sim::NodeId> members;
            // Sibling links end at id 0. The edit and result parts of a plug-in group hang on the
            // node itself, not in the child chain, so they are added by hand.
            for (sim::NodeId c = n->first; c; c = d.find(c)->next) members.push_back(c);
            if (n->edit) members.push_back(n->edit);
            if (n->result) members.push_back(n->result);
            // Pushed in reverse again: for children A and B and an edit part E the stack gets E,
            // B, A, so A and everything below it is written before B, and E comes last.
            todo.insert(todo.end(), members.rbegin(), members.rend());
        }
        return out;
    }

public:
    // The text of the field a label names, as the panel shows it.
    std::string fieldText(const char* title, const std::string& label) {
        // A label and its field are separate widgets joined by linkedField, so the label is looked
        // up first and the field then by id. A panel without a window, or a label that is not
        // found, gives an empty string and no failure; callers notice only through what they
        // compare it with.
        const sim::DialogRecord* w = panel(title).window();
        if (!w) return "";
        for (const sim::DialogWidget& l : w->widgets)
            if (l.desc.kind == kit::LabelWidget && l.desc.text == label && l.desc.linkedField != 0)
                for (const sim::DialogWidget& f : w->widgets)
                    if (f.id == l.desc.linkedField) return f.desc.text;
        return "";
    }
    // Undo steps of the current document only, so a count taken before switching documents says
    // nothing about the one switched to.
    std::size_t steps() { return host.documents().current()->undoCount(); }
    sim::PanelDriver panel(const char* title) { return host.panel(title); }
};

// Both tests run before first and take their step count and state afterwards, so steps made there
// never count as the command's. The test for commands that change nothing does not read undoText.
struct CommandCase {
    const char* what;
    const char* art;                   // fixture text, selected as written
    std::function<void(UndoCommands&)> before;  // what leads up to the command
    std::function<void(UndoCommands&)> command;
    const char* undoText;              // "" for no step
};

// Plays a whole press as a user makes it. The failed assertion for an unknown tool returns from
// this function only, and the calling case goes on.
void press(UndoCommands& t, const char* tool, ArtboardPoint from, ArtboardPoint to) {
    ASSERT_TRUE(t.host.selectTool(tool));
    t.host.mouseMove(from.x, from.y);
    t.host.mouseDown(from.x, from.y);
    // The halfway point is set 3 to the side: from 400,400 to 400,300 it is 403,350. With equal
    // ends the pointer still leaves the spot and returns, which the case of a tool dragged back to
    // its press relies on.
    t.host.mouseDrag((from.x + to.x) / 2 + 3, (from.y + to.y) / 2);
    t.host.mouseDrag(to.x, to.y);
    t.host.mouseUp(to.x, to.y);
}

TEST_F(UndoCommands, EachCommandIsOneStepUndoneAndRedoneToTheByte) {
    const char* box = "rect box 100 100 60 40 fill=cmyk(0,0.1,0.3,0) stroke=gray(0) width=1\nselect box";
    const auto nothing = [](UndoCommands&) {};
    // Rows with a bare "Undo" expect a step that carries no name of its own. The empty text of the
    // last row expects no step at all.
    const CommandCase cases[] = {
        {"menu item", box, nothing, [](UndoCommands& t) { ASSERT_TRUE(t.choose("Project to Left")); },
         "Undo Orv Project"},
        {"another menu item", box, nothing, [](UndoCommands& t) { ASSERT_TRUE(t.choose("Extrude Path")); },
         "Undo Extrude"},
        {"the Orv tool's press", box, nothing,
         [](UndoCommands& t) { press(t, "OrvTool", ArtboardPoint(400, 400), ArtboardPoint(400, 300)); },
         "Undo Orv Move"},
        {"the line tool's press", "", nothing,
         [](UndoCommands& t) { press(t, "OrvDrawTool", ArtboardPoint(300, 300), ArtboardPoint(400, 310)); }, "Undo"},
        {"the extrude tool's press", box, nothing,
         [](UndoCommands& t) { press(t, "OrvExtrudeTool", ArtboardPoint(130, 120), ArtboardPoint(130, 60)); },
         "Undo Extrude"},
        {"the rotate tool's press", box, nothing,
         [](UndoCommands& t) { press(t, "OrvRotateTool", ArtboardPoint(160, 140), ArtboardPoint(150, 100)); },
         "Undo Orv Rotate"},
        {"a dialog's answer", box, nothing,
         [](UndoCommands& t) {
             ASSERT_TRUE(t.host.selectTool("OrvScaleTool"));
             // The answer is given before the click, because the dialog comes up while the click
             // is being handled.
             t.host.onModal("Scale Art on Axis",
                            sim::ModalResponse().field("Horizontal scale:", "50").field("Vertical scale:", "200").radio("Top").ok());
             t.host.setModifiers(kOption);
             t.host.click(130, 120);
             // The host is shared by all the rows, so a modifier left down would change the clicks
             // of later ones.
             t.host.setModifiers(0);
         },
         "Undo Orv Scale"},
        {"Transform Again", box,
         [](UndoCommands& t) { press(t, "OrvTool", ArtboardPoint(400, 400), ArtboardPoint(400, 300)); },
         [](UndoCommands& t) { ASSERT_TRUE(t.host.transformAgain()); }, "Undo Orv Move"},
        {"a typed view field", "", [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).show(), ""); },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).type("Tilt", "30", sim::TypingEnd::returnKey), ""); },
         "Undo"},
        {"a dial's drag", "", [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).show(), ""); },
         [](UndoCommands& t) {
             ASSERT_EQ(t.panel(kProjection).drag("Drag this dial to adjust the turn setting", 20, 5, 30, 5, 5), "");
         },
         "Undo"},
        {"an arrow key", box,
         [](UndoCommands& t) {
             // Making the object and typing the value belong to the lead-up. Whatever steps they
             // leave are counted before the key is pressed, and the key must add one more.
             ASSERT_EQ(t.panel(kObjects).show(), "");
             ASSERT_EQ(t.panel(kObjects).click("Create Transformation Object"), "");
             ASSERT_EQ(t.panel(kObjects).type("#14", "45"), "");
         },
         [](UndoCommands& t) { ASSERT_TRUE(t.host.pressKey(300)); }, "Undo Orv Transformation"},
        {"a panel's button", box, [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).show(), ""); },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).click(kLeftButton), ""); }, "Undo Orv Project"},
        {"the Extrude panel's button", box, [](UndoCommands& t) { ASSERT_EQ(t.panel(kExtrude).show(), ""); },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kExtrude).click("Extrude"), ""); }, "Undo Extrude"},
        {"a transformation object made", box, [](UndoCommands& t) { ASSERT_EQ(t.panel(kObjects).show(), ""); },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kObjects).click("Create Transformation Object"), ""); }, "Undo"},
        {"a transformation step typed", box,
         [](UndoCommands& t) {
             // Making the object is a step of its own, so it is done ahead of the command;
             // otherwise the command would count two steps instead of one.
             ASSERT_EQ(t.panel(kObjects).show(), "");
             ASSERT_EQ(t.panel(kObjects).click("Create Transformation Object"), "");
         },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kObjects).type("#14", "45", sim::TypingEnd::returnKey), ""); },
         "Undo Orv Transformation"},
        {"a shaded primitive from its dialog", "",
         [](UndoCommands& t) {
             ASSERT_EQ(t.panel(kDrawSettings).show(), "");
             ASSERT_EQ(t.panel(kDrawSettings).click("Fill with shaded object color"), "");
         },
         [](UndoCommands& t) {
             t.host.onModal("Create Primitive Object", sim::ModalResponse().field("Primitive size", "90 pt").ok());
             t.host.updateMenus();
             ASSERT_TRUE(t.host.chooseMenu("Object Utilities", "Axonometric Primitive..."));
             // state() lists swatches by group, so the undo below must take the ramps away as well
             // as the art, and the redo must bring them back.
             EXPECT_FALSE(t.host.documents().current()->swatches.groups().empty()) << "its ramps were made";
         },
         "Undo"},
        {"a recorded action", box, nothing,
         [](UndoCommands& t) { ASSERT_TRUE(t.host.doAction("Kelbrun_Orvane_Project")); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The plug-in's first reading of a new document rewrites the view's
        // scale factors, derived again from its tilt; a document it has read
        // once, as any window switched to, reads the same each time. The
        // notification after an undo is such a reading.
        const sim::DocId fresh = openDocument();
        openDocument();
        switchTo(fresh);
        // Rows with no art text run on the document as it was opened, with nothing loaded or
        // selected.
        if (*c.art) load(c.art);
        host.application().afterEvent();
        c.before(*this);
        // Read after the lead-up and right before the command, so the difference is the command's
        // alone.
        const std::size_t stepsBefore = steps();
        const std::string before = state();
        c.command(*this);
        const std::string after = state();
        std::string text;
        // With no step expected there is nothing to undo, and an undo here would take back a step
        // from the lead-up instead. Count and state must both be as they were.
        if (!*c.undoText) {
            EXPECT_EQ(steps(), stepsBefore) << "no step";
            EXPECT_EQ(after, before);
            continue;
        }
        // Without a change the undo comparison below would hold even if undo did nothing. The
        // assertions in this loop end the whole test, so rows after a failing one do not run.
        ASSERT_NE(after, before) << "the command must change the document";
        ASSERT_EQ(steps(), stepsBefore + 1) << "one step";
        ASSERT_TRUE(host.undo(text));
        EXPECT_EQ(text, c.undoText);
        EXPECT_EQ(state(), before);
        ASSERT_TRUE(host.redo(text));
        // Dropping the four letters of "Undo" keeps the rest: "Undo Orv Move" gives "Redo Orv
        // Move", and a bare "Undo" gives "Redo". Texts shorter than four letters would throw,
        // which is why the empty one is handled earlier.
        EXPECT_EQ(text, "Redo" + std::string(c.undoText).substr(4));
        // Compared with the text taken straight after the command, so a redo that rebuilds the art
        // slightly differently fails.
        EXPECT_EQ(state(), after);
    }
}

// Commands that end having changed nothing leave no step: the Edit menu
// still names the step before them, and one undo takes that one back.
TEST_F(UndoCommands, ACommandThatChangesNothingLeavesNoStep) {
    const char* box = "rect box 100 100 60 40 fill=cmyk(0,0.1,0.3,0) stroke=gray(0) width=1\nselect box";
    // Turns the selected box into a transformation object. It needs art selected by the load and
    // leaves the panel open for later steps.
    const auto object = [](UndoCommands& t) {
        ASSERT_EQ(t.panel(kObjects).show(), "");
        ASSERT_EQ(t.panel(kObjects).click("Create Transformation Object"), "");
    };
    const auto projection = [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).show(), ""); };
    // Makes the object before opening the panel, so the width is typed while an object exists that
    // a real change could reach.
    const auto drawSettings = [object](UndoCommands& t) {
        object(t);
        ASSERT_EQ(t.panel(kDrawSettings).show(), "");
    };
    const auto scaleDialog = [](const char* horizontal, const char* vertical) {
        // The two texts are captured as pointers and read when the case runs, after scaleDialog
        // has returned. String literals live that long; the text of a local string would not.
        return [=](UndoCommands& t) {
            ASSERT_TRUE(t.host.selectTool("OrvScaleTool"));
            t.host.onModal("Scale Art on Axis", sim::ModalResponse()
                                                    .field("Horizontal scale:", horizontal)
                                                    .field("Vertical scale:", vertical)
                                                    .radio("Top")
                                                    .ok());
            t.host.setModifiers(kOption);
            t.host.click(130, 120);
            t.host.setModifiers(0);
        };
    };
    // Each command goes through the same route as a real edit but ends with the values it began
    // with. The undo texts are all empty.
    const CommandCase cases[] = {
        {"an object unprojected from the face it is not on", box, object,
         [](UndoCommands& t) { ASSERT_TRUE(t.choose("Unproject from Top (Left)")); }, ""},
        {"an object projected onto the face it is on", box,
         [object](UndoCommands& t) {
             // The lead-up projects the object once, so the command repeats a projection that is
             // already in place.
             object(t);
             ASSERT_TRUE(t.choose("Project to Left"));
         },
         [](UndoCommands& t) { ASSERT_TRUE(t.choose("Project to Left")); }, ""},
        {"an object unprojected by a shift-click on a face button", box,
         [object, projection](UndoCommands& t) {
             object(t);
             projection(t);
         },
         [](UndoCommands& t) {
             // Shift turns the button's projection into an unprojection, as its own text says, and
             // the object has not been projected yet.
             t.host.setModifiers(1);
             ASSERT_EQ(t.panel(kProjection).click(kLeftButton), "");
             t.host.setModifiers(0);
         },
         ""},
        {"the Orv tool's click on an object's anchor", box, object,
         [](UndoCommands& t) {
             ASSERT_TRUE(t.host.selectTool("OrvTool"));
             t.host.click(130, 120);
         },
         ""},
        {"the Orv tool dragged back to where it was pressed on an object", box, object,
         [](UndoCommands& t) { press(t, "OrvTool", ArtboardPoint(130, 120), ArtboardPoint(130, 120)); }, ""},
        {"the preset the view shows chosen again", box,
         [object, projection](UndoCommands& t) {
             object(t);
             projection(t);
         },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kProjection).choose("#24", "30/30"), ""); }, ""},
        {"the tilt typed as the field shows it", box, projection,
         [](UndoCommands& t) {
             // The field shows a rounded number, as 30.123456 appears as 30.12346 in a later test,
             // so typing the shown text back must count as no edit and not replace the exact tilt
             // with the rounded one.
             const std::string shown = t.fieldText(kProjection, "Tilt");
             ASSERT_EQ(t.panel(kProjection).type("Tilt", shown, sim::TypingEnd::returnKey), "");
         },
         ""},
        {"a dial let go where it was pressed", box,
         [object, projection](UndoCommands& t) {
             object(t);
             projection(t);
         },
         [](UndoCommands& t) {
             // Press and release share the point 20,5, where the dial case that does make a step
             // ends at 30,5.
             ASSERT_EQ(t.panel(kProjection).drag("Drag this dial to adjust the turn setting", 20, 5, 20, 5), "");
         },
         ""},
        {"a width typed as the Draw Settings panel shows it", box, drawSettings,
         [](UndoCommands& t) {
             // The text is fixed here and not read from the panel, so it has to change together
             // with the width a new document shows.
             ASSERT_EQ(t.panel(kDrawSettings).type("Detail stroke width", "0.25 pt", sim::TypingEnd::returnKey), "");
         },
         ""},
        {"an object's own settings pasted onto it", box,
         [object](UndoCommands& t) {
             object(t);
             // The object gets a step with a value before the copy, so the paste has real settings
             // to write back, equal to those it holds.
             ASSERT_EQ(t.panel(kObjects).type("#14", "45", sim::TypingEnd::returnKey), "");
             ASSERT_EQ(t.panel(kObjects).chooseFlyout("copyXfm"), "");
         },
         [](UndoCommands& t) { ASSERT_EQ(t.panel(kObjects).chooseFlyout("pasteXfm"), ""); }, ""},
        {"a scale of 100 % from the scale tool's dialog", box, [](UndoCommands&) {}, scaleDialog("100", "100"),
         ""},
        {"a turn of no angle from the rotate tool's dialog", box, [](UndoCommands&) {},
         [](UndoCommands& t) {
             ASSERT_TRUE(t.host.selectTool("OrvRotateTool"));
             t.host.onModal("Rotate Art on Axis",
                            sim::ModalResponse().field("Rotation angle:", "360").radio("Left").ok());
             t.host.setModifiers(kOption);
             t.host.click(130, 120);
             t.host.setModifiers(0);
         },
         ""},
        {"Transform Again after a scale of 100 %", box, scaleDialog("100", "100"),
         [](UndoCommands& t) { t.host.transformAgain(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        load(c.art);
        host.application().afterEvent();
        c.before(*this);
        // A step of its own before the command, which one undo must take back.
        host.documents().beginCommand();
        // The marker is the step that must survive. beginCommand before it and afterEvent after it
        // set it apart from the steps of the lead-up, so one undo removes the marker alone.
        load("rect marker 10 10 5 5");
        host.application().afterEvent();
        // The marker's step has no name, so a named step left by the command would show in the
        // menu text checked further down.
        ASSERT_EQ(host.undoText(), "Undo");
        const std::size_t stepsBefore = steps();
        const std::string before = state();
        c.command(*this);
        EXPECT_EQ(state(), before) << "nothing changed";
        // Catches a step that changed nothing and carries no name, which neither the state nor the
        // menu text would reveal.
        EXPECT_EQ(steps(), stepsBefore) << "no step";
        EXPECT_EQ(host.undoText(), "Undo");
        std::string text;
        ASSERT_TRUE(host.undo(text));
        // Had the command left an empty step, this undo would have used it up and the marker would
        // still be there.
        EXPECT_TRUE(host.documents().artByName("marker").empty()) << "one undo takes back the step before";
    }
}

TEST_F(UndoCommands, ThePanelsFollowTheDocumentUndoneTo) {
    ASSERT_EQ(panel(kProjection).show(), "");
    const std::string tilt = fieldText(kProjection, "Tilt");
    // The view is kept in memory apart from the document, so the field's text and the view itself
    // are both compared after the undo and the redo.
    const qzProjectionView before = gGlobals.currentView;
    ASSERT_EQ(panel(kProjection).type("Tilt", "30.123456", sim::TypingEnd::returnKey), "");
    // rfind from position 0 tests only the beginning, so the field may show more after the number.
    // Six typed decimals are rounded to five.
    ASSERT_EQ(fieldText(kProjection, "Tilt").rfind("30.12346", 0), 0u);
    const qzProjectionView typed = gGlobals.currentView;
    std::string text;
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(fieldText(kProjection, "Tilt"), tilt) << "the view read again from the document";
    // The document holds the view in single precision; the view comes back
    // as it was set, not rebuilt from the rounded values.
    EXPECT_EQ(gGlobals.currentView, before);
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(fieldText(kProjection, "Tilt").rfind("30.12346", 0), 0u);
    // The typed tilt has no exact single-precision form, so a view rebuilt from the document's
    // rounded copy would differ from this one.
    EXPECT_EQ(gGlobals.currentView, typed);
}

TEST_F(UndoCommands, AnUndoneObjectLeavesTheTransformationsPanelAndARedoBringsItBack) {
    load("rect box 100 100 60 40\nselect box");
    host.application().afterEvent();
    ASSERT_EQ(panel(kObjects).show(), "");
    ASSERT_EQ(panel(kObjects).click("Create Transformation Object"), "");
    ASSERT_EQ(panel(kObjects).type("#14", "45", sim::TypingEnd::returnKey), "");
    // Taken while the object and its typed 45 are both there; the two redos must bring back
    // exactly this panel.
    const std::string withStep = panel(kObjects).dump();
    std::string text;
    // Two steps lie on the stack: this undo takes back the typed value, and the next takes back
    // the making of the object.
    ASSERT_TRUE(host.undo(text));
    ASSERT_TRUE(host.undo(text));
    EXPECT_TRUE(plugin().findSelectedOrvObject().empty()) << "no object to edit once its making is undone";
    // Redone in the order they were made: the object first, then its value, which needs the object
    // to exist.
    ASSERT_TRUE(host.redo(text));
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(panel(kObjects).dump(), withStep) << "the object's steps listed again";
}

}  // namespace
