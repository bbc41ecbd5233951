#pragma once
// kit::Art: a shared handle to art in a host document. Copying or
// destroying a handle never touches the artwork; only dispose() deletes it.
// A handle is empty (refers to no art) or refers to art that may since have
// left the document (not valid). Calls on either fail harmlessly: getters
// answer 0, false or an empty handle, and changes return false.
// Host choices: the first child of a container is the frontmost; new art is
// unselected; new art without placement art goes into the current layer's
// group, on top; duplicate copies children, path, style, dictionary, name
// and selection; rotate without a pin turns about the centre of the art's
// own bounds; bounds are the exact geometric bounds of the Béziers for both
// options; ellipses and rectangles are drawn as internal/shapes.h says.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/angle.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/dictionary.h"
#include "kit/handles.h"
#include "kit/transform_matrix.h"
#include "kit/uid.h"

namespace kit {

class ArtPath;
class ArtPluginGroup;

enum ArtType : int {
    ArtTypeUnknown = 0,
    ArtTypeGroup = 100,
    ArtTypePath = 110,
    ArtTypeCompoundPath = 120,
    ArtTypeOther = 300,
    ArtTypePluginGroup = 310,
};

// Placement relative to a prep art.
enum PaintOrder : int {
    PlaceAbove = 100,
    PlaceBelow = 110,
    PlaceInsideOnTop = 120,
    PlaceInsideOnBottom = 130,
};

enum BoundsOption : int { BoundsDefault = 0, BoundsVisible = 4 };

// Options of Art::transform.
enum TransformOption : int {
    TransformObjects = 0,
    TransformChildren = 1,
    TransformFillGradients = 2,
    TransformFillPatterns = 4,
};

class Art {
public:
    Art() = default;  // empty
    explicit Art(ArtHandle ref) : ref_(ref) {}
    // New art of a type (group, path, compound path, plug-in group, other)
    // placed by paint order relative to prep; no prep: current layer, on top.
    // Empty when there is no document or the placement is impossible.
    Art(int artType, int paintOrder, const Art* prep = nullptr);

    static Art newLine(const ArtboardPoint& a, const ArtboardPoint& b, const Art* prep = nullptr,
                       int paintOrder = PlaceAbove);
    // A closed circle-like path of four curves centred on centre.
    static Art newEllipse(const ArtboardPoint& centre, double width, double height, const Art* prep = nullptr,
                          int paintOrder = PlaceAbove);
    static Art newRect(const ArtboardRect& r, const Art* prep = nullptr, int paintOrder = PlaceAbove);

    bool isEmpty() const { return ref_.empty(); }
    bool valid() const;
    ArtHandle hostArtHandle() const { return ref_; }
    friend bool operator==(const Art& a, const Art& b) { return a.ref_ == b.ref_; }

    int artType() const;
    Art parent() const;
    Art firstChild() const;
    Art lastChild() const;
    Art nextSibling() const;  // the next one back in stacking order
    Art prevSibling() const;
    // A layer's own group, or while isolation lasts the group that holds the
    // isolated art: neither is art the user selects.
    bool isLayerGroup() const;

    bool selected() const;
    bool fullySelected() const;
    bool select();
    bool deselect();
    bool locked() const;
    bool setLocked(bool on);
    bool hidden() const;
    bool setHidden(bool on);
    // The centre-point display; recorded only.
    bool setShowCenter(bool on);

    ArtboardRect bounds(int option = BoundsDefault) const;
    kit::Dictionary dictionary() const;
    UID uniqueID() const { return UID(ref_); }
    std::string name() const;
    bool setName(const std::string& n);

    ArtPath path() const;
    ArtPluginGroup pluginGroup() const;

    // Transformations; paths always move, containers' contents only with
    // transformChildren on.
    bool move(const ArtboardPoint& to, const ArtboardPoint& from, bool transformChildren);
    bool rotate(const Angle& a, const ArtboardPoint& pin, bool transformChildren);
    bool rotate(const Angle& a, bool transformChildren);
    bool scale(double sx, double sy, const ArtboardPoint& pin, bool transformChildren);
    bool transform(const TransformMatrix& m, int options);

    Art duplicate(const Art& prep, int paintOrder) const;
    bool reorder(const Art& prep, int paintOrder);
    bool dispose();
    // Turns every plug-in group in (and including) the art into ordinary
    // groups holding its result art.
    bool expand(int options = 0, int steps = 8);

    // Hit test of this art alone; tolerance in artboard points.
    bool hitTest(const ArtboardPoint& p, double tolerance, int& hitType, int& segIndex, double& t) const;

    // Owned lists hand out one heap handle per art, often many thousands at
    // a time: they come from a pool of their own rather than the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

private:
    ArtHandle ref_;
};

// A list of art the caller owns and destroys element by element.
using ArtList = std::vector<Art*>;

// Children of a container in stacking order, from a first child onward.
class ArtIterator {
public:
    explicit ArtIterator(const Art& start) : cur_(start) {}
    bool atEnd() const { return !cur_.valid(); }
    Art art() const { return cur_; }
    Art operator*() const { return cur_; }
    ArtIterator& operator++() {
        cur_ = cur_.nextSibling();
        return *this;
    }

private:
    Art cur_;
};

// The plug-in group facet of art of type 310.
class ArtPluginGroup {
public:
    ArtPluginGroup() = default;
    explicit ArtPluginGroup(const Art& art) : art_(art) {}

    bool valid() const;
    Art art() const { return art_; }
    Art editArt() const;
    Art resultArt() const;
    bool markDirty();
    // The name of the plug-in group's owner ("Orvane Custom Art").
    std::string ownerName() const;

private:
    Art art_;
};

}  // namespace kit
