// Panels and their widgets as the host shows them to the user: code never
// fires a callback, each act of the user fires one; one focus in the whole
// application, a click elsewhere ending a field's editing first; widgets
// found by name; the panel as text and as a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hdi/core/box.h"
#include "hdi/core/color_well.h"
#include "hdi/core/custom_widget.h"
#include "hdi/core/flyout.h"
#include "hdi/core/list_view.h"
#include "hdi/core/modal_dialog.h"
#include "hdi/core/panel.h"
#include "hdi/core/popup_menu.h"
#include "hdi/core/widget_group.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

namespace kit = hdi::core;
using kit::Point;
using kit::Rect;
using sim::TypingEnd;

// What ran, in order.
struct Calls {
    std::vector<std::string> log;
    kit::TextField* field = nullptr;
    kit::CustomWidget* dial = nullptr;
    kit::Flyout* flyout = nullptr;
    std::function<void()> onGo;

    void note(const std::string& s) { log.push_back(s); }
    void changing() { note("changing " + field->text() + " key " + field->lastKey()); }
    void changed() { note("changed " + field->text()); }
    void secondChanged() { note("second changed"); }
    void go() {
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
    void down() { point("down"); }
    void drag() { point("drag"); }
    void up() {
        point("up");
        dial->redraw();
    }
    void enter() { note("enter"); }
    void exit() { note("exit"); }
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
        dial->drawImage(25010, Point(0, 0), dial->mouseOver() ? 2.0 : 1.0);
    }
};

class Panels : public ::testing::Test {
protected:
    Panels() {
        host.start();
        calls.field = &field;
        calls.dial = &dial;
        calls.flyout = &flyout;
        panel = kit::Panel("Test Panel", kit::Size(240, 200), 0, 0, kit::ImageIDs{19000, 19002});
        panel.setShowCallback(cb(&Calls::shown));
        kit::Label name(Point(6, 6), "Amount:", 60);
        field = kit::TextField(Point(70, 6), "1", 40);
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
        for (const kit::Widget& w : std::vector<kit::Widget>{name, field, second, go, box, radioA, radioB, popup, list,
                                                             dial, well, toggle, frame})
            panel.addWidget(w);
        group.addRadioButton(radioA);
        group.addRadioButton(radioB);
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
        calls.log.clear();
    }
    ~Panels() override {
        panel.destroy();
        other.destroy();
    }

    kit::__Callback<Calls> cb(void (Calls::*m)()) { return kit::__Callback<Calls>(&calls, m); }
    sim::PanelDriver user() { return host.panel("Test Panel"); }
    std::vector<std::string> took() {
        auto log = calls.log;
        calls.log.clear();
        return log;
    }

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
    const std::vector<std::pair<const char*, std::function<void()>>> setters{
        {"field text", [&] { field.setText("7"); }},
        {"checkbox", [&] { box.setChecked(true); }},
        {"radio", [&] { radioB.setChosen(true); }},
        {"radio group", [&] { group.setChosenButton(radioB); }},
        {"popup index", [&] { popup.setCurrentIndex(1); }},
        {"popup entry", [&] { EXPECT_TRUE(popup.setCurrentEntry("b")); }},
        {"popup blank", [&] { popup.showBlankEntry(); }},
        {"list", [&] { list.setCurrentIndex(1); }},
        {"colour", [&] { well.setColor(kit::ArtColor::rgb(0, 1, 0)); }},
        {"flyout tick", [&] { flyout.setEntryChecked("one", true); }},
        {"focus", [&] { field.focus(); }},
        {"unfocus", [&] { field.unfocus(); }},
        {"disable", [&] { go.setEnabled(false); }},
        {"panel hidden", [&] { panel.hide(); }},
    };
    for (const auto& [what, set] : setters) {
        set();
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
    for (const Case& c : cases) {
        EXPECT_EQ(c.act(), "") << c.what;
        EXPECT_EQ(took(), c.log) << c.what;
    }
    EXPECT_EQ(box.state(), 1);
    EXPECT_TRUE(radioB.chosen());
    EXPECT_FALSE(radioA.chosen());
    EXPECT_EQ(popup.currentID(), "b");
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(well.color().channels(kit::ArtColor::ModelRGB)[2], 1.0);
    EXPECT_EQ(flyout.currentID(), "one");
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(Panels, TypingChangesPerKeyAndCommitsOnceWhenTheEditingEnds) {
    EXPECT_EQ(user().type("Amount:", "45", TypingEnd::returnKey), "");
    EXPECT_EQ(took(), (Strings{"changing 4 key 4", "changing 45 key 5", "changed 45"}));
    EXPECT_EQ(field.lastKey(), "\n");
    EXPECT_TRUE(field.hasFocus());  // Return ends the editing, not the focus

    // Tab commits only what was typed, then moves along the tab order.
    EXPECT_EQ(user().pressTab(), "");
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
    EXPECT_EQ(took(), (Strings{"changed 3", "go"}));
    EXPECT_TRUE(go.hasFocus());
    EXPECT_FALSE(otherField.hasFocus());

    // From code: the focus moves, nothing fires, and the typing is not
    // committed later by a click.
    EXPECT_EQ(user().type("Amount:", "4"), "");
    took();
    field.unfocus();
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(user().click("Copy"), "");
    EXPECT_EQ(took(), Strings{"copy"});
    // A field disabled while it holds the focus still ends its editing.
    EXPECT_EQ(user().type("Amount:", "5"), "");
    took();
    field.setEnabled(false);
    EXPECT_EQ(user().click("Go"), "");
    EXPECT_EQ(took(), (Strings{"changed 5", "go"}));
}

TEST_F(Panels, ADragOnACustomWidgetIsEnterDownDragsUpWithExitWhenThePointerLeaves) {
    EXPECT_EQ(user().drag("Dial", 5, 30, 5, 130, 2), "");
    EXPECT_EQ(took(), (Strings{"enter", "down 5,30 from 30", "exit", "drag 5,80 from 30", "drag 5,130 from 30",
                               "up 5,130 from 30", "draw"}));
    Point a, b;
    EXPECT_FALSE(dial.mouseDragPoints(a, b));
    EXPECT_FALSE(dial.mouseOver());
    // From outside back in: it enters on the way and stays over.
    EXPECT_EQ(user().drag("Dial", 5, 70, 5, 20), "");
    EXPECT_EQ(took(), (Strings{"down 5,70 from 70", "enter", "drag 5,20 from 70", "up 5,20 from 70", "draw"}));
    EXPECT_TRUE(dial.mouseOver());
}

}  // namespace
