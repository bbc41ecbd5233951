#include "host/document.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "host/art_geometry.h"

namespace sim {

namespace {

using kit::internal::SegSelectAnchor;
using kit::internal::SegSelectIn;
using kit::internal::SegSelectOut;


// Selection held by the node itself, not by its members.
bool hasOwnSelection(const Node& n) { return n.selfSelected || n.pointsSelected(); }

bool knownType(int t) { return t == kGroup || t == kPath || t == kCompound || t == kOther || t == kPluginGroup; }

}  // namespace

void Node::setPointSelection(std::size_t i, std::uint8_t bits) {
    const std::uint8_t old = sel[i];
    selAny += (bits != 0) - (old != 0);
    selAnchor += ((bits & SegSelectAnchor) != 0) - ((old & SegSelectAnchor) != 0);
    sel[i] = bits;
}

void Node::clearKeepingRoom() {
    // Lists past this stay no longer than their art.
    constexpr std::size_t kKeptRoom = 1024;
    PointList points = std::move(pts);
    std::vector<std::uint8_t> bits = std::move(sel);
    *this = Node{};
    if (points.capacity() * sizeof(HostSegPoint) <= kKeptRoom) {
        points.clear();
        pts = std::move(points);
    }
    if (bits.capacity() <= kKeptRoom) {
        bits.clear();
        sel = std::move(bits);
    }
}

void Node::recountSelection() {
    selAny = static_cast<std::uint32_t>(std::count_if(sel.begin(), sel.end(), [](auto s) { return s != 0; }));
    selAnchor = static_cast<std::uint32_t>(
        std::count_if(sel.begin(), sel.end(), [](auto s) { return (s & SegSelectAnchor) != 0; }));
}

const kit::PathStyle& Node::style() const {
    static const kit::PathStyle none;
    return style_ ? *style_ : none;
}

bool Node::sameBesidesSelection(const Node& o, bool dictToo) const {
    return id == o.id && first == o.first && next == o.next && type == o.type && role == o.role &&
           locked == o.locked && hidden == o.hidden && closed == o.closed && dirty == o.dirty &&
           showCenter == o.showCenter && parent == o.parent && last == o.last && prev == o.prev &&
           edit == o.edit && result == o.result && (!dictToo || dict == o.dict) && name == o.name && owner == o.owner &&
           style_ == o.style_ && pts.size() == o.pts.size() &&
           (pts.empty() || std::memcmp(pts.data(), o.pts.data(), pts.size() * sizeof(HostSegPoint)) == 0);
}

namespace {

// Alike to the bit, so a style read back gives exactly what was set (0 and
// -0 stay apart). The cheap fields go first: most styles differ there.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool same(const kit::ArtColor& a, const kit::ArtColor& b) {
    if (a.kind() != b.kind() || a.gradientStyle() != b.gradientStyle() ||
        !same(a.gradientOriginX(), b.gradientOriginX()) || !same(a.gradientOriginY(), b.gradientOriginY()) ||
        !same(a.gradientAngle(), b.gradientAngle()) || !same(a.gradientLength(), b.gradientLength()))
        return false;
    const auto ra = a.raw(), rb = b.raw();
    for (std::size_t i = 0; i < ra.size(); ++i)
        if (!same(ra[i], rb[i])) return false;
    return true;
}

// A style or colour that grows a field must have it compared here.
static_assert(sizeof(kit::PathStyle) == 216 && sizeof(kit::ArtColor) == 64);

bool same(const kit::PathStyle& a, const kit::PathStyle& b) {
    const auto& sa = a.stroke;
    const auto& sb = b.stroke;
    if (a.fillOn != b.fillOn || a.strokeOn != b.strokeOn || a.fill.overprint != b.fill.overprint ||
        sa.overprint != sb.overprint || sa.cap != sb.cap || sa.join != sb.join || !same(sa.width, sb.width) ||
        !same(sa.miterLimit, sb.miterLimit) || !same(sa.dash.offset, sb.dash.offset) ||
        sa.dash.dashes.size() != sb.dash.dashes.size())
        return false;
    for (std::size_t i = 0; i < sa.dash.dashes.size(); ++i)
        if (!same(sa.dash.dashes[i], sb.dash.dashes[i])) return false;
    return same(a.fill.color, b.fill.color) && same(sa.color, sb.color);
}

}  // namespace

