// Panels and their widgets as the host shows them to the user: code never
// fires a callback, each act of the user fires one; one focus in the whole
// application, a click elsewhere ending a field's editing first; widgets
// found by name; the panel as text and as a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/box.h"
#include "kit/color_well.h"
#include "kit/custom_widget.h"
#include "kit/floating_dialog.h"
#include "kit/flyout.h"
#include "kit/list_view.h"
#include "kit/modal_dialog.h"
#include "kit/panel.h"
#include "kit/popup_menu.h"
#include "kit/widget_group.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

using kit::Point;
using kit::Rect;
using sim::TypingEnd;

// What ran, in order.
struct Calls {
    std::vector<std::string> log;
    // These three point at the fixture's own widgets, so that a callback can read their state at
    // the moment it runs. They have to be set before a callback that uses them fires.
    kit::TextField* field = nullptr;
    kit::CustomWidget* dial = nullptr;
    kit::Flyout* flyout = nullptr;
    // A test puts code here to run it inside the Go button's callback, for instance to show a
    // panel or a dialog from there. Left empty, it is skipped.
    std::function<void()> onGo;
    std::function<void()> onDown;

    void note(const std::string& s) { log.push_back(s); }
    // Logs the text and the key together, so the log shows the text as it stood after each key:
    // typing "45" gives "changing 4 key 4" and then "changing 45 key 5".
    void changing() { note("changing " + field->text() + " key " + field->lastKey()); }
    void changed() { note("changed " + field->text()); }
    void secondChanged() { note("second changed"); }
    void go() {
        // Noted before the hook runs, so whatever the hook causes comes after "go" in the log.
        note("go");
        if (onGo) onGo();
    }
    void goTwice() { note("go double"); }
    void copy() { note("copy"); }
    void radioA() { note("radio A"); }
    void radioB() { note("radio B"); }
    void popup() { note("popup"); }
    void list() { note("list"); }
    void color() { note("color"); }
    void toggle() { note("toggle"); }
    void menu() { note("flyout " + flyout->currentID()); }
    void shown() { note("shown"); }
    void otherChanged() { note("other changed"); }
    void down() {
        point("down");
        if (onDown) onDown();
    }
    void drag() { point("drag"); }
    void up() {
        point("up");
        // Asks for a redraw at the end of a press, which is why the logs of drags end with "draw"
        // after the "up" entry.
        dial->redraw();
    }
    void enter() { note("enter"); }
    void exit() { note("exit"); }
    // Notes where the pointer is and the height at which the press began, or "(none)" when no drag
    // is under way. Coordinates are relative to the widget: a press at 5,30 dragged to 5,80 is
    // logged as "drag 5,80 from 30".
    void point(const char* what) {
        Point a, b;
        const bool under = dial->mouseDragPoints(a, b);
        note(std::string(what) + " " + (under ? "" : "(none) ") + std::to_string(int(b.x)) + "," +
             std::to_string(int(b.y)) + " from " + std::to_string(int(a.y)));
    }
    void draw() {
        note("draw");
        dial->setDrawColor(kit::Color(0.5, 0.5, 0.5, 1.0));
        dial->frameRect(Rect(0, 0, 10, 62));
        // The scale depends on whether the pointer is over the widget, so the recorded drawing
        // shows which hover state the draw callback saw.
        dial->drawImage(25010, Point(0, 0), dial->mouseOver() ? 2.0 : 1.0);
    }
};

