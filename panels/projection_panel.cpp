// "Orvane Projection": its widgets, the option toggles, and the refresh
// that shows the document's view in it. The dials and the preview draw in
// panels/projection_dials.cpp; the buttons' commands are in
// panels/projection_buttons.cpp.

#include <string>
#include <string_view>
#include <vector>

#include "core/plugin/plugin.h"
#include "panels/view_field_texts.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "kit/box.h"

namespace orv {

using kit::__Callback;
using kit::ImageIDs;
using kit::Label;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::TextField;

namespace {

// The panel's width less a margin of 6 on either side.
constexpr double kInnerWidth = kit::defaultPanelWidth - 12.0;

// The two image sets of an option toggle. Each set is positional, so its IDs must keep their order
// even where they don't ascend.
struct ToggleImages {
    ImageIDs off;
    ImageIDs on;
};

const ToggleImages kRefPointsImages{
    {23040, 23042, 23041, 23043, 23044, 23050, 23052, 23051, 23053, 23054},
    {23060, 23062, 23061, 23063, 23064, 23070, 23072, 23071, 23073, 23074}};
const ToggleImages kCopyArtImages{{23000, 23002, 23001, 23003, 23004, 23010, 23012, 23011, 23013, 23014},
                                  {23020, 23022, 23021, 23023, 23024, 23030, 23032, 23031, 23033, 23034}};
const ToggleImages kRotateEllipsesImages{
    {23080, 23082, 23081, 23083, 23084, 23090, 23092, 23091, 23093, 23094},
    {23100, 23102, 23101, 23103, 23104, 23110, 23112, 23111, 23113, 23114}};
const ToggleImages kApplyWeightsImages{
    {23120, 23122, 23121, 23123, 23124, 23125, 23127, 23126, 23128, 23129},
    {23130, 23132, 23131, 23133, 23134, 23135, 23137, 23136, 23138, 23139}};

// The presets as the preference keeps them: "ID|name" entries split by
// TABs. An entry without "|" shows its ID; empty entries, entries without
// an ID ("|name", which no view matches and the popup could not tell from
// its blank entry) and repeated IDs are left out, since a popup's IDs are
// unique.
std::vector<kit::ListEntry> presetEntries(std::string_view text) {
    std::vector<kit::ListEntry> entries;
    std::vector<std::string> ids;
    // Each pass cuts one entry off the front. For A|One, TAB, TAB, B, TAB, A|Two the result is A
    // shown as One and B shown as B: the gap between the two TABs is empty, and the second A is a
    // repeat.
    while (!text.empty()) {
        const std::size_t tab = text.find('\t');
        // Without a further TAB, find returns npos and substr takes all the rest; the next line
        // then empties text, which ends the loop.
        const std::string_view entry = text.substr(0, tab);
        text = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
        if (entry.empty()) continue;
        // Only the first bar divides, so a name may contain bars itself: A|b|c has the ID A and
        // the name b|c.
        const std::size_t bar = entry.find('|');
        const std::string id(entry.substr(0, bar));
        const std::string name(bar == std::string_view::npos ? entry : entry.substr(bar + 1));
        if (id.empty()) continue;
        bool taken = false;
        // The first entry with an ID wins. IDs are compared whole and with regard to case.
        for (const std::string& seen : ids) taken = taken || seen == id;
        if (taken) continue;
        ids.push_back(id);
        entries.emplace_back(id, name);
    }
    return entries;
}

}  // namespace

// Widgets are built from top to bottom because later positions derive from earlier boxes, and a
// label can be linked only to a field that exists. The layout is applied last, when the widget
// groups are complete.
void Plugin::buildProjectionPanel() {
    const ImageIDs icons{19000, 19002, 19001, 19003, 19004, 19005, 19007, 19006, 19008, 19009};
    // Kept in a member because setPanelCompact returns to this size when the regular layout comes
    // back.
    regularPanelSize = Size(kit::defaultPanelWidth, 220);
    projectionPanel = kit::Panel("Orvane Projection", regularPanelSize, 0, 0, icons);
    spacerLabel = Label(Point(0, 208), "", 100);
    // A label's own height, 16, would end it below the panel's 220.
    spacerLabel.setHeight(12);
    // Added to the panel directly and to neither group, so enabling, hiding and moving the groups
    // leave it alone; setPanelCompact shows and hides it by itself.
    projectionPanel.addWidget(spacerLabel);
    // Documents and selection may have changed while the panel was hidden, so its state is worked
    // out anew when it is shown.
    projectionPanel.setShowCallback(__Callback<Plugin>(this, &Plugin::updatePanelState));

    // Every widget of the panel but the spacer goes through here. Option widgets join both groups:
    // the compact layout hides projectionWidgets as a whole and then shows optionWidgets again. A
    // widget added to the panel alone would stay visible there and would not be disabled with the
    // rest.
    auto add = [this](const kit::Widget& w, bool option = false) {
        projectionPanel.addWidget(w);
        projectionWidgets.addWidget(w);
        if (option) optionWidgets.addWidget(w);
    };
    auto bind = [this](void (Plugin::*handler)()) { return __Callback<Plugin>(this, handler); };

    previewWidget = kit::CustomWidget(Rect(6, 6, 62, 62));
    previewWidget.setDrawCallback(bind(&Plugin::drawProjectionPreview));
    add(previewWidget);

    // Pointers to members let one loop wire both dials alike. A new handler needs a column here
    // and a line in the loop.
    struct DialSpec {
        kit::CustomWidget Plugin::*member;
        Rect frame;
        void (Plugin::*draw)();
        void (Plugin::*down)();
        void (Plugin::*drag)();
        void (Plugin::*up)();
        void (Plugin::*enter)();
        void (Plugin::*exit)();
        const char* tip;
    };
    const DialSpec dials[] = {
        {&Plugin::tiltDial, Rect(67, 6, 10, 62), &Plugin::drawTiltDial, &Plugin::onTiltDialMouseDown,
         &Plugin::tiltDialDragged, &Plugin::onTiltDialMouseUp, &Plugin::onTiltDialMouseEnter,
         &Plugin::onTiltDialMouseExit, "Drag this dial to adjust the tilt setting"},
        {&Plugin::turnDial, Rect(6, 67, 62, 10), &Plugin::drawTurnDial, &Plugin::onTurnDialMouseDown,
         &Plugin::turnDialDragged, &Plugin::onTurnDialMouseUp, &Plugin::onTurnDialMouseEnter,
         &Plugin::onTurnDialMouseExit, "Drag this dial to adjust the turn setting"},
    };
    for (const DialSpec& d : dials) {
        kit::CustomWidget& dial = this->*d.member;
        // The member is assigned first and then given its callbacks, since the assignment replaces
        // the whole widget, along with anything set on it before.
        dial = kit::CustomWidget(d.frame);
        dial.setDrawCallback(bind(d.draw));
        dial.setMouseDownCallback(bind(d.down));
        dial.setMouseDragCallback(bind(d.drag));
        dial.setMouseUpCallback(bind(d.up));
        dial.setMouseEnterCallback(bind(d.enter));
        dial.setMouseExitCallback(bind(d.exit));
        dial.setTooltip(d.tip);
        add(dial);
    }

    add(kit::Box(Rect(6, 85, 70, 85), "Projection"));
    struct ButtonSpec {
        kit::Button Plugin::*member;
        Rect frame;
        ImageIDs images;
        void (Plugin::*handler)();
        const char* tip;
    };
    const ButtonSpec buttons[] = {
        {&Plugin::topRightButton, Rect(12, 99, 28, 28), {24016, 24018, 24017, 24020, 24022, 24021},
         &Plugin::onProjectTopRightButton,
         "Click to project selected art to top/right plane, shift-click to unproject"},
        {&Plugin::topLeftButton, Rect(43, 99, 28, 28), {24024, 24026, 24025, 24028, 24030, 24029},
         &Plugin::onProjectTopLeftButton, "Click to project selected art to top/left plane, shift click to unproject"},
        {&Plugin::leftButton, Rect(12, 130, 28, 34), {24000, 24002, 24001, 24004, 24006, 24005},
         &Plugin::onProjectLeftButton, "Click to project selected art to left plane, shift-click to unproject"},
        {&Plugin::rightButton, Rect(43, 130, 28, 34), {24008, 24010, 24009, 24012, 24014, 24013},
         &Plugin::onProjectRightButton, "Click to project selected art to right plane, shift-click to unproject"},
    };
    for (const ButtonSpec& b : buttons) {
        kit::Button& button = this->*b.member;
        button = kit::Button(b.frame, b.images);
        button.setKeyEquivalent(kit::NoButtonKey);
        button.setEnabled(true);
        button.setImageOption(1);
        button.setClickCallback(bind(b.handler));
        // A double click runs the same command as a single one, so quick clicking is not left
        // without a handler.
        button.setDoubleClickCallback(bind(b.handler));
        button.setTooltip(b.tip);
        add(button);
    }

    // The fields sit 18 (Spatial) or 16 (Axes) below their box's top and
    // their labels 22 below them.
    const Rect spatial(86, 4, 148, 56);
    add(kit::Box(spatial, "Spatial"));
    // Assigns the member and wires it, so it must run before fieldLabel links a label to the same
    // field.
    auto field = [&](TextField& f, double x, double y, void (Plugin::*changed)(), const char* tip) {
        f = TextField(Point(x, y), "", 56);
        f.setAlignment(kit::LeftAlignment);
        f.setValueChangedCallback(bind(changed));
        f.setTooltip(tip);
        add(f);
    };
    auto fieldLabel = [&](const TextField& f, double x, double y, const char* text) {
        Label l(Point(x, y), text, 50);
        l.setAlignment(kit::LeftAlignment);
        l.setLinkedField(f);
        add(l);
    };
    // The box starts at 4, which puts the fields at 22 and their labels at 44.
    const double spatialRow = spatial.top() + 18;
    field(turnField, 98, spatialRow, &Plugin::turnFieldChanged, "Enter a value for the turn setting");
    field(tiltField, 164, spatialRow, &Plugin::tiltFieldChanged, "Enter a vlue for the tilt setting");
    fieldLabel(turnField, 96, spatialRow + 22, "Turn");
    fieldLabel(tiltField, 162, spatialRow + 22, "Tilt");

    // Placed from the box above with a gap of 4: it runs from 64 to 120, with its fields at 80 and
    // their labels at 102.
    const Rect axes(86, spatial.bottom() + 4, 148, 56);
    add(kit::Box(axes, "Axes"));
    const double axesRow = axes.top() + 16;
    field(xAxisField, 98, axesRow, &Plugin::xAxisFieldChanged, "Enter a value for the X (left) axis");
    field(zAxisField, 164, axesRow, &Plugin::zAxisFieldChanged, "Enter a value for the Z (right) axis");
    fieldLabel(xAxisField, 96, axesRow + 22, "X (Left)");
    fieldLabel(zAxisField, 162, axesRow + 22, "Z (Right)");

    // Runs from 124 to 170 and so ends level with the Projection box, which starts at 85 and is 85
    // high. Changing the height of a box above breaks that alignment.
    const Rect options(86, axes.bottom() + 4, 148, 46);
    // The box is an option widget too, so the frame travels with its toggles when the compact
    // layout moves the group.
    add(kit::Box(options, "Options"), true);
    struct ToggleSpec {
        Label Plugin::*member;
        double x;
        const ToggleImages* images;
        void (Plugin::*click)();
        const char* tip;
    };
    const ToggleSpec toggles[] = {
        {&Plugin::refPointsToggle, 94, &kRefPointsImages, &Plugin::toggleRefPoints,
         "Click to enable/disable use of reference points when projecting"},
        {&Plugin::copyArtToggle, 129, &kCopyArtImages, &Plugin::toggleCopyArt,
         "Click to enable/disable 'Always copy when projecting' option"},
        {&Plugin::rotateEllipsesToggle, 164, &kRotateEllipsesImages, &Plugin::toggleRotateEllipses,
         "Click to enable/disable 'Rotate ellipses when projecting' option"},
        {&Plugin::applyWeightsToggle, 199, &kApplyWeightsImages, &Plugin::toggleApplyWeights,
         "Click to enable/disable multiple stroke widths"},
    };
    for (const ToggleSpec& t : toggles) {
        Label& toggle = this->*t.member;
        // All toggles start with their off images, whatever the switches say;
        // refreshProjectionPanel puts the true state on them.
        toggle = Label(Rect(t.x, options.top() + 15, 26, 26), t.images->off);
        toggle.setImageFlag(true);
        toggle.setClickCallback(bind(t.click));
        toggle.setTooltip(t.tip);
        add(toggle, true);
    }

    // With the options ending at 170 this is 184. The icons beside the popup then run from 188 to
    // 201, clear of the spacer at 208.
    const double presetY = options.bottom() + 14;
    std::vector<kit::ListEntry> presets = presetEntries(projectionPresetText());
    // The popup ends 8 before the save icon. An index of -1 stands for no choice when there are no
    // presets, as 0 would name an entry that doesn't exist.
    presetMenu = kit::PopupMenu(Point(6, presetY), kInnerWidth - 52, presets, presets.empty() ? -1 : 0);
    presetMenu.setValueChangedCallback(bind(&Plugin::projectionPresetChosen));
    add(presetMenu);
    struct PresetLabel {
        double x;
        ImageIDs images;
        void (Plugin::*click)();
        const char* tip;
    };
    // Both icons are placed from the right margin: each is 20 wide, the second ends at the margin
    // and 4 lie between them.
    const PresetLabel presetLabels[] = {
        {6 + kInnerWidth - 44, {17072, 17074, 17073, 17076, 17078, 17077}, &Plugin::saveProjectionPreset,
         "Click to save the current projection as a preset"},
        {6 + kInnerWidth - 20, {17064, 17066, 17065, 17068, 17070, 17069}, &Plugin::deleteProjectionPreset,
         "Click to delete the current projection preset"},
    };
    for (const PresetLabel& p : presetLabels) {
        Label label(Rect(p.x, presetY + 4, 20, 13), p.images);
        label.setImageFlag(true);
        label.setClickCallback(bind(p.click));
        label.setTooltip(p.tip);
        add(label);
    }

    // Tabbing follows the reading order, Turn and Tilt and then the two axes, which differs from
    // the order of the ViewField checks below.
    projectionPanel.window().setTabOrder({turnField, tiltField, xAxisField, zAxisField});
    // The panel starts disabled; updatePanelState enables it once a document is open.
    projectionWidgets.disable();
    // Must stay last, because widgets added later would miss the hiding and moving. The call also
    // stores the preferences, so gGlobals has to hold the saved ones before the panel is built.
    setPanelCompact(gGlobals.compactProjPanel);
}

// The icon setters change only the picture, never the switch, so a refresh can call them without
// storing anything.
void Plugin::setRefPointsIcon(bool on) { refPointsToggle.setImageIDs(on ? kRefPointsImages.on : kRefPointsImages.off); }
void Plugin::setCopyArtIcon(bool on) { copyArtToggle.setImageIDs(on ? kCopyArtImages.on : kCopyArtImages.off); }
void Plugin::setRotateEllipsesIcon(bool on) {
    rotateEllipsesToggle.setImageIDs(on ? kRotateEllipsesImages.on : kRotateEllipsesImages.off);
}
void Plugin::setApplyWeightsIcon(bool on) {
    applyWeightsToggle.setImageIDs(on ? kApplyWeightsImages.on : kApplyWeightsImages.off);
}

namespace {

// A toggle's switch flipped, its images following at once, and the switch
// kept in the preference file.
void flip(Plugin& plugin, bool& option, void (Plugin::*showIcon)(bool)) {
    // Flipped first, because the icon is given the new value and the preferences are stored after
    // it.
    option = !option;
    (plugin.*showIcon)(option);
    plugin.storePreferences();
}

}  // namespace

void Plugin::toggleRefPoints() { flip(*this, gGlobals.useRefPts, &Plugin::setRefPointsIcon); }
void Plugin::toggleCopyArt() { flip(*this, gGlobals.copyArt, &Plugin::setCopyArtIcon); }
void Plugin::toggleRotateEllipses() { flip(*this, gGlobals.rotateEllipses, &Plugin::setRotateEllipsesIcon); }

// The Draw Settings and Extrude panels show the switch too, and the
// document keeps it as the checkbox has it kept.
void Plugin::toggleApplyWeights() {
    // The switch has to change before the document is written and the Extrude panel refreshed, or
    // both would work from the old value.
    flip(*this, gGlobals.extrudeApplyWt, &Plugin::setApplyWeightsIcon);
    writeDocumentData();
    // Passing true keeps text that the user has typed in that panel and not yet entered.
    refreshExtrudePanel(true);
}

// Shows the current view and the switches, all read from gGlobals, so a caller changes those
// first. The four texts are replaced without regard to the focus, including one that is being
// typed.
void Plugin::refreshProjectionPanel() {
    const qzProjectionView& v = gGlobals.currentView;
    tiltField.setText(tiltFieldText(v));
    turnField.setText(turnFieldText(v, gGlobals.turnReversed));
    xAxisField.setText(axisFieldText(v.J0));
    zAxisField.setText(axisFieldText(v.H0));
    setCopyArtIcon(gGlobals.copyArt);
    setRefPointsIcon(gGlobals.useRefPts);
    setRotateEllipsesIcon(gGlobals.rotateEllipses);
    setApplyWeightsIcon(gGlobals.extrudeApplyWt);
    previewWidget.redraw();
    // Called here for its effect on the preset popup; whether a preset matched is of no interest.
    axisAnglesText();
}

// Selects the preset that fits the current view and tells whether there is one. The search key
// joins the values behind the X and Z fields, X first, with a slash. Presets are matched by this
// text, not by number, so the IDs of saved presets must be formed in the same way, with the same 4
// passed to realToString.
bool Plugin::axisAnglesText() {
    const qzProjectionView& v = gGlobals.currentView;
    const std::string id = qz::realToString(4, v.J0) + "/" + qz::realToString(4, v.H0);
    // Only a change of what the popup shows reaches the host.
    const std::int32_t index = findPreset(id);
    // A negative index means that no preset has this ID; the popup goes blank rather than naming a
    // preset the view no longer matches.
    if (index < 0) {
        presetMenu.showBlankEntry();
        return false;
    }
    // The blank entry is tested apart from the index, so a popup showing it is set even if its
    // index already agrees.
    if (presetMenu.blankEntryShown() || presetMenu.currentIndex() != index) presetMenu.setCurrentIndex(index);
    return true;
}

// Tells which of the four view fields the user is in, or None if the focus is elsewhere.
Plugin::ViewField Plugin::focusedViewField() const {
    if (tiltField.hasFocus()) return ViewField::Tilt;
    if (turnField.hasFocus()) return ViewField::Turn;
    if (xAxisField.hasFocus()) return ViewField::XAxis;
    if (zAxisField.hasFocus()) return ViewField::ZAxis;
    return ViewField::None;
}

// Only the two axis fields are written. Tilt, Turn and None are accepted and change nothing.
void Plugin::showViewFieldText(ViewField field, const std::string& text) {
    if (field == ViewField::XAxis) xAxisField.setText(text);
    if (field == ViewField::ZAxis) zAxisField.setText(text);
}

}  // namespace orv