bool sameStyle(const kit::PathStyle& a, const kit::PathStyle& b) { return same(a, b); }

std::shared_ptr<const kit::PathStyle> Document::shareStyle(const kit::PathStyle& s) {
    for (std::size_t k = 0; k < recentStyles_.size(); ++k) {
        const auto& made = recentStyles_[(recentStyle_ + recentStyles_.size() - k) % recentStyles_.size()];
        if (made && same(*made, s)) return made;
    }
    recentStyle_ = (recentStyle_ + 1) % recentStyles_.size();
    return recentStyles_[recentStyle_] = std::make_shared<const kit::PathStyle>(s);
}

Document::Document(DocId id, double width, double height, int units)
    : rulerUnits(units), id_(id), width_(width), height_(height) {
    create(0);  // slot 0 names no art
    center = {width / 2, height / 2};
    docDict_ = newStore(false);
    addLayer("Layer 1");
}

// --- layers ---

NodeId Document::addLayer(const std::string& title) {
    // Host choice: layer colours cycle through light blue, light red, green,
    // blue, yellow, magenta and cyan in the order the layers are made.
    static constexpr std::array<std::array<double, 3>, 7> kPalette{{{0.31, 0.5, 1.0},
                                                                    {1.0, 0.31, 0.31},
                                                                    {0.31, 1.0, 0.31},
                                                                    {0.0, 0.0, 1.0},
                                                                    {1.0, 1.0, 0.0},
                                                                    {1.0, 0.0, 1.0},
                                                                    {0.0, 1.0, 1.0}}};
    const NodeId root = create(kGroup);
    Node* n = edit(root);
    n->role = Role::LayerRoot;
    n->name = title;
    layerColors_[root] = kPalette[layerColors_.size() % kPalette.size()];
    keepFrame();
    layers_.insert(layers_.begin(), root);
    currentLayer_ = root;
    return root;
}

bool Document::setCurrentLayer(NodeId root) {
    if (std::find(layers_.begin(), layers_.end(), root) == layers_.end()) return false;
    if (root != currentLayer_) keepFrame();
    currentLayer_ = root;
    return true;
}

const std::array<double, 3>* Document::layerColor(NodeId root) const {
    auto it = layerColors_.find(root);
    return it != layerColors_.end() && live(root) ? &it->second : nullptr;
}

std::string Document::layerTitle(NodeId root) const {
    const Node* n = find(root);
    return n && n->role == Role::LayerRoot ? n->name : std::string();
}

// --- nodes and the journal ---

NodeId Document::create(int type) {
    NodeId n = 0;
    if (!free_.empty()) {
        n = free_.back() + (NodeId(1) << kSlotBits);
        free_.pop_back();
        // Slots go out in the order a drag event's take-back freed them, so
        // the art made next is known a few slots ahead.
        constexpr std::size_t kAhead = 8;
        if (free_.size() >= kAhead) prefetchRoom(slot(free_[free_.size() - kAhead]));
    } else {
        n = nodes_.size();
        nodes_.grow();
    }
    Node& node = slot(n);
    touch(n);
    ++changes_;
    if (keeping()) openNodes_.keep(slotOf(n), node);
    node.id = n;
    node.type = type;
    if (journalOn_) journalNodes_.keepMade(slotOf(n), n);
    return n;
}

std::size_t Document::pointBytes() const {
    std::size_t bytes = 0;
    for (NodeId n = 0; n < nodes_.size(); ++n)
        bytes += slot(n).pts.capacity() * sizeof(HostSegPoint) + slot(n).sel.capacity();
    return bytes;
}

void Document::release(NodeId n) {
    if (reusable(n) && !held(slotOf(n))) (journalOn_ ? parked_ : free_).push_back(n);
}

template <class Visit>
void Document::walkTree(NodeId root, bool parts, Visit&& visit) {
    Stack stack(*this, root);
    std::vector<NodeId>& todo = stack.items;
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        const Node* cur = find(id);
        if (!cur) continue;
        for (NodeId c = cur->first; c; c = find(c)->next) todo.push_back(c);
        if (parts && cur->edit) todo.push_back(cur->edit);
        if (parts && cur->result) todo.push_back(cur->result);
        visit(id, todo);
    }
}

