/*
 * Holds the open documents, one of them current, and passes each request on to the Document it
 * concerns. A request that carries a reference is checked first by docOf, nodeOf or storeDoc, so a
 * stale or foreign reference ends in a plain refusal or an empty answer; a request without one
 * goes to the current document and has a neutral answer when there is none. What the outside must
 * hear of gathers in flags and lists, which the take functions hand over and clear. A command is
 * framed by beginCommand and endStep, which close the history step on the documents it touched.
 */
#include "host/documents.h"

#include "host/art_geometry.h"
#include "host/stored_values.h"
#include "kit/canvas.h"
#include "kit/view_zoom.h"
#include "kit/internal/utf8_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/path_style.h"

namespace sim {

namespace {


}  // namespace

Documents::Documents() = default;
Documents::~Documents() = default;

// --- documents ---

DocId Documents::newDocument(double width, double height, int units) {
    // While pressHeld_ is set, opening, switching and closing are all refused, so the current
    // document cannot change under a press. Zero is the answer for no document.
    if (pressHeld_) return 0;
    const DocId id = ++nextDoc_;
    auto doc = std::make_unique<Document>(id, width, height, units);
    doc->pluginGroupOwner = pluginGroupOwner_;
    // Zero here means no limit was set, and the document keeps the one it starts with.
    if (historyLimit_) doc->setHistoryLimit(historyLimit_);
    // The list is handed over by address, so the document can note its id there;
    // takeSelectionChanged and selectionChangedPending then go through the noted ids alone.
    doc->setSelectionListener(&selectionNoted_);
    docs_.emplace(id, std::move(doc));
    // Ids come from a rising counter, so appending keeps opened_ in ascending order, which the
    // binary search in close depends on.
    opened_.push_back(id);
    current_ = id;
    documentChanged_ = true;
    return id;
}

// Switching to the document that is already current succeeds but raises no change.
bool Documents::switchTo(DocId doc) {
    if (pressHeld_ || !docs_.count(doc)) return false;
    if (doc != current_) documentChanged_ = true;
    current_ = doc;
    return true;
}

bool Documents::close(DocId doc) {
    auto it = docs_.find(doc);
    if (pressHeld_ || it == docs_.end()) return false;
    // This destroys the Document, so pointers to it are dead from here on.
    docs_.erase(it);
    // lower_bound needs opened_ sorted, and its result is erased without a check: every id in
    // docs_ was also put in opened_, so the two must be kept in step.
    opened_.erase(std::lower_bound(opened_.begin(), opened_.end(), doc));
    // lookUp may have remembered the document just destroyed. Without this reset its pointer would
    // dangle.
    lastFound_ = 0;
    lastDocument_ = nullptr;
    documentClosed_ = true;
    if (current_ == doc) {
        // The map is ordered by id, so its last entry is the newest document still open: with 1, 2
        // and 3 open, closing 3 makes 2 current, and closing 1 while it is current makes 3
        // current. With none left, current_ is 0.
        current_ = docs_.empty() ? 0 : docs_.rbegin()->first;
        documentChanged_ = true;
    }
    return true;
}

Document* Documents::current() { return document(current_); }
const Document* Documents::current() const { return document(current_); }

// Remembers the last hit although it is const, so even read access writes to this object. A miss
// leaves the remembered pair as it was.
Document* Documents::lookUp(DocId doc) const {
    auto it = docs_.find(doc);
    if (it == docs_.end()) return nullptr;
    lastFound_ = doc;
    return lastDocument_ = it->second.get();
}

std::vector<DocId> Documents::documentIds() const { return opened_; }

// Reading and clearing are one step, so several switches between two calls are reported as one
// change.
bool Documents::takeDocumentChanged() { return std::exchange(documentChanged_, false); }
bool Documents::takeDocumentClosed() { return std::exchange(documentClosed_, false); }

// Only the documents that noted a change are asked, so an event costs the
// same with one document open or thousands.
bool Documents::takeSelectionChanged() {
    bool any = false;
    // The list is swapped for an empty one before the loop, so ids noted while it runs are kept
    // for the next call. An id whose document has closed since finds nothing and is skipped. In
    // the loop the document is asked before any is tested; the other way round, the first yes
    // would leave the later documents' changes untaken.
    for (DocId id : std::exchange(selectionNoted_, {}))
        if (Document* doc = document(id)) any = doc->takeSelectionChanged() || any;
    return any;
}

// Looks without taking: the list and the documents' own flags stay, so takeSelectionChanged still
// reports the change afterwards.
bool Documents::selectionChangedPending() const {
    for (DocId id : selectionNoted_)
        if (const Document* doc = document(id); doc && doc->selectionChangedPending()) return true;
    return false;
}

// Asks the current document alone; groups marked dirty in another one stay so until it is current.
std::vector<ArtRef> Documents::takeDirtyPluginGroups() {
    std::vector<ArtRef> out;
    if (Document* doc = current())
        for (NodeId n : doc->takeDirty()) out.push_back(doc->ref(n));
    return out;
}

bool Documents::dirty(ArtRef group) const {
    const Document* doc = document(group.doc);
    return doc && doc->dirty(group.node);
}

void Documents::clearDirty(ArtRef group) {
    if (Document* doc = document(group.doc)) doc->clearDirty(group.node);
}

// Runs the rebuild of each group and, where the step held no change before, drops the outcome
// again if the art came out the same. The mark, the comparison and the take-back must come in that
// order on the same document.
void Documents::update(const std::vector<ArtRef>& groups, const std::function<void(ArtRef)>& run) {
    Document* doc = current();
    // A drag's preview holds the mark already; its own take-back follows.
    // Where the step changes something anyway (a view turned, art moved),
    // whether the rebuilds did too is not worth asking.
    const bool probe = doc && !doc->marked() && !groups.empty() && doc->openStepChangesNothing();
    // sameAsAtMark answers false when no journal is on, so the mark has to stand before the first
    // rebuild runs.
    if (probe) doc->mark();
    for (const ArtRef& group : groups) run(group);
    // run may switch or close documents, so the pointer is compared with the current document
    // before it is used again.
    if (!probe || current() != doc) return;
    std::vector<NodeId> roots;
    for (const ArtRef& group : groups)
        if (group.doc == doc->id()) roots.push_back(group.node);
    // The sizes differ when a group belongs to another document, whose rebuild this comparison
    // would not cover; the result is then kept. With three groups, one of them elsewhere, roots
    // holds two and nothing is taken back.
    if (roots.size() == groups.size() && doc->sameAsAtMark(roots)) doc->takeBack();
    // Updates come event after event: the journal's memory is kept for the
    // next, as a drag keeps it.
    doc->endMark(false);
}

int Documents::redrawCount() const { return current() ? current()->redraws : 0; }

// --- journal and undo texts ---

void Documents::mark() {
    if (Document* d = current()) d->mark();
}

void Documents::takeBack() {
    if (Document* d = current()) d->takeBack();
}

void Documents::endMark() {
    if (Document* d = current()) d->endMark();
}

void Documents::beginCommand() {
    if (Document* d = current()) d->beginCommand();
    // Kept so that endStep can find this document again if the command makes another one current.
    commandDoc_ = current_;
}

void Documents::setUndoTexts(const std::string& undo, const std::string& redo) {
    if (Document* d = current()) d->setStepTexts(undo, redo);
}

void Documents::endStep() {
    // A command that opened another document ends on the one it began on too.
    if (commandDoc_ != current_)
        if (Document* d = document(commandDoc_)) d->endEvent();
    // Zero names no document, so an endStep with no beginCommand before it ends the event on the
    // current document alone.
    commandDoc_ = 0;
    if (Document* d = current()) d->endEvent();
}

std::vector<Documents::UndoStep> Documents::undoTexts() const {
    return current() ? current()->undoTexts() : std::vector<UndoStep>{};
}

// Shared by undo and redo, with text filled by the document. When there is no step to move to it
// returns false and raises no change.
bool Documents::moveInHistory(bool back, std::string& text) {
    Document* d = current();
    if (!d) return false;
    // Read before the move, since undoing or redoing can itself enter or leave isolation, and the
    // comparison below needs the earlier state.
    const bool isolated = d->inIsolation();
    if (!(back ? d->undo(text) : d->redo(text))) return false;
    // The plug-in reads the document again, as after any change of it.
    documentChanged_ = true;
    // The same pair is queued whether isolation began or ended, just as enterIsolation and
    // exitIsolation do.
    if (d->inIsolation() != isolated) isolationNotices_.insert(isolationNotices_.end(), {true, false});
    return true;
}

bool Documents::undo(std::string& text) { return moveInHistory(true, text); }
bool Documents::redo(std::string& text) { return moveInHistory(false, text); }

std::string Documents::undoText() const { return current() ? current()->undoText() : ""; }
std::string Documents::redoText() const { return current() ? current()->redoText() : ""; }

void Documents::setHistoryLimit(std::size_t steps) {
    // Kept for documents opened later, as well as set on those open now.
    historyLimit_ = steps;
    for (auto& [id, doc] : docs_) doc->setHistoryLimit(steps);
}

void Documents::setPluginGroupOwner(const std::string& owner) {
    pluginGroupOwner_ = owner;
    for (auto& [id, doc] : docs_) doc->pluginGroupOwner = owner;
}

// --- reference helpers ---

const Document* Documents::docOf(ArtRef a) const {
    // Gives the document only while the node is live in it. The setters below rely on that when
    // they use the result of edit or find on the node without a null check.
    const Document* d = document(a.doc);
    return d && d->live(a.node) ? d : nullptr;
}

Document* Documents::docOf(ArtRef a) {
    Document* d = document(a.doc);
    return d && d->live(a.node) ? d : nullptr;
}

// The way in for plain reads: null for an unknown document or node, which each caller turns into
// its own neutral answer.
const Node* Documents::nodeOf(ArtRef a) const {
    const Document* d = document(a.doc);
    return d ? d->find(a.node) : nullptr;
}

// Gives the document only while it still has a store under that id.
const Document* Documents::storeDoc(DictRef r) const {
    const Document* d = document(r.doc);
    return d && d->store(r.id) ? d : nullptr;
}

Document* Documents::storeDoc(DictRef r) {
    Document* d = document(r.doc);
    return d && d->store(r.id) ? d : nullptr;
}

// --- document and view ---

int Documents::documentCount() const { return static_cast<int>(docs_.size()); }
DocId Documents::currentDocument() const { return current_; }
double Documents::zoom() const { return current() ? current()->zoom : 1.0; }

bool Documents::setZoom(double z) {
    Document* d = current();
    // Written as a negated comparison so that NaN is refused too, along with zero and negative
    // values; infinity falls to the second test. viewBounds and viewToArtboard divide by the zoom.
    if (!d || !(z > 0.0) || !std::isfinite(z)) return false;
    // What is kept is the result of zoomWithinView, so a caller that needs the exact zoom should
    // read it back.
    d->zoom = kit::zoomWithinView(z);
    return true;
}

HostPoint Documents::viewCenter() const { return current() ? current()->center : HostPoint{}; }

bool Documents::setViewCenter(HostPoint p) {
    Document* d = current();
    // Both coordinates must lie on the canvas; if one does not, the centre stays as it was in
    // both.
    if (!d || !kit::withinCanvas(p.x) || !kit::withinCanvas(p.y)) return false;
    d->center = p;
    return true;
}

HostRect Documents::viewBounds() const {
    const Document* d = current();
    if (!d) return {};
    // Half the window, measured in artboard units: a window of 800 by 600 at zoom 2 gives 200 and
    // 150, so around the centre (100, 100) the view runs from (-100, -50) to (300, 250).
    const double hw = d->windowWidth / 2 / d->zoom, hh = d->windowHeight / 2 / d->zoom;
    return {d->center.x - hw, d->center.y - hh, d->center.x + hw, d->center.y + hh};
}

HostPoint Documents::artboardToView(HostPoint p) const {
    const Document* d = current();
    if (!d) return p;
    // The centre of the view lands in the middle of the window. With the centre (100, 100), zoom 2
    // and a window of 800 by 600, the point (150, 100) goes to (500, 300).
    return {(p.x - d->center.x) * d->zoom + d->windowWidth / 2, (p.y - d->center.y) * d->zoom + d->windowHeight / 2};
}

HostPoint Documents::viewToArtboard(HostPoint p) const {
    const Document* d = current();
    if (!d) return p;
    // The exact reverse of artboardToView: (500, 300) under the same view gives (500 - 400) / 2 +
    // 100 = 150 and (300 - 300) / 2 + 100 = 100. A change to one formula needs the same change in
    // the other.
    return {(p.x - d->windowWidth / 2) / d->zoom + d->center.x, (p.y - d->windowHeight / 2) / d->zoom + d->center.y};
}

void Documents::redraw() {
    if (Document* d = current()) ++d->redraws;
}

int Documents::rulerUnits() const { return current() ? current()->rulerUnits : -1; }

void Documents::setModified(bool m) {
    if (Document* d = current()) d->modified = m;
}

bool Documents::modified() const { return current() && current()->modified; }

DictRef Documents::documentDictionary() {
    const Document* d = current();
    return d ? DictRef{d->id(), d->documentDictionary()} : DictRef{};
}

// --- layers ---

int Documents::layerCount() const { return current() ? static_cast<int>(current()->layers().size()) : 0; }

ArtRef Documents::layerGroup(int index) const {
    const Document* d = current();
    // The sign is tested before the cast below, which would turn a negative index into a huge one.
    if (!d || index < 0 || index >= static_cast<int>(d->layers().size())) return {};
    return d->ref(d->layers()[static_cast<std::size_t>(index)]);
}

ArtRef Documents::currentLayerGroup() const {
    const Document* d = current();
    return d ? d->ref(d->currentLayer()) : ArtRef{};
}

std::string Documents::layerTitle(ArtRef group) const {
    const Document* d = docOf(group);
    return d ? d->layerTitle(group.node) : std::string();
}

// On false, for a dead reference or art without a layer colour, r, g and b are left untouched.
bool Documents::layerColor(ArtRef group, double& r, double& g, double& b) const {
    const Document* d = docOf(group);
    const auto* c = d ? d->layerColor(group.node) : nullptr;
    if (!c) return false;
    r = (*c)[0], g = (*c)[1], b = (*c)[2];
    return true;
}

// --- art tree ---

bool Documents::valid(ArtRef a) const { return docOf(a) != nullptr; }

int Documents::artType(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n ? n->type : 0;
}

ArtRef Documents::parent(ArtRef a) const {
    const Node* n = nodeOf(a);
    // A node id of 0 means no such relative, and becomes a wholly empty reference rather than one
    // with a document and no node. The other steps through the tree do the same.
    return n && n->parent ? ArtRef{a.doc, n->parent} : ArtRef{};
}

ArtRef Documents::firstChild(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->first ? ArtRef{a.doc, n->first} : ArtRef{};
}

ArtRef Documents::lastChild(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->last ? ArtRef{a.doc, n->last} : ArtRef{};
}

ArtRef Documents::nextSibling(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->next ? ArtRef{a.doc, n->next} : ArtRef{};
}

ArtRef Documents::prevSibling(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->prev ? ArtRef{a.doc, n->prev} : ArtRef{};
}

bool Documents::isLayerGroup(ArtRef a) const {
    const Node* n = nodeOf(a);
    if (!n) return false;
    // While isolation lasts, its group stands in for the layer: new art goes
    // into it, and it is no art of the user's to select, copy or move.
    const Document* d = docOf(a);
    // The document is asked directly, not through insertionArt of this class, so withholding the
    // insertion point does not change which art counts as a layer group.
    return n->role == Role::LayerRoot || (d && d->insertionArt() == a.node);
}

ArtRef Documents::newArt(int type, int paintOrder, ArtRef prep) {
    Document* d = current();
    if (!d) return {};
    // Node ids mean something only within their own document, so a prep from another one is
    // refused before its bare id is passed on. An empty prep is let through.
    if (!prep.empty() && prep.doc != d->id()) return {};
    return d->ref(d->newArt(type, paintOrder, prep.node));
}

ArtRef Documents::duplicate(ArtRef a, int paintOrder, ArtRef prep) {
    Document* d = docOf(a);
    if (!d || (!prep.empty() && prep.doc != a.doc)) return {};
    return d->ref(d->duplicate(a.node, paintOrder, prep.node));
}

bool Documents::reorder(ArtRef a, int paintOrder, ArtRef prep) {
    Document* d = docOf(a);
    // Here prep must name the same document as the art; there is no exception for an empty one,
    // unlike in newArt and duplicate.
    return d && prep.doc == a.doc && d->reorder(a.node, paintOrder, prep.node);
}

bool Documents::dispose(ArtRef a) {
    Document* d = docOf(a);
    return d && d->dispose(a.node);
}

bool Documents::expand(ArtRef a) {
    Document* d = docOf(a);
    return d && d->expand(a.node);
}

std::string Documents::name(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n ? n->name : std::string();
}

bool Documents::setName(ArtRef a, const std::string& name) {
    Document* d = docOf(a);
    if (!d) return false;
    // The stored name can differ from the one given when that was not proper UTF-8.
    // Document::named compares with the stored text, so a search must use the repaired form.
    d->edit(a.node)->name = kit::internal::repairedUtf8(name);
    return true;
}

bool Documents::locked(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->locked;
}

bool Documents::setLocked(ArtRef a, bool on) {
    Document* d = docOf(a);
    if (!d) return false;
    d->edit(a.node)->locked = on;
    return true;
}

bool Documents::hidden(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->hidden;
}

bool Documents::setHidden(ArtRef a, bool on) {
    Document* d = docOf(a);
    if (!d) return false;
    d->edit(a.node)->hidden = on;
    return true;
}

DictRef Documents::artDictionary(ArtRef a) {
    Document* d = docOf(a);
    return d ? DictRef{a.doc, d->artDictionary(a.node)} : DictRef{};
}

DictRef Documents::existingArtDictionary(ArtRef art) const {
    const Document* d = docOf(art);
    const Node* n = nodeOf(art);
    // Reads the id the node already has and checks that its store still exists; art without a
    // dictionary gives an empty reference.
    return d && n && n->dict && d->store(n->dict) ? DictRef{art.doc, n->dict} : DictRef{};
}

bool Documents::transformArt(ArtRef a, const HostMatrix& m, int flags) {
    Document* d = docOf(a);
    // One NaN or infinite entry refuses the whole matrix before any art is touched.
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v)) return false;
    return d && d->transform(a.node, m, flags);
}

