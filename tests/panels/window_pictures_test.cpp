// Every window's picture as a person reads it: each image a drawing of what
// it stands for, inside its widget, never the resource number; the Extrude
// panel's direction labels arrows along their directions, the lit one
// white on blue; the widget holding the keyboard focus ringed in the
// picture and marked in the text.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/panel_dump.h"
#include "host/panel_images.h"
#include "host/panel_svg.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

struct Box {
    double left, top, right, bottom;
};

double attribute(const std::string& element, const std::string& name) {
    const std::regex pattern(" " + name + "=\"(-?[0-9.]+)\"");
    std::smatch m;
    return std::regex_search(element, m, pattern) ? std::stod(m[1]) : std::nan("");
}

// What of a picture's elements lies outside `b` (a little slack for
// rounding), one line each; text elements also when they hold a number
// of five digits, the way a resource id would show.
std::vector<std::string> outside(const std::string& picture, const Box& b) {
    std::vector<std::string> faults;
    const auto in = [&](double x, double y) {
        return x >= b.left - 0.01 && x <= b.right + 0.01 && y >= b.top - 0.01 && y <= b.bottom + 0.01;
    };
    const std::regex element("<(line|rect|ellipse|polygon|path|text)[^>]*>([^<]*)");
    for (auto it = std::sregex_iterator(picture.begin(), picture.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string e = (*it)[0], kind = (*it)[1], body = (*it)[2];
        bool fits = true;
        if (kind == "line") {
            fits = in(attribute(e, "x1"), attribute(e, "y1")) && in(attribute(e, "x2"), attribute(e, "y2"));
        } else if (kind == "rect") {
            const double x = attribute(e, "x"), y = attribute(e, "y");
            fits = in(x, y) && in(x + attribute(e, "width"), y + attribute(e, "height"));
        } else if (kind == "ellipse") {
            const double r = std::max(attribute(e, "rx"), attribute(e, "ry"));
            fits = in(attribute(e, "cx") - r, attribute(e, "cy") - r) && in(attribute(e, "cx") + r, attribute(e, "cy") + r);
        } else if (kind == "polygon") {
            const std::string list = e.substr(e.find("points=\"") + 8);
            const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
            for (auto p = std::sregex_iterator(list.begin(), list.begin() + static_cast<long>(list.find('"')), pair);
                 p != std::sregex_iterator(); ++p)
                fits = fits && in(std::stod((*p)[1]), std::stod((*p)[2]));
        } else if (kind == "path") {  // an arc: its two ends
            std::smatch m;
            const std::regex arc("d=\"M(-?[0-9.]+) (-?[0-9.]+) A[0-9.]+ [0-9.]+ [01] [01] [01] (-?[0-9.]+) (-?[0-9.]+)\"");
            fits = std::regex_search(e, m, arc) && in(std::stod(m[1]), std::stod(m[2])) &&
                   in(std::stod(m[3]), std::stod(m[4]));
        } else {
            const double size = attribute(e, "font-size"), width = sim::textWidth(body) * size / 10.0;
            const double x = attribute(e, "x"), y = attribute(e, "y");
            const bool middle = e.find("text-anchor=\"middle\"") != std::string::npos;
            fits = in(middle ? x - width / 2 : x, y - size * 0.75) && in(middle ? x + width / 2 : x + width, y);
            if (std::regex_search(body, std::regex("[0-9]{5}"))) faults.push_back("a resource number: " + e);
        }
        if (!fits) faults.push_back(e);
    }
    return faults;
}

class WindowPictures : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        openDocument();
        for (const char* title : kPanels) ASSERT_EQ(host.panel(title).show(), "") << title;
    }
    static constexpr const char* kPanels[] = {"Orvane Projection", "Orvane Draw Settings", "Orvane Extrude",
                                              "Orvane Transformations"};
};

// Each image of every window: its drawing in the window's picture, inside
// the widget's frame, no number in it.
TEST_F(WindowPictures, EveryImageIsADrawingInsideItsWidget) {
    int images = 0;
    for (const auto& [id, window] : host.dialogs().all()) {
        const std::string picture = sim::drawWindow(window, 0);
        for (const sim::DialogWidget& w : window.widgets) {
            const sim::WidgetSpec& s = w.desc;
            std::vector<std::pair<std::int64_t, Box>> drawn;
            if (!s.images.empty() && s.images.front() != 0)
                drawn.push_back({s.images.front(), {s.x, s.y, s.x + s.width, s.y + s.height}});
            for (const sim::WidgetDrawCall& c : w.drawing)
                if (c.op == kit::internal::WidgetDrawOp::image)
                    drawn.push_back({c.imageId, {c.coords[0], c.coords[1], c.coords[0] + s.width, c.coords[1] + s.height}});
            for (const auto& [image, box] : drawn) {
                SCOPED_TRACE(window.title + " image " + std::to_string(image));
                ++images;
                const std::string shown =
                    sim::imagePicture(image, box.left, box.top, box.right - box.left, box.bottom - box.top);
                EXPECT_NE(picture.find(shown), std::string::npos);
                EXPECT_EQ(outside(shown, box), std::vector<std::string>{});
            }
        }
        EXPECT_FALSE(std::regex_search(picture, std::regex(">[0-9]{5}<"))) << window.title;
    }
    EXPECT_GE(images, 29);  // the panels' buttons, toggles, labels and dials, the dialogs' pictures
}