void Document::erase(NodeId n) {
    walkTree(n, true, [&](NodeId id, std::vector<NodeId>&) {
        Node& cur = slot(id);
        if (hasOwnSelection(cur)) noteSelection();
        if (cur.dict) dropStore(cur.dict, 0);
        // Kept for a take-back and the undo history; the first that keeps
        // it takes it whole, the other a copy.
        ++changes_;
        if (journalOn_) journalNodes_.keep(slotOf(id), id, cur);
        if (keeping()) keepOpen(slotOf(id), true);
        slot(id).clearKeepingRoom();
        touch(id);
        release(id);
    });
}

void Document::noteSelection() {
    if (!selectionChanged_ && selectionListener_) selectionListener_->push_back(id_);
    selectionChanged_ = true;
}

void Document::mark() {
    clearJournal(false);
    journalOn_ = true;
    changesAtMark_ = changes_;
    walkJournalOn_ = hitMatchesMark_ = false;
    forgetWalkJournal();
}

void Document::endMark(bool release) {
    journalOn_ = false;
    walkJournalOn_ = false;
    walkKept_.clear(release);
    clearJournal(release);
}

void Document::clearJournal(bool release) {
    journalNodes_.clear(release);
    journalStores_.clear(release);
    free_.insert(free_.end(), parked_.begin(), parked_.end());
    parked_.clear();
    freeStores_.insert(freeStores_.end(), parkedStores_.begin(), parkedStores_.end());
    parkedStores_.clear();
}

void Document::takeBack() {
    if (!journalOn_) return;
    storesRestored(true);
    // Last made first: slots are handed out from the back of the free list,
    // so the next step's art takes them in the order this step's did.
    const auto& made = journalNodes_.made();
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        const NodeId id = *it;
        if (const Node* now = find(id)) {
            if (hasOwnSelection(*now)) noteSelection();
            slot(id).clearKeepingRoom();
            touch(id);
        }
        // Made since the mark, so gone for good, whether erased already or
        // just now.
        if (reusable(id)) free_.push_back(id);
    }
    // Once the selection is known to change, no more points' marks need
    // comparing: art made selected, gone now, most often says so first.
    for (auto& [id, before] : journalNodes_.keptValues()) {
        const Node* now = find(id);
        if (!selectionChanged_ && (!now || now->sel != before.sel || now->selfSelected != before.selfSelected))
            noteSelection();
        std::swap(slot(id), before);
        touch(id);
        if (slot(id).dirty) dirtyQueue_.push_back(id);
    }
    // The rest of the parked slots held art that is back.
    parked_.clear();
    for (auto& [id, before] : journalStores_.keptValues()) {
        StoreSlot& s = stores_[slotOf(id)];
        if (s.id != id) ++liveStores_;
        s.id = id;
        std::swap(s.store, before);
    }
    for (const NodeId id : journalStores_.made()) {
        StoreSlot& s = stores_[slotOf(id)];
        if (s.id == id) emptyStore(s);
        // Made since the mark, so gone for good.
        if (reusable(id)) freeStores_.push_back(id);
    }
    parkedStores_.clear();
    clearJournal(false);
    // The walk puts back what the step's refreshes replaced, and the hit
    // tests' grid, brought up to date before the step changed anything,
    // holds the art as it is again: neither needs a second look at what the
    // step touched (names still get theirs).
    takeBackWalk();
    if (hitMatchesMark_) {
        hitStale_.clear();
        hitAllStale_ = false;
        lastTouched_ = kNoneTouched;
    }
    // Layers made since the mark go with their root groups.
    if (std::any_of(layers_.begin(), layers_.end(), [&](NodeId root) { return !live(root); })) keepFrame();
    std::erase_if(layers_, [&](NodeId root) { return !live(root); });
    if (!live(currentLayer_)) {
        keepFrame();
        currentLayer_ = layers_.empty() ? 0 : layers_.front();
    }
}

// --- tree ---

bool Document::isContainer(NodeId n) const {
    const Node* node = find(n);
    return node && (node->type == kGroup || node->type == kCompound);
}

bool Document::inSubtree(NodeId n, NodeId root) const {
    for (NodeId cur = n; cur; cur = find(cur)->parent)
        if (cur == root) return true;
    return false;
}

