// The host's undo history: steps kept per slot and swapped with the
// document, so an undo or a redo costs what its step changed. A path a step
// only moved keeps where its points lay (host/points_journal.h), an array a
// step only appended to how many elements it held (host/elements_journal.h),
// not a copy.
//
// Host choices: at most 100 steps are kept unless set otherwise; a step the
// plug-in named no texts for is "Undo" and "Redo"; a command that leaves
// every value it kept as it was makes no step, whatever texts it set.
#include <algorithm>
#include <utility>

#include "host/document.h"

namespace sim {

namespace {

// Selection held by the node itself, not by its members.
bool ownSelection(const Node& n) { return n.selfSelected || n.pointsSelected(); }

bool selectionDiffers(const Node* a, const Node& b) {
    static const Node none;
    const Node& x = a ? *a : none;
    return ownSelection(x) != ownSelection(b) || x.selfSelected != b.selfSelected || x.sel != b.sel;
}

bool sameBesidesSelection(const Node* before, const Node& now) {
    return before ? before->sameBesidesSelection(now) : now.id == 0;
}

// Whether the path's points lie where they were kept; a path whose points
// alone were kept has as many as then.
bool samePoints(const PointsJournal::Entry& e, const Node& now) {
    if (now.id != e.id || now.pts.size() != e.count) return false;
    for (std::size_t i = 0; i < e.count; ++i) {
        const HostSegPoint& q = now.pts[i];
        const PointsJournal::Place k = e.place(i);
        if (!(q.p == k.p && q.in == k.in && q.out == k.out)) return false;
    }
    return true;
}

// Swaps where the path's points lie with where they were kept, when the
// path is the one kept with as many points; false (nothing changed)
// otherwise.
bool swapPoints(const PointsJournal::Entry& e, Node& now) {
    if (now.id != e.id || now.pts.size() != e.count) return false;
    if (e.stride == PointsJournal::AnchorsOnly) {
        // A transformation maps handles that lie on their anchor to the
        // anchor's own place, so the path's handles lie on its anchors on
        // both sides of the step.
        for (std::size_t i = 0; i < e.count; ++i) {
            HostSegPoint& q = now.pts[i];
            const HostPoint was = std::exchange(e.pts[i], q.p);
            q.p = q.in = q.out = was;
        }
    } else {
        for (std::size_t i = 0; i < e.count; ++i) {
            HostSegPoint& q = now.pts[i];
            HostPoint* k = e.pts + 3 * i;
            std::swap(q.p, k[0]);
            std::swap(q.in, k[1]);
            std::swap(q.out, k[2]);
        }
    }
    now.boxKnown = false;
    return true;
}

bool emptyDictionary(const Store& s) { return !s.isArray && s.parent == 0 && s.entries.empty() && s.elements.empty(); }

// Every art has a dictionary: the empty one attached the first time it is
// asked for was there all along, as far as anyone can tell.
template <class Slot>
bool sameStore(const Slot* before, const Slot& now) {
    return before ? before->id == now.id && before->store == now.store : now.id == 0 || emptyDictionary(now.store);
}

void countRef(std::vector<std::uint32_t>& refs, std::size_t s) {
    if (s >= refs.size()) refs.resize(std::max(s + 1, 2 * refs.size()), 0);
    ++refs[s];
}

bool referenced(const std::vector<std::uint32_t>& refs, std::size_t s) { return s < refs.size() && refs[s] != 0; }

// Puts `other` in the slot and hands back what the slot held (null for
// nothing), moving values, never copying them.
template <class T>
void exchange(T& slot, std::unique_ptr<T>& other) {
    if (other && slot.id) {
        std::swap(slot, *other);
    } else if (other) {
        slot = std::move(*other);
        other.reset();
    } else if (slot.id) {
        other = std::make_unique<T>(std::move(slot));
        slot = T{};
    }
}

}  // namespace

bool Document::held(std::size_t s) const { return referenced(refs_, s) || openNodes_.before(s); }

bool Document::storeHeld(std::size_t s) const { return referenced(storeRefs_, s) || openStores_.before(s); }

bool Document::openEmpty() const {
    return openNodes_.empty() && openPoints_.empty() && openStores_.empty() && openElements_.empty() && !openFrame_ &&
           !swatches.changed();
}

bool Document::keptAsItWas(bool selectionToo) const {
    // Each loop stops at the first value that differs, so a step that did
    // change something pays for one comparison, not for all it kept.
    for (const auto& e : openNodes_.entries())
        if (!sameAsKept(e.value.get(), nodes_[e.slot]) ||
            (selectionToo && selectionDiffers(e.value.get(), nodes_[e.slot])))
            return false;
    for (const auto& e : openPoints_.entries())
        if (e.pts && !samePoints(e, nodes_[e.slot])) return false;
    for (const auto& e : openStores_.entries())
        if (!sameStore(e.value.get(), stores_[e.slot])) return false;
    for (const auto& e : openElements_.entries())
        if (e.live && stores_[e.slot].store.elements.size() != e.count) return false;
    return sameFrame() && !swatches.changed();
}

bool Document::sameAsKept(const Node* before, const Node& now) const {
    if (sameBesidesSelection(before, now)) return true;
    const Store* dict = before && before->dict == 0 && now.dict ? store(now.dict) : nullptr;
    return dict && emptyDictionary(*dict) && before->sameBesidesSelection(now, false);
}

bool Document::sameFrame() const {
    return !openFrame_ || (openFrame_->layers == layers_ && openFrame_->currentLayer == currentLayer_ &&
                           openFrame_->isolation == isolation_);
}

bool Document::absorbable() const {
    for (const auto& e : openNodes_.entries())
        if (referenced(refs_, e.slot) && !sameAsKept(e.value.get(), nodes_[e.slot])) return false;
    for (const auto& e : openPoints_.entries())
        if (e.pts && referenced(refs_, e.slot) && !samePoints(e, nodes_[e.slot])) return false;
    for (const auto& e : openStores_.entries())
        if (referenced(storeRefs_, e.slot) && !sameStore(e.value.get(), stores_[e.slot])) return false;
    for (const auto& e : openElements_.entries())
        if (e.live && referenced(storeRefs_, e.slot) && stores_[e.slot].store.elements.size() != e.count)
            return false;
    // Steps that hold the layers or the swatches put them back whole.
    return (!openFrame_ || frameSteps_ == 0) && (!swatches.changed() || swatchSteps_ == 0);
}

void Document::settle() {
    if (changes_ == settledAt_) return;
    settledAt_ = changes_;
    if (!openEmpty() && absorbable()) absorb();
}

void Document::absorb() {
    // Art gone since the open step began was held by it alone; free it.
    for (const auto& e : openNodes_.take())
        if (e.value && !nodes_[e.slot].id && !held(e.slot) && reusable(e.value->id)) free_.push_back(e.value->id);
    openPoints_.take();
    for (const auto& e : openStores_.take())
        if (e.value && !stores_[e.slot].id && !storeHeld(e.slot) && reusable(e.value->id))
            freeStores_.push_back(e.value->id);
    openElements_.take();
    openFrame_.reset();
    swatches.takeEarlier();
    settledAt_ = changes_;
}

void Document::takeBackOpen() {
    for (auto& e : openNodes_.take()) {
        Node& now = nodes_[e.slot];
        if (!now.id && !e.value) continue;
        const bool selection = selectionDiffers(e.value.get(), now);
        const NodeId made = e.value ? 0 : now.id;  // made since, gone now
        if (now.id) touch(now.id);
        exchange(now, e.value);
        if (now.id) {
            touch(now.id);
            if (now.dirty) dirtyQueue_.push_back(now.id);
        }
        if (made && reusable(made)) free_.push_back(made);
        if (selection) noteSelection();
    }
    for (const auto& e : openPoints_.take().entries) putPointsBack(e);
    for (auto& e : openStores_.take()) {
        StoreSlot& now = stores_[e.slot];
        if (!now.id && !e.value) continue;
        const NodeId made = e.value ? 0 : now.id;
        if (made) --liveStores_;
        if (!now.id) ++liveStores_;
        exchange(now, e.value);
        if (made && reusable(made)) freeStores_.push_back(made);
    }
    for (auto& e : openElements_.take()) swapElements<Value>(e, stores_[e.slot].store.elements);
    if (openFrame_) {
        layers_ = std::move(openFrame_->layers);
        currentLayer_ = openFrame_->currentLayer;
        isolation_ = openFrame_->isolation;
        openFrame_.reset();
    }
    if (auto before = swatches.takeEarlier()) swatches.swapLists(*before);
    settledAt_ = changes_;
}

void Document::putPointsBack(const PointsJournal::Entry& e) {
    Node& now = nodes_[e.slot];
    if (!swapPoints(e, now)) return;
    touch(now.id);
    if (now.dirty) dirtyQueue_.push_back(now.id);
}

void Document::keepWholeWithPoints(std::size_t s, bool take) {
    const PointsJournal::Entry kept = openPoints_.drop(s);
    Node& now = nodes_[s];
    auto before = take ? std::make_unique<Node>(std::move(now)) : std::make_unique<Node>(now);
    // Each point's corner flag is as it was: a transformation leaves it.
    for (std::size_t i = 0; i < std::min(kept.count, before->pts.size()); ++i) {
        const PointsJournal::Place k = kept.place(i);
        before->pts[i].p = k.p;
        before->pts[i].in = k.in;
        before->pts[i].out = k.out;
    }
    before->boxKnown = false;
    openNodes_.keepMade(s, std::move(before));
}

void Document::commitStep() {
    HistoryStep step;
    step.texts = std::exchange(openTexts_, {});
    step.named = std::exchange(textsSet_, false);
    for (auto& e : openNodes_.take()) {
        if (!e.value && !nodes_[e.slot].id) continue;  // made and gone within the step
        countRef(refs_, e.slot);
        step.nodes.push_back(std::move(e));
    }
    step.points = openPoints_.take();
    for (const auto& e : step.points.entries) countRef(refs_, e.slot);
    for (auto& e : openStores_.take()) {
        if (!e.value && !stores_[e.slot].id) continue;
        countRef(storeRefs_, e.slot);
        step.stores.push_back(std::move(e));
    }
    for (auto& e : openElements_.take()) {
        countRef(storeRefs_, e.slot);
        step.elements.push_back(std::move(e));
    }
    step.frame = std::exchange(openFrame_, std::nullopt);
    step.swatches = swatches.takeEarlier();
    settledAt_ = changes_;
    if (!step.named && step.nodes.empty() && step.points.entries.empty() && step.stores.empty() &&
        step.elements.empty() && !step.frame && !step.swatches)
        return;
    frameSteps_ += step.frame ? 1 : 0;
    swatchSteps_ += step.swatches ? 1 : 0;
    done_.push_back(std::move(step));
    ++stepsMade_;
    // A new step drops the steps there were to redo.
    for (auto& undone : undone_) dropStep(undone);
    undone_.clear();
    while (done_.size() > historyLimit_) {
        dropStep(done_.front());
        done_.pop_front();
    }
}

void Document::swapStep(HistoryStep& step) {
    for (auto& e : step.nodes) {
        Node& now = nodes_[e.slot];
        const bool selection = selectionDiffers(e.value.get(), now);
        if (now.id) touch(now.id);
        exchange(now, e.value);
        if (now.id) {
            touch(now.id);
            if (now.dirty) dirtyQueue_.push_back(now.id);
        }
        if (selection) noteSelection();
    }
    for (const auto& e : step.points.entries) putPointsBack(e);
    for (auto& e : step.stores) {
        StoreSlot& now = stores_[e.slot];
        if (now.id) --liveStores_;
        if (e.value) ++liveStores_;
        exchange(now, e.value);
    }
    for (auto& e : step.elements) swapElements<Value>(e, stores_[e.slot].store.elements);
    if (step.frame) {
        Frame now{layers_, currentLayer_, isolation_};
        layers_ = std::move(step.frame->layers);
        currentLayer_ = step.frame->currentLayer;
        isolation_ = step.frame->isolation;
        *step.frame = std::move(now);
    }
    if (step.swatches) swatches.swapLists(*step.swatches);
}

void Document::dropStep(HistoryStep& step) {
    // A slot no step holds any more, left empty, is free again; the id it
    // last held is the one its next art follows.
    for (const auto& e : step.nodes)
        if (--refs_[e.slot] == 0 && e.value && !nodes_[e.slot].id && !held(e.slot) && reusable(e.value->id))
            free_.push_back(e.value->id);
    // The path was there on both sides of the step; gone since, its slot is
    // free once no step holds it.
    for (const auto& e : step.points.entries)
        if (--refs_[e.slot] == 0 && !nodes_[e.slot].id && !held(e.slot) && reusable(e.id)) free_.push_back(e.id);
    for (const auto& e : step.stores)
        if (--storeRefs_[e.slot] == 0 && e.value && !stores_[e.slot].id && !storeHeld(e.slot) &&
            reusable(e.value->id))
            freeStores_.push_back(e.value->id);
    // The array was there on both sides of the step, as a moved path is.
    for (const auto& e : step.elements)
        if (--storeRefs_[e.slot] == 0 && !stores_[e.slot].id && !storeHeld(e.slot) && reusable(e.id))
            freeStores_.push_back(e.id);
    frameSteps_ -= step.frame ? 1 : 0;
    swatchSteps_ -= step.swatches ? 1 : 0;
}

void Document::beginCommand() {
    if (commandOpen_) return;  // a press is one command however many events
    settle();
    commandOpen_ = true;
    commandStart_ = changes_;
}

void Document::endEvent() {
    const bool command = std::exchange(commandOpen_, false);
    // A named command is a step when anything it kept differs, its
    // selection too; an unnamed one when more than its selection does.
    const bool step = textsSet_ ? !keptAsItWas(true) : command && changes_ != commandStart_ && !keptAsItWas(false);
    if (step) {
        commitStep();
        return;
    }
    openTexts_ = {};
    textsSet_ = false;
    settle();
}

void Document::setStepTexts(const std::string& undo, const std::string& redo) {
    openTexts_ = {undo, redo};
    textsSet_ = true;
}

std::string Document::stepText(const HistoryStep& step, bool undo) {
    if (!step.named) return undo ? "Undo" : "Redo";
    return undo ? step.texts.undo : step.texts.redo;
}

bool Document::moveStep(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, bool undo, std::string& text) {
    if (commandOpen_ || from.empty()) return false;
    // What waits since the last step goes first: the step swaps with the
    // document exactly as the step left it.
    settle();
    takeBackOpen();
    openTexts_ = {};
    textsSet_ = false;
    HistoryStep step = std::move(from.back());
    from.pop_back();
    swapStep(step);
    text = stepText(step, undo);
    to.push_back(std::move(step));
    return true;
}

bool Document::undo(std::string& text) { return storesRestored(moveStep(done_, undone_, true, text)); }
bool Document::redo(std::string& text) { return storesRestored(moveStep(undone_, done_, false, text)); }

std::string Document::undoText() const { return done_.empty() ? "" : stepText(done_.back(), true); }
std::string Document::redoText() const { return undone_.empty() ? "" : stepText(undone_.back(), false); }

std::vector<UndoStep> Document::undoTexts() const {
    std::vector<UndoStep> out;
    for (const auto& step : done_)
        if (step.named) out.push_back(step.texts);
    if (textsSet_) out.push_back(openTexts_);
    return out;
}

void Document::setHistoryLimit(std::size_t steps) {
    historyLimit_ = std::max<std::size_t>(steps, 1);
    while (done_.size() > historyLimit_) {
        dropStep(done_.front());
        done_.pop_front();
    }
}

std::size_t Document::historyBytes() const {
    std::size_t bytes = 0;
    const auto stepBytes = [&](const HistoryStep& step) {
        bytes += sizeof(HistoryStep) + step.texts.undo.capacity() + step.texts.redo.capacity();
        bytes += step.nodes.capacity() * sizeof(step.nodes[0]) + step.stores.capacity() * sizeof(step.stores[0]);
        bytes += step.points.entries.capacity() * sizeof(step.points.entries[0]) + step.points.bytes;
        for (const auto& e : step.nodes)
            if (const Node* n = e.value.get())
                bytes += sizeof(Node) + n->pts.capacity() * sizeof(HostSegPoint) + n->sel.capacity() +
                         n->name.capacity() + n->owner.capacity();
        for (const auto& e : step.stores)
            if (const StoreSlot* v = e.value.get()) {
                bytes += sizeof(StoreSlot) + v->store.entries.capacity() * sizeof(v->store.entries[0]) +
                         v->store.elements.capacity() * sizeof(Value);
                for (const auto& [key, value] : v->store.entries) bytes += key.capacity();
            }
        bytes += step.elements.capacity() * sizeof(step.elements[0]);
        for (const auto& e : step.elements) bytes += e.tail.capacity() * sizeof(Value);
        if (step.frame) bytes += step.frame->layers.capacity() * sizeof(NodeId);
        if (step.swatches)
            bytes += step.swatches->gradients.capacity() * sizeof(HostGradient) +
                     step.swatches->groups.capacity() * sizeof(HostSwatchGroup);
    };
    for (const auto& step : done_) stepBytes(step);
    for (const auto& step : undone_) stepBytes(step);
    return bytes;
}

}  // namespace sim
