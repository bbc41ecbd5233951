// The windows the plug-in builds once it has started: the Projection
// panel's state by document, its two layouts, the panel items of the
// "Orvane" menu, the name prompt, "Define a Projection Zone", and the
// windows' end at shut-down.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/artboard_rect.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::kProjection;
using panels_test::PanelSession;

constexpr const char* kFields[] = {"Tilt", "Turn", "X (Left)", "Z (Right)"};

class PanelSetup : public PanelSession {
protected:
    // Every widget of the Projection panel but the spacer label.
    std::vector<sim::WidgetSpec> projectionWidgets() {
        std::vector<sim::WidgetSpec> out;
        const sim::DialogRecord* w = panel().window();
        if (!w) return out;
        for (std::size_t i = 1; i < w->widgets.size(); ++i) out.push_back(w->widgets[i].desc);
        return out;
    }
    int enabledCount() {
        int n = 0;
        for (const sim::WidgetSpec& w : projectionWidgets()) n += w.enabled ? 1 : 0;
        return n;
    }
};

// The panel is usable exactly while a document is open; closing the last
// one empties the view fields.
TEST_F(PanelSetup, ThePanelIsEnabledExactlyWhileADocumentIsOpen) {
    enum Step { show, open, openSecond, closeFirst, closeLast };
    struct Case {
        Step step;
        bool enabled;
        const char* tilt;
    };
    const Case cases[] = {
        {show, false, ""},
        {open, true, "35.26439\u00B0"},
        {openSecond, true, "35.26439\u00B0"},
        {closeFirst, true, "35.26439\u00B0"},
        {closeLast, false, ""},
    };
    sim::DocId first = 0, second = 0;
    const std::size_t count = projectionWidgets().size();
    EXPECT_EQ(count, 26u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        switch (c.step) {
            case show:
                host.updateMenus();
                ASSERT_TRUE(host.chooseMenu("Orvane", kProjection));
                break;
            case open: first = openDocument(); break;
            case openSecond: second = openDocument(); break;
            case closeFirst: closeDocument(first); break;
            case closeLast: closeDocument(second); break;
        }
        EXPECT_TRUE(panel().visible());
        EXPECT_EQ(enabledCount(), c.enabled ? static_cast<int>(count) : 0);
        EXPECT_EQ(text("Tilt"), c.tilt);
        for (const char* f : kFields) EXPECT_EQ(text(f).empty(), !c.enabled) << f;
    }
}

// With no document open, no panel takes what a document would have to keep:
// shown straight after start-up, before the Projection panel ever was,
// every act is refused and every widget is faint; the first document then
// shows its own settings, not what was tried.
TEST_F(PanelSetup, WithNoDocumentEveryPanelRefusesInputFromTheStart) {
    const char* panels[] = {"Orvane Draw Settings", "Orvane Extrude", kProjection, "Orvane Transformations"};
    struct Act {
        const char* panel;
        const char* widget;
        const char* typed;  // null: a click
    };
    const Act acts[] = {
        {"Orvane Draw Settings", "Detail stroke width", "2 mm"},
        {"Orvane Draw Settings", "Outline stroke width", "3 pt"},
        {"Orvane Draw Settings", "Fill with white", nullptr},
        {"Orvane Draw Settings", "Extrude hidden faces", nullptr},
        {"Orvane Draw Settings", "Automatically concatenate lines", nullptr},
        {"Orvane Extrude", "Distance to extrude", "40"},
        {"Orvane Extrude", "Angle", "150"},
        {"Orvane Extrude", "Foreshorten distance along axis", nullptr},
        {"Orvane Extrude", "#3", nullptr},
        {"Orvane Extrude", "Extrude", nullptr},
        {kProjection, "Turn", "20"},
        {"Orvane Transformations", "Create Transformation Object", nullptr},
    };
    const std::int64_t fill = gGlobals.extrudeFillMode;
    const double detail = gGlobals.extrudeDetailWt;
    // Each shown as the user would show it and tried at once, the panels
    // whose showing runs the upkeep last.
    for (const char* title : panels) {
        sim::PanelDriver p = host.panel(title);
        ASSERT_EQ(p.show(), "") << title;
        const sim::DialogRecord* w = p.window();
        ASSERT_NE(w, nullptr) << title;
        for (std::size_t i = 0; i < w->widgets.size(); ++i) {
            if (title == std::string(kProjection) && i == 0) continue;  // the spacer is no control
            EXPECT_FALSE(w->widgets[i].desc.enabled) << title << " #" << i;
        }
        for (const sim::EntrySpec& e : w->flyout) EXPECT_FALSE(e.enabled) << title << " " << e.id;
        for (const Act& a : acts) {
            if (a.panel != std::string(title)) continue;
            const std::string refused = a.typed ? p.type(a.widget, a.typed, sim::TypingEnd::returnKey) : p.click(a.widget);
            EXPECT_NE(refused.find("is disabled"), std::string::npos) << title << " " << a.widget << ": " << refused;
        }
    }
    EXPECT_EQ(gGlobals.extrudeFillMode, fill);
    EXPECT_EQ(gGlobals.extrudeDetailWt, detail);

    openDocument();
    EXPECT_EQ(fieldText("Orvane Draw Settings", "Detail stroke width"), "0.25 pt");
    EXPECT_EQ(fieldText("Orvane Extrude", "Distance to extrude"), qz::formatLength(-1, "", 18.0));
    EXPECT_EQ(host.panel("Orvane Draw Settings").widget("Fill with white")->desc.state, 0);
    EXPECT_TRUE(host.panel("Orvane Draw Settings").widget("Fill with white")->desc.enabled);
    EXPECT_TRUE(host.panel("Orvane Extrude").widget("Extrude")->desc.enabled);
}