bool Document::effectivelyHidden(NodeId n) const {
    for (const Node* cur = find(n); cur; cur = find(cur->parent))
        if (cur->hidden) return true;
    return false;
}

bool Document::effectivelyLocked(NodeId n) const {
    for (const Node* cur = find(n); cur; cur = find(cur->parent))
        if (cur->locked) return true;
    return false;
}

void Document::unlink(NodeId n) {
    const Node* node = find(n);
    if (!node || !node->parent) return;
    const NodeId parent = node->parent, prev = node->prev, next = node->next;
    if (Node* p = edit(prev)) p->next = next;
    if (Node* x = edit(next)) x->prev = prev;
    const Node* par = find(parent);
    if (par && (par->first == n || par->last == n)) {
        Node* pm = edit(parent);
        if (pm->first == n) pm->first = next;
        if (pm->last == n) pm->last = prev;
    }
    Node* self = edit(n);
    self->parent = self->prev = self->next = 0;
}

bool Document::link(NodeId n, int order, NodeId prep) {
    const Node* p = find(prep);
    if (!p || !find(n)) return false;
    if (order == kAbove || order == kBelow) {
        if (p->role != Role::Plain || !p->parent) return false;
        const NodeId parent = p->parent;
        const NodeId before = order == kAbove ? p->prev : prep;   // new node goes after `before`
        const NodeId after = order == kAbove ? prep : p->next;    // and before `after`
        Node* self = edit(n);
        self->parent = parent;
        self->prev = before;
        self->next = after;
        if (before) edit(before)->next = n;
        if (after) edit(after)->prev = n;
        if (!before || !after) {
            Node* pm = edit(parent);
            if (!before) pm->first = n;
            if (!after) pm->last = n;
        }
        return true;
    }
    if (order == kInsideTop || order == kInsideBottom) {
        if (!isContainer(prep)) return false;
        Node* self = edit(n);
        Node* par = edit(prep);
        self->parent = prep;
        if (order == kInsideTop) {
            self->prev = 0;
            self->next = par->first;
            if (par->first) edit(par->first)->prev = n;
            par = edit(prep);
            par->first = n;
            if (!par->last) par->last = n;
        } else {
            self->next = 0;
            self->prev = par->last;
            if (par->last) edit(par->last)->next = n;
            par = edit(prep);
            par->last = n;
            if (!par->first) par->first = n;
        }
        return true;
    }
    return false;
}

NodeId Document::newArt(int type, int order, NodeId prep) {
    if (!knownType(type)) return 0;
    if (prep == 0) {
        prep = inIsolation() ? isolation_ : currentLayer_;
        order = kInsideTop;
    }
    if (!live(prep)) return 0;
    const NodeId n = create(type);
    if (!link(n, order, prep)) {
        erase(n);
        return 0;
    }
    if (type == kPluginGroup) {
        const NodeId e = create(kGroup), r = create(kGroup);
        Node* en = edit(e);
        en->role = Role::EditArt;
        en->parent = n;
        Node* rn = edit(r);
        rn->role = Role::ResultArt;
        rn->parent = n;
        Node* self = edit(n);
        self->edit = e;
        self->result = r;
        self->owner = pluginGroupOwner;
    }
    return n;
}

NodeId Document::copyTree(NodeId src) {
    // Each piece of work: copy `from` and hang the copy on `to` as a member
    // (part null) or as its edit or result art.
    struct Work {
        NodeId from, to;
        NodeId Node::*part;
    };
    NodeId root = 0;
    std::vector<Work> todo{{src, 0, nullptr}};
    while (!todo.empty()) {
        const Work w = todo.back();
        todo.pop_back();
        const NodeId n = create(find(w.from)->type);
        // Copied into the slot as it stands: one taken back after a drag
        // event keeps the room of its lists for the art made again.
        const Node& s = *find(w.from);
        Node& copy = *edit(n);
        copy = s;
        copy.id = n;
        copy.parent = copy.first = copy.last = copy.prev = copy.next = 0;
        copy.edit = copy.result = 0;
        copy.dict = s.dict ? copyStore(s.dict, false) : 0;
        if (find(n)->dirty) dirtyQueue_.push_back(n);
        if (!w.to) {
            root = n;
        } else if (!w.part) {
            link(n, kInsideBottom, w.to);
        } else {
            edit(n)->parent = w.to;
            edit(w.to)->*(w.part) = n;
        }
        // Members in order first, then the edit and the result art, as
        // their ids came in the source.
        const Node* from = find(w.from);
        if (from->result) todo.push_back({from->result, n, &Node::result});
        if (from->edit) todo.push_back({from->edit, n, &Node::edit});
        for (NodeId c = from->last; c; c = find(c)->prev) todo.push_back({c, n, nullptr});
    }
    return root;
}

