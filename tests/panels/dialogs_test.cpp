// "Define a Common Point", "Scale Art on Axis" and "Rotate Art on Axis" as
// the user meets them: their layout, the common point a click defines and
// keeps in the document, and the values the scale dialog keeps.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/projection_view.h"
#include "kit/widget.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using kit::ArtboardPoint;
using sim::ModalResponse;

// The titles are also the keys by which the tests find a dialog and queue an answer for it, so
// they must match the dialogs' titles exactly.
constexpr const char* kCommonPoint = "Define a Common Point";
constexpr const char* kScale = "Scale Art on Axis";
constexpr const char* kRotate = "Rotate Art on Axis";

// The five points, top-left, top-right, left, right, axonometric.
using Points = std::array<ArtboardPoint, 5>;

// Reads the globals, not the document. The order must match setCommonPoints() and the indices used
// in the tests, where 3 is the right point.
Points commonPoints() {
    return {gGlobals.commonTopLeftPt, gGlobals.commonTopRightPt, gGlobals.commonLeftPt, gGlobals.commonRightPt,
            gGlobals.commonOrvPt};
}

void setCommonPoints(const Points& p) {
    gGlobals.commonTopLeftPt = p[0];
    gGlobals.commonTopRightPt = p[1];
    gGlobals.commonLeftPt = p[2];
    gGlobals.commonRightPt = p[3];
    gGlobals.commonOrvPt = p[4];
}

// All ten coordinates differ, so a point stored in another's place or with x and y swapped shows
// up in the comparison.
const Points kSet = {ArtboardPoint(1, 2), ArtboardPoint(3, 4), ArtboardPoint(5, 6), ArtboardPoint(7, 8),
                     ArtboardPoint(9, 10)};
// Must stay above kAllUnset, which copies it when the file's objects are initialized.
const ArtboardPoint kUnset = qz::unsetPoint();
const Points kAllUnset = {kUnset, kUnset, kUnset, kUnset, kUnset};

class CommonDialogs : public ::testing::Test {
protected:
    // Each test starts with a running host and one new document, whose id is kept so that
    // storedPoints() can return to it.
    CommonDialogs() {
        host.start();
        first = host.documents().newDocument();
        host.application().afterEvent();
    }
    // Errors the host gathered fail the test even if its own checks passed. This works in a
    // destructor because the fixture is destroyed before the test's result is settled.
    ~CommonDialogs() override {
        for (const auto& e : host.errors()) ADD_FAILURE() << e;
    }

    // Fetches the instance at each call; it may be used only while the plug-in is running, as the
    // pointer is not checked.
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }

    // The points as the document keeps them: away to a new document and back.
    Points storedPoints() {
        // Coming back replaces the globals with what the first document holds, so a value that was
        // set only in the globals is lost. Each call also leaves one more document open.
        host.documents().newDocument();
        host.application().afterEvent();
        host.documents().switchTo(first);
        host.application().afterEvent();
        return commonPoints();
    }

    // A click of the Orv tool at (x, y), answered by `answer`.
    void clickOrvTool(double x, double y, const ModalResponse& answer) {
        // The answer is queued before the click, since the dialog opens and is answered while the
        // click is handled. If the tool can't be selected, the assertion leaves only this helper,
        // not the test.
        host.onModal(kCommonPoint, answer);
        ASSERT_TRUE(host.selectTool("OrvTool"));
        host.click(x, y);
    }

    sim::Host host;
    sim::DocId first{};
};

struct Layout {
    std::int32_t kind;
    std::string text;
    double x, y, width;
};

// Keeps the widgets in the dialog's own order, so comparing two lists checks the order as well as
// the places. With skipKitButtons, widgets marked as one of the kit's buttons are left out.
std::vector<Layout> layout(const sim::DialogRecord& d, bool skipKitButtons) {
    std::vector<Layout> out;
    for (const auto& w : d.widgets)
        if (!skipKitButtons || w.desc.kitButton == sim::KitButton::none)
            out.push_back({w.desc.kind, w.desc.text, w.desc.x, w.desc.y, w.desc.width});
    return out;
}