// Every image each label or button can show, lit or not, at the size its
// widget has: inside the box, no number.
TEST(ImagePictures, EveryStateOfEveryImageFitsItsBox) {
    struct Range {
        std::int64_t first, last;
        double width, height;
    };
    const Range ranges[] = {
        {28000, 28119, 26, 24}, {29000, 29059, 26, 24}, {28120, 28159, 48, 48}, {24000, 24015, 28, 34},
        {24016, 24031, 28, 28}, {23000, 23139, 26, 26}, {17064, 17079, 20, 13}, {13000, 13059, 32, 20},
        {13060, 13099, 48, 20}, {13200, 13207, 92, 14}, {25000, 25039, 62, 10}, {25000, 25039, 10, 62},
        {25040, 25043, 92, 10}, {16500, 16500, 300, 104},
    };
    for (const Range& r : ranges)
        for (std::int64_t id = r.first; id <= r.last; ++id) {
            const std::string shown = sim::imagePicture(id, 10, 20, r.width, r.height);
            EXPECT_EQ(outside(shown, {10, 20, 10 + r.width, 20 + r.height}), std::vector<std::string>{}) << id;
            EXPECT_NE(shown.find('<'), std::string::npos) << id;
        }
    // An image the host does not know shows its number, small enough to fit.
    EXPECT_EQ(outside(sim::imagePicture(99999, 10, 20, 26, 24), {10, 20, 36, 44}).size(), 1u);
    EXPECT_EQ(outside(sim::imagePicture(99999, 10, 20, 26, 24), {10, 20, 36, 44})[0].rfind("a resource number", 0), 0u);
}

// In the isometric view the labels point, from the top left, along the left
// axis reversed, up, the right axis, the right axis reversed, down and the
// left axis; the lit one is white on blue.
TEST_F(WindowPictures, DirectionLabelsAreArrowsAlongTheirDirections) {
    const double directions[] = {150, 90, 30, 210, 270, 330};
    sim::PanelDriver extrude = host.panel("Orvane Extrude");
    for (int lit = 1; lit <= 6; ++lit) {
        ASSERT_EQ(extrude.click("#" + std::to_string(2 + lit)), "");
        const std::string picture = extrude.svg();
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(std::to_string(lit) + " lit, label " + std::to_string(k));
            const sim::WidgetSpec& s = extrude.window()->widgets[static_cast<std::size_t>(2 + k)].desc;
            const std::string shown = sim::imagePicture(s.images.front(), s.x, s.y, s.width, s.height);
            EXPECT_NE(picture.find(shown), std::string::npos);
            // The arrow's shaft runs from its tail to its tip.
            const std::string shaft = shown.substr(shown.find("<line"));
            const double dx = attribute(shaft, "x2") - attribute(shaft, "x1");
            const double dy = attribute(shaft, "y1") - attribute(shaft, "y2");
            double degrees = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
            if (degrees < 0) degrees += 360;
            EXPECT_NEAR(degrees, directions[k - 1], 0.01);
            EXPECT_GE(std::hypot(dx, dy), 0.6 * std::min(s.width, s.height));
            EXPECT_EQ(shown.find("fill=\"#3a7bd5\"") != std::string::npos, k == lit);
            EXPECT_EQ(shaft.find("stroke=\"white\"") != std::string::npos, k == lit);
        }
    }
}

// The focus, wherever the user put it: a ring round the widget in the
// picture, "focus" on its line of the text, on nothing else.
TEST_F(WindowPictures, TheWidgetWithTheFocusIsRingedAndMarked) {
    struct Case {
        const char* window;
        const char* act;  // focus a field, or click a widget
        const char* widget;
    };
    const Case cases[] = {
        {"Orvane Extrude", "focus", "Distance to extrude"},
        {"Orvane Extrude", "focus", "Angle"},
        {"Orvane Extrude", "click", "#5"},
        {"Orvane Projection", "focus", "Tilt"},
        {"Orvane Draw Settings", "focus", "Outline stroke width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.widget);
        sim::PanelDriver p = host.panel(c.window);
        ASSERT_EQ(std::string(c.act) == "focus" ? p.focus(c.widget) : p.click(c.widget), "");
        // A field goes by its label's text, which the label has too.
        const sim::DialogWidget* w = nullptr;
        for (const sim::DialogWidget& l : p.window()->widgets)
            for (const sim::DialogWidget& f : p.window()->widgets)
                if (l.desc.text == c.widget && l.desc.linkedField == f.id) w = &f;
        if (!w) w = p.widget(c.widget);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(host.dialogs().focusedWidget(), w->id);
        const std::string ring = "<rect x=\"" + sim::dumpNumber(w->desc.x - 2) + "\" y=\"" +
                                 sim::dumpNumber(w->desc.y - 2) + "\" width=\"" + sim::dumpNumber(w->desc.width + 4) +
                                 "\" height=\"" + sim::dumpNumber(w->desc.height + 4) + "\"";
        const std::string picture = p.svg();
        EXPECT_NE(picture.find(ring), std::string::npos) << picture;
        EXPECT_EQ(picture.find("data-focus"), picture.rfind("data-focus")) << "one ring";
        const std::string dump = p.dump();
        std::size_t marked = 0;
        for (std::size_t at = dump.find(" focus"); at != std::string::npos; at = dump.find(" focus", at + 1)) ++marked;
        EXPECT_EQ(marked, 1u) << dump;
        // The others show none.
        for (const char* other : kPanels) {
            if (other == std::string(c.window)) continue;
            EXPECT_EQ(host.panel(other).svg().find("data-focus"), std::string::npos) << other;
        }
    }
}

}  // namespace
