#pragma once
// sim::Documents: the host's open documents, the documents side of the seam
// (kit::internal::DocumentHost), a small fixture language for tests,
// and inspection.
//
// The message loop (sim::Application) works with it between events:
//  - takeSelectionChanged(), takeDocumentChanged(), takeDocumentClosed():
//    notifications caused by the event just handled, delivered after it;
//  - takeDirtyPluginGroups(): plug-in groups to send "Update" to (their
//    marks are cleared; a mark made on another group during an update waits
//    for the next event, and clearDirty() drops a group's mark on itself);
//  - mark() / takeBack() / endMark(): the drag take-back (see document.h);
//  - beginCommand() / setUndoTexts() / endStep(): the steps of the undo
//    history and their texts; undo() and redo() move in it.
//
// Host choices: a new document is 800 by 600 points with one layer "Layer 1"
// and its view centred on the page at zoom 1 in an 800 by 600 window (view
// coordinates as kit/current_document.h gives them); a zoom beyond
// kit/view_zoom.h's range stops at its end. Fixture art goes
// at the bottom of its parent, so art listed first is frontmost. Ellipses
// and rectangles are drawn as kit/internal/shapes.h draws them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal/document_host.h"
#include "host/document.h"

namespace sim {

using kit::PathStyle;
using kit::internal::ArrayRef;

class Documents final : public kit::internal::DocumentHost {
public:
    Documents();
    ~Documents() override;

    // --- documents ---
    // While the mouse button is held on the canvas no document is made,
    // switched to or closed, as a host keeps to the press's document until
    // the release (the press's take-back and its undo step belong to it):
    // newDocument gives 0 and the others false, nothing done.
    DocId newDocument(double width = 800.0, double height = 600.0, int rulerUnits = 0);
    bool switchTo(DocId doc);
    bool close(DocId doc);
    // Set by the message loop from the mouse-down to the mouse-up.
    void holdPress(bool held) { pressHeld_ = held; }
    bool pressHeld() const { return pressHeld_; }
    Document* current();
    const Document* current() const;
    // Inline, the last one found kept: the kit names a document on every call.
    Document* document(DocId doc) { return doc == lastFound_ ? lastDocument_ : lookUp(doc); }
    const Document* document(DocId doc) const { return doc == lastFound_ ? lastDocument_ : lookUp(doc); }
    std::vector<DocId> documentIds() const;
    // The index-th open document, oldest first; 0 past the last.
    DocId documentAt(std::size_t index) const { return index < opened_.size() ? opened_[index] : 0; }

    bool takeDocumentChanged();
    bool takeDocumentClosed();
    bool takeSelectionChanged();
    bool selectionChangedPending() const;
    std::vector<ArtRef> takeDirtyPluginGroups();
    // Drops a mark the group got during its own update.
    void clearDirty(ArtRef group);
    // Runs the updates of the current document's groups; when the groups
    // then look and hold what they did and nothing else changed, the
    // updates are taken back, so rebuilds that made the same art again
    // (an object and the objects it holds, say) are no change to undo.
    void update(const std::vector<ArtRef>& groups, const std::function<void(ArtRef)>& run);
    bool dirty(ArtRef group) const;
    // The test-only switch: until isolation ends the host offers no
    // insertion art, as a host may when isolation is left.
    void withholdInsertionArt() { withholdInsertion_ = true; }
    // Entering or leaving isolation queues the before and after notices
    // (true: "Before Isolation Mode Changed", false: "Isolation Mode
    // Changed"), delivered in order after the event. The host's own way out
    // (hostExitIsolation) leaves them to the caller, who sends the before
    // notice while isolation still holds.
    std::vector<bool> takeIsolationNotices();
    bool hostEnterIsolation(ArtRef a);
    bool hostExitIsolation();
    int redrawCount() const;
    // The next hit test answers with no record at all, as a host may.
    void failNextHitTest() { failHitTest_ = true; }
    // While on, every change of a path style is refused, as a host may.
    void refusePathStyles(bool on) { refuseStyles_ = on; }