bool Documents::bounds(ArtRef a, bool visible, HostRect& out) const {
    const Document* d = docOf(a);
    return d && d->bounds(a.node, visible, out);
}

// --- isolation mode ---

bool Documents::enterIsolation(ArtRef a) {
    // The host variant does the change itself and queues nothing; this one adds the notices, and
    // only when the change took place.
    if (!hostEnterIsolation(a)) return false;
    isolationNotices_.insert(isolationNotices_.end(), {true, false});
    return true;
}

bool Documents::exitIsolation() {
    if (!hostExitIsolation()) return false;
    isolationNotices_.insert(isolationNotices_.end(), {true, false});
    return true;
}

bool Documents::hostEnterIsolation(ArtRef a) {
    Document* d = docOf(a);
    // Only art of the current document can be isolated, since exitIsolation and inIsolation look
    // at the current document alone.
    return d && d == current() && d->enterIsolation(a.node);
}

bool Documents::hostExitIsolation() {
    // Cleared even when there is no isolation to leave, so insertionArt answers again after any
    // call.
    withholdInsertion_ = false;
    Document* d = current();
    return d && d->exitIsolation();
}

bool Documents::inIsolation() const { return current() && current()->inIsolation(); }

ArtRef Documents::insertionArt() const {
    const Document* d = current();
    // While withheld, the answer is empty even though the document still has its insertion art.
    if (withholdInsertion_) return {};
    return d ? d->ref(d->insertionArt()) : ArtRef{};
}

