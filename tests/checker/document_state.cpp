/*
 * Takes a snapshot of the current document as plain values and text, so that states from before
 * and after a line can be compared. captureDocument() fills the document-wide fields, then Walk
 * goes down each layer depth first, adding to the art list and to two text streams, one for data
 * and one for selection. The streams run on across layers and become strings only after the walk,
 * when the index by node that find() uses is built. firstDifference() turns two unequal texts into
 * a short message.
 */
#include "tests/checker/document_state.h"

#include <algorithm>
#include <sstream>

#include "host/application.h"
#include "host/host.h"
#include "host/svg_writer.h"

namespace checker {

namespace {

struct Walk {
    sim::Documents& docs;
    sim::Application& app;
    DocumentState& state;
    std::ostringstream data;
    std::ostringstream selection;

    // An art's entries; a dictionary with none holds no data, as none.
    void dictionary(ArtInfo& info) {
        const sim::DictRef dict = docs.existingArtDictionary(info.ref);
        if (dict.empty()) return;
        const std::string entries = docs.dump(dict);
        if (entries == "{}") return;
        data << " dict=" << entries;
        info.dict = entries;
    }

    // Each art, then what it holds; a plug-in group's source and result art
    // after it, marked as such.
    void art(ArtRef a, int depth, Place place, ArtRef holder, const std::string& holderOwner, ArtRef parent) {
        // Kept as a local until it is complete, since the recursion below grows state.arts and
        // could move its elements.
        ArtInfo info;
        info.ref = a;
        info.type = docs.artType(a);
        info.name = docs.name(a);
        info.locked = docs.locked(a);
        info.hidden = docs.hidden(a);
        info.place = place;
        info.holder = holder;
        info.holderOwner = holderOwner;
        info.parent = parent;
        if (info.type == sim::kPluginGroup) {
            info.owner = docs.pluginGroupOwner(a);
            info.object = app.ownsPluginGroup(info.owner);
        }
        // One space per level, so moving an art to another depth changes the data text even if
        // nothing else about it changes.
        const std::string indent(static_cast<std::size_t>(depth), ' ');
        data << indent << info.type << " \"" << info.name << "\"" << (info.locked ? " locked" : "")
             << (info.hidden ? " hidden" : "");
        if (!info.owner.empty()) data << " owner=\"" << info.owner << "\"";
        // Must come before the newline that ends this art's data line and before info is copied
        // into the list.
        dictionary(info);
        if (info.type == sim::kPath) {
            const int n = docs.segPointCount(a);
            if (n > 0) docs.segPoints(a, 0, n, info.points);
            info.closed = docs.closed(a);
            // The SVG shows result and plain paths; source art is seen only here.
            if (place == Place::sourceArt) {
                data << (info.closed ? " closed" : "");
                for (const auto& p : info.points)
                    data << " " << sim::svgNumber(p.p.x) << "," << sim::svgNumber(p.p.y) << "/"
                         << sim::svgNumber(p.in.x) << "," << sim::svgNumber(p.in.y) << "/"
                         << sim::svgNumber(p.out.x) << "," << sim::svgNumber(p.out.y);
            }
            // The path's selected points share one line as index:value pairs, and a path with none
            // selected writes nothing here.
            bool anyPoint = false;
            for (int i = 0; i < n; ++i)
                if (docs.segSelection(a, i) != 0) {
                    if (!anyPoint) selection << info.name << "#" << a.node << " points";
                    selection << " " << i << ":" << docs.segSelection(a, i);
                    anyPoint = true;
                }
            if (anyPoint) selection << "\n";
        }
        data << "\n";
        info.selected = docs.selected(a);
        if (info.selected) selection << info.name << "#" << a.node << (docs.fullySelected(a) ? " whole" : "") << "\n";
        // Added before its children, so a parent precedes the art it holds in the list.
        state.arts.push_back(info);
        // Children inherit place and holder, so art nested in groups inside source art still names
        // the plug-in group around it.
        for (ArtRef c = docs.firstChild(a); !c.empty(); c = docs.nextSibling(c))
            art(c, depth + 1, place, holder, holderOwner, a);
        if (info.type == sim::kPluginGroup) {
            // The two containers get no entry of their own: their children have the plug-in group
            // as both parent and holder, for result art as well as source art. A nested plug-in
            // group passes itself on, which keeps the holder the innermost one.
            const ArtRef edit = docs.editArt(a);
            const ArtRef result = docs.resultArt(a);
            data << indent << " source\n";
            // Two levels deeper, because the "source" heading already stands one space in from the
            // group.
            for (ArtRef c = docs.firstChild(edit); !edit.empty() && !c.empty(); c = docs.nextSibling(c))
                art(c, depth + 2, Place::sourceArt, a, info.owner, a);
            data << indent << " result\n";
            for (ArtRef c = docs.firstChild(result); !result.empty() && !c.empty(); c = docs.nextSibling(c))
                art(c, depth + 2, Place::resultArt, a, info.owner, a);
        }
    }
};

}  // namespace

const ArtInfo* DocumentState::find(ArtRef ref) const {
    const auto at = byNode.find(ref.node);
    // The index knows only the node, so the whole reference is compared too; one from another
    // document with the same node number gives nullptr.
    return at != byNode.end() && arts[at->second].ref == ref ? &arts[at->second] : nullptr;
}

std::shared_ptr<const DocumentState> captureDocument(sim::Host& host) {
    sim::Documents& docs = host.documents();
    const sim::Document* doc = docs.current();
    if (!doc) return nullptr;
    auto state = std::make_shared<DocumentState>();
    state->doc = docs.currentDocument();
    state->svg = sim::writeSvg(*doc);
    state->isolated = docs.inIsolation();
    state->isolation = docs.insertionArt();
    Walk walk{docs, host.application(), *state, {}, {}};
    walk.data << "document dict=" << docs.dump(docs.documentDictionary()) << "\n";
    for (int i = 0; i < docs.layerCount(); ++i) {
        const ArtRef layer = docs.layerGroup(i);
        walk.data << "layer \"" << docs.layerTitle(layer) << "\"" << (docs.locked(layer) ? " locked" : "")
                  << (docs.hidden(layer) ? " hidden" : "") << "\n";
        // The layer is passed as parent but is not in the list, so find() on the parent of art at
        // the top of a layer gives nullptr.
        for (ArtRef a = docs.firstChild(layer); !a.empty(); a = docs.nextSibling(a))
            walk.art(a, 1, Place::plain, {}, "", layer);
    }
    state->data = walk.data.str();
    state->selection = walk.selection.str();
    state->byNode.reserve(state->arts.size());
    // Built once the list is final. Positions, unlike pointers, stay right if the state is copied.
    for (std::size_t i = 0; i < state->arts.size(); ++i) state->byNode.emplace(state->arts[i].ref.node, i);
    return state;
}

std::string firstDifference(const std::string& before, const std::string& after) {
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    // A text that is merely the start of the other still differs, at the point where it ends.
    if (at == before.size() && at == after.size()) return "";
    // From the start of the line (or a little before the difference) on.
    const std::size_t lineStart = before.rfind('\n', at == 0 ? 0 : at - 1);
    std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    // In a very long line at most 120 characters are kept before the difference: one 300
    // characters in starts the excerpt at character 180.
    if (at - from > 120) from = at - 120;
    const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.begin() + static_cast<long>(at), '\n')) + 1;
    auto excerpt = [&](const std::string& s) {
        if (from >= s.size()) return std::string("(nothing)");
        std::string e = s.substr(from, at - from + 120);
        // The search starts at the difference, so the excerpt ends with the line it falls in.
        if (const std::size_t nl = e.find('\n', at - from); nl != std::string::npos) e.resize(nl);
        // The dots appear only when the start of the line was cut off.
        return (from > 0 && (lineStart == std::string::npos || from > lineStart + 1) ? "..." : "") + e;
    };
    return "at line " + std::to_string(line) + "\n    expected: " + excerpt(before) + "\n    found:    " + excerpt(after);
}

}  // namespace checker
