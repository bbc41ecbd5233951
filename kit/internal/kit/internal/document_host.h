#pragma once
// The documents side of the seam: what the kit's document classes (Art,
// ArtPath, dictionaries, CurrentDocument, the view, hit tests) ask of the
// host. It speaks plain structs only, so the host needs none of the kit's
// value types. Every call on a missing document, an empty or stale handle,
// or an index out of range answers with an error result (false, 0, an empty
// reference), never with undefined behaviour.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/art_color.h"
#include "kit/handles.h"
#include "kit/path_style.h"

namespace kit::internal {

using DocId = std::uint32_t;
using NodeId = std::uint64_t;

// Art in a document, and a dictionary or array it holds.
using ArtRef = ArtHandle;
using DictRef = DictHandle;
using ArrayRef = ArrayHandle;

struct HostPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const HostPoint&, const HostPoint&) = default;
};

struct HostSegPoint {
    HostPoint p, in, out;
    bool corner = false;
    friend bool operator==(const HostSegPoint&, const HostSegPoint&) = default;
};

// left <= right and top <= bottom (y grows downward).
struct HostRect {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    friend bool operator==(const HostRect&, const HostRect&) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty
struct HostMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;
};

struct HostHit {
    bool hit = false;
    HostPoint point;
    ArtRef art;
    int type = 0;
    int segIndex = -1;
    double t = 0.0;
};

// Selection of one segment point.
enum SegSelection : int {
    SegSelectNone = 0,
    SegSelectAnchor = 1,   // the anchor and both handles
    SegSelectIn = 2,       // only the in handle
    SegSelectOut = 4,      // only the out handle
};

enum class EntryType { Missing, Real, Integer, Bool, String, Array, Dictionary };

// Flags of transformArt.
enum TransformFlags : int {
    TransformChildren = 1,
    TransformFillGradients = 2,
    TransformFillPatterns = 4,
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // --- documents and view ---
    virtual int documentCount() const = 0;
    virtual DocId currentDocument() const = 0;  // 0: none
    virtual double zoom() const = 0;
    virtual bool setZoom(double z) = 0;
    virtual HostPoint viewCenter() const = 0;
    virtual bool setViewCenter(HostPoint p) = 0;
    virtual HostRect viewBounds() const = 0;
    virtual HostPoint artboardToView(HostPoint p) const = 0;
    virtual HostPoint viewToArtboard(HostPoint p) const = 0;
    virtual void redraw() = 0;
    virtual int rulerUnits() const = 0;  // -1 without a document
    virtual void setModified(bool m) = 0;
    virtual bool modified() const = 0;
    virtual DictRef documentDictionary() = 0;

    // --- layers ---
    virtual int layerCount() const = 0;
    virtual ArtRef layerGroup(int index) const = 0;  // top layer first
    virtual ArtRef currentLayerGroup() const = 0;
    virtual std::string layerTitle(ArtRef group) const = 0;
    // The layer's selection colour, each channel 0..1.
    virtual bool layerColor(ArtRef group, double& r, double& g, double& b) const = 0;

    // --- art tree ---
    virtual bool valid(ArtRef a) const = 0;
    virtual int artType(ArtRef a) const = 0;  // 0 when not valid
    virtual ArtRef parent(ArtRef a) const = 0;
    virtual ArtRef firstChild(ArtRef a) const = 0;
    virtual ArtRef lastChild(ArtRef a) const = 0;
    virtual ArtRef nextSibling(ArtRef a) const = 0;
    virtual ArtRef prevSibling(ArtRef a) const = 0;
    virtual bool isLayerGroup(ArtRef a) const = 0;
    // New art of the type placed by paint order relative to prep; an empty
    // prep means the current layer's group, inside on top.
    virtual ArtRef newArt(int type, int paintOrder, ArtRef prep) = 0;
    virtual ArtRef duplicate(ArtRef a, int paintOrder, ArtRef prep) = 0;
    virtual bool reorder(ArtRef a, int paintOrder, ArtRef prep) = 0;
    virtual bool dispose(ArtRef a) = 0;
    virtual bool expand(ArtRef a) = 0;
    virtual std::string name(ArtRef a) const = 0;
    virtual bool setName(ArtRef a, const std::string& name) = 0;
    virtual bool locked(ArtRef a) const = 0;
    virtual bool setLocked(ArtRef a, bool on) = 0;
    virtual bool hidden(ArtRef a) const = 0;
    virtual bool setHidden(ArtRef a, bool on) = 0;
    virtual DictRef artDictionary(ArtRef a) = 0;
    virtual bool transformArt(ArtRef a, const HostMatrix& m, int flags) = 0;
    virtual bool bounds(ArtRef a, bool visible, HostRect& out) const = 0;

    // --- isolation mode (current document) ---
    virtual bool enterIsolation(ArtRef a) = 0;
    virtual bool exitIsolation() = 0;
    virtual bool inIsolation() const = 0;
    virtual ArtRef insertionArt() const = 0;  // empty outside isolation

    // --- plug-in groups ---
    virtual ArtRef editArt(ArtRef a) const = 0;
    virtual ArtRef resultArt(ArtRef a) const = 0;
    virtual bool markDirty(ArtRef a) = 0;
    virtual std::string pluginGroupOwner(ArtRef a) const = 0;