std::vector<bool> Documents::takeIsolationNotices() { return std::exchange(isolationNotices_, {}); }

// --- plug-in groups ---

ArtRef Documents::editArt(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->edit ? ArtRef{a.doc, n->edit} : ArtRef{};
}

ArtRef Documents::resultArt(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->result ? ArtRef{a.doc, n->result} : ArtRef{};
}

bool Documents::markDirty(ArtRef a) {
    Document* d = docOf(a);
    // docOf has shown the node to be live, so the result of find can be used at once. Art other
    // than a plug-in group is refused.
    if (!d || d->find(a.node)->type != kPluginGroup) return false;
    d->markDirty(a.node);
    return true;
}

std::string Documents::pluginGroupOwner(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n ? n->owner : std::string();
}

// --- selection ---

bool Documents::selected(ArtRef a) const {
    const Document* d = docOf(a);
    return d && d->selected(a.node);
}

bool Documents::fullySelected(ArtRef a) const {
    const Document* d = docOf(a);
    return d && d->fullySelected(a.node);
}

bool Documents::setSelected(ArtRef a, bool on) {
    Document* d = docOf(a);
    return d && d->setSelected(a.node, on);
}

void Documents::selectedArt(std::vector<ArtRef>& out) const {
    out.clear();
    const Document* d = current();
    if (!d) return;
    // scratch_ is a member so that its memory is reused from call to call. It is written from a
    // const method, so calls on the same object must not overlap.
    d->selectedArt(scratch_);
    out.reserve(scratch_.size());
    for (NodeId n : scratch_) out.push_back(d->ref(n));
}

