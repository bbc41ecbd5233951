// A command acts or says why. A command named for an action (a projection
// or an extrusion from the menu, the Extrude panel's Extrude, Transform
// Again, the rotate and scale tools' click answered in their dialog) on a
// selection it accepts either changes the art, or tells the person why not
// and leaves no step. A command refused with a message changes nothing
// and leaves no step.
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "host/application.h"
#include "host/document.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/suites.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

class ActsInvariant final : public Invariant {
public:
    const char* name() const override { return "acts"; }

    void beforeLine(sim::Host& host, const LineEvent&) override {
        downBefore_ = host.application().buttonDown();
        // Transform Again with nothing to repeat is the host's, and does nothing.
        againTarget_ = host.application().suites().transformAgainTarget() != nullptr;
        alerts_ = host.application().alerts().size();
        const sim::Document* doc = host.documents().current();
        steps_ = doc ? doc->stepsMade() : 0;
    }

    Found afterLine(sim::Host& host, const LineEvent& line) override {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        if (verb == "tool" && line.words.size() >= 2) tool_ = line.words[1];
        const std::vector<std::string> asked = asked_;
        if (verb == "modal") asked_ = line.words;
        else if (verb != "hold") asked_.clear();
        if (verb == "press" && !pressBase_) pressBase_ = line.before;
        if (Found f = keptThroughPress(host, line)) return f;
        if (host.application().buttonDown()) return "";
        const std::shared_ptr<const DocumentState> pressed = pressBase_;
        pressBase_.reset();
        if (!line.before || !line.after || line.before->doc != line.after->doc) return "";
        const std::string act = action(line, asked);
        const bool transforms = verb == "release" || verb == "click" || verb == "transform-again" ||
                                (verb == "menu" && line.words.size() == 3 && line.words[1] == "Axonometric");
        const DocumentState& from = pressed && pressed->doc == line.after->doc ? *pressed : *line.before;
        if (transforms) lastChanged_ = !from.sameDocument(*line.after);
        if (act.empty() || !accepts(*line.before)) return "";
        const sim::Document* doc = host.documents().current();
        const bool said = host.application().alerts().size() > alerts_;
        const bool step = doc && doc->stepsMade() > steps_;
        const bool changed = !line.before->sameDocument(*line.after);
        if (!said && !changed && !step)
            return Found(act + " on the selection changed nothing and said nothing: " + line.text, "silent");
        if (said && (changed || step))
            return Found(act + " was refused with a message, yet " + (changed ? "changed the document" : "left a step") +
                             ": " + line.text,
                         "refused");
        return "";
    }

private:
    std::size_t alerts_ = 0;
    std::uint64_t steps_ = 0;
    std::string tool_;
    std::vector<std::string> asked_;  // the last modal line, while only held keys follow it
    bool downBefore_ = false, againTarget_ = false;
    bool lastChanged_ = false;  // the last transforming act changed the document
    std::shared_ptr<const DocumentState> pressBase_;
    // What a command chosen during a press changed: each art's points
    // before and after it, until the press ends.
    struct Changed {
        sim::DocId doc = 0;
        std::string text;
        std::map<sim::NodeId, std::pair<std::vector<sim::HostSegPoint>, std::vector<sim::HostSegPoint>>> arts;
    };
    std::optional<Changed> duringPress_;

    static bool same(const std::vector<sim::HostSegPoint>& a, const std::vector<sim::HostSegPoint>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].p.x != b[i].p.x || a[i].p.y != b[i].p.y || a[i].in.x != b[i].in.x || a[i].in.y != b[i].in.y ||
                a[i].out.x != b[i].out.x || a[i].out.y != b[i].out.y)
                return false;
        return true;
    }

    // A command chosen during a press is refused, or kept whole: the
    // drag's next event does not take it back.
    Found keptThroughPress(sim::Host& host, const LineEvent& line) {
        const std::vector<std::string>& w = line.words;
        if (downBefore_ && !w.empty() && (w[0] == "menu" || w[0] == "transform-again") && line.before && line.after &&
            line.before->doc == line.after->doc && !line.before->sameDocument(*line.after)) {
            Changed c{line.after->doc, line.text, {}};
            for (const ArtInfo& a : line.after->arts)
                if (const ArtInfo* was = line.before->find(a.ref); was && a.type == sim::kPath && !same(was->points, a.points))
                    c.arts[a.ref.node] = {was->points, a.points};
            if (!c.arts.empty()) duringPress_ = c;
            return "";
        }
        if (!duringPress_ || host.application().buttonDown()) return "";
        const Changed c = *duringPress_;
        duringPress_.reset();
        if (!line.after || line.after->doc != c.doc) return "";
        for (const auto& [node, points] : c.arts)
            if (const ArtInfo* now = line.after->find({c.doc, node}); now && same(now->points, points.first))
                return Found("\"" + c.text + "\", chosen during a press, was taken back by the press: " + line.text,
                             "during-press");
        return "";
    }

    // The action the line names, or "" when it is none of them.
    std::string action(const LineEvent& line, const std::vector<std::string>& asked) const {
        const std::vector<std::string>& w = line.words;
        if (w.empty()) return "";
        // What Transform Again repeats changed something when it was done.
        if (w[0] == "transform-again") return againTarget_ && lastChanged_ ? "Transform Again" : "";
        if (w[0] == "menu" && w.size() == 3 && w[1] == "Axonometric") return "\"" + w[2] + "\"";
        if (isPanelLine(line, "Orvane Extrude") && w.size() >= 4 && w[2] == "click" && w[3] == "Extrude")
            return "the Extrude panel's Extrude";
        // A rotate or scale tool's click, its dialog answered OK with an
        // amount that changes something (not a whole turn, not 100 %).
        if (w[0] == "click" && (tool_ == "OrvRotateTool" || tool_ == "OrvScaleTool")) {
            if (asked.size() >= 3 && asked[0] == "modal" && asked.back() == "ok" &&
                (asked[1] == "Rotate Art on Axis" || asked[1] == "Scale Art on Axis")) {
                // The amount the dialog held before is not known: only one
                // typed there counts.
                const bool rotate = asked[1] == "Rotate Art on Axis";
                bool changes = false;
                for (std::size_t i = 2; i + 2 < asked.size(); ++i)
                    if (asked[i] == "field") {
                        const double v = std::strtod(asked[i + 2].c_str(), nullptr);
                        changes = changes || (rotate ? std::fmod(v, 360.0) != 0.0 : v != 100.0);
                    }
                return changes ? "\"" + asked[1] + "\"" : "";
            }
        }
        return "";
    }

    // A selection holds art the commands work on: a path of two points or
    // more (alone, or in a group or compound path) or a transformation
    // object, neither locked nor hidden; an empty group holds none.
    static bool accepts(const DocumentState& s) {
        std::set<sim::NodeId> drawing;  // objects whose source art holds a path
        for (const ArtInfo& a : s.arts)
            if (a.place == Place::sourceArt && a.type == sim::kPath && a.points.size() >= 2) drawing.insert(a.holder.node);
        for (const ArtInfo& a : s.arts)
            if (a.selected && !a.locked && !a.hidden && a.place == Place::plain &&
                ((a.type == sim::kPath && a.points.size() >= 2) || (a.object && drawing.count(a.ref.node))))
                return true;
        return false;
    }
};

}  // namespace

std::unique_ptr<Invariant> makeActsInvariant() { return std::make_unique<ActsInvariant>(); }

}  // namespace checker
