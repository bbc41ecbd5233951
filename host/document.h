#pragma once
// sim::Document: one open document of the host. Art lives in an arena of
// nodes addressed by id; children are a doubly linked list, so placing,
// reordering and disposing touch only the node and its neighbours. An id is
// a slot and the slot's generation: the slot of disposed art is reused for
// new art under a new generation, so memory stays warm, while ids are never
// reused and a reference to art that is gone stays invalid.
//
// The journal: after mark(), the first change to a node (or to a dictionary)
// keeps its earlier value; takeBack() puts those values back and removes
// what was made since. Both cost in proportion to what changed, never to the
// size of the document. The undo history (document_history.cpp) keeps
// changes the same way, per slot, for as long as its steps last.
//
// Host choices: the first child is the frontmost. A plug-in group keeps its
// edit art and result art as two groups that belong to it but are not its
// children; walks, selection lists and hit tests treat the plug-in group as
// one piece of art drawn by its result art. A path is selected when any
// segment point is, fully selected when every anchor is; a container is
// selected when any descendant is and fully selected when all are; an empty
// container or path, other art and plug-in groups keep a selection flag of
// their own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "kit/internal/document_host.h"
#include "kit/path_style.h"
#include "host/elements_journal.h"
#include "host/swatches.h"
#include "host/hit_index.h"
#include "host/point_pool.h"
#include "host/points_journal.h"
#include "host/slot_chunks.h"
#include "host/slot_journal.h"
#include "host/slot_set.h"
#include "host/take_back_journal.h"