// Frames as the panel lays them out: each box 4 below the one above it,
// the preset row 14 below the Options box, its labels from the right.
TEST_F(PanelSetup, TheRegularLayoutPlacesEachRowBelowTheBoxAbove) {
    struct Case {
        const char* name;
        double x, y, w, h;
    };
    const Case cases[] = {
        {"Spatial", 86, 4, 148, 56},
        {"Axes", 86, 64, 148, 56},
        {"Options", 86, 124, 148, 46},
        {"#10", 98, 22, 56, 22},
        {"#15", 98, 80, 56, 22},
        {"Drag this dial to adjust the tilt setting", 67, 6, 10, 62},
        {"Click to enable/disable multiple stroke widths", 199, 139, 26, 26},
        {"Click to save the current projection as a preset", 190, 188, 20, 13},
        {"Click to delete the current projection preset", 214, 188, 20, 13},
    };
    for (const Case& c : cases) {
        const sim::WidgetSpec w = widget(c.name);
        EXPECT_EQ(w.x, c.x) << c.name;
        EXPECT_EQ(w.y, c.y) << c.name;
        EXPECT_EQ(w.width, c.w) << c.name;
        EXPECT_EQ(w.height, c.h) << c.name;
    }
    const sim::DialogRecord* window = panel().window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width, 240.0);
    EXPECT_EQ(window->height, 220.0);
    const sim::WidgetSpec popup = window->widgets[24].desc;
    EXPECT_EQ(popup.kind, kit::PopupMenuWidget);
    EXPECT_EQ(popup.x, 6.0);
    EXPECT_EQ(popup.y, 184.0);
    EXPECT_EQ(popup.width, 176.0);
    const sim::WidgetSpec spacer = window->widgets[0].desc;
    EXPECT_EQ(spacer.y, 208.0);
    EXPECT_EQ(spacer.width, 100.0);
}

// Compact keeps only the Options box and its toggles, moved to the top
// left of a panel 60 high; each switch writes the preference file.
TEST_F(PanelSetup, CompactTwiceStaysCompactAndRegularPutsEverythingBack) {
    struct Case {
        bool compact;
        double optionsX, optionsY, height;
    };
    const Case cases[] = {{true, 6, 6, 60}, {true, 6, 6, 60}, {false, 86, 124, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compact ? "compact" : "regular");
        std::remove(prefsFile().c_str());
        plugin().setPanelCompact(c.compact);
        EXPECT_FALSE(orv::test::readText(prefsFile()).empty()) << "the preference file is written";
        EXPECT_EQ(gGlobals.compactProjPanel, c.compact);
        const sim::WidgetSpec options = widget("Options");
        EXPECT_EQ(options.x, c.optionsX);
        EXPECT_EQ(options.y, c.optionsY);
        const sim::WidgetSpec toggle = widget("Click to enable/disable multiple stroke widths");
        EXPECT_EQ(toggle.x, c.optionsX + 113);
        EXPECT_EQ(toggle.y, c.optionsY + 15);
        EXPECT_TRUE(toggle.visible);
        EXPECT_EQ(field("Tilt")->desc.visible, !c.compact);
        EXPECT_EQ(widget("Spatial").visible, !c.compact);
        EXPECT_EQ(panel().window()->height, c.height);
        EXPECT_EQ(panel().window()->width, 240.0);
    }
}

