#pragma once
// The host as a user sees it, for the generator and the invariants: the
// panels' widgets by the names a panel line gives them, the art by name.

#include <string>
#include <vector>

#include "host/dialogs.h"

namespace sim {
class Host;
}

namespace checker {

// A panel's widget and the name a panel line finds it by: its title, its
// label's text or its tool tip when that names it alone, else "#N".
struct WidgetRef {
    std::size_t index = 0;
    const sim::DialogWidget* widget = nullptr;
    std::string name;
};

// The window's widgets as the user can reach them (enabled and visible
// when `usable`), in the order added; none when it is not shown.
std::vector<WidgetRef> panelWidgets(sim::Host& host, const std::string& title, bool usable);
bool panelVisible(sim::Host& host, const std::string& title);
// Whether a widget is one a user acts on (not a box or a plain label).
bool takesInput(const sim::DialogWidget& w);

// The cursor snap distance in pixels, as the Preferences dialog last held
// it (3 at least, the largest typed there counted even when cancelled).
double snapPixels(sim::Host& host);

// A word as a script line writes it: quoted when it holds a blank, a
// quote or nothing.
std::string quoted(const std::string& word);
// A script line's words, as the script reader splits them.
std::vector<std::string> scriptWords(const std::string& line);

}  // namespace checker