bool Documents::hasSelectedArt() const { return current() && current()->hasSelectedArt(); }

void Documents::deselectAll() {
    if (Document* d = current()) d->deselectAll();
}

std::vector<ArtRef> Documents::matchingArt(int type, int selectedOnly) const {
    std::vector<ArtRef> out;
    if (const Document* d = current())
        for (NodeId n : d->matchingArt(type, selectedOnly != 0)) out.push_back(d->ref(n));
    return out;
}

std::vector<ArtRef> Documents::artAtPoint(HostPoint p, double tolerance) const {
    std::vector<ArtRef> out;
    if (const Document* d = current())
        for (NodeId n : d->artAtPoint(p, tolerance)) out.push_back(d->ref(n));
    return out;
}

// --- paths ---

int Documents::segPointCount(ArtRef a) const {
    const Node* n = nodeOf(a);
    // -1 tells art that is not a path, or is gone, from a path with no points, which gives 0.
    return n && n->type == kPath ? static_cast<int>(n->pts.size()) : -1;
}

bool Documents::setSegPointCount(ArtRef a, int count) {
    Document* d = docOf(a);
    return d && d->setPointCount(a.node, count);
}

// Copies the points out, so the result outlives later edits of the path. out is emptied first and
// stays empty on failure.
bool Documents::segPoints(ArtRef a, int index, int count, std::vector<HostSegPoint>& out) const {
    out.clear();
    const HostSegPoint* first = nullptr;
    int got = 0;
    if (!viewSegPoints(a, index, count, first, got)) return false;
    out.assign(first, first + got);
    return true;
}