namespace sim {

using kit::internal::ArtRef;
using kit::internal::DictRef;
using kit::internal::DocId;
using kit::internal::EntryType;
using kit::internal::HostHit;
using kit::internal::HostMatrix;
using kit::internal::HostPoint;
using kit::internal::HostRect;
using kit::internal::HostSegPoint;
using kit::internal::NodeId;

// Kit art types, paint orders and the point limit, as the host numbers them.
inline constexpr int kGroup = 100, kPath = 110, kCompound = 120, kOther = 300, kPluginGroup = 310;
inline constexpr int kAbove = 100, kBelow = 110, kInsideTop = 120, kInsideBottom = 130;
inline constexpr int kMaxPoints = 32000;

enum class Role : std::uint8_t { Plain, LayerRoot, EditArt, ResultArt };

// A path's points. A list grown without a value given leaves the new points
// unwritten: only pointsToFill grows it so, for a caller that writes every
// one, and zeroing them first cost a pass over memory about to be
// overwritten. Growth with a value (setPointCount) writes that value.
// Large lists take their memory from the point pool (point_pool.h).
template <class T>
struct UnsetGrowth : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    template <class U>
    struct rebind {
        using other = UnsetGrowth<U>;
    };
    UnsetGrowth() = default;
    template <class U>
    UnsetGrowth(const UnsetGrowth<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    // By bytes: a count rounded down from the pool's bounds would hand it a
    // block smaller than its smallest class.
    static bool pooled(std::size_t n) {
        return n >= (pointpool::kMinPooled + sizeof(T) - 1) / sizeof(T) && n <= pointpool::kMaxPooled / sizeof(T);
    }
    T* allocate(std::size_t n) {
        if (!pooled(n)) return std::allocator<T>::allocate(n);
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(pointpool::take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (pooled(n))
            pointpool::give(p, n * sizeof(T));
        else
            std::allocator<T>::deallocate(p, n);
    }
};
// A copy is one block copy: a vector with its own allocator would copy
// point by point.
class PointList : public std::vector<HostSegPoint, UnsetGrowth<HostSegPoint>> {
    using Base = std::vector<HostSegPoint, UnsetGrowth<HostSegPoint>>;

public:
    using Base::Base;
    PointList() = default;
    PointList(const PointList& o) : Base() { copyFrom(o); }
    PointList(PointList&&) noexcept = default;
    PointList& operator=(const PointList& o) {
        if (this != &o) copyFrom(o);
        return *this;
    }
    PointList& operator=(PointList&&) noexcept = default;
    ~PointList() = default;
    // Grows to n points, the new ones unwritten; memory grows as resize
    // would grow it, the old points moved in one block copy.
    void growUnset(std::size_t n) {
        if (n > capacity()) {
            PointList grown;
            grown.reserve(std::max(n, 2 * size()));
            grown.resize(n);
            if (!empty()) std::memcpy(grown.data(), data(), size() * sizeof(HostSegPoint));
            swap(grown);
        } else if (n > size()) {
            resize(n);
        }
    }

private:
    void copyFrom(const PointList& o) {
        clear();
        resize(o.size());  // unwritten, then written whole
        if (!o.empty()) std::memcpy(data(), o.data(), o.size() * sizeof(HostSegPoint));
    }
};

// What walks read fits in the first cache line, so a walk over many nodes
// touches little memory.
struct alignas(64) Node {
    NodeId id = 0;
    NodeId first = 0, next = 0;
    int type = 0;
    // Paths: the number of points selected at all and with their anchor.
    std::uint32_t selAny = 0, selAnchor = 0;
    Role role = Role::Plain;
    bool selfSelected = false;
    bool locked = false;
    bool hidden = false;
    bool closed = false;
    bool dirty = false;
    bool showCenter = true;
    // Whether box holds the path's bounds (below).
    mutable bool boxKnown = false;
    PointList pts;
    NodeId parent = 0, last = 0, prev = 0;
    // Per point, kit::internal::SegSelection bits.
    std::vector<std::uint8_t> sel;
    // Plug-in groups.
    NodeId edit = 0, result = 0;
    NodeId dict = 0;
    std::string name;
    std::string owner;
    // A path's bounds as last worked out, forgotten at its next change
    // (Document::edit), so asking again costs no pass over its points.
    mutable HostRect box;

    // The path's selection from its points: any point, every anchor.
    bool pointsSelected() const { return selAny > 0; }
    bool pointsFullySelected() const { return !pts.empty() && selAnchor == pts.size(); }
    void setPointSelection(std::size_t i, std::uint8_t bits);
    // Empties the node, keeping the room of its point lists when small for
    // the art that takes the slot next: a drag's art is taken back and made
    // again at each event, an object's result art removed and made again.
    void clearKeepingRoom();
    void recountSelection();

    // The path style, shared between copies until one of them changes it,
    // and between paths given an identical one (Document::shareStyle).
    const kit::PathStyle& style() const;
    void setStyle(std::shared_ptr<const kit::PathStyle> s) { style_ = std::move(s); }
    // Alike in all but the selection (styles alike when shared): a new
    // field belongs in this comparison.
    bool sameBesidesSelection(const Node& o, bool dictToo = true) const;

private:
    std::shared_ptr<const kit::PathStyle> style_;
};

// Asks for the first lines of a node's point and selection lists ahead of
// writing them: the lists of art taken back and made again lie scattered on
// the heap, where the processor's own prefetch does not follow.
inline void prefetchRoom(const Node& n) {
    if (n.pts.capacity() > 0) {
        const char* at = reinterpret_cast<const char*>(n.pts.data());
        __builtin_prefetch(at, 1);
        __builtin_prefetch(at + 64, 1);
    }
    if (n.sel.capacity() > 0) __builtin_prefetch(n.sel.data(), 1);
}

struct ArrayId {
    NodeId id = 0;
    friend bool operator==(const ArrayId&, const ArrayId&) = default;
};
struct DictId {
    NodeId id = 0;
    friend bool operator==(const DictId&, const DictId&) = default;
};
using Value = std::variant<float, std::int32_t, bool, std::string, ArrayId, DictId>;

// A dictionary (entries kept in the order first written) or an array.
//
// A copy shares its members with the original until either side is
// written, so copying art or a dictionary costs its top level however deep
// it goes. A member is its holder's own (its parent) or shared: then each
// other store holding it is one of its sharers. A sharer reaching a member
// (Document::memberStore) first takes a copy of its own, one level deep;
// before a store is written every store above it that is shared gives its
// sharers copies of their own (Document::writableStore). So a handle always
// reaches what one holder holds, as with copies made whole.
struct Store {
    bool isArray = false;
    // Made for a kit handle and held by nothing yet: storing it takes it
    // in, so no copy is left behind that nothing can reach.
    bool loose = false;
    std::vector<std::pair<std::string, Value>> entries;
    std::vector<Value> elements;
    // The store holding this one as its own; 0 for an art's or the
    // document's dictionary and for a loose store.
    NodeId parent = 0;
    std::vector<NodeId> sharers;
    friend bool operator==(const Store&, const Store&) = default;
};

// Alike to the bit, every field of both.
bool sameStyle(const kit::PathStyle& a, const kit::PathStyle& b);

// The texts a step carries for the host's Edit menu.
struct UndoStep {
    std::string undo, redo;
};

class Document {
public:
    Document(DocId id, double width, double height, int rulerUnits);

    DocId id() const { return id_; }
    ArtRef ref(NodeId n) const { return n ? ArtRef{id_, n} : ArtRef{}; }

    // --- page, view, marks ---
    double width() const { return width_; }
    double height() const { return height_; }
    double zoom = 1.0;
    HostPoint center;
    double windowWidth = 800.0, windowHeight = 600.0;
    int rulerUnits = 0;
    bool modified = false;
    int redraws = 0;
    // Gradients and the swatch list.
    Swatches swatches;

    // --- layers (top first) ---
    NodeId addLayer(const std::string& title);
    const std::vector<NodeId>& layers() const { return layers_; }
    NodeId currentLayer() const { return currentLayer_; }
    bool setCurrentLayer(NodeId root);
    std::string layerTitle(NodeId root) const;
    // Null for art that is not a layer's group.
    const std::array<double, 3>* layerColor(NodeId root) const;

    // --- nodes ---
    // Inline: the kit asks for a node on nearly every call.
    const Node* find(NodeId n) const {
        if (n == 0 || slotOf(n) >= nodes_.size()) return nullptr;
        const Node& node = slot(n);
        return node.id == n ? &node : nullptr;
    }
    bool live(NodeId n) const { return find(n) != nullptr; }
    // The node for a change; journals its earlier value.
    Node* edit(NodeId n) {
        Node* node = editKeepingBounds(n);
        if (node) node->boxKnown = false;
        return node;
    }


    // --- tree ---
    NodeId newArt(int type, int paintOrder, NodeId prep);
    NodeId duplicate(NodeId n, int paintOrder, NodeId prep);
    bool reorder(NodeId n, int paintOrder, NodeId prep);
    bool dispose(NodeId n);
    bool expand(NodeId n);
    bool isContainer(NodeId n) const;
    bool effectivelyHidden(NodeId n) const;
    bool effectivelyLocked(NodeId n) const;
    std::string pluginGroupOwner = "Orvane Custom Art";

    // --- plug-in group updates ---
    // Marks are kept in a queue, so finding them costs what was marked.
    void markDirty(NodeId n);
    bool dirty(NodeId n) const { return find(n) && find(n)->dirty; }
    // Live plug-in groups still marked, a group held in another's edit or
    // result art before the one that holds it, else in the order first
    // marked; their marks are cleared.
    std::vector<NodeId> takeDirty();
    void clearDirty(NodeId n);

    // --- isolation mode ---
    // Entering on art puts a new group in its place and the art inside it;
    // new art goes into that group while isolation lasts. Leaving puts the
    // group's contents back in its place, in their order, and removes it.
    bool enterIsolation(NodeId n);
    bool exitIsolation();
    bool inIsolation() const { return live(isolation_); }
    NodeId insertionArt() const { return inIsolation() ? isolation_ : 0; }

    // --- selection ---
    bool selected(NodeId n) const;
    bool fullySelected(NodeId n) const;
    // Selecting a container selects what it holds but its locked and hidden
    // art (host choice, as a user cannot select those), so a container
    // holding some is selected but not fully selected.
    bool setSelected(NodeId n, bool on);
    bool setSegSelection(NodeId n, int index, int sel);
    // Fills out (cleared first).
    void selectedArt(std::vector<NodeId>& out) const;
    bool hasSelectedArt() const;
    // All but what lies under `keepUnder` (0: all).
    void deselectAll(NodeId keepUnder = 0);
    bool takeSelectionChanged();
    bool selectionChangedPending() const { return selectionChanged_; }
    // Plug-in groups: every one, those in other groups' edit and result
    // art too; selected, only those of the document's own selection (art
    // in a plug-in group's parts is not in it).
    std::vector<NodeId> matchingArt(int type, bool selectedOnly) const;

    // --- names (document_names.cpp) ---
    // The first art of that name a walk of the layers meets (members before
    // a plug-in group's edit art, edit art before result art), or 0.
    NodeId named(const std::string& name) const;

    // A style to give paths: one made lately when identical to s, so paths
    // painted alike share one and setting a style seldom allocates. Styles
    // are never changed in place, so a path given another keeps the others'.
    std::shared_ptr<const kit::PathStyle> shareStyle(const kit::PathStyle& s);

    // --- geometry ---
    bool transform(NodeId n, const HostMatrix& m, int flags);
    bool bounds(NodeId n, bool visible, HostRect& out) const;
    bool setPoints(NodeId n, int index, const std::vector<HostSegPoint>& pts);
    // Room for count points from index on, the path grown to fit: what
    // setPoints writes into.
    bool pointsToFill(NodeId n, int index, std::size_t count, HostSegPoint*& room);
    bool setPointCount(NodeId n, int count);
    bool reversePath(NodeId n);
    bool rotatePathStart(NodeId n, int k);
    bool splitBezier(NodeId n, int index, double t);

    // --- hit tests (art_hit.cpp); tolerance in artboard points ---
    HostHit hitTest(HostPoint p, double tolerance) const;
    bool hitTestArt(NodeId n, HostPoint p, double tolerance, HostHit& out) const;
    std::vector<NodeId> artAtPoint(HostPoint p, double tolerance) const;

    // Where the document reports that its selection changed, so the host
    // finds the changed documents without walking all of them.
    void setSelectionListener(std::vector<DocId>* pending) { selectionListener_ = pending; }

    // --- dictionaries and arrays (document_dictionaries.cpp) ---
    NodeId documentDictionary() const { return docDict_; }
    NodeId artDictionary(NodeId art);
    NodeId newStore(bool isArray);
    // A store for a kit handle, loose until it is stored.
    NodeId newLooseStore(bool isArray);
    // The store to put into `into`'s entry or element for `src`: a loose
    // store of plain values itself, else a deep copy (0: a new empty one).
    NodeId storeToHold(NodeId src, bool isArray, NodeId into);
    const Store* store(NodeId id) const;
    // The store for a change of its own bookkeeping, journaled.
    Store* editStore(NodeId id);
    // The store for a change of what it holds: no store above it is shared
    // any longer.
    Store* writableStore(NodeId id);
    // Gives the other holders of every shared store above `id` their own.
    void unshareAbove(NodeId id);
    // A copy of a store of this document (0: a new empty one), sharing its
    // members with it.
    NodeId copyStore(NodeId src, bool isArray);
    // The store `holder` holds as `member`, for a handle: `member` when it
    // is the holder's own, else a copy of it the holder takes as its own.
    NodeId memberStore(NodeId holder, NodeId member);
    const Value* entry(NodeId dict, const std::string& key) const;
    bool setEntry(NodeId dict, const std::string& key, Value v);
    bool removeEntry(NodeId dict, const std::string& key);
    const Value* element(NodeId array, int i) const;
    bool append(NodeId array, Value v);
    // Empties an array, freeing the dictionaries and arrays it held.
    bool clearElements(NodeId array);
    std::size_t storeCount() const { return liveStores_; }
    // Store slots handed out, live or free.
    std::size_t storeSlotCount() const { return stores_.size(); }
    // Slots the arena has handed out, live or free: what the art costs in memory.
    std::size_t slotCount() const { return nodes_.size(); }
    // Bytes the slots hold for points and their selection.
    std::size_t pointBytes() const;

    // --- the journal ---
    void mark();
    void takeBack();
    // Whether every value kept since the last step is as it was, the
    // selection aside: the open step, so far, changes nothing.
    bool openStepChangesNothing() const { return keptAsItWas(false); }
    // `release`: the run of marks is over, the journal's memory goes too.
    void endMark(bool release = true);
    bool marked() const { return journalOn_; }
    // Whether the art `roots` looks and holds what it did at the mark, its
    // parts made again under other ids or not, and nothing else changed
    // since (document_rebuilds.cpp).
    bool sameAsAtMark(const std::vector<NodeId>& roots) const;
    std::size_t journalSize() const { return journalNodes_.size() + journalStores_.size(); }

    // --- the undo history (document_history.cpp) ---
    // Every change is kept from the last step on (the open step). A command
    // (beginCommand() to endEvent()) closes its changes as one step, which
    // undo() and redo() swap with what the document holds, so each costs
    // what the step changed. Changes between commands (answers to
    // notifications, art regenerated after an undo) wait in the open step:
    // the next command takes them into its step, the next undo or redo
    // takes them back. Waiting changes that touch nothing the history
    // holds, or only the selection, join the document as it stands; so do
    // a command's when every value it kept is as it was, whatever texts it
    // named, or when it only selects and names no step.
    void beginCommand();
    // The end of an event: a command's changes, or texts set, close a step
    // unless they changed nothing.
    void endEvent();
    void setStepTexts(const std::string& undo, const std::string& redo);
    // The step's undo (redo) text in `text`; false when there is none to
    // undo (redo) or a command is open.
    bool undo(std::string& text);
    bool redo(std::string& text);
    // What Undo and Redo would name; empty when there is nothing to undo or redo.
    std::string undoText() const;
    std::string redoText() const;
    std::size_t undoCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }
    // Steps closed since the document was made, dropped ones too: a caller
    // that mirrors the history tells a new step by it, even at the limit.
    std::uint64_t stepsMade() const { return stepsMade_; }
    // Named steps there are to undo, oldest first, then the open step's
    // texts when set.
    std::vector<UndoStep> undoTexts() const;
    // Steps kept at most; the oldest go first.
    void setHistoryLimit(std::size_t steps);
    std::size_t historyLimit() const { return historyLimit_; }
    // Bytes the history's steps hold, about.
    std::size_t historyBytes() const;

private:
    // The node for a change that leaves its geometry as it is (its selection).
    Node* editKeepingBounds(NodeId n) {
        if (!find(n)) return nullptr;
        touch(n);
        keep(n);
        return &slot(n);
    }
    // Maps a path's points through m, journalled as edit() does.
    Node* transformPath(NodeId id, const HostMatrix& m);
    NodeId create(int type);
    bool link(NodeId n, int paintOrder, NodeId prep);
    void unlink(NodeId n);
    NodeId copyTree(NodeId src);
    void erase(NodeId n);
    // Visits root and everything under it (with a plug-in group's edit and
    // result art when `parts`) from an explicit stack, so any depth of
    // nesting is safe. A node's members are queued before visit(id, todo)
    // runs, so the visit may clear the node or queue more to walk.
    template <class Visit>
    void walkTree(NodeId root, bool parts, Visit&& visit);
    // A walk's stack, lent from spare_ and given back when the walk ends, so
    // a walk allocates nothing; a walk run inside another finds none to
    // borrow and grows its own.
    struct Stack {
        Stack(const Document& d, NodeId first) : spare(d.spare_), items(std::move(d.spare_)) {
            items.clear();
            items.push_back(first);
        }
        ~Stack() {
            if (items.capacity() > spare.capacity()) spare = std::move(items);
        }
        Stack(const Stack&) = delete;
        Stack& operator=(const Stack&) = delete;
        std::vector<NodeId>& spare;
        std::vector<NodeId> items;
    };
    mutable std::vector<NodeId> spare_;
    // The styles made last, the newest at recentStyle_.
    std::array<std::shared_ptr<const kit::PathStyle>, 4> recentStyles_;
    std::size_t recentStyle_ = 0;
    bool inSubtree(NodeId n, NodeId root) const;
    // Whether any (`all`: every) piece of art under n that carries its own
    // selection meets `test`.
    template <class Test>
    bool leavesMatch(NodeId n, bool all, Test&& test) const;
    void noteSelection();
    void clearJournal(bool release);
    // Keeps the node's value from before its first change, for the open
    // step and, after a mark, for the take-back.
    void keep(NodeId n) {
        ++changes_;
        if (keeping()) keepOpen(slotOf(n), false);
        if (journalOn_) journalNodes_.keep(slotOf(n), n, slot(n));
    }
    // Keeps slot s's value for the open step unless kept already, taken
    // without a copy when it is about to go; a path whose points alone were
    // kept is kept whole, with those points.
    void keepOpen(std::size_t s, bool take) {
        if (openPoints_.kept(s)) keepWholeWithPoints(s, take);
        else if (take) openNodes_.keepTaken(s, nodes_[s]);
        else openNodes_.keep(s, nodes_[s]);
    }
    void keepWholeWithPoints(std::size_t s, bool take);
    // `holder` lets go of store id (0: an art's or the document's own):
    // what no other store holds is freed with all it holds.
    void dropStore(NodeId id, NodeId holder);
    // What is shared in store id goes to `holder` as a copy of its own.
    NodeId splitOff(NodeId id, NodeId holder);
    // Store id, dropped by its own holder, lives on for its sharers under a
    // new id, so a handle to it reaches nothing, as if it were freed.
    void rehome(NodeId id);
    void freeStore(NodeId id);
    // A store just made or taken in becomes holder's own.
    void adopt(NodeId member, NodeId holder);
    // Which stores are known to have no store above them shared, by slot:
    // those marked with the count of sharing events as it stands. Sharing
    // begun, or stores put back by a take-back, an undo or a redo, count,
    // so a write looks above what it writes again only then.
    std::uint64_t shareEvents_ = 1;
    std::vector<std::uint64_t> unsharedAt_;
    std::vector<NodeId> above_;
    bool storesRestored(bool done) {
        ++shareEvents_;
        return done;
    }
    void markUnshared(NodeId id) {
        if (unsharedAt_.size() <= slotOf(id)) unsharedAt_.resize(slotOf(id) + 1, 0);
        unsharedAt_[slotOf(id)] = shareEvents_;
    }
    bool knownUnshared(NodeId id) const {
        return slotOf(id) < unsharedAt_.size() && unsharedAt_[slotOf(id)] == shareEvents_;
    }
    void forgetUnshared(NodeId id) {
        if (slotOf(id) < unsharedAt_.size()) unsharedAt_[slotOf(id)] = 0;
    }

    DocId id_;
    double width_, height_;
    // Node n lives in slot slotOf(n); a slot whose id is not n holds other
    // art or none.
    static constexpr unsigned kSlotBits = 32;
    static constexpr NodeId kSlotMask = (NodeId(1) << kSlotBits) - 1;
    static constexpr NodeId slotOf(NodeId n) { return n & kSlotMask; }
    Node& slot(NodeId n) { return nodes_[slotOf(n)]; }
    const Node& slot(NodeId n) const { return nodes_[slotOf(n)]; }
    SlotChunks<Node> nodes_;
    // Ids of erased art whose slots new art may take, the warmest last. While
    // a mark is on, slots erased since are parked: a take-back may put their
    // art back.
    void release(NodeId n);
    // A slot whose generation is spent is retired, so no id ever comes back.
    static bool reusable(NodeId n) { return (n >> kSlotBits) != kSlotMask; }
    std::vector<NodeId> free_;
    std::vector<NodeId> parked_;

    // What the selected-art walk reads, twelve bytes a node, indexed by slot
    // (first and next are slots too), so a walk over
    // a large document stays in the cache. Every change to a node marks it
    // stale; a walk first refreshes the stale ones, so the upkeep follows the
    // changes, not the document.
    struct WalkEntry {
        std::uint32_t first = 0, next = 0;
        // The id's upper half, so a list of art needs no look at the nodes.
        std::uint32_t generation = 0;
        std::uint16_t type = 0;
        std::uint8_t role = 0;
        std::uint8_t bits = 0;
    };
    NodeId idAt(NodeId slot) const { return (NodeId(walk_[slot].generation) << kSlotBits) | slot; }
    // A change to the node just touched needs no second entry: each list
    // already holds it, and a refresh reads the node as it is then.
    void touch(NodeId n) const {
        if (n != lastTouched_) touchAgain(n);
    }
    void touchAgain(NodeId n) const;
    void refreshWalk() const;
    // Hands the slots touched since the walk's last refresh to the names.
    void staleToNames() const;
    // Cleared whenever a stale list is taken, so a skip never loses a change.
    static constexpr NodeId kNoneTouched = ~NodeId(0);  // no id's value
    mutable NodeId lastTouched_ = kNoneTouched;
    mutable std::vector<WalkEntry> walk_;
    mutable std::vector<NodeId> stale_;
    mutable bool allStale_ = false;
    // Once the walk is brought up to date with nothing changed since the
    // mark, each entry a refresh replaces is kept (the first time), so a
    // take-back restores the walk of the art it restores.
    mutable bool walkJournalOn_ = false;
    mutable TakeBackJournal<WalkEntry> walkKept_;  // by slot
    void setWalkEntry(std::uint32_t n, const WalkEntry& now) const;
    void forgetWalkJournal() const;
    void takeBackWalk() const;
    // Entries of walk_ whose own selection shows (art in plug-in groups' edit
    // and result art included), so asking whether anything is selected costs
    // what changed since the last question.
    mutable std::size_t selectedLeaves_ = 0;
    // Slots of art with a selection of its own (its flag, or any point),
    // with each slot's place in that list plus one (0: not in it), so
    // deselecting everything costs what is selected, not the document.
    mutable std::vector<std::uint32_t> ownSelection_;
    mutable std::vector<std::uint32_t> ownSelectionAt_;
    void noteOwnSelection(std::uint32_t slot, bool on) const;
    // The selected-art list when one slot alone has a selection of its
    // own, from its chain of containers; false when the walk must decide.
    bool listOneSelected(std::uint32_t slot, std::vector<NodeId>& out) const;
    // Art by name: the slots carrying each name, and by slot the list it is
    // in with its place there, brought up to date from the slots changed
    // since, when a name is looked up.
    using NameList = std::pair<const std::string, std::vector<std::uint32_t>>;
    struct NamePlace {
        NameList* list = nullptr;
        std::uint32_t at = 0;
    };
    mutable std::unordered_map<std::string, std::vector<std::uint32_t>> names_;
    mutable std::vector<NamePlace> namePlaces_;
    // Slots changed since names were last read (every slot when all).
    mutable std::vector<NodeId> nameStale_;
    mutable bool namesAllStale_ = false;
    void refreshName(NodeId slot) const;
    void refreshNames() const;
    bool walkedBefore(NodeId a, NodeId b) const;
    // Store s lives in stores_[slotOf(s)] while that entry carries its id:
    // finding a store is one look into one table. Ids carry a generation as
    // art ids do, and slots are freed, parked and reused the same way.
    struct StoreSlot {
        NodeId id = 0;
        Store store;
    };
    Store& storeAt(NodeId id) { return stores_[slotOf(id)].store; }
    void keepStore(NodeId id);
    // Keeps the store in slot s for the open step, taken without a copy when
    // it is about to go; an array whose appends alone were kept is kept
    // whole, as it was before them.
    void keepStoreOpen(std::size_t s, bool take);
    // Keeps what an append to the array changes: its count, for the open
    // step.
    void keepForAppend(NodeId id);
    void releaseStore(NodeId id);
    // Marks a slot's store gone; small lists keep their memory for the next store.
    void emptyStore(StoreSlot& s);
    SlotChunks<StoreSlot> stores_;
    std::size_t liveStores_ = 0;
    std::vector<NodeId> freeStores_;
    std::vector<NodeId> parkedStores_;
    std::vector<NodeId> layers_;
    std::unordered_map<NodeId, std::array<double, 3>> layerColors_;
    NodeId currentLayer_ = 0;
    NodeId isolation_ = 0;
    std::vector<NodeId> dirtyQueue_;
    // The slots of live plug-in groups, and of those selected, kept with the
    // walk's entries (refreshWalk): finding them costs what they number, and
    // keeping them what changed, whether art was made, removed, selected or
    // brought back by a take-back.
    mutable SlotSet pluginGroups_;
    mutable SlotSet selectedPluginGroups_;
    std::vector<NodeId> pluginGroups(bool selectedOnly) const;
    // The plug-in group whose edit or result art holds n; 0 when none.
    NodeId holderGroup(NodeId n) const;
    void orderInnerFirst(std::vector<NodeId>& groups) const;
    NodeId docDict_ = 0;
    bool selectionChanged_ = false;
    std::vector<DocId>* selectionListener_ = nullptr;

    // The hit tests' grid (art_hit.cpp), brought up to date with the nodes
    // touched since the last hit test.
    void refreshHitIndex() const;
    bool hittable(NodeId n) const;
    bool inFrontOf(NodeId a, NodeId b) const;
    mutable HitIndex hitIndex_;
    mutable std::vector<NodeId> hitStale_;
    mutable bool hitAllStale_ = true;
    // Whether the grid was last brought up to date with nothing changed
    // since the mark, so a take-back returns the art to what it holds.
    mutable bool hitMatchesMark_ = false;
    // The slots a comparison with the mark met (document_rebuilds.cpp).
    mutable SlotStamps metNodes_, metStores_;
    std::uint64_t changesAtMark_ = 0;

    bool journalOn_ = false;
    TakeBackJournal<Node> journalNodes_;
    TakeBackJournal<Store> journalStores_;

    // --- the undo history ---
    // The layers, the current layer and the isolation group.
    struct Frame {
        std::vector<NodeId> layers;
        NodeId currentLayer = 0, isolation = 0;
    };
    void keepFrame() {
        if (!openFrame_ && keeping()) openFrame_ = Frame{layers_, currentLayer_, isolation_};
    }
    // Whether an undo could ever ask for what a change replaces: not while
    // there is no step and no command, when the change is simply part of the
    // document.
    bool keeping() const { return commandOpen_ || !done_.empty() || !undone_.empty(); }
    struct HistoryStep {
        UndoStep texts;
        bool named = false;
        // The values of the other side: before the step while it is done,
        // after it once undone.
        std::vector<SlotJournal<Node>::Entry> nodes;
        std::vector<SlotJournal<StoreSlot>::Entry> stores;
        // Paths whose points alone changed: their points on the other side.
        PointsJournal::Kept points;
        // Arrays appended to and nothing more: their counts on the other side.
        std::vector<ElementsJournal<Value>::Entry> elements;
        std::optional<Frame> frame;
        std::optional<Swatches::Lists> swatches;
    };
    // A slot whose art the history or the open step may bring back, which
    // no new art may take.
    bool held(std::size_t s) const;
    bool storeHeld(std::size_t s) const;
    bool openEmpty() const;
    bool absorbable() const;
    // Whether every value the open step kept is as it was, the selection
    // too or not.
    bool keptAsItWas(bool selectionToo) const;
    bool sameAsKept(const Node* before, const Node& now) const;
    bool sameFrame() const;
    // Makes the waiting changes part of the document when they can be.
    void settle();
    void absorb();
    void takeBackOpen();
    void commitStep();
    void swapStep(HistoryStep& step);
    // Swaps a path's kept points with its own, and notes the change.
    void putPointsBack(const PointsJournal::Entry& e);
    void dropStep(HistoryStep& step);
    static std::string stepText(const HistoryStep& step, bool undo);
    bool moveStep(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, bool undo, std::string& text);
    SlotJournal<Node> openNodes_;
    PointsJournal openPoints_;
    SlotJournal<StoreSlot> openStores_;
    ElementsJournal<Value> openElements_;
    std::optional<Frame> openFrame_;
    // Steps of the history that hold each slot.
    std::vector<std::uint32_t> refs_, storeRefs_;
    std::deque<HistoryStep> done_;
    std::deque<HistoryStep> undone_;  // the last undone at the back
    std::size_t historyLimit_ = 100;
    std::uint64_t stepsMade_ = 0;
    std::size_t frameSteps_ = 0, swatchSteps_ = 0;
    UndoStep openTexts_;
    bool textsSet_ = false;
    bool commandOpen_ = false;
    std::uint64_t changes_ = 0, commandStart_ = 0, settledAt_ = 0;
};

}  // namespace sim
