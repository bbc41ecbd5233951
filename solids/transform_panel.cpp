// The Transformations panel's first row: turning the selection into an
// object, and the object's own commands. The step editor and the rest of
// the panel come with step editing.

#include "core/plugin/plugin.h"
#include "hdi/core/current_document.h"

namespace orv {

using hdi::core::__Callback;
using hdi::core::Button;
using hdi::core::Point;

void Plugin::buildTransformPanel() {
    const double width = hdi::core::defaultPanelWidth;
    const double inner = width - 12.0;
    // Three buttons share the inner width with two gaps of 4 between them. A width of 236 would
    // give 224 inside and 72 for each button, starting at 6, 82 and 158 and ending at 230, which
    // leaves the same margin of 6 on the right.
    const double third = (inner - 8.0) / 3.0;
    transformPanel = hdi::core::Panel("Orvane Transformations", hdi::core::Size(width, 372.0), 0, 0,
                                      hdi::core::ImageIDs{19010, 0, 19011, 19015, 0, 19016});
    transformPanel.setShowCallback(__Callback<Plugin>(this, &Plugin::updatePanelState));
    // Starts from an empty group, so building the panel again does not keep the earlier buttons in
    // it.
    objectWidgets = hdi::core::WidgetGroup();

    createObjectButton = Button(Point(6, 6), "Create Transformation Object", inner);
    createObjectButton.setClickCallback(__Callback<Plugin>(this, &Plugin::onCreateTransformObject));
    createObjectButton.setTooltip(std::string("Click to convert to object, ") + "Opt" + "-click to copy to object");
    transformPanel.addWidget(createObjectButton);
    // This button is not in objectWidgets, so switching the group leaves it alone and its state
    // has to be set separately.
    createObjectButton.disable();

    editOriginalButton = Button(Point(6, 32), "Edit Original", third);
    editOriginalButton.setClickCallback(__Callback<Plugin>(this, &Plugin::onEditOriginal));
    editOriginalButton.setTooltip("Click to edit original contents, Esc to exit");
    expandButton = Button(Point(6 + third + 4, 32), "Expand", third);
    expandButton.setClickCallback(__Callback<Plugin>(this, &Plugin::expandTransformObject));
    releaseButton = Button(Point(2 * third + 14, 32), "Release", third);
    releaseButton.setClickCallback(__Callback<Plugin>(this, &Plugin::releaseTransformObject));
    for (const Button* b : {&editOriginalButton, &expandButton, &releaseButton}) {
        transformPanel.addWidget(*b);
        // The panel shows the button; the group lets all three be switched together.
        objectWidgets.addWidget(*b);
    }
    // Comes after the loop, since the group must already hold the buttons it disables.
    setObjectWidgetsEnabled(false);
}

void Plugin::setObjectWidgetsEnabled(bool on) {
    objectWidgetsEnabled = on;
    objectWidgets.setEnabled(on);
}

}  // namespace orv