NodeId Document::duplicate(NodeId n, int order, NodeId prep) {
    const Node* s = find(n);
    if (!s || s->role != Role::Plain) return 0;
    if (prep == 0) {
        prep = n;
        order = kAbove;
    }
    if (!live(prep)) return 0;
    // Refuse a place inside the copy's own source before copying anything.
    if ((order == kInsideTop || order == kInsideBottom) && !isContainer(prep)) return 0;
    const NodeId copy = copyTree(n);
    if (!link(copy, order, prep)) {
        erase(copy);
        return 0;
    }
    if (selected(copy)) noteSelection();
    return copy;
}

bool Document::reorder(NodeId n, int order, NodeId prep) {
    const Node* s = find(n);
    const Node* p = find(prep);
    if (!s || !p || s->role != Role::Plain || n == prep) return false;
    if (inSubtree(prep, n)) return false;  // would hang the art inside itself
    if (order == kAbove || order == kBelow) {
        if (p->role != Role::Plain || !p->parent) return false;
    } else if (order == kInsideTop || order == kInsideBottom) {
        if (!isContainer(prep)) return false;
    } else {
        return false;
    }
    unlink(n);
    return link(n, order, prep);
}

bool Document::dispose(NodeId n) {
    const Node* s = find(n);
    if (!s || s->role != Role::Plain) return false;
    unlink(n);
    erase(n);
    return true;
}

bool Document::expand(NodeId n) {
    if (!live(n)) return false;
    walkTree(n, false, [&](NodeId id, std::vector<NodeId>& todo) {
        const Node* cur = find(id);
        if (cur->type != kPluginGroup || cur->role != Role::Plain || !cur->parent) return;
        const NodeId group = create(kGroup);
        if (!link(group, kAbove, id)) {
            erase(group);
            return;
        }
        const std::string name = find(id)->name;
        const bool wasSelected = find(id)->selfSelected;
        edit(group)->name = name;
        for (NodeId c = find(find(id)->result)->first; c;) {
            const NodeId next = find(c)->next;
            unlink(c);
            link(c, kInsideBottom, group);
            c = next;
        }
        if (wasSelected) setSelected(group, true);
        dispose(id);
        todo.push_back(group);  // expands plug-in groups the result art held
    });
    return true;
}

// --- plug-in group updates ---

void Document::markDirty(NodeId n) {
    const Node* node = find(n);
    if (!node || node->type != kPluginGroup || node->dirty) return;
    edit(n)->dirty = true;
    dirtyQueue_.push_back(n);
}

std::vector<NodeId> Document::takeDirty() {
    std::vector<NodeId> out;
    for (NodeId n : std::exchange(dirtyQueue_, {})) {
        const Node* node = find(n);
        if (!node || !node->dirty) continue;
        edit(n)->dirty = false;
        out.push_back(n);
    }
    orderInnerFirst(out);
    return out;
}

void Document::clearDirty(NodeId n) {
    const Node* node = find(n);
    if (node && node->dirty) edit(n)->dirty = false;
}

// --- isolation mode ---

bool Document::enterIsolation(NodeId n) {
    const Node* node = find(n);
    if (inIsolation() || !node || node->role != Role::Plain || !node->parent) return false;
    const NodeId holder = create(kGroup);
    if (!link(holder, kAbove, n)) {
        erase(holder);
        return false;
    }
    edit(holder)->name = "<Isolation>";
    // The rest of the document is out of reach while the art is edited.
    deselectAll(n);
    unlink(n);
    link(n, kInsideTop, holder);
    keepFrame();
    isolation_ = holder;
    return true;
}

bool Document::exitIsolation() {
    if (!inIsolation()) return false;
    const NodeId holder = isolation_;
    while (const NodeId first = find(holder)->first) {
        unlink(first);
        link(first, kAbove, holder);
    }
    dispose(holder);
    keepFrame();
    isolation_ = 0;
    return true;
}

