// Every window the plug-in builds, as a user would see it: each shown
// widget inside its window (the plug-in's inside the size it gives, a modal
// dialog's own OK and Cancel in their column beside it),
// and no two shown widgets on top of each other, but for the pairs the
// plug-in places so on purpose and the widgets a group box holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/panel_dump.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

// Pairs of widgets placed over each other on purpose, by name or by index:
// the dials run along the preview's edge, the picture labels of the
// Transformations panel overlap by two points, the dialogs' field labels
// run under their fields, the help-text switch of the Preferences dialog
// reaches under the colour well, its label and "Dim", the label "Color"
// under "Dim", the about box's two lines of text by two points, and the
// update dialog's switch under its days field by one.
const std::set<std::tuple<std::string, std::string, std::string>> kPlacedOverlaps = {
    {"Orvane Projection", "#1", "Drag this dial to adjust the tilt setting"},
    {"Orvane Projection", "#1", "Drag this dial to adjust the turn setting"},
    {"Orvane Projection", "Drag this dial to adjust the tilt setting", "Drag this dial to adjust the turn setting"},
    {"Orvane Transformations", "#8", "#9"},
    {"Orvane Transformations", "#11", "#12"},
    {"Orvane Transformations", "#12", "#13"},
    {"Scale Art on Axis", "Horizontal scale:", "Horizontal scale:"},
    {"Scale Art on Axis", "Vertical scale:", "Vertical scale:"},
    {"Rotate Art on Axis", "Rotation angle:", "Rotation angle:"},
    {"Orvane Preferences", "Show help text", "Change the color of the help text displayed near the cursor"},
    {"Orvane Preferences", "Show help text", "Color"},
    {"Orvane Preferences", "Show help text", "Dim"},
    {"Orvane Preferences", "Color", "Dim"},
    {"About Orvane", "#2", "#3"},
    {"Update Orvane", "Check for updates every", "#2"},
};

struct Frame {
    double left, top, right, bottom;
};

Frame frameOf(const sim::WidgetSpec& s) { return {s.x, s.y, s.x + s.width, s.y + s.height}; }

bool overlap(const Frame& a, const Frame& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool holds(const Frame& outer, const Frame& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A widget as the table above names it: its name, else its index.
std::string nameOf(const sim::DialogRecord& d, std::size_t i) {
    const std::string name = sim::widgetName(d, d.widgets[i]);
    return name.empty() ? "#" + std::to_string(i) : name;
}

// What is wrong with the window's layout, one line each.
std::vector<std::string> layoutFaults(const sim::DialogRecord& d) {
    std::vector<std::string> faults;
    // The plug-in's widgets lie in the size it gives; the kit's own OK and
    // Cancel beside it, in the window.
    const sim::WindowSize size = sim::windowSize(d);
    const Frame content{0, 0, d.width, d.height};
    const Frame window{0, 0, size.width, size.height};
    const std::string in = " in \"" + d.title + "\"";
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const sim::WidgetSpec& a = d.widgets[i].desc;
        // A widget of no area shows nothing: the about box's cancel-key
        // button, which stands outside the box on purpose.
        if (!a.visible || a.width <= 0 || a.height <= 0) continue;
        const Frame& area = a.kitButton == sim::KitButton::none ? content : window;
        if (!holds(area, frameOf(a)))
            faults.push_back(nameOf(d, i) + " lies outside its window" + in + " (" + sim::dumpNumber(a.x) + ", " +
                             sim::dumpNumber(a.y) + ", " + sim::dumpNumber(a.width) + " x " +
                             sim::dumpNumber(a.height) + " in " + sim::dumpNumber(area.right) + " x " +
                             sim::dumpNumber(area.bottom) + ")");
        for (std::size_t j = i + 1; j < d.widgets.size(); ++j) {
            const sim::WidgetSpec& b = d.widgets[j].desc;
            if (!b.visible || b.width <= 0 || b.height <= 0 || !overlap(frameOf(a), frameOf(b))) continue;
            const bool boxed = (a.kind == kit::BoxWidget && holds(frameOf(a), frameOf(b))) ||
                               (b.kind == kit::BoxWidget && holds(frameOf(b), frameOf(a)));
            const bool placed = kPlacedOverlaps.count({d.title, nameOf(d, i), nameOf(d, j)}) ||
                                kPlacedOverlaps.count({d.title, "#" + std::to_string(i), "#" + std::to_string(j)});
            if (boxed || placed) continue;
            faults.push_back(nameOf(d, i) + " and " + nameOf(d, j) + " overlap" + in);
        }
    }
    return faults;
}

class WindowLayout : public PanelSession {};

TEST_F(WindowLayout, EveryWidgetLiesInsideItsWindowAndNoneCoversAnother) {
    openDocument();
    std::set<std::string> walked;
    for (const auto& [id, window] : host.dialogs().all()) {
        walked.insert(window.title);
        for (const std::string& fault : layoutFaults(window)) ADD_FAILURE() << fault;
    }
    // Every panel and dialog the plug-in builds was walked.
    for (const char* title : {"Orvane Projection", "Orvane Draw Settings", "Orvane Extrude", "Orvane Transformations",
                              "", "Define a Projection Zone", "Define a Common Point", "Scale Art on Axis",
                              "Rotate Art on Axis", "Create Primitive Object", "Orvane Preferences", "About Orvane",
                              "Update Orvane"})
        EXPECT_TRUE(walked.count(title)) << "no window \"" << title << "\"";

    // The Projection panel's compact layout too.
    ASSERT_EQ(panel().show(), "");
    ASSERT_EQ(panel().chooseFlyout("panelCompact"), "");
    ASSERT_EQ(panel().window()->height, 60.0);
    for (const std::string& fault : layoutFaults(*panel().window())) ADD_FAILURE() << "compact: " << fault;
}

// The name prompt and the copy checkboxes of the scale and rotate dialogs
// were the ones outside: the dialogs grow to hold them.
TEST_F(WindowLayout, TheDialogsHoldTheirLowestWidgets) {
    const struct {
        const char* title;
        double height;
    } cases[] = {{"", 68}, {"Scale Art on Axis", 134}, {"Rotate Art on Axis", 110}};
    for (const auto& c : cases) {
        const sim::DialogRecord* d = nullptr;
        for (const auto& [id, window] : host.dialogs().all())
            if (window.kind == sim::WindowKind::modal && window.title == c.title) d = &window;
        ASSERT_NE(d, nullptr) << c.title;
        EXPECT_EQ(d->width, 300.0) << c.title;
        EXPECT_EQ(d->height, c.height) << c.title;
    }
}

}  // namespace