// Builds one panel with a widget of nearly every kind and a second panel with a single field, both
// visible, and starts each test with an empty log. The tests act either through the kit handles,
// as plug-in code would, or through user(), as the user would, and then compare what took()
// returns.
class Panels : public ::testing::Test {
protected:
    Panels() {
        host.start();
        // The addresses are taken before the widgets are built. That works because the members
        // already exist as empty handles and the later assignments fill them in place.
        calls.field = &field;
        calls.dial = &dial;
        calls.flyout = &flyout;
        panel = kit::Panel("Test Panel", kit::Size(240, 200), 0, 0, kit::ImageIDs{19000, 19002});
        panel.setShowCallback(cb(&Calls::shown));
        kit::Label name(Point(6, 6), "Amount:", 60);
        field = kit::TextField(Point(70, 6), "1", 40);
        // The field has no title of its own; through this link the tests can find it as "Amount:".
        name.setLinkedField(field);
        field.setValueChangingCallback(cb(&Calls::changing));
        field.setValueChangedCallback(cb(&Calls::changed));
        second = kit::TextField(Point(120, 6), "", 40);
        second.setValueChangedCallback(cb(&Calls::secondChanged));
        second.setTooltip("Second field");
        go = kit::Button(Point(6, 30), "Go", 50);
        go.setClickCallback(cb(&Calls::go));
        go.setDoubleClickCallback(cb(&Calls::goTwice));
        box = kit::Checkbox(Point(60, 30), "Copy", 60);
        box.setClickCallback(cb(&Calls::copy));
        radioA = kit::RadioButton(Point(6, 52), "A", 40, 1);
        radioA.setValueChangedCallback(cb(&Calls::radioA));
        radioB = kit::RadioButton(Point(50, 52), "B", 40);
        radioB.setValueChangedCallback(cb(&Calls::radioB));
        // Holds one entry of each sort: two that can be chosen, a separator and a disabled one.
        // The separator takes up an index too, so an entry pushed later lands at index 4.
        popup = kit::PopupMenu(Point(6, 74), 100,
                               {kit::ListEntry("a", "Alpha"), kit::ListEntry("b", "Beta"), kit::ListEntry("s", "-"),
                                kit::ListEntry("c", "Gamma", nullptr, false)},
                               0);
        popup.setValueChangedCallback(cb(&Calls::popup));
        popup.setTooltip("Presets");
        list = kit::ListView(Rect(120, 74, 100, 40));
        list.pushEntry(kit::ListEntry("1", "One"));
        list.pushEntry(kit::ListEntry("2", "Two"));
        list.setValueChangedCallback(cb(&Calls::list));
        list.setTooltip("Steps");
        dial = kit::CustomWidget(Rect(10, 100, 10, 62));
        dial.setDrawCallback(cb(&Calls::draw));
        dial.setMouseDownCallback(cb(&Calls::down));
        dial.setMouseDragCallback(cb(&Calls::drag));
        dial.setMouseUpCallback(cb(&Calls::up));
        dial.setMouseEnterCallback(cb(&Calls::enter));
        dial.setMouseExitCallback(cb(&Calls::exit));
        dial.setTooltip("Dial");
        well = kit::ColorWell(Rect(40, 120, 30, 18), kit::ArtColor::rgb(1, 0, 0));
        well.setValueChangedCallback(cb(&Calls::color));
        well.setTooltip("Help colour");
        toggle = kit::Label(Rect(80, 120, 26, 26), kit::ImageIDs{23000, 23002});
        toggle.setClickCallback(cb(&Calls::toggle));
        toggle.setTooltip("Toggle");
        kit::Box frame(Rect(4, 96, 200, 70), "Options");
        // The order here fixes the "#n" names used by the tests, counted from zero: Go is #3, the
        // dial #9 and the image label #11. Inserting a widget before these shifts the numbers in
        // the expected messages and dumps.
        for (const kit::Widget& w : std::vector<kit::Widget>{name, field, second, go, box, radioA, radioB, popup, list,
                                                             dial, well, toggle, frame})
            panel.addWidget(w);
        group.addRadioButton(radioA);
        group.addRadioButton(radioB);
        // Just the two fields are in the tab order, so Tab goes from one to the other and back
        // again.
        panel.window().setTabOrder({field, second});
        flyout.pushEntry(kit::ListEntry("one", "First"));
        flyout.pushEntry(kit::ListEntry("sep", "-"));
        flyout.pushEntry(kit::ListEntry("two", "Second", nullptr, false));
        flyout.setValueChangedCallback(cb(&Calls::menu));
        panel.setFlyout(flyout);

        other = kit::Panel("Other", kit::Size(240, 40), 0, 0, kit::ImageIDs{});
        otherField = kit::TextField(Point(6, 6), "", 60);
        otherField.setTooltip("Other field");
        otherField.setValueChangedCallback(cb(&Calls::otherChanged));
        other.addWidget(otherField);
        user().show();
        host.panel("Other").show();
        // Showing the panels has already run the show callback and drawn the dial; dropping those
        // entries lets each test expect only what it causes itself.
        calls.log.clear();
    }
    // The panels are taken from the host here, while the host and the callbacks' target are still
    // alive, since a destructor's body runs before any member is destroyed.
    ~Panels() override {
        panel.destroy();
        other.destroy();
    }

    // The callback keeps the address of the fixture's log object, so that object has to outlive
    // the widgets that hold the callback.
    kit::__Callback<Calls> cb(void (Calls::*m)()) { return kit::__Callback<Calls>(&calls, m); }
    sim::PanelDriver user() { return host.panel("Test Panel"); }
    // Hands over the log and empties it, so an expectation covers only what ran since the previous
    // call. A test also calls it for its effect alone, to drop entries it does not care about.
    std::vector<std::string> took() {
        auto log = calls.log;
        calls.log.clear();
        return log;
    }

    // Declared first and so destroyed last, after the handles and the log that follow it.
    sim::Host host;
    Calls calls;
    kit::Panel panel, other;
    kit::TextField field, second, otherField;
    kit::Button go;
    kit::Checkbox box;
    kit::RadioButton radioA, radioB;
    kit::RadioButtonGroup group;
    kit::PopupMenu popup;
    kit::ListView list;
    kit::CustomWidget dial;
    kit::ColorWell well;
    kit::Label toggle;
    kit::Flyout flyout;
};