    // --- journal and undo history (current document; document.h) ---
    void mark();
    void takeBack();
    void endMark();
    // A command begins: what follows, to endStep(), is one undo step.
    void beginCommand();
    void setUndoTexts(const std::string& undo, const std::string& redo);
    // The end of an event (of a press, the end of its mouse-up).
    void endStep();
    using UndoStep = sim::UndoStep;
    // Named steps there are to undo, oldest first; then the open one's
    // texts, if set.
    std::vector<UndoStep> undoTexts() const;
    // Undo and Redo of the Edit menu: the step's text in `text`, and the
    // notifications a host sends after them queued (document changed, the
    // selection and isolation when they changed). False when there is no
    // document, nothing to undo (redo) or a command is open.
    bool undo(std::string& text);
    bool redo(std::string& text);
    // What Undo and Redo would name; empty when there is nothing to undo or redo.
    std::string undoText() const;
    std::string redoText() const;
    // Steps each document keeps at most, open ones and new ones alike.
    void setHistoryLimit(std::size_t steps);

    // --- fixtures (current document); an empty parent means the current layer ---
    ArtRef addLayer(const std::string& title);
    ArtRef addPath(const std::vector<HostSegPoint>& pts, bool closed, const PathStyle& style = {},
                   ArtRef parent = {}, const std::string& name = {});
    ArtRef addPolygon(const std::vector<HostPoint>& pts, bool closed, const PathStyle& style = {},
                      ArtRef parent = {}, const std::string& name = {});
    ArtRef addRect(double left, double top, double width, double height, const PathStyle& style = {},
                   ArtRef parent = {}, const std::string& name = {});
    ArtRef addEllipse(double cx, double cy, double width, double height, const PathStyle& style = {},
                      ArtRef parent = {}, const std::string& name = {});
    ArtRef addGroup(ArtRef parent = {}, const std::string& name = {});
    ArtRef addCompound(ArtRef parent = {}, const std::string& name = {});
    ArtRef addOther(ArtRef parent = {}, const std::string& name = {});
    // owner: empty for this plug-in's groups ("Orvane Custom Art").
    ArtRef addPluginGroup(const std::string& owner = {}, ArtRef parent = {}, const std::string& name = {});
    bool select(ArtRef art, bool on = true);
    bool selectPoints(ArtRef path, const std::vector<int>& indices);
    bool lock(ArtRef art, bool on = true);
    bool hide(ArtRef art, bool on = true);
    // The plug-in group owner given to new plug-in groups made by the kit.
    void setPluginGroupOwner(const std::string& owner);

    // Builds art from text, one statement a line:
    //   layer "Title"
    //   path NAME x,y x,y/ix,iy/ox,oy ... [closed] [STYLE...]
    //   rect NAME left top width height [STYLE...]
    //   ellipse NAME cx cy width height [STYLE...]
    //   group NAME {            compound NAME {          other NAME
    //   plugin NAME [owner="Other Custom Art"] {  edit { ... }  result { ... }  }
    //   select NAME [point indices...]   lock NAME   hide NAME
    // STYLE: fill=COLOUR stroke=COLOUR width=W, COLOUR none, gray(g),
    // cmyk(c,m,y,k), rgb(r,g,b) or gradient(c,m,y,k/c,m,y,k/...) (a new
    // linear gradient, its stops spread evenly). Lines starting with # are comments.
    // Returns "" or "line N: what is wrong"; on an error nothing stays made.
    std::string load(const std::string& text);

    // --- inspection (current document) ---
    ArtRef artByName(const std::string& name) const;
    // The art's dictionary when it has one, else none; never makes one
    // (artDictionary() does), so looking changes nothing.
    DictRef existingArtDictionary(ArtRef art) const;
    // The entries as JSON-like text, keys in the order first written.
    std::string dump(DictRef dict) const;
    // The current document as SVG; `overlay` goes in last (overlay_svg.h).
    std::string svg(const std::string& overlay = {}) const;