bool Documents::setSegPoints(ArtRef a, int index, const std::vector<HostSegPoint>& pts) {
    Document* d = docOf(a);
    return d && d->setPoints(a.node, index, pts);
}

// Hands out a pointer into the node's own points without copying; it holds only until those points
// are changed or the art goes.
bool Documents::viewSegPoints(ArtRef a, int index, int count, const HostSegPoint*& first, int& got) const {
    const Node* n = nodeOf(a);
    // An index equal to the number of points is allowed and yields none; first then points one
    // past the end and must not be read.
    if (!n || n->type != kPath || index < 0 || count < 0 || index > static_cast<int>(n->pts.size())) return false;
    const auto from = static_cast<std::size_t>(index);
    // Asking for more than there is gives what is left: with 5 points, index 3 and count 10, to is
    // 5 and got becomes 2.
    const std::size_t to = std::min(n->pts.size(), from + static_cast<std::size_t>(count));
    first = n->pts.data() + from;
    got = static_cast<int>(to - from);
    return true;
}

bool Documents::fillSegPoints(ArtRef a, int index, int count, HostSegPoint*& room) {
    Document* d = docOf(a);
    // The sign is tested before the cast, where -1 would become an enormous count.
    return d && count >= 0 && d->pointsToFill(a.node, index, static_cast<std::size_t>(count), room);
}

