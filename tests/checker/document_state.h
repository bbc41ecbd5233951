#pragma once
// What the checker sees of the current document after a line: the SVG the
// user would see, the document's data (its dictionary, every art's
// dictionary, and the art the SVG leaves out: objects' source art, names,
// locks), the selection, and every art with where it sits. Reading it
// changes nothing in the document.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/documents.h"

namespace sim {
class Host;
}

namespace checker {

using sim::ArtRef;

// Where an art sits, seen from the layer down.
enum class Place { plain, sourceArt, resultArt };

struct ArtInfo {
    ArtRef ref;
    int type = 0;  // kit art type: 100 group, 110 path, 120 compound, 300 other, 310 plug-in group
    std::string name;
    bool locked = false, hidden = false;
    Place place = Place::plain;
    // The innermost plug-in group whose source art holds it (none at the
    // top), and that group's owner ("" for the plug-in's own objects).
    ArtRef holder;
    std::string holderOwner;
    ArtRef parent;
    std::string owner;  // a plug-in group's owner
    std::string dict;   // its dictionary's entries ("" none)
    bool object = false;  // one of the plug-in's own transformation objects
    bool selected = false;
    std::vector<sim::HostSegPoint> points;
    bool closed = false;
};

struct DocumentState {
    sim::DocId doc = 0;
    std::string svg;
    std::string data;       // dictionaries and what the SVG leaves out
    std::string selection;  // the selected art and points
    bool isolated = false;
    ArtRef isolation;  // the art that holds the isolated art
    std::vector<ArtInfo> arts;
    // The same document as the user would see and store it.
    bool sameDocument(const DocumentState& o) const { return svg == o.svg && data == o.data; }
    const ArtInfo* find(ArtRef ref) const;
    // Where each art of `arts` lies in it, by its node: a look-up per art
    // costs the same in a document of thousands.
    std::unordered_map<sim::NodeId, std::size_t> byNode;
};

// The current document's state; none without a document.
std::shared_ptr<const DocumentState> captureDocument(sim::Host& host);

// The first line where two texts part, with a line of context each side,
// for a message.
std::string firstDifference(const std::string& before, const std::string& after);

}  // namespace checker