    // --- selection ---
    virtual bool selected(ArtRef a) const = 0;
    virtual bool fullySelected(ArtRef a) const = 0;
    virtual bool setSelected(ArtRef a, bool on) = 0;
    // Fills out (cleared first), so callers can keep one buffer.
    virtual void selectedArt(std::vector<ArtRef>& out) const = 0;
    virtual bool hasSelectedArt() const = 0;
    virtual void deselectAll() = 0;
    // Art of the given types (0 = any) whose selection matches: 0 any,
    // 1 selected only.
    virtual std::vector<ArtRef> matchingArt(int type, int selectedOnly) const = 0;
    virtual std::vector<ArtRef> artAtPoint(HostPoint p, double tolerance) const = 0;

    // --- paths ---
    virtual int segPointCount(ArtRef a) const = 0;  // -1 when not a valid path
    virtual bool setSegPointCount(ArtRef a, int n) = 0;
    virtual bool segPoints(ArtRef a, int index, int count, std::vector<HostSegPoint>& out) const = 0;
    virtual bool setSegPoints(ArtRef a, int index, const std::vector<HostSegPoint>& pts) = 0;
    // The same two without a vector between: the path's own points, and room
    // for count points from index on (the path grown to fit) for the caller
    // to fill at once. Both hold until the next call into the host; each
    // fails where its vector form does.
    virtual bool viewSegPoints(ArtRef a, int index, int count, const HostSegPoint*& first, int& got) const = 0;
    virtual bool fillSegPoints(ArtRef a, int index, int count, HostSegPoint*& room) = 0;
    virtual bool closed(ArtRef a) const = 0;
    virtual bool setClosed(ArtRef a, bool on) = 0;
    virtual int segSelection(ArtRef a, int index) const = 0;  // -1 on error
    virtual bool setSegSelection(ArtRef a, int index, int sel) = 0;
    virtual bool reversePath(ArtRef a) = 0;
    virtual bool rotatePathStart(ArtRef a, int index) = 0;
    virtual bool splitBezier(ArtRef a, int index, double t) = 0;
    virtual double pathLength(ArtRef a) const = 0;  // 0 when not a valid path
    virtual bool pathContains(ArtRef a, HostPoint p) const = 0;
    virtual bool isCircle(ArtRef a) const = 0;
    virtual bool pathStyle(ArtRef a, PathStyle& out) const = 0;
    virtual bool setPathStyle(ArtRef a, const PathStyle& s) = 0;
    // The colour of a document's gradient at pos (0..1 along its ramp).
    virtual bool gradientColorAt(std::uint64_t gradient, double pos, ArtColor& out) const = 0;

    // --- hit tests (tolerance in artboard points) ---
    virtual bool hitTest(HostPoint p, double tolerance, HostHit& out) const = 0;
    virtual bool hitTestArt(ArtRef a, HostPoint p, double tolerance, HostHit& out) const = 0;

    // --- dictionaries and arrays ---
    // A new dictionary or array of the current document, held by nothing yet.
    virtual DictRef newDictionary() = 0;
    virtual ArrayRef newArray() = 0;
    virtual bool dictValid(DictRef d) const = 0;
    virtual EntryType entryType(DictRef d, const std::string& key) const = 0;
    virtual std::vector<std::string> keys(DictRef d) const = 0;
    virtual bool removeEntry(DictRef d, const std::string& key) = 0;
    virtual bool getReal(DictRef d, const std::string& key, double& out) const = 0;
    virtual bool setReal(DictRef d, const std::string& key, double v) = 0;
    virtual bool getInteger(DictRef d, const std::string& key, std::int32_t& out) const = 0;
    virtual bool setInteger(DictRef d, const std::string& key, std::int32_t v) = 0;
    virtual bool getBool(DictRef d, const std::string& key, bool& out) const = 0;
    virtual bool setBool(DictRef d, const std::string& key, bool v) = 0;
    virtual bool getString(DictRef d, const std::string& key, std::string& out) const = 0;
    virtual bool setString(DictRef d, const std::string& key, const std::string& v) = 0;
    // The getters of stored dictionaries and arrays are not const: a host
    // that shares a copy's members with its original until one is written
    // hands out a store of the holder's own here.
    virtual DictRef getDict(DictRef d, const std::string& key) = 0;
    // Stores a copy of src (empty src: a new empty dictionary) and returns
    // the stored one, so later writes through it are seen by later reads.
    virtual DictRef setDict(DictRef d, const std::string& key, DictRef src) = 0;
    virtual ArrayRef getArray(DictRef d, const std::string& key) = 0;
    virtual ArrayRef setArray(DictRef d, const std::string& key, ArrayRef src) = 0;

    virtual int arraySize(ArrayRef a) const = 0;  // -1 when not valid
    virtual EntryType elementType(ArrayRef a, int i) const = 0;
    virtual bool appendReal(ArrayRef a, double v) = 0;
    virtual bool appendInteger(ArrayRef a, std::int32_t v) = 0;
    virtual bool appendBool(ArrayRef a, bool v) = 0;
    virtual bool appendString(ArrayRef a, const std::string& v) = 0;
    virtual DictRef appendDict(ArrayRef a, DictRef src) = 0;
    virtual ArrayRef appendArray(ArrayRef a, ArrayRef src) = 0;
    virtual bool elementReal(ArrayRef a, int i, double& out) const = 0;
    virtual bool elementInteger(ArrayRef a, int i, std::int32_t& out) const = 0;
    virtual bool elementBool(ArrayRef a, int i, bool& out) const = 0;
    virtual bool elementString(ArrayRef a, int i, std::string& out) const = 0;
    virtual DictRef elementDict(ArrayRef a, int i) = 0;
    virtual ArrayRef elementArray(ArrayRef a, int i) = 0;
    virtual bool clearArray(ArrayRef a) = 0;
};

}  // namespace kit::internal
