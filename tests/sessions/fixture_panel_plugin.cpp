// A plug-in of the tests' own, loaded by orvane-host from its own plug-ins
// folder: one panel, "Fixture Panel", with a field, a button, a checkbox, a
// popup, a dial and a flyout, each writing what it heard into the panel's
// log label, so a session's dump of the panel shows what the user's acts
// fired, and in what order.
#include <memory>
#include <string>

#include "kit/custom_widget.h"
#include "kit/entry_point.h"
#include "kit/panel.h"
#include "kit/plugin.h"
#include "kit/popup_menu.h"

namespace {

using namespace kit;

// Puts up one panel whose widgets report to a shared log label. startup makes the single Fixture
// and hands the plug-in two callbacks on it: build, which creates and wires the widgets, and
// destroy, which takes the panel down. After build, control comes in through the widget callbacks,
// and those that report do so through note, which appends to the log. Widgets that a callback
// reads back are members; the "Angle" label and the "Apply" button are locals of build. shutdown
// frees the Fixture, so destroy has to run before it.
struct Fixture {
    Panel panel;
    TextField angle;
    Checkbox copy;
    PopupMenu presets;
    CustomWidget dial;
    Label log;
    Flyout menu;

    // Binds a method to this object's address, so a Fixture must not be copied or moved once build
    // has run. The unique_ptr below keeps it in one place.
    __Callback<Fixture> cb(void (Fixture::*m)()) { return __Callback<Fixture>(this, m); }

    void build() {
        panel = Panel("Fixture Panel", Size(defaultPanelWidth, 120), 0, 0, ImageIDs{19000, 19002, 19001});
        Label name(Point(6, 8), "Angle", 40);
        angle = TextField(Point(50, 6), "0", 50);
        name.setLinkedField(angle);
        angle.setValueChangedCallback(cb(&Fixture::angleChanged));
        Button apply(Point(6, 32), "Apply", 60);
        apply.setClickCallback(cb(&Fixture::applied));
        apply.setDoubleClickCallback(cb(&Fixture::appliedTwice));
        copy = Checkbox(Point(80, 34), "Copy", 60);
        copy.setClickCallback(cb(&Fixture::copied));
        presets = PopupMenu(Point(6, 58), 100, {ListEntry("a", "Alpha"), ListEntry("b", "Beta")}, 0);
        presets.setValueChangedCallback(cb(&Fixture::presetChosen));
        presets.setTooltip("Presets");
        dial = CustomWidget(Rect(120, 64, 62, 10));
        dial.setDrawCallback(cb(&Fixture::drawDial));
        dial.setMouseDragCallback(cb(&Fixture::dialDragged));
        dial.setMouseUpCallback(cb(&Fixture::dialReleased));
        dial.setTooltip("Turn dial");
        log = Label(Point(6, 96), "", 228);
        for (const Widget& w : std::vector<Widget>{name, angle, apply, copy, presets, dial, log}) panel.addWidget(w);
        panel.window().addToTabOrder(angle);
        menu.pushEntry(ListEntry("reset", "Reset log"));
        menu.pushEntry(ListEntry("sep", separatorText));
        menu.pushEntry(ListEntry("off", "Never", nullptr, false));
        menu.setEntryChecked("reset", true);
        menu.setValueChangedCallback(cb(&Fixture::menuChosen));
        panel.setFlyout(menu);
    }
    void destroy() { panel.destroy(); }

    // The label's own text is the whole record, so no other state has to be kept in step. The
    // separator goes in only when there is earlier text: "apply" and then "apply twice" read
    // "apply; apply twice".
    void note(const std::string& what) { log.setText(log.text().empty() ? what : log.text() + "; " + what); }
    void angleChanged() { note("angle " + angle.text()); }
    void applied() { note("apply"); }
    void appliedTwice() { note("apply twice"); }
    void copied() { note("copy " + std::to_string(copy.state())); }
    void presetChosen() { note("preset " + presets.currentID()); }
    void dialDragged() {
        Point down, now;
        // Logs the whole way from down to now, not the step since the last callback. The cast
        // drops the fraction: from 10 to 14.7 gives "turn 4", and a move to the left gives a
        // negative number.
        if (dial.mouseDragPoints(down, now)) note("turn " + std::to_string(static_cast<int>(now.x - down.x)));
        dial.redraw();
    }
    void dialReleased() { dial.redraw(); }
    void menuChosen() {
        // Compares the entry's ID, not its text. Emptying the label also makes the next note start
        // without a separator.
        if (menu.currentID() == "reset") log.setText("");
    }
    void drawDial() {
        dial.drawImage(25000, Point(0, 0), 1.0);
        Point down, now;
        dial.setDrawColor(Color(0.5, 0.5, 0.5, 1.0));
        dial.frameRect(Rect(0, 0, 62, 10));
        // The marker is drawn only while mouseDragPoints gives points, which is why the drag and
        // release callbacks both ask for a redraw.
        if (dial.mouseDragPoints(down, now)) dial.drawLine(Point(now.x, 0), Point(now.x, 10));
    }
};

std::unique_ptr<Fixture> fixture;

// The variable exists for its initializer, which hands over the entry point's address as the
// module is loaded; the comma operator then yields true.
const bool linked = (kit::setLinkedEntryPoint(&PluginMain), true);

}  // namespace

namespace kit::plugin {

void onLoad() {}

bool startup(kit::Plugin* plugin) {
    fixture = std::make_unique<Fixture>();
    plugin->setName("Fixture");
    // Both callbacks hold the raw pointer, so the fixture must stay alive until neither can be
    // called again.
    plugin->setPostStartupCallback(kit::__Callback<Fixture>(fixture.get(), &Fixture::build));
    plugin->setPreShutdownCallback(kit::__Callback<Fixture>(fixture.get(), &Fixture::destroy));
    return true;
}

void shutdown(kit::Plugin*) { fixture.reset(); }

}  // namespace kit::plugin
