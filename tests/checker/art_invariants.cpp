// The art itself: every point on the canvas and a number; and no art a
// user keeps lost: the source art of a transformation object stays in its
// object (or in the isolation it is edited in), a locked or hidden path
// stays where it is, unless the line was a command whose job is to delete
// it (Expand deletes the object with its source art; Release dissolves the
// object and leaves its source art); and art made while isolation lasts
// goes into the isolated art, so that it ends up in the object. An undo or
// a redo is left to the undo invariant.
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/svg_writer.h"
#include "kit/canvas.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

std::string describe(const ArtInfo& a) {
    static const std::map<int, const char*> kinds{{100, "group"}, {110, "path"}, {120, "compound path"},
                                                  {300, "art"},   {310, "plug-in group"}};
    const auto it = kinds.find(a.type);
    return std::string(it == kinds.end() ? "art" : it->second) + (a.name.empty() ? " (unnamed)" : " \"" + a.name + "\"");
}

bool onCanvas(const sim::HostPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kit::kCanvasExtent &&
           std::fabs(p.y) <= kit::kCanvasExtent;
}

// Words of the SVG that are no number: NaN or infinity, outside art names.
std::string badNumber(const std::string& svg) {
    std::size_t i = 0;
    while (i < svg.size()) {
        const std::size_t name = svg.find("data-name=\"", i);
        const std::size_t end = name == std::string::npos ? svg.size() : name;
        for (std::size_t j = i; j + 3 <= end; ++j) {
            const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(svg[j])));
            const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(svg[j + 1])));
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(svg[j + 2])));
            if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f'))
                return svg.substr(j > 40 ? j - 40 : 0, 80);
        }
        if (name == std::string::npos) break;
        const std::size_t close = svg.find('"', name + 11);
        i = close == std::string::npos ? svg.size() : close + 1;
    }
    return "";
}

class FiniteInvariant final : public Invariant {
public:
    const char* name() const override { return "finite"; }
    Found afterLine(sim::Host&, const LineEvent& line) override {
        if (!line.after) return "";
        for (const ArtInfo& a : line.after->arts)
            for (std::size_t i = 0; i < a.points.size(); ++i) {
                const sim::HostSegPoint& p = a.points[i];
                if (!onCanvas(p.p) || !onCanvas(p.in) || !onCanvas(p.out))
                    return describe(a) + " has point " + std::to_string(i) + " at (" + std::to_string(p.p.x) + ", " +
                           std::to_string(p.p.y) + "), handles (" + std::to_string(p.in.x) + ", " +
                           std::to_string(p.in.y) + ") and (" + std::to_string(p.out.x) + ", " +
                           std::to_string(p.out.y) + "): off the canvas or no number";
            }
        if (const std::string bad = badNumber(line.after->svg); !bad.empty()) return "the SVG holds no number: ..." + bad + "...";
        return "";
    }
};

bool isPanelClick(const LineEvent& line, const char* button) {
    return isPanelLine(line, "Orvane Transformations") && line.words.size() >= 4 &&
           (line.words[2] == "click" || line.words[2] == "double-click") && line.words[3] == button;
}

class ArtLostInvariant final : public Invariant {
public:
    const char* name() const override { return "art-lost"; }
    Found afterLine(sim::Host& host, const LineEvent& line) override {
        // A press to its release is one act: the art a drag makes and takes
        // back at each step is no art a user keeps.
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        if (verb == "tool" && line.words.size() >= 2) tool_ = line.words[1];
        if (verb == "press" && !pressBase_) pressBase_ = line.before;
        if (host.application().buttonDown()) return "";
        const std::shared_ptr<const DocumentState> before = pressBase_ ? pressBase_ : line.before;
        pressBase_.reset();
        Found breach;
        const bool history = verb == "undo" || verb == "redo";
        if (before && line.after && before->doc == line.after->doc && !history) {
            breach = check(*before, *line.after, line);
            if (!breach) breach = namedArt(*before, *line.after, line);
            if (!breach && (verb == "release" || verb == "click")) breach = resultUntouched(*before, *line.after, line);
        }
        if (!breach && line.after && !history) breach = objectsDraw(*line.after, line);
        remember(line.after);
        return breach;
    }

private:
    std::string tool_;

    // Lines whose job is to delete or replace art: Expand and Release, an
    // extrusion (which replaces its path by the solid), Transform Again
    // (which may repeat one).
    bool deletes(const LineEvent& line) const {
        const std::vector<std::string>& w = line.words;
        if (isPanelClick(line, "Expand") || isPanelClick(line, "Release")) return true;
        if (isPanelLine(line, "Orvane Extrude") && w.size() >= 4 && w[2] == "click" && w[3] == "Extrude") return true;
        if (w.size() >= 3 && w[0] == "menu" && w[2] == "Extrude Path") return true;
        if ((w[0] == "release" || w[0] == "click") && tool_ == "OrvExtrudeTool") return true;
        return w[0] == "transform-again";
    }

