// Widgets follow the state. The Transformations panel's object widgets
// (every one but "Create Transformation Object") stay disabled while the
// person edits an object's source art in isolation, whatever panel is shown
// or hidden meanwhile; in the host's own isolation a panel shown or hidden
// enables none of them; and in a document with no transformation object
// they are disabled.
#include <algorithm>
#include <map>

#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "kit/widget.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

const char* const kTransformations = "Orvane Transformations";

// The object widgets that take input now, by name.
std::vector<std::string> liveObjectWidgets(sim::Host& host) {
    std::vector<std::string> out;
    for (const WidgetRef& w : panelWidgets(host, kTransformations, true))
        if (takesInput(*w.widget) && w.widget->desc.text != "Create Transformation Object") out.push_back(w.name);
    return out;
}

// Whether an object's source art is out in isolation: an object of the
// plug-in's own that shows its result but holds no source art now.
bool editingOriginal(const DocumentState& s) {
    if (!s.isolated) return false;
    std::map<sim::NodeId, std::pair<bool, bool>> held;  // source, result
    for (const ArtInfo& a : s.arts)
        if (!a.holder.empty() && a.parent == a.holder) {
            auto& h = held[a.holder.node];
            (a.place == Place::sourceArt ? h.first : h.second) = true;
        }
    for (const ArtInfo& a : s.arts)
        if (a.object) {
            const auto it = held.find(a.ref.node);
            if (it != held.end() && !it->second.first && it->second.second) return true;
        }
    return false;
}

class WidgetsInvariant final : public Invariant {
public:
    const char* name() const override { return "widgets"; }

    void beforeLine(sim::Host& host, const LineEvent&) override {
        liveBefore_ = liveObjectWidgets(host);
        visibleBefore_ = panelVisible(host, kTransformations);
    }

    Found afterLine(sim::Host& host, const LineEvent& line) override {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        const DocumentState* s = line.after.get();
        if (!s || host.application().buttonDown() || !panelVisible(host, kTransformations)) return "";
        const std::vector<std::string> live = liveObjectWidgets(host);
        if (live.empty()) return "";
        bool anyObject = false;
        for (const ArtInfo& a : s->arts) anyObject = anyObject || a.object;
        if (!anyObject)
            return Found("in a document with no transformation object, the Transformations panel's " + live.front() +
                             " takes input after: " + line.text,
                         "no-object");
        if (editingOriginal(*s))
            return Found("while the person edits an object's source art in isolation, the Transformations panel's " +
                             live.front() + " takes input after: " + line.text,
                         "edit-original");
        const bool shownOrHidden =
            (isPanelLine(line) && (line.words[2] == "show" || line.words[2] == "hide")) || verb == "menu";
        if (s->isolated && shownOrHidden && visibleBefore_ && line.before && line.before->isolated)
            for (const std::string& name : live)
                if (std::find(liveBefore_.begin(), liveBefore_.end(), name) == liveBefore_.end())
                    return Found("in isolation, a panel shown or hidden enabled the Transformations panel's " + name +
                                     ": " + line.text,
                                 "isolation");
        return "";
    }

private:
    std::vector<std::string> liveBefore_;
    bool visibleBefore_ = false;
};

}  // namespace

std::unique_ptr<Invariant> makeWidgetsInvariant() { return std::make_unique<WidgetsInvariant>(); }

}  // namespace checker