// Lets whole vectors of layouts be compared. Exact equality of doubles will do, as the expected
// places are whole numbers.
bool operator==(const Layout& a, const Layout& b) {
    return a.kind == b.kind && a.text == b.text && a.x == b.x && a.y == b.y && a.width == b.width;
}

// Found by the test library when a comparison fails, so the output shows readable widgets instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << l.kind << " \"" << l.text << "\" (" << l.x << ", " << l.y << ") " << l.width;
}

TEST_F(CommonDialogs, BuiltAtStartWithTheirLayout) {
    using namespace kit;
    const sim::DialogRecord* common = host.dialogs().find(kCommonPoint);
    const sim::DialogRecord* scale = host.dialogs().find(kScale);
    const sim::DialogRecord* rotate = host.dialogs().find(kRotate);
    // A title that isn't found gives a null pointer, so this must stop the test before the records
    // are read.
    ASSERT_TRUE(common && scale && rotate);
    // Built in this order.
    EXPECT_LT(common->id, scale->id);
    // Ids are taken to rise in the order of building, so comparing them checks that order.
    EXPECT_LT(scale->id, rotate->id);
    // Two columns of 80 with gaps of 6 fill the width: 6 + 80 + 6 + 80 + 6 = 178. The second
    // column therefore starts at 92, and the wide button spans 80 + 6 + 80 = 166.
    EXPECT_EQ(std::make_pair(common->width, common->height), std::make_pair(178.0, 116.0));
    // Grown from 120 and 96 to hold the copy checkboxes.
    EXPECT_EQ(std::make_pair(scale->width, scale->height), std::make_pair(300.0, 134.0));
    // Both dialogs grew by 14, and both keep 24 from the top of the checkbox to the bottom edge:
    // 134 - 110 and 110 - 86.
    EXPECT_EQ(std::make_pair(rotate->width, rotate->height), std::make_pair(300.0, 110.0));

    const std::vector<Layout> commonWidgets = {
        {ButtonWidget, "Top (L)", 6, 6, 80},  {ButtonWidget, "Top (R)", 92, 6, 80},
        {ButtonWidget, "Left", 6, 32, 80},    {ButtonWidget, "Right", 92, 32, 80},
        {ButtonWidget, "Axonometric", 6, 58, 166}, {ButtonWidget, "Clear", 6, 84, 80},
        {ButtonWidget, "Cancel", 92, 84, 80},
    };
    EXPECT_EQ(layout(*common, false), commonWidgets);  // no kit buttons here
    // Cancel alone answers to a key; the other buttons must have none.
    for (const auto& w : common->widgets)
        EXPECT_EQ(w.desc.keyEquivalent, w.desc.text == "Cancel" ? CancelKeyEquivalent : NoKeyEquivalent);

    const std::vector<Layout> scaleWidgets = {
        {LabelWidget, "Horizontal scale:", 6, 6, 120}, {TextFieldWidget, "100", 112, 6, 40},
        {LabelWidget, "%", 158, 6, 12},                {LabelWidget, "Vertical scale:", 6, 30, 120},
        {TextFieldWidget, "100", 112, 30, 40},         {LabelWidget, "%", 158, 30, 12},
        {LabelWidget, "Which axonometric face:", 6, 62, 150},
        {RadioButtonWidget, "Left", 6, 86, 60},        {RadioButtonWidget, "Top", 70, 86, 60},
        {RadioButtonWidget, "Right", 134, 86, 60},     {CheckboxWidget, "Scale a copy", 6, 110, 120},
    };
    EXPECT_EQ(layout(*scale, true), scaleWidgets);
    const std::vector<Layout> rotateWidgets = {
        {LabelWidget, "Rotation angle:", 6, 6, 120},   {TextFieldWidget, "0", 116, 6, 40},
        {LabelWidget, "\u00B0", 158, 6, 12},           {LabelWidget, "Which axonometric face:", 6, 38, 150},
        {RadioButtonWidget, "Left", 6, 62, 60},        {RadioButtonWidget, "Top", 70, 62, 60},
        {RadioButtonWidget, "Right", 134, 62, 60},     {CheckboxWidget, "Rotate a copy", 6, 86, 120},
    };
    EXPECT_EQ(layout(*rotate, true), rotateWidgets);

    for (const char* title : {kScale, kRotate}) {
        const sim::DialogRecord* d = host.dialogs().find(title);
        int kitButtons = 0;
        for (const auto& w : d->widgets) {
            // The comparison adds 1 for each kit button and 0 for other widgets. These are the
            // widgets that layout() skipped above, so they are counted here instead.
            kitButtons += w.desc.kitButton != sim::KitButton::none;
            if (w.desc.kind == TextFieldWidget) {
                EXPECT_EQ(w.desc.alignment, CenterAlignment) << title;
            } else if (w.desc.kind == RadioButtonWidget) {
                // "Left" is the one face chosen at the start; the two other radio buttons must be
                // off.
                EXPECT_EQ(w.desc.state, w.desc.text == "Left" ? 1 : 0) << title;
            } else if (w.desc.kind == CheckboxWidget) {
                EXPECT_EQ(w.desc.state, 0) << title;
            }
        }
        EXPECT_EQ(kitButtons, 2) << title;
    }
}