bool Documents::closed(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->type == kPath && n->closed;
}

bool Documents::setClosed(ArtRef a, bool on) {
    Document* d = docOf(a);
    if (!d || d->find(a.node)->type != kPath) return false;
    d->edit(a.node)->closed = on;
    return true;
}

int Documents::segSelection(ArtRef a, int index) const {
    const Node* n = nodeOf(a);
    // Bounded by the selection list itself, since that is what is read; -1 stands for no answer.
    if (!n || n->type != kPath || index < 0 || index >= static_cast<int>(n->sel.size())) return -1;
    return n->sel[static_cast<std::size_t>(index)];
}

bool Documents::setSegSelection(ArtRef a, int index, int sel) {
    Document* d = docOf(a);
    return d && d->setSegSelection(a.node, index, sel);
}

bool Documents::reversePath(ArtRef a) {
    Document* d = docOf(a);
    return d && d->reversePath(a.node);
}

bool Documents::rotatePathStart(ArtRef a, int index) {
    Document* d = docOf(a);
    return d && d->rotatePathStart(a.node, index);
}

bool Documents::splitBezier(ArtRef a, int index, double t) {
    Document* d = docOf(a);
    return d && d->splitBezier(a.node, index, t);
}

double Documents::pathLength(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->type == kPath ? geom::pathLength(n->pts, n->closed) : 0.0;
}