// --- selection ---

template <class Test>
bool Document::leavesMatch(NodeId n, bool all, Test&& test) const {
    if (const Node& node = slot(n); !((node.type == kGroup || node.type == kCompound) && node.first))
        return test(node);
    Stack stack(*this, n);
    std::vector<NodeId>& todo = stack.items;
    while (!todo.empty()) {
        const Node& node = slot(todo.back());
        todo.pop_back();
        if ((node.type == kGroup || node.type == kCompound) && node.first) {
            for (NodeId c = node.first; c; c = find(c)->next) todo.push_back(c);
            continue;
        }
        if (test(node) != all) return !all;
    }
    return all;
}

bool Document::selected(NodeId n) const {
    if (!find(n)) return false;
    return leavesMatch(n, false, [](const Node& node) {
        return node.type == kPath && !node.pts.empty() ? node.pointsSelected() : node.selfSelected;
    });
}

bool Document::fullySelected(NodeId n) const {
    if (!find(n)) return false;
    return leavesMatch(n, true, [](const Node& node) {
        return node.type == kPath && !node.pts.empty() ? node.pointsFullySelected() : node.selfSelected;
    });
}

bool Document::setSelected(NodeId n, bool on) {
    if (!find(n)) return false;
    // Selecting an object's source art, or art in it, selects the object,
    // as a host's direct selection inside a plug-in group does.
    for (const Node* up = on ? find(n) : nullptr; up; up = find(up->parent)) {
        if (up->role != Role::EditArt) continue;
        if (const Node* group = find(up->parent); group && !group->selfSelected) {
            editKeepingBounds(up->parent)->selfSelected = true;
            noteSelection();
        }
        break;
    }
    const std::uint8_t want = on ? SegSelectAnchor : 0;
    Stack stack(*this, n);
    std::vector<NodeId>& todo = stack.items;
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        const Node* node = find(id);
        const std::size_t count = node->pts.size();
        const bool pointsDiffer = on ? (node->selAnchor != count || node->selAny != count) : node->selAny != 0;
        if (node->selfSelected != on || pointsDiffer) {
            Node* m = editKeepingBounds(id);
            m->selfSelected = on;
            std::fill(m->sel.begin(), m->sel.end(), want);
            m->selAny = m->selAnchor = on ? static_cast<std::uint32_t>(count) : 0;
            noteSelection();
            node = m;
        }
        // Locked and hidden art cannot be selected: selecting a container
        // passes it by, so whatever acts on the selection leaves it alone.
        if (isContainer(id))
            for (NodeId c = node->first; c; c = find(c)->next) {
                const Node* child = find(c);
                if (!on || !(child->locked || child->hidden)) todo.push_back(c);
            }
        // Art left selected inside a plug-in group (its edit art after
        // editing it in isolation, say) is deselected with the group, so that
        // deselecting everything leaves nothing selected anywhere.
        if (!on && node->type == kPluginGroup)
            for (NodeId part : {node->edit, node->result})
                if (part) todo.push_back(part);
    }
    return true;
}

bool Document::setSegSelection(NodeId n, int index, int sel) {
    const Node* node = find(n);
    if (!node || node->type != kPath || index < 0 || index >= static_cast<int>(node->pts.size())) return false;
    if (sel < 0 || sel > (SegSelectAnchor | SegSelectIn | SegSelectOut)) return false;
    const auto want = static_cast<std::uint8_t>(sel & SegSelectAnchor ? SegSelectAnchor : sel);
    if (node->sel[static_cast<std::size_t>(index)] == want) return true;
    editKeepingBounds(n)->setPointSelection(static_cast<std::size_t>(index), want);
    noteSelection();
    return true;
}

namespace {

enum WalkBits : std::uint8_t { kWalkSelf = 1, kWalkPoints = 2, kWalkAny = 4, kWalkAll = 8 };

}  // namespace

// The hit index keys by id, so the id of erased art leaves it; the walk
// keys by slot.
void Document::touchAgain(NodeId n) const {
    lastTouched_ = n;
    if (!hitAllStale_) hitStale_.push_back(n);
    // Past this many, rebuilding the hit index is cheaper than the list.
    if (hitStale_.size() > 2 * nodes_.size() + 1024) {
        hitAllStale_ = true;
        hitStale_.clear();
    }
    if (allStale_) return;
    // Past this many, refreshing every node is cheaper than the list.
    if (stale_.size() > 2 * nodes_.size() + 1024) {
        allStale_ = true;
        stale_.clear();
        return;
    }
    stale_.push_back(slotOf(n));
}