    static bool shown(const DocumentState& s, const ArtInfo& a) {
        for (const ArtInfo* up = &a; up; up = up->parent.empty() ? nullptr : s.find(up->parent))
            if (up->hidden) return false;
        return true;
    }

    // Every path, compound path and group the script made by name stays in
    // the document, and shown, unless a command whose job is to delete,
    // replace or hide it ran. A generated copy with its name is no stand-in
    // for it.
    Found namedArt(const DocumentState& before, const DocumentState& after, const LineEvent& line) const {
        if (deletes(line)) return "";
        const bool hides = line.words[0] == "hide";
        std::set<std::string> namesAfter;
        for (const ArtInfo& a : after.arts)
            if (!a.name.empty() && a.place != Place::resultArt) namesAfter.insert(a.name);
        for (const ArtInfo& a : before.arts) {
            if (a.name.empty() || a.place == Place::resultArt || a.ref == before.isolation || !shown(before, a)) continue;
            if (a.type != sim::kPath && a.type != sim::kGroup && a.type != sim::kCompound) continue;
            const ArtInfo* now = after.find(a.ref);
            if (!now && !namesAfter.count(a.name))
                return Found(describe(a) + ", made by the script, is gone from the document after: " + line.text, "named-gone");
            if (now && !hides && !shown(after, *now))
                return Found(describe(a) + ", made by the script, is hidden after: " + line.text, "named-hidden");
        }
        return "";
    }

    // What a plug-in group holds, as a text: its dictionary and its source
    // art's points, as the SVG writes them (a rebuild that moves a point by
    // a hair is no change); of its result, the paths and their anchors
    // only, which a line joined or drawn into it adds to.
    static std::string held(const DocumentState& s, const ArtInfo& group, Place place) {
        const bool source = place == Place::sourceArt;
        std::string out = source ? group.dict : "";
        for (const ArtInfo& a : s.arts) {
            if (a.holder != group.ref || a.place != place) continue;
            out += "|" + a.dict + (a.closed ? "c" : "o") + std::to_string(a.points.size());
            if (source)
                for (const auto& p : a.points)
                    out += " " + sim::svgNumber(p.p.x) + "," + sim::svgNumber(p.p.y) + "/" + sim::svgNumber(p.in.x) + "," +
                           sim::svgNumber(p.in.y) + "/" + sim::svgNumber(p.out.x) + "," + sim::svgNumber(p.out.y);
        }
        return out;
    }

    // A plug-in group's result art is rebuilt from its source: a tool that
    // joins a line into it, or draws into it, puts there what the next
    // rebuild drops. With its source, its data and the view as they were,
    // a gesture adds no path and no anchor to its result.
    Found resultUntouched(const DocumentState& before, const DocumentState& after, const LineEvent& line) const {
        if (before.data.compare(0, before.data.find('\n'), after.data, 0, after.data.find('\n')) != 0) return "";
        for (const ArtInfo& g : after.arts) {
            if (g.type != sim::kPluginGroup) continue;
            const ArtInfo* was = before.find(g.ref);
            if (!was || held(before, *was, Place::sourceArt) != held(after, g, Place::sourceArt)) continue;
            const std::string was0 = held(before, *was, Place::resultArt), now = held(after, g, Place::resultArt);
            if (was0 != now)
                return Found(describe(g) + (g.object ? "" : " of \"" + g.owner + "\"") +
                                 " has its result art changed, though its source art and data are as they were, after: " +
                                 line.text + "\n  " + firstDifference(was0, now),
                             "result-drawn-into");
        }
        return "";
    }

    // An object whose source art holds a path it shows draws something:
    // built at once wherever it is made, in the host's isolation too. An
    // object nested in another's source art is drawn by the outer one.
    static Found objectsDraw(const DocumentState& s, const LineEvent& line) {
        std::map<sim::NodeId, std::pair<bool, bool>> drawn;  // shown source, result path
        for (const ArtInfo& a : s.arts) {
            if (a.type != sim::kPath || a.points.size() < 2 || a.hidden || a.holder.empty()) continue;
            const ArtInfo* h = s.find(a.holder);
            if (a.place == Place::resultArt) {
                if (h && h->object) drawn[h->ref.node].second = true;
                continue;
            }
            // The outermost object that holds it in its source art.
            const ArtInfo* outer = nullptr;
            for (; h; h = h->holder.empty() ? nullptr : s.find(h->holder))
                if (h->object && h->place != Place::resultArt) outer = h;
            if (outer && outer->place == Place::plain) drawn[outer->ref.node].first = true;
        }
        for (const auto& [node, d] : drawn)
            if (d.first && !d.second)
                return Found(describe(*s.find({s.doc, node})) +
                                 ", a transformation object whose source art holds a path, draws nothing after: " + line.text,
                             "object-empty");
        return "";
    }
    // The source art of each object: which object holds it, kept while the
    // art is out in isolation.
    std::map<sim::NodeId, sim::NodeId> sourceOf_;
    sim::DocId doc_ = 0;
    std::shared_ptr<const DocumentState> pressBase_;