using Strings = std::vector<std::string>;

TEST_F(Panels, ValuesSetFromCodeFireNothing) {
    // The setters run in this order on the same panel and their effects add up. Hiding the panel
    // comes last because it would change the conditions for the others.
    const std::vector<std::pair<const char*, std::function<void()>>> setters{
        {"field text", [&] { field.setText("7"); }},
        {"checkbox", [&] { box.setChecked(true); }},
        {"radio", [&] { radioB.setChosen(true); }},
        {"radio group", [&] { group.setChosenButton(radioB); }},
        {"popup index", [&] { popup.setCurrentIndex(1); }},
        {"popup entry", [&] { EXPECT_TRUE(popup.setCurrentEntry("b")); }},
        {"popup blank", [&] { popup.showBlankEntry(); }},
        {"list", [&] { list.setCurrentIndex(1); }},
        {"list entries", [&] { list.setEntries({kit::ListEntry("2", "Two"), kit::ListEntry("9", "Nine")}); }},
        {"colour", [&] { well.setColor(kit::ArtColor::rgb(0, 1, 0)); }},
        {"flyout tick", [&] { flyout.setEntryChecked("one", true); }},
        {"focus", [&] { field.focus(); }},
        {"unfocus", [&] { field.unfocus(); }},
        {"disable", [&] { go.setEnabled(false); }},
        {"panel hidden", [&] { panel.hide(); }},
    };
    for (const auto& [what, set] : setters) {
        set();
        // Lets the host finish the event, so that a callback put off until then would be caught as
        // well as one fired inside the setter.
        host.application().afterEvent();
        EXPECT_EQ(took(), Strings{}) << what;
    }
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(Panels, EachActOfTheUserFiresItsCallbackOnce) {
    struct Case {
        const char* what;
        std::function<std::string()> act;
        Strings log;
    };
    // The cases build on one another: the second click on "B" is silent only because the first one
    // chose it. Entries can be named by text, as "Beta", or by id, as "2", and an empty name takes
    // the selection away.
    const std::vector<Case> cases{
        {"click a button", [&] { return user().click("Go"); }, {"go"}},
        {"click a checkbox", [&] { return user().click("Copy"); }, {"copy"}},
        {"choose a radio", [&] { return user().click("B"); }, {"radio B"}},
        {"click the chosen radio", [&] { return user().click("B"); }, {}},
        {"choose a popup entry", [&] { return user().choose("Presets", "Beta"); }, {"popup"}},
        {"choose a list entry", [&] { return user().choose("Steps", "2"); }, {"list"}},
        {"empty the list's selection", [&] { return user().choose("Steps", ""); }, {"list"}},
        {"pick a colour", [&] { return user().pickColor("Help colour", 0, 0, 1); }, {"color"}},
        {"click an image label", [&] { return user().click("Toggle"); }, {"toggle"}},
        {"choose a flyout entry", [&] { return user().chooseFlyout("First"); }, {"flyout one"}},
        {"double-click a button", [&] { return user().doubleClick("Go"); }, {"go", "go double"}},
    };
    // An act returns an empty string when it was carried out and a message when it was refused, so
    // both that and the log are checked.
    for (const Case& c : cases) {
        EXPECT_EQ(c.act(), "") << c.what;
        EXPECT_EQ(took(), c.log) << c.what;
    }
    // The kit handles are read after the whole sequence to show that the user's acts reached them
    // and not just the callbacks.
    EXPECT_EQ(box.state(), 1);
    EXPECT_TRUE(radioB.chosen());
    EXPECT_FALSE(radioA.chosen());
    EXPECT_EQ(popup.currentID(), "b");
    EXPECT_EQ(list.currentIndex(), -1);
    // Channel 2 is blue, which was picked at full strength in place of the red the well started
    // with.
    EXPECT_EQ(well.color().channels(kit::ArtColor::ModelRGB)[2], 1.0);
    EXPECT_EQ(flyout.currentID(), "one");
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(Panels, TypingChangesPerKeyAndCommitsOnceWhenTheEditingEnds) {
    EXPECT_EQ(user().type("Amount:", "45", TypingEnd::returnKey), "");
    // The field held "1" at first. The result is "45" and not "145" because the first key replaces
    // the old text; the single "changed" follows when Return ends the editing.
    EXPECT_EQ(took(), (Strings{"changing 4 key 4", "changing 45 key 5", "changed 45"}));
    EXPECT_EQ(field.lastKey(), "\n");
    EXPECT_TRUE(field.hasFocus());  // Return ends the editing, not the focus
    EXPECT_EQ(user().type("Amount:", "6", TypingEnd::returnKey), "");  // replaces what was committed
    EXPECT_EQ(took(), (Strings{"changing 6 key 6", "changed 6"}));

    // Tab commits only what was typed, then moves along the tab order.
    EXPECT_EQ(user().pressTab(), "");
    // Return had already committed the "6", so there is nothing left for Tab to commit and no
    // second "changed" appears.
    EXPECT_EQ(took(), Strings{});
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(user().type("Second field", "3", TypingEnd::tab), "");
    EXPECT_EQ(took(), Strings{"second changed"});
    EXPECT_TRUE(field.hasFocus());  // round to the first

    // Enter is Return; typing replaces the text the focus selected.
    EXPECT_EQ(user().type("Amount:", "9", TypingEnd::enterKey), "");
    EXPECT_EQ(took(), (Strings{"changing 9 key 9", "changed 9"}));
}

TEST_F(Panels, OneFocusInTheApplicationAndAClickElsewhereEndsTheEditingFirst) {
    // With no ending given, the editing stays open after the last key. The uncommitted "2" is what
    // the next step relies on.
    EXPECT_EQ(user().type("Amount:", "2"), "");
    took();
    // Another panel's field takes the one focus; the edit ends first.
    EXPECT_EQ(host.panel("Other").focus("Other field"), "");
    EXPECT_EQ(took(), Strings{"changed 2"});
    EXPECT_FALSE(field.hasFocus());
    EXPECT_TRUE(otherField.hasFocus());

    EXPECT_EQ(user().type("Amount:", "3"), "");
    took();
    EXPECT_EQ(user().click("Go"), "");
    // The field's commit has to come before the button's click, so that a click handler reading
    // the field's value finds the edit finished.
    EXPECT_EQ(took(), (Strings{"changed 3", "go"}));
    EXPECT_TRUE(go.hasFocus());
    EXPECT_FALSE(otherField.hasFocus());

    // From code: the focus moves, nothing fires, and the typing is not
    // committed later by a click.
    EXPECT_EQ(user().type("Amount:", "4"), "");
    took();
    // Taking the focus away from code ends the editing without a callback. If the pending edit
    // were kept, the click on "Copy" below would log "changed 4" before "copy".
    field.unfocus();
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(user().click("Copy"), "");
    EXPECT_EQ(took(), Strings{"copy"});
    // A field disabled while it holds the focus still ends its editing.
    EXPECT_EQ(user().type("Amount:", "5"), "");
    took();
    // Disabling the field does not drop its pending edit: the next click still commits the "5"
    // before the button's own callback.
    field.setEnabled(false);
    EXPECT_EQ(user().click("Go"), "");
    EXPECT_EQ(took(), (Strings{"changed 5", "go"}));
}

TEST_F(Panels, ADragOnACustomWidgetIsEnterDownDragsUpWithExitWhenThePointerLeaves) {
    // Two steps take the pointer from 30 to 80 and then to 130. The widget is 62 high, so the
    // first step already leaves it and "exit" comes before that drag; the drags and the release
    // still go to the widget that was pressed.
    EXPECT_EQ(user().drag("Dial", 5, 30, 5, 130, 2), "");
    EXPECT_EQ(took(), (Strings{"enter", "down 5,30 from 30", "exit", "drag 5,80 from 30", "drag 5,130 from 30",
                               "up 5,130 from 30", "draw"}));
    Point a, b;
    // The drag points exist only during a press, so after the release the call returns false.
    EXPECT_FALSE(dial.mouseDragPoints(a, b));
    EXPECT_FALSE(dial.mouseOver());
    // From outside back in: it enters on the way and stays over.
    EXPECT_EQ(user().drag("Dial", 5, 70, 5, 20), "");
    // The press at 70 is below the widget's height of 62, so there is no "enter" before "down". It
    // comes when the single step to 20 crosses into the widget.
    EXPECT_EQ(took(), (Strings{"down 5,70 from 70", "enter", "drag 5,20 from 70", "up 5,20 from 70", "draw"}));
    EXPECT_TRUE(dial.mouseOver());
}

TEST_F(Panels, WidgetsAreNamedByTitleLinkedLabelToolTipOrIndexAndAnAmbiguousNameIsRefused) {
    kit::Button twin(Point(6, 180), "", 30);
    // Two widgets now answer to the same name, the image label at #11 and this button at #13,
    // which is added after the constructor's thirteen widgets.
    twin.setTooltip("Toggle");  // as the image label's
    twin.setClickCallback(cb(&Calls::go));
    panel.addWidget(twin);
    struct Case {
        std::function<std::string()> act;
        std::string error;  // "" when the act is done
    };
    // Names match exactly, so "Amount" without its colon finds nothing, and an act on the wrong
    // kind of widget reports the kind it looked for. The cases that disable or hide something
    // stand near the end because the change stays in force: once the panel is hidden, further acts
    // on it would fail for that reason.
    const std::vector<Case> cases{
        {[&] { return user().type("Amount:", "1"); }, ""},
        {[&] { return user().type("Second field", "1"); }, ""},
        {[&] { return user().click("#3"); }, ""},
        {[&] { return user().click("Toggle"); },
         "\"Toggle\" names 2 widgets of \"Test Panel\" (#11, #13); name one by its index"},
        {[&] { return user().click("#13"); }, ""},
        {[&] { return user().type("Go", "1"); }, "there is no field \"Go\" in \"Test Panel\""},
        {[&] { return user().click("Amount"); }, "there is no widget \"Amount\" in \"Test Panel\""},
        {[&] { return user().click("#99"); }, "there is no widget \"#99\" in \"Test Panel\""},
        {[&] { return user().drag("Go", 0, 0, 1, 1); }, "there is no custom widget \"Go\" in \"Test Panel\""},
        {[&] { return user().choose("Presets", "Gamma"); },
         "the entry \"Gamma\" of \"Presets\" in \"Test Panel\" is disabled"},
        {[&] { return user().choose("Presets", "s"); },
         "the entry \"s\" of \"Presets\" in \"Test Panel\" is a separator"},
        {[&] { return user().chooseFlyout("two"); }, "the flyout entry \"two\" of \"Test Panel\" is disabled"},
        {[&] {
             // Done inside the act and not before the loop, since the earlier case "#3" has to
             // find this same button enabled.
             go.setEnabled(false);
             return user().click("Go");
         },
         "the button \"Go\" in \"Test Panel\" is disabled"},
        {[&] {
             box.hide();
             return user().click("Copy");
         },
         "the checkbox \"Copy\" in \"Test Panel\" is hidden"},
        {[&] {
             panel.hide();
             return user().click("Toggle");
         },
         "the panel \"Test Panel\" is hidden"},
        {[&] { return host.panel("Nowhere").show(); }, "there is no panel \"Nowhere\""},
    };
    for (const Case& c : cases) {
        // Clears what the previous case logged, because the acts that succeed do run callbacks.
        took();
        EXPECT_EQ(c.act(), c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(took(), Strings{}) << c.error;  // a refused act sends nothing
        }
    }
}

TEST_F(Panels, TheShowCallbackRunsWhenThePanelBecomesVisibleAndAfterTheEventThatShowedIt) {
    EXPECT_EQ(user().show(), "");  // visible already
    EXPECT_EQ(took(), Strings{});
    EXPECT_EQ(user().hide(), "");
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(user().show(), "");
    EXPECT_EQ(took(), (Strings{"shown", "draw"}));  // its dial is drawn as it shows
    EXPECT_TRUE(panel.visible());

    // Shown by the plug-in from a callback: after that callback.
    panel.hide();
    // The hook shows the panel and then adds a note. If the show callback ran inside show(),
    // "shown" would come before "go done" in the log.
    calls.onGo = [&] {
        panel.show();
        calls.note("go done");
    };
    EXPECT_EQ(host.panel("Other").show(), "");
    // The button sits on the other panel because the test panel is hidden and refuses clicks. It
    // shares the Go callback and therefore runs the hook set above.
    kit::Button goOther(Point(80, 6), "Show it", 60);
    goOther.setClickCallback(cb(&Calls::go));
    other.addWidget(goOther);
    EXPECT_EQ(host.panel("Other").click("Show it"), "");
    // The order shows the delay: the click's callback runs to its end, then the panel reports that
    // it is shown, and its dial is drawn last.
    EXPECT_EQ(took(), (Strings{"go", "go done", "shown", "draw"}));
}

TEST_F(Panels, ModalDialogsNestAndTheFocusComesBackWhenTheyClose) {
    kit::ModalDialog inner("Inner", kit::Size(100, 40), kit::ButtonOptions(true, cb(&Calls::copy)),
                           kit::ButtonOptions(true, cb(&Calls::toggle)));
    // Works as the callback target of the outer dialog's button. It records whether the panel's
    // button still has the focus while a dialog is up, then opens the second dialog from inside
    // the first.
    struct Opener {
        kit::ModalDialog* dialog;
        Calls* calls;
        kit::Button* go;
        void open() {
            calls->note(std::string("outer sees focus ") + (go->hasFocus() ? "on go" : "nowhere"));
            // Returns only after the inner dialog has closed, so the note on the next line comes
            // after the inner dialog's own OK callback.
            dialog->show();
            calls->note("inner closed");
        }
    } opener{&inner, &calls, &go};
    kit::ModalDialog outer("Outer", kit::Size(100, 40), kit::ButtonOptions(true, cb(&Calls::radioA)),
                           kit::ButtonOptions(true, cb(&Calls::radioB)));
    kit::Button open(Point(6, 6), "Open", 60);
    open.setClickCallback(kit::__Callback<Opener>(&opener, &Opener::open));
    outer.addWidget(open);
    calls.onGo = [&] { outer.show(); };
    // The answers have to be queued before the click, because showing a dialog does not return
    // until the dialog has been answered or cancelled.
    host.onModal("Outer", sim::ModalResponse().button("Open").ok());
    host.onModal("Inner", sim::ModalResponse().ok());

    EXPECT_EQ(user().click("Go"), "");
    // Read in order: the click opens the outer dialog, its button finds the focus gone from the
    // panel, the inner OK logs "copy", the opener goes on, and the outer OK logs "radio A".
    EXPECT_EQ(took(), (Strings{"go", "outer sees focus nowhere", "copy", "inner closed", "radio A"}));
    ASSERT_EQ(host.modalShowings().size(), 2u);
    // Showings are listed in the order they opened, so the outer dialog comes first although it
    // closed last.
    EXPECT_EQ(host.modalShowings()[0].title, "Outer");
    EXPECT_EQ(host.modalShowings()[1].title, "Inner");
    EXPECT_EQ(host.modalShowings()[0].outcome, "answered");
    EXPECT_EQ(host.modalShowings()[1].outcome, "answered");
    // While the dialogs were up the button had no focus; it gets it back once both have closed.
    EXPECT_TRUE(go.hasFocus());
    // Both dialogs are local to this test, so the fixture's destructor does not take them from the
    // host.
    outer.destroy();
    inner.destroy();
}

TEST_F(Panels, ThePopupsBlankEntryIsNoEntryAndTheUsersChoiceTakesItAway) {
    popup.showBlankEntry();
    EXPECT_EQ(popup.currentIndex(), -1);
    EXPECT_EQ(popup.currentID(), "");
    // The blank entry is not counted among the entries: the four from the constructor are still
    // all there is.
    EXPECT_EQ(popup.entries().size(), 4u);
    EXPECT_NE(user().dump().find("  blank-entry chosen\n"), std::string::npos);
    EXPECT_FALSE(popup.pushEntry(kit::ListEntry("a", "Again")));  // ids are unique
    EXPECT_EQ(user().choose("Presets", "Alpha"), "");
    EXPECT_EQ(took(), Strings{"popup"});
    EXPECT_FALSE(popup.blankEntryShown());
    EXPECT_EQ(popup.currentID(), "a");
    EXPECT_EQ(user().dump().find("blank-entry"), std::string::npos);
    // Removing the chosen entry leaves none chosen.
    EXPECT_TRUE(popup.removeEntry("a"));
    EXPECT_EQ(popup.currentIndex(), -1);
    // The first call took the entry out, so a second one finds no such id and reports false.
    EXPECT_FALSE(popup.removeEntry("a"));
}

// A list refilled at once reaches the host in one exchange, however long it
// is; the chosen entry follows its id.
TEST_F(Panels, AListsEntriesAreSetAllAtOnce) {
    using Entries = std::vector<sim::EntrySpec>;
    // Returns a copy of the host's description, read anew at each call, so every check sees the
    // state after the latest change.
    const auto shown = [&] { return user().widget("Steps")->desc; };
    struct Case {
        const char* what;
        std::int32_t chosenBefore;
        std::vector<kit::ListEntry> entries;
        // The expected return value of setEntries, which is false when an id was repeated and its
        // later entry left out.
        bool unique;
        Entries seen;
        std::int32_t current;
    };
    // Each case starts from the entries the one before it left. The second case chooses index 1 of
    // 0, 2, 3, which is "2", and its new list lacks that id, so nothing is chosen; the third
    // chooses "3" in 0, 3 and finds it again at index 1.
    const Case cases[] = {
        {"the chosen id moves", 1,
         {kit::ListEntry("0", "Zero"), kit::ListEntry("2", "Two again"), kit::ListEntry("3", "Three", nullptr, false)},
         true, {{"0", "Zero"}, {"2", "Two again"}, {"3", "Three", false}}, 1},
        {"the chosen id is gone", 1, {kit::ListEntry("0", "Zero"), kit::ListEntry("3", "Three")}, true,
         {{"0", "Zero"}, {"3", "Three"}}, -1},
        {"a repeated id is left out", 1,
         {kit::ListEntry("a", "A"), kit::ListEntry("a", "A again"), kit::ListEntry("3", "Three")}, false,
         {{"a", "A"}, {"3", "Three"}}, 1},
        {"an empty list", 0, {}, true, {}, -1},
    };
    for (const Case& c : cases) {
        list.setCurrentIndex(c.chosenBefore);
        // Read after the choice is made, because that choice may send an update of its own, which
        // must not count towards the refill.
        const std::int64_t before = host.dialogs().widgetUpdates();
        EXPECT_EQ(list.setEntries(c.entries), c.unique) << c.what;
        EXPECT_EQ(host.dialogs().widgetUpdates() - before, 1) << c.what;
        EXPECT_EQ(shown().entries, c.seen) << c.what;
        EXPECT_EQ(shown().current, c.current) << c.what;
        EXPECT_EQ(list.currentIndex(), c.current) << c.what;
        EXPECT_EQ(list.entries().size(), c.seen.size()) << c.what;
    }

    std::vector<kit::ListEntry> many;
    for (int i = 0; i < 1000; ++i) many.emplace_back(std::to_string(i), "Step " + std::to_string(i));
    const std::int64_t before = host.dialogs().widgetUpdates();
    EXPECT_TRUE(list.setEntries(many));
    EXPECT_EQ(host.dialogs().widgetUpdates() - before, 1);
    host.application().afterEvent();
    EXPECT_EQ(took(), Strings{}) << "setting entries from code fires nothing";
    EXPECT_EQ(user().choose("Steps", "Step 999"), "");
    EXPECT_EQ(took(), Strings{"list"});
    EXPECT_EQ(list.currentID(), "999");
    // The entry by entry calls still work beside it.
    EXPECT_FALSE(list.pushEntry(kit::ListEntry("5", "Again")));
    EXPECT_TRUE(list.pushEntry(kit::ListEntry("1000", "Step 1000")));
    EXPECT_TRUE(list.removeEntry("0"));
    // Removing the first entry moves the chosen one from index 999 to 998, yet the choice stays
    // with its id.
    EXPECT_EQ(list.currentID(), "999");
    // One entry was added and one removed, which brings the count back to a thousand.
    EXPECT_EQ(shown().entries.size(), 1000u);
    EXPECT_EQ(shown().entries.back().id, "1000");
}

// An entry added, or a new choice, reaches the host without the entries it
// holds already; whatever the change, the host's list is the widget's.
TEST_F(Panels, TheHostsListFollowsEveryChangeOfAPopupOrList) {
    // Joins each entry's id and text into one string on both sides, so that a difference in order,
    // number or content shows up in a single comparison.
    const auto same = [&](const std::string& name, const std::vector<kit::ListEntry>& entries) {
        const sim::WidgetSpec& shown = user().widget(name)->desc;
        // The local vector called kit does not get in the way of kit::ListEntry below, since a
        // name before "::" is looked up only among namespaces and types.
        std::vector<std::string> host, kit;
        for (const sim::EntrySpec& e : shown.entries) host.push_back(e.id + "|" + e.text);
        for (const kit::ListEntry& e : entries) kit.push_back(e.id() + "|" + e.value());
        EXPECT_EQ(host, kit) << name;
    };
    // The order matters: choosing index 4 needs the "d" pushed just before it, and the last choice
    // needs the third list entry added by the step above it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"push", [&] { popup.pushEntry(kit::ListEntry("d", "Delta")); }},
        {"choose", [&] { popup.setCurrentIndex(4); }},
        {"update", [&] { popup.update(); }},
        {"blank", [&] { popup.showBlankEntry(); }},
        {"push twice", [&] {
             // Two pushes with no comparison between them, so the second has to build correctly on
             // the first.
             popup.pushEntry(kit::ListEntry("e", "Epsilon"));
             popup.pushEntry(kit::ListEntry("f", "Phi"));
         }},
        {"remove in the middle", [&] { popup.removeEntry("b"); }},
        {"push after a remove", [&] { popup.pushEntry(kit::ListEntry("g", "Gamma again")); }},
        {"clear", [&] { popup.clearEntries(); }},
        {"push into an empty list", [&] { popup.pushEntry(kit::ListEntry("h", "Eta")); }},
        {"list push", [&] { list.pushEntry(kit::ListEntry("3", "Three")); }},
        {"list set", [&] { list.setEntries({kit::ListEntry("9", "Nine"), kit::ListEntry("3", "Three")}); }},
        {"list push after set", [&] { list.pushEntry(kit::ListEntry("4", "Four")); }},
        {"list choose", [&] { list.setCurrentIndex(2); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // Both widgets are compared after every change, including the one that was not touched, so
        // a change that reached the wrong widget would be noticed.
        same("Presets", popup.entries());
        same("Steps", list.entries());
        const sim::WidgetSpec& shown = user().widget("Presets")->desc;
        EXPECT_EQ(shown.blankEntry, popup.blankEntryShown());
        // With the blank entry showing, the chosen index is left out of the comparison; the flag
        // checked above describes that state.
        if (!shown.blankEntry) {
            EXPECT_EQ(shown.current, popup.currentIndex());
        }
    }
}

TEST_F(Panels, AWidgetGroupMovesEnablesAndHidesItsWidgetsAsOne) {
    kit::WidgetGroup both;
    both.addWidget(go);
    both.addWidget(box);
    // The origin is the group's top left corner. Go stands at 6,30 and the checkbox at 60,30, so
    // it is the place of Go.
    EXPECT_EQ(both.origin(), Point(6, 30));
    // Every widget shifts by the same amount, here 94 across and 90 down, which takes the checkbox
    // from 60,30 to 154,120.
    both.moveTo(Point(100, 120));
    EXPECT_EQ(go.frame(), Rect(100, 120, 50, kit::defaultButtonHeight));
    EXPECT_EQ(box.location(), Point(154, 120));
    EXPECT_EQ(user().widget("Copy")->desc.x, 154);  // the host sees it where it is
    both.disable();
    EXPECT_FALSE(user().widget("Go")->desc.enabled);
    both.hide();
    EXPECT_FALSE(user().widget("Copy")->desc.visible);
    EXPECT_EQ(took(), Strings{});
}

TEST_F(Panels, ACustomWidgetIsPressedDuringItsPressAndDrawsOnlyInItsDrawCallback) {
    std::string duringPress;
    // The dump is taken inside the mouse-down callback, since "pressed" describes the widget only
    // while the button is held.
    calls.onDown = [&] { duringPress = user().dump(); };
    EXPECT_EQ(user().drag("Dial", 5, 10, 5, 20), "");
    EXPECT_NE(duringPress.find("#9 custom name=\"Dial\" frame=10,100,10,62 text=\"\" state=0 enabled visible focus "
                               "pressed over tip=\"Dial\"\n"),
              std::string::npos)
        << duringPress;
    dial.frameRect(Rect(0, 0, 1, 1));  // outside the draw callback: nothing
    const std::string after = user().dump();
    // The text searched for runs on into the line of widget #10, so it also proves that nothing
    // follows the two drawn items: the small frame asked for outside the callback is not there.
    // The image has scale 2 because the drag ended over the dial.
    EXPECT_NE(after.find("  draw frame-rect 0,0,10,62 rgba=0.5,0.5,0.5,1\n  draw image 0,0 image=25010 scale=2 "
                         "rgba=0.5,0.5,0.5,1\n#10"),
              std::string::npos)
        << after;
    // A hidden panel draws when it shows again.
    took();
    panel.hide();
    // The redraw is asked for while the panel is hidden, so no draw callback runs for it even once
    // the event is over.
    dial.redraw();
    host.application().afterEvent();
    EXPECT_EQ(took(), Strings{});
    EXPECT_EQ(user().show(), "");
    EXPECT_EQ(took(), (Strings{"shown", "draw"}));
}

TEST_F(Panels, WindowsKnowTheirTabOrderAndTheHostsScaleFactor) {
    const std::vector<kit::Widget> order = panel.window().tabOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], field);
    EXPECT_EQ(panel.window().scaleFactor(), 1.0);
    host.setScaleFactor(2.0);
    // The window was made before the host's factor changed, so the value has to follow the host
    // and cannot be one remembered from its creation.
    EXPECT_EQ(panel.window().scaleFactor(), 2.0);
    EXPECT_EQ(panel.window().title(), "Test Panel");
}

TEST_F(Panels, AFloatingDialogTakesTheUsersActsAndADestroyedWindowIsGoneFromTheHost) {
    kit::FloatingDialog status("Status", kit::Size(200, 40));
    kit::Button ok(Point(6, 6), "Done", 60);
    ok.setClickCallback(cb(&Calls::go));
    status.addWidget(ok);
    // A floating dialog starts out hidden, and a click on it is refused until show() is called.
    EXPECT_EQ(host.panel("Status").click("Done"), "the panel \"Status\" is hidden");
    status.show();
    EXPECT_TRUE(host.panel("Status").visible());
    EXPECT_EQ(host.panel("Status").click("Done"), "");
    EXPECT_EQ(took(), Strings{"go"});
    // The first 34 characters are exactly the heading up to "visible"; the widgets listed after it
    // are left out of the comparison.
    EXPECT_EQ(host.panel("Status").dump().substr(0, 34), "floating \"Status\" 200 x 40 visible");
    status.destroy();
    EXPECT_EQ(host.panel("Status").window(), nullptr);
    // The handle outlives the window it belonged to. Its host id falls to 0, and asking it for the
    // focus still gives a plain false.
    EXPECT_EQ(ok.hostId(), 0);
    EXPECT_FALSE(ok.hasFocus());  // the focus went with it
    // The message differs from the one for a hidden dialog: after destroy() the host no longer
    // knows a window of that title.
    EXPECT_EQ(host.panel("Status").click("Done"), "there is no panel \"Status\"");
}

}  // namespace