TEST_F(CommonDialogs, DestroyedAtPreShutdown) {
    // The dialogs are checked between the two steps of shutting down, so they must be gone after
    // the first and not just at the end.
    host.applicationShutdown();
    EXPECT_TRUE(host.dialogs().all().empty());
    host.shutdown();
}

TEST_F(CommonDialogs, OrvClickOpensTheDialogAtTheHit) {
    // Sets the globals only. The new document holds no points yet, so storedPoints() can match
    // below only if answering the dialog wrote all five, not just the right one.
    setCommonPoints(kSet);
    clickOrvTool(120, 80, ModalResponse().button("Right"));
    ASSERT_EQ(host.modalShowings().size(), 1u);
    EXPECT_EQ(host.modalShowings()[0].title, kCommonPoint);
    EXPECT_EQ(gGlobals.clickedPoint, ArtboardPoint(120, 80));
    Points expected = kSet;
    expected[3] = ArtboardPoint(120, 80);
    EXPECT_EQ(commonPoints(), expected);
    EXPECT_EQ(storedPoints(), expected);
    // A drag is no click.
    host.mouseDown(10, 10);
    // The button goes down at (10, 10) and up at (60, 60), so the count of showings must stay at
    // 1.
    host.mouseDrag(60, 60);
    host.mouseUp(60, 60);
    EXPECT_EQ(host.modalShowings().size(), 1u);
}

TEST_F(CommonDialogs, EachButtonSetsItsPointAndTheDocument) {
    const struct {
        const char* button;
        int index;
    } cases[] = {{"Top (L)", 0}, {"Top (R)", 1}, {"Left", 2}, {"Right", 3}, {"Axonometric", 4}};
    for (const auto& c : cases) {
        // Starts each button from the same five points; otherwise the points set by earlier
        // buttons would still be at (30, 40).
        setCommonPoints(kSet);
        host.onModal(kCommonPoint, ModalResponse().button(c.button));
        // Opens the dialog directly, without the tool or a click, so only the handling of the
        // buttons is tested.
        plugin().showCommonPointDialog(ArtboardPoint(30, 40));
        Points expected = kSet;
        expected[c.index] = ArtboardPoint(30, 40);
        EXPECT_EQ(commonPoints(), expected) << c.button;
        EXPECT_EQ(storedPoints(), expected) << c.button;
    }
}

TEST_F(CommonDialogs, ClearUnsetsAllFiveInTheDocument) {
    setCommonPoints(kSet);
    // Stores the points first. Without this the document would hold none to begin with, and the
    // last check would pass even if Clear wrote nothing.
    plugin().writeDocumentData();
    clickOrvTool(50, 50, ModalResponse().button("Clear"));
    EXPECT_EQ(commonPoints(), kAllUnset);
    EXPECT_EQ(storedPoints(), kAllUnset);
}