void Document::noteOwnSelection(std::uint32_t slot, bool on) const {
    std::uint32_t& at = ownSelectionAt_[slot];
    if (on == (at != 0)) return;
    if (on) {
        ownSelection_.push_back(slot);
        at = static_cast<std::uint32_t>(ownSelection_.size());
        return;
    }
    const std::uint32_t moved = ownSelection_.back();
    ownSelection_[at - 1] = moved;
    ownSelectionAt_[moved] = at;
    ownSelection_.pop_back();
    at = 0;
}

void Document::refreshWalk() const {
    if (walk_.size() < nodes_.size()) {
        walk_.resize(nodes_.size());
        ownSelectionAt_.resize(nodes_.size());
    }
    if (allStale_) {
        namesAllStale_ = true;
        nameStale_.clear();
        for (NodeId n = 0; n < nodes_.size(); ++n) stale_.push_back(n);
    }
    allStale_ = false;
    const bool keepEarlier = walkJournalOn_ && journalOn_;
    for (NodeId n : stale_) {
        const Node& node = slot(n);
        WalkEntry e;
        e.first = static_cast<std::uint32_t>(slotOf(node.first));
        e.next = static_cast<std::uint32_t>(slotOf(node.next));
        e.generation = static_cast<std::uint32_t>(node.id >> kSlotBits);
        e.type = static_cast<std::uint16_t>(node.type);
        e.role = static_cast<std::uint8_t>(node.role);
        e.bits = static_cast<std::uint8_t>((node.selfSelected ? kWalkSelf : 0) |
                                           (node.type == kPath && !node.pts.empty() ? kWalkPoints : 0) |
                                           (node.pointsSelected() ? kWalkAny : 0) |
                                           (node.pointsFullySelected() ? kWalkAll : 0));
        if (keepEarlier) walkKept_.keep(n, n, walk_[n]);
        setWalkEntry(static_cast<std::uint32_t>(n), e);
    }
    staleToNames();
    // Brought up to date with nothing changed since the mark: from here on
    // the walk keeps what it replaces, so a take-back puts it back without
    // reading the art again.
    if (journalOn_ && changes_ == changesAtMark_) {
        walkJournalOn_ = true;
        forgetWalkJournal();
    }
}

void Document::setWalkEntry(std::uint32_t n, const WalkEntry& now) const {
    // Art whose own selection shows: leaves, and containers with nothing in them.
    auto shows = [](const WalkEntry& e) {
        if ((e.type == kGroup || e.type == kCompound) && e.first) return false;
        return (e.bits & kWalkPoints) ? (e.bits & kWalkAny) != 0 : (e.bits & kWalkSelf) != 0;
    };
    WalkEntry& e = walk_[n];
    if (shows(e)) --selectedLeaves_;
    e = now;
    if (shows(e)) ++selectedLeaves_;
    noteOwnSelection(n, (e.bits & (kWalkSelf | kWalkAny)) != 0);
    // An empty slot's type is none.
    const bool group = e.type == kPluginGroup;
    pluginGroups_.set(n, group);
    selectedPluginGroups_.set(n, group && (e.bits & kWalkSelf) != 0);
}

void Document::forgetWalkJournal() const { walkKept_.clear(false); }

void Document::takeBackWalk() const {
    if (!walkJournalOn_) return;
    for (const auto& [n, before] : walkKept_.keptValues()) {
        setWalkEntry(static_cast<std::uint32_t>(n), before);
        // Names read from these slots may be the step's.
        stale_.push_back(n);
    }
    forgetWalkJournal();
    staleToNames();
}

void Document::staleToNames() const {
    // Names are read only when art is looked up by name: the slots wait
    // until then, so a change to many paths reads none of their names.
    if (allStale_) {
        namesAllStale_ = true;
        nameStale_.clear();
    } else if (!namesAllStale_) {
        if (nameStale_.size() + stale_.size() > 2 * nodes_.size() + 1024) {
            namesAllStale_ = true;
            nameStale_.clear();
        } else {
            nameStale_.insert(nameStale_.end(), stale_.begin(), stale_.end());
        }
    }
    stale_.clear();
    allStale_ = false;
    lastTouched_ = kNoneTouched;
}

