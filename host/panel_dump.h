#pragma once
// A window (panel, floating or modal dialog) written as text, for tests and
// for orvane-host's dump-panel. One line for the window, one per widget in
// creation order, indented lines under a widget for its entries and its
// recorded drawing, then one line per flyout entry:
//
//   panel "TITLE" W x H [window=W2xH2] visible|hidden icons=ID,ID,...
//   #N KIND name="NAME" frame=X,Y,W,H text="TEXT" state=S enabled|disabled
//       visible|hidden [focus] [pressed] [over] [tip="TIP"] [images=ID,...]
//     entry I "ID" "TEXT" enabled|disabled [chosen]
//     blank-entry chosen
//     color R,G,B
//     draw OP COORDS [image=ID scale=S] [closed] [filled] [text="T"] rgba=R,G,B,A
//   flyout "ID" "TEXT" enabled|disabled checked|unchecked
//
// KIND is label, field, button, checkbox, radio, box, popup, list, custom
// or color-well; the window word is panel, floating or modal. W x H is the
// content's size, W2xH2 the window's when the kit's own buttons make it
// larger (dialogs.h, windowSize). NAME is the
// name a script uses for the widget: its title, the text of its linked
// label, else its tool tip ("" for none). S is a checkbox's state, 1 for a
// chosen radio, else 0. OP is image (X,Y), line (X1,Y1,X2,Y2), frame-rect
// and fill-rect (X,Y,W,H), polygon (X,Y per point) or text (X,Y), in the
// widget's coordinates. Numbers are written with at most four decimals,
// trailing zeros dropped; in texts a double quote, a backslash and a line
// feed are written \", \\ and \n.

#include <cstdint>
#include <string>

#include "host/dialogs.h"

namespace sim {

// `focus`: the widget holding the application's focus.
std::string dumpWindow(const DialogRecord& window, std::int64_t focus);

// Shared with the picture: the name a script uses for a widget, the kind's
// word, a number as the dump writes it.
std::string widgetName(const DialogRecord& window, const DialogWidget& widget);
const char* widgetKindWord(std::int32_t kind);
// Kinds named by their own text: labels, buttons, checkboxes, radios, boxes.
bool widgetTitled(std::int32_t kind);
std::string dumpNumber(double v);

}  // namespace sim