    // --- DocumentHost ---
    int documentCount() const override;
    DocId currentDocument() const override;
    double zoom() const override;
    bool setZoom(double z) override;
    HostPoint viewCenter() const override;
    bool setViewCenter(HostPoint p) override;
    HostRect viewBounds() const override;
    HostPoint artboardToView(HostPoint p) const override;
    HostPoint viewToArtboard(HostPoint p) const override;
    void redraw() override;
    int rulerUnits() const override;
    void setModified(bool m) override;
    bool modified() const override;
    DictRef documentDictionary() override;

    int layerCount() const override;
    ArtRef layerGroup(int index) const override;
    ArtRef currentLayerGroup() const override;
    std::string layerTitle(ArtRef group) const override;
    bool layerColor(ArtRef group, double& r, double& g, double& b) const override;

    bool valid(ArtRef a) const override;
    int artType(ArtRef a) const override;
    ArtRef parent(ArtRef a) const override;
    ArtRef firstChild(ArtRef a) const override;
    ArtRef lastChild(ArtRef a) const override;
    ArtRef nextSibling(ArtRef a) const override;
    ArtRef prevSibling(ArtRef a) const override;
    bool isLayerGroup(ArtRef a) const override;
    ArtRef newArt(int type, int paintOrder, ArtRef prep) override;
    ArtRef duplicate(ArtRef a, int paintOrder, ArtRef prep) override;
    bool reorder(ArtRef a, int paintOrder, ArtRef prep) override;
    bool dispose(ArtRef a) override;
    bool expand(ArtRef a) override;
    std::string name(ArtRef a) const override;
    bool setName(ArtRef a, const std::string& name) override;
    bool locked(ArtRef a) const override;
    bool setLocked(ArtRef a, bool on) override;
    bool hidden(ArtRef a) const override;
    bool setHidden(ArtRef a, bool on) override;
    DictRef artDictionary(ArtRef a) override;
    bool transformArt(ArtRef a, const HostMatrix& m, int flags) override;
    bool bounds(ArtRef a, bool visible, HostRect& out) const override;

    bool enterIsolation(ArtRef a) override;
    bool exitIsolation() override;
    bool inIsolation() const override;
    ArtRef insertionArt() const override;

    ArtRef editArt(ArtRef a) const override;
    ArtRef resultArt(ArtRef a) const override;
    bool markDirty(ArtRef a) override;
    std::string pluginGroupOwner(ArtRef a) const override;

    bool selected(ArtRef a) const override;
    bool fullySelected(ArtRef a) const override;
    bool setSelected(ArtRef a, bool on) override;
    void selectedArt(std::vector<ArtRef>& out) const override;
    bool hasSelectedArt() const override;
    void deselectAll() override;
    std::vector<ArtRef> matchingArt(int type, int selectedOnly) const override;
    std::vector<ArtRef> artAtPoint(HostPoint p, double tolerance) const override;

    int segPointCount(ArtRef a) const override;
    bool setSegPointCount(ArtRef a, int n) override;
    bool segPoints(ArtRef a, int index, int count, std::vector<HostSegPoint>& out) const override;
    bool setSegPoints(ArtRef a, int index, const std::vector<HostSegPoint>& pts) override;
    bool viewSegPoints(ArtRef a, int index, int count, const HostSegPoint*& first, int& got) const override;
    bool fillSegPoints(ArtRef a, int index, int count, HostSegPoint*& room) override;
    bool closed(ArtRef a) const override;
    bool setClosed(ArtRef a, bool on) override;
    int segSelection(ArtRef a, int index) const override;
    bool setSegSelection(ArtRef a, int index, int sel) override;
    bool reversePath(ArtRef a) override;
    bool rotatePathStart(ArtRef a, int index) override;
    bool splitBezier(ArtRef a, int index, double t) override;
    double pathLength(ArtRef a) const override;
    bool pathContains(ArtRef a, HostPoint p) const override;
    bool isCircle(ArtRef a) const override;
    bool pathStyle(ArtRef a, PathStyle& out) const override;
    bool setPathStyle(ArtRef a, const PathStyle& s) override;
    bool gradientColorAt(std::uint64_t gradient, double pos, kit::ArtColor& out) const override;