    Found check(const DocumentState& before, const DocumentState& after, const LineEvent& line) {
        const bool expand = isPanelClick(line, "Expand");
        const bool release = isPanelClick(line, "Release");
        auto gone = [&](const ArtInfo& a) { return after.find(a.ref) == nullptr; };
        // An object gone with everything it held: what Expand does.
        auto expandedAway = [&](const ArtInfo& a) {
            for (const ArtInfo* up = &a; up; up = up->holder.empty() ? nullptr : before.find(up->holder))
                if (!up->holder.empty() && gone(*before.find(up->holder)) && expand) return true;
            return false;
        };
        for (const ArtInfo& a : before.arts) {
            if (a.place == Place::resultArt || a.type != sim::kPath) continue;
            // Locked or hidden art the person has in hand (selected) is for
            // the command to act on; that inside what they hold is left alone.
            const bool kept = (a.locked || a.hidden) && !a.selected;
            const auto source = sourceOf_.find(a.ref.node);
            if (!kept && source == sourceOf_.end()) continue;
            if (gone(a)) {
                if (expandedAway(a)) continue;
                if (source != sourceOf_.end() && expand && !after.find({a.ref.doc, source->second})) continue;
                // Source art out in isolation (an undo may have brought the
                // isolation back) that an extrusion replaces: the person sees
                // the solid drawn there, and it ends in the object on leaving.
                if (source != sourceOf_.end() && before.isolated && after.isolated && deletes(line)) continue;
                return Found(describe(a) + (kept ? std::string(a.locked ? " (locked)" : " (hidden)") : " (an object's source art)") +
                                 " is gone from the document after: " + line.text,
                             "gone");
            }
        }
        // Art made while isolation lasts goes into the isolated art.
        if (before.isolated && after.isolated) {
            for (const ArtInfo& a : after.arts)
                if (a.place == Place::plain && !after.find(a.parent) && a.ref != after.isolation && !before.find(a.ref))
                    return Found(describe(a) + ", made while editing in isolation, lies outside the isolated art after: " +
                                     line.text,
                                 "isolation");
            return "";
        }
        // Outside isolation, an object that is still there holds its source.
        if (after.isolated) return "";
        for (const auto& [art, object] : sourceOf_) {
            const ArtInfo* a = after.find({after.doc, art});
            const ArtInfo* o = after.find({after.doc, object});
            if (!a || !o || release) continue;
            bool inside = false;
            for (const ArtInfo* up = a; up && !inside; up = up->holder.empty() ? nullptr : after.find(up->holder))
                inside = up->holder.node == object;
            if (!inside)
                return Found(describe(*a) + ", source art of an object, lies outside its object after: " + line.text, "outside");
        }
        return "";
    }

    void remember(const std::shared_ptr<const DocumentState>& state) {
        if (!state) return;
        // Edited in isolation, the art is out of its object until isolation
        // ends, an undo or redo in between included: what was known before
        // goes on.
        if (state->isolated && state->doc == doc_) return;
        doc_ = state->doc;
        sourceOf_.clear();
        for (const ArtInfo& a : state->arts) {
            if (a.place != Place::sourceArt || a.type != sim::kPath) continue;
            // The nearest object of the plug-in's own that holds it.
            for (const ArtInfo* up = &a; up; up = up->holder.empty() ? nullptr : state->find(up->holder)) {
                const ArtInfo* h = up->holder.empty() ? nullptr : state->find(up->holder);
                if (h && h->object) {
                    sourceOf_[a.ref.node] = h->ref.node;
                    break;
                }
            }
        }
    }
};

}  // namespace

bool isPanelLine(const LineEvent& line, const char* title) {
    return line.words.size() >= 3 && line.words[0] == "panel" && (!title || line.words[1] == title);
}

std::unique_ptr<Invariant> makeFiniteInvariant() { return std::make_unique<FiniteInvariant>(); }
std::unique_ptr<Invariant> makeArtLostInvariant() { return std::make_unique<ArtLostInvariant>(); }

}  // namespace checker