// The four items of "Orvane" show and hide their panels, ticked while the
// panel shows, and stay enabled without a document.
TEST_F(PanelSetup, ThePanelItemsToggleTheirPanelsAndTickFollowsVisibility) {
    const char* items[] = {"Orvane Projection", "Orvane Extrude", "Orvane Draw Settings", "Orvane Transformations"};
    host.updateMenus();
    for (const char* item : items) {
        EXPECT_TRUE(host.menuItemEnabled("Orvane", item)) << item;
        EXPECT_FALSE(host.menuItemChecked("Orvane", item)) << item;
    }
    for (bool shown : {true, false}) {
        ASSERT_TRUE(host.chooseMenu("Orvane", kProjection));
        EXPECT_EQ(panel().visible(), shown);
        host.updateMenus();
        EXPECT_EQ(host.menuItemChecked("Orvane", kProjection), shown);
    }
    ASSERT_EQ(panel().show(), "");
    host.updateMenus();
    EXPECT_TRUE(host.menuItemChecked("Orvane", kProjection)) << "shown by the user";
}

// The name prompt hands back what was typed, or nothing after a cancel.
TEST_F(PanelSetup, TheNamePromptGivesTheTypedTextOrNothingAfterCancel) {
    host.onModal("", sim::ModalResponse().field("Name the preset:", "Cabinet").ok());
    plugin().showMessageDialog("Name the preset:", "30/30");
    EXPECT_EQ(plugin().promptField.text(), "Cabinet");
    EXPECT_EQ(plugin().promptLabel.text(), "Name the preset:");
    host.onModal("", sim::ModalResponse().cancel());
    plugin().showMessageDialog("Name the preset:", "30/30");
    EXPECT_EQ(plugin().promptField.text(), "");
}

// "Define a Projection Zone" saves the chosen view's slot from the zone,
// with the Orv tool made current.
TEST_F(PanelSetup, ChoosingAViewInTheProjectionZoneDialogSavesItsSlot) {
    openDocument();
    plugin().projectionZoneBounds = kit::ArtboardRect::fromEdges(300, 200, 100, 50);
    plugin().projectionZoneMenu.setCurrentIndex(3);
    host.onModal("Define a Projection Zone", sim::ModalResponse().ok());
    plugin().showProjectionZoneDialog();
    ASSERT_FALSE(host.modalShowings().empty());
    EXPECT_EQ(host.modalShowings().back().outcome, "answered");
    const qzSavedView& slot = gGlobals.savedViews[3];
    EXPECT_FALSE(slot.isEmpty);
    EXPECT_EQ(slot.name, "ortho left");
    EXPECT_EQ(slot.bounds.left(), 100.0);
    EXPECT_EQ(slot.bounds.top(), 50.0);
    EXPECT_EQ(slot.bounds.width(), 200.0);
    EXPECT_EQ(slot.refPt.x, 200.0);
    EXPECT_EQ(slot.refPt.y, 125.0);
    EXPECT_EQ(host.currentToolNumber(), plugin().orvToolNumber);
    for (int other : {0, 1, 2, 4}) EXPECT_TRUE(gGlobals.savedViews[static_cast<std::size_t>(other)].isEmpty);
}

// Shut-down takes every window away.
TEST_F(PanelSetup, ShutDownDestroysThePanelAndTheDialogs) {
    ASSERT_NE(panel().window(), nullptr);
    host.stop();
    for (const char* title : {kProjection, "Define a Projection Zone", "", "Define a Common Point"})
        EXPECT_EQ(host.panel(title).window(), nullptr) << title;
}

}  // namespace