    bool hitTest(HostPoint p, double tolerance, HostHit& out) const override;
    bool hitTestArt(ArtRef a, HostPoint p, double tolerance, HostHit& out) const override;

    DictRef newDictionary() override;
    ArrayRef newArray() override;
    bool dictValid(DictRef d) const override;
    EntryType entryType(DictRef d, const std::string& key) const override;
    std::vector<std::string> keys(DictRef d) const override;
    bool removeEntry(DictRef d, const std::string& key) override;
    bool getReal(DictRef d, const std::string& key, double& out) const override;
    bool setReal(DictRef d, const std::string& key, double v) override;
    bool getInteger(DictRef d, const std::string& key, std::int32_t& out) const override;
    bool setInteger(DictRef d, const std::string& key, std::int32_t v) override;
    bool getBool(DictRef d, const std::string& key, bool& out) const override;
    bool setBool(DictRef d, const std::string& key, bool v) override;
    bool getString(DictRef d, const std::string& key, std::string& out) const override;
    bool setString(DictRef d, const std::string& key, const std::string& v) override;
    DictRef getDict(DictRef d, const std::string& key) override;
    DictRef setDict(DictRef d, const std::string& key, DictRef src) override;
    ArrayRef getArray(DictRef d, const std::string& key) override;
    ArrayRef setArray(DictRef d, const std::string& key, ArrayRef src) override;

    int arraySize(ArrayRef a) const override;
    EntryType elementType(ArrayRef a, int i) const override;
    bool appendReal(ArrayRef a, double v) override;
    bool appendInteger(ArrayRef a, std::int32_t v) override;
    bool appendBool(ArrayRef a, bool v) override;
    bool appendString(ArrayRef a, const std::string& v) override;
    DictRef appendDict(ArrayRef a, DictRef src) override;
    ArrayRef appendArray(ArrayRef a, ArrayRef src) override;
    bool elementReal(ArrayRef a, int i, double& out) const override;
    bool elementInteger(ArrayRef a, int i, std::int32_t& out) const override;
    bool elementBool(ArrayRef a, int i, bool& out) const override;
    bool elementString(ArrayRef a, int i, std::string& out) const override;
    DictRef elementDict(ArrayRef a, int i) override;
    ArrayRef elementArray(ArrayRef a, int i) override;
    bool clearArray(ArrayRef a) override;

private:
    // The document and node of a reference when it is live.
    const Document* docOf(ArtRef a) const;
    Document* docOf(ArtRef a);
    const Node* nodeOf(ArtRef a) const;
    const Document* storeDoc(DictRef d) const;
    Document* storeDoc(DictRef d);
    Document* lookUp(DocId doc) const;
    // Never a missing document: ids are not reused, but one not made yet may be.
    mutable DocId lastFound_ = 0;
    mutable Document* lastDocument_ = nullptr;
    NodeId parentOrLayer(ArtRef parent);
    ArtRef place(NodeId n);
    // The store doc's store `into` is to hold for src (possibly of another
    // document, then copied): Document::storeToHold.
    NodeId importStore(Document& doc, DictRef src, bool isArray, NodeId into);

    DocId nextDoc_ = 0;
    std::map<DocId, std::unique_ptr<Document>> docs_;
    // The open documents' ids, oldest first (ids only grow, so also sorted).
    std::vector<DocId> opened_;
    DocId current_ = 0;
    bool documentChanged_ = false;
    bool documentClosed_ = false;
    std::vector<bool> isolationNotices_;
    bool withholdInsertion_ = false;
    bool pressHeld_ = false;
    std::string pluginGroupOwner_ = "Orvane Custom Art";
    mutable std::vector<NodeId> scratch_;
    // Documents whose selection changed since the last take, each once.
    std::vector<DocId> selectionNoted_;
    mutable bool failHitTest_ = false;
    bool refuseStyles_ = false;
    std::size_t historyLimit_ = 0;  // 0: the documents' own
    DocId commandDoc_ = 0;          // where the open command began
    bool moveInHistory(bool back, std::string& text);
};

}  // namespace sim