void Document::selectedArt(std::vector<NodeId>& out) const {
    out.clear();
    refreshWalk();
    if (ownSelection_.empty() || (ownSelection_.size() == 1 && listOneSelected(ownSelection_.front(), out))) return;
    // Open containers: each has its place in `out`, filled in or dropped
    // once its members are known, and the member to look at next. The walk
    // goes by slots; `out` gets ids.
    struct Open {
        NodeId n;
        std::size_t at;
        NodeId next;
        bool any, all;
    };
    std::vector<Open> open;
    for (NodeId root : layers_) {
        if (!live(root)) continue;
        NodeId n = slotOf(root);
        while (true) {
            bool any = false, all = false;
            if (n) {
                const WalkEntry& e = walk_[n];
                if ((e.type == kGroup || e.type == kCompound) && e.first) {
                    open.push_back({n, out.size(), e.first, false, true});
                    out.push_back(0);
                    n = 0;
                    continue;
                }
                if (e.bits & kWalkPoints) {
                    any = (e.bits & kWalkAny) != 0;
                    all = (e.bits & kWalkAll) != 0;
                } else {
                    any = all = (e.bits & kWalkSelf) != 0;
                }
                if (any) out.push_back(idAt(n));
            }
            // Fold a finished member into its container, and close the
            // containers it finishes.
            while (!open.empty()) {
                Open& top = open.back();
                if (n) {
                    top.any = top.any || any;
                    top.all = top.all && all;
                }
                if (top.next) {
                    n = top.next;
                    top.next = walk_[top.next].next;
                    break;
                }
                const WalkEntry& e = walk_[top.n];
                const bool listed = e.role == static_cast<std::uint8_t>(Role::LayerRoot) ? top.all : top.any;
                if (listed) out[top.at] = idAt(top.n);
                any = top.any;
                all = top.all;
                n = top.n;
                open.pop_back();
            }
            if (open.empty()) break;
        }
    }
    // Drop the places of containers that turned out unselected.
    std::erase(out, NodeId{0});
}

bool Document::hasSelectedArt() const {
    refreshWalk();
    return selectedLeaves_ > 0;
}

void Document::deselectAll(NodeId keepUnder) {
    refreshWalk();
    // Clearing a selection only marks its node stale, which leaves the list
    // as it is until the next refresh.
    for (const std::uint32_t s : ownSelection_) {
        if (keepUnder && inSubtree(slot(s).id, keepUnder)) continue;
        Node* m = editKeepingBounds(slot(s).id);
        m->selfSelected = false;
        std::fill(m->sel.begin(), m->sel.end(), std::uint8_t{0});
        m->selAny = m->selAnchor = 0;
        noteSelection();
    }
}

bool Document::takeSelectionChanged() {
    const bool was = selectionChanged_;
    selectionChanged_ = false;
    return was;
}

std::vector<NodeId> Document::matchingArt(int type, bool selectedOnly) const {
    if (type == kPluginGroup) return pluginGroups(selectedOnly);
    std::vector<NodeId> order;
    std::vector<NodeId> stack;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const NodeId n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (NodeId c = find(n)->last; c; c = find(c)->prev) stack.push_back(c);
    }
    // Whether each piece is selected, members before their containers, so
    // the answer costs one pass however deep the nesting.
    std::vector<bool> on;
    if (selectedOnly) {
        on.resize(nodes_.size());
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const Node& node = slot(*it);
            bool any = false;
            if ((node.type == kGroup || node.type == kCompound) && node.first)
                for (NodeId c = node.first; c && !any; c = find(c)->next) any = on[slotOf(c)];
            else
                any = node.type == kPath && !node.pts.empty() ? node.pointsSelected() : node.selfSelected;
            on[slotOf(*it)] = any;
        }
    }
    std::vector<NodeId> out;
    for (NodeId n : order) {
        const Node& node = slot(n);
        if (node.role == Role::Plain && (type == 0 || node.type == type) && (!selectedOnly || on[slotOf(n)]))
            out.push_back(n);
    }
    return out;
}

}  // namespace sim