TEST_F(CommonDialogs, CancelChangesNothing) {
    const struct {
        const char* name;
        ModalResponse answer;
    } cases[] = {
        {"Cancel", ModalResponse().button("Cancel")},
        {"cancel key", ModalResponse().cancelKey()},
        {"typed R, then cancel", ModalResponse().key('R').cancel()},
        {"unanswered", ModalResponse()},
    };
    for (const auto& c : cases) {
        setCommonPoints(kSet);
        const bool refPts = gGlobals.useRefPts;
        // Clicks without clickOrvTool(), which would queue an answer. With none queued, the host
        // closes the dialog itself and records another outcome, checked below.
        if (std::string(c.name) == "unanswered") {
            ASSERT_TRUE(host.selectTool("OrvTool"));
            host.click(70, 70);
        } else {
            clickOrvTool(70, 70, c.answer);
        }
        // Showings add up over the loop, so the last one belongs to this case.
        EXPECT_EQ(host.modalShowings().back().outcome, std::string(c.name) == "unanswered" ? "cancelled: no answer" : "answered") << c.name;
        EXPECT_EQ(commonPoints(), kSet) << c.name;
        EXPECT_EQ(gGlobals.useRefPts, refPts) << c.name;
        // Nothing was written: the document still has no points.
        EXPECT_EQ(storedPoints(), kAllUnset) << c.name;
    }
}

TEST_F(CommonDialogs, ScaleDialogKeepsTheLastValues) {
    // The first showing changes three values and is accepted; the second is cancelled and serves
    // to record what the dialog holds when it opens again.
    host.onModal(kScale,
                 ModalResponse().field("Horizontal scale:", "50").radio("Top").check("Scale a copy", true).ok());
    plugin().scaleDialog.show();
    host.onModal(kScale, ModalResponse().cancel());
    plugin().scaleDialog.show();

    ASSERT_EQ(host.modalShowings().size(), 2u);
    // Finds the nth match, counted from 0, among the widgets as they were when the dialog opened.
    // Text fields match by kind alone, since their text is the value sought; others match by their
    // text and give their state. With nth 1 the first field compares 1 with 0 and is passed over,
    // and the second compares 0 with 0 and is returned. "?" means no match.
    const auto value = [](const sim::ModalShowing& s, std::int32_t kind, const std::string& text, int nth = 0) {
        for (const auto& w : s.atShow)
            if (w.desc.kind == kind && (kind == kit::TextFieldWidget || w.desc.text == text) && nth-- == 0)
                return kind == kit::TextFieldWidget ? w.desc.text : std::to_string(w.desc.state);
        return std::string("?");
    };
    using namespace kit;
    const sim::ModalShowing& firstShow = host.modalShowings()[0];
    const sim::ModalShowing& later = host.modalShowings()[1];
    EXPECT_EQ(value(firstShow, TextFieldWidget, "", 0), "100");
    EXPECT_EQ(value(firstShow, TextFieldWidget, "", 1), "100");
    EXPECT_EQ(value(firstShow, RadioButtonWidget, "Left"), "1");
    EXPECT_EQ(value(later, TextFieldWidget, "", 0), "50");
    // The vertical scale was not touched, so it keeps its 100 beside the new 50.
    EXPECT_EQ(value(later, TextFieldWidget, "", 1), "100");
    EXPECT_EQ(value(later, RadioButtonWidget, "Left"), "0");
    EXPECT_EQ(value(later, RadioButtonWidget, "Top"), "1");
    EXPECT_EQ(value(later, CheckboxWidget, "Scale a copy"), "1");
    // The members see what the user left.
    EXPECT_EQ(plugin().scaleHorizontalField.text(), "50");
    // The radios are in the order of the layout: 0 is "Left", 1 is "Top". The cancelled second
    // showing must not have changed them.
    EXPECT_TRUE(plugin().scaleFaceRadios[1].chosen());
    EXPECT_FALSE(plugin().scaleFaceRadios[0].chosen());
    EXPECT_TRUE(plugin().scaleCopyCheckbox.checked());
}

}  // namespace