bool Documents::pathContains(ArtRef a, HostPoint p) const {
    const Node* n = nodeOf(a);
    // The closed flag is not passed on, unlike for the length and the circle test, so the answer
    // rests on the points alone.
    return n && n->type == kPath && geom::pathContains(n->pts, p);
}

bool Documents::isCircle(ArtRef a) const {
    const Node* n = nodeOf(a);
    return n && n->type == kPath && geom::isCircle(n->pts, n->closed);
}

bool Documents::pathStyle(ArtRef a, PathStyle& out) const {
    const Node* n = nodeOf(a);
    if (!n || n->type != kPath) return false;
    out = n->style();
    return true;
}

bool Documents::setPathStyle(ArtRef a, const PathStyle& s) {
    Document* d = docOf(a);
    // With refuseStyles_ set, every style is turned down and the path keeps the one it has.
    if (!d || d->find(a.node)->type != kPath || refuseStyles_) return false;
    PathStyle stored = s;
    // The width is capped before it is converted, and both conversions come before shareStyle, so
    // the shared style holds the values as they are stored. pathStyle can therefore return
    // slightly different numbers from those set here.
    stored.stroke.width = toStoredReal(std::min(s.stroke.width, kit::kMaxStrokeWidth));
    stored.stroke.miterLimit = toStoredReal(s.stroke.miterLimit);
    d->edit(a.node)->setStyle(d->shareStyle(stored));
    return true;
}

// --- hit tests ---

bool Documents::hitTest(HostPoint p, double tolerance, HostHit& out) const {
    const Document* d = current();
    // failHitTest_ makes one test fail and is cleared by that test; without a current document it
    // is not reached and stays set. False means the test could not be made: a point that hits
    // nothing still returns true, with the outcome in out.
    if (!d || std::exchange(failHitTest_, false)) return false;
    // A tolerance that is NaN, infinite or negative counts as 0, an exact test, instead of being
    // refused.
    out = d->hitTest(p, std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0);
    return true;
}

bool Documents::hitTestArt(ArtRef a, HostPoint p, double tolerance, HostHit& out) const {
    const Document* d = docOf(a);
    // Does not look at failHitTest_, so a failure that was asked for still waits for the next
    // hitTest.
    return d && d->hitTestArt(a.node, p, std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0, out);
}

}  // namespace sim
