// The current document's view and document-level state.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::CurrentDocument;
using kit::Point;

// Checks the state a document holds apart from the shapes in it: its view, the notices raised by
// switching and closing, the modified mark, its layers and the dirty marks on plug-in groups.
// Changes are made through the host's side (docs) or through the kit's handles, and the results
// are read back from either. Notices and dirty marks are collected with take calls, so the order
// of changes and takes matters.
TEST_F(DocumentTest, ViewCoordinatesFollowZoomAndCentre) {
    auto view = CurrentDocument::currentView();
    EXPECT_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.center(), ArtboardPoint(400, 300)) << "a new view is centred on the page";
    ASSERT_TRUE(view.setZoom(2.0));
    ASSERT_TRUE(view.setCenter(ArtboardPoint(100, 100)));
    EXPECT_EQ(view.artboardToView(ArtboardPoint(100, 100)), Point(400, 300)) << "the centre is mid-window";
    // Offsets from the centre are scaled by the zoom and added to mid-window: x is 400 + (110 -
    // 100) * 2 = 420, y is 300 + (90 - 100) * 2 = 280.
    EXPECT_EQ(view.artboardToView(ArtboardPoint(110, 90)), Point(420, 280));
    EXPECT_EQ(view.viewToArtboard(Point(420, 280)), ArtboardPoint(110, 90));
    const auto b = view.bounds();
    // At zoom 2 the 800 by 600 window shows 400 by 300 artboard units, so the left edge is 100 -
    // 400 / 2 = -100.
    EXPECT_EQ(b.left(), -100.0);
    EXPECT_EQ(b.width(), 400.0);
    EXPECT_EQ(b.height(), 300.0);
    // A zoom of zero or less is refused and the earlier zoom of 2 stays in force.
    EXPECT_FALSE(view.setZoom(0.0));
    EXPECT_FALSE(view.setZoom(-1.0));
    EXPECT_EQ(view.zoom(), 2.0);
}

TEST_F(DocumentTest, DocumentsSwitchAndCloseWithTheirNotices) {
    (void)docs.takeDocumentChanged();
    const auto first = docs.currentDocument();
    // The first document gets a zoom unlike the default, so that coming back to it can be told
    // from getting a fresh view.
    CurrentDocument::currentView().setZoom(3.0);
    const auto second = docs.newDocument(100, 100, kit::RulerUnitsMillimeters);
    EXPECT_TRUE(docs.takeDocumentChanged());
    EXPECT_EQ(CurrentDocument::rulerUnits(), kit::RulerUnitsMillimeters);
    EXPECT_EQ(CurrentDocument::currentView().zoom(), 1.0) << "each document has its own view";
    ASSERT_TRUE(docs.switchTo(first));
    EXPECT_TRUE(docs.takeDocumentChanged());
    EXPECT_EQ(CurrentDocument::currentView().zoom(), 3.0);
    ASSERT_TRUE(docs.close(first));
    EXPECT_TRUE(docs.takeDocumentClosed());
    EXPECT_EQ(docs.currentDocument(), second);
    ASSERT_TRUE(docs.close(second));
    EXPECT_FALSE(CurrentDocument::exists());
    // With no document left, the view still answers, with the default zoom of 1.
    EXPECT_EQ(CurrentDocument::currentView().zoom(), 1.0);
    EXPECT_FALSE(docs.switchTo(first));
}

TEST_F(DocumentTest, ModifiedMarkAndRedrawAreRecorded) {
    EXPECT_FALSE(docs.modified());
    CurrentDocument::setModified(true);
    EXPECT_TRUE(docs.modified());
    CurrentDocument::redraw();
    EXPECT_EQ(docs.redrawCount(), 1);
}

TEST_F(DocumentTest, LayersHaveRootGroupsAndTheCurrentOneTakesNewArt) {
    docs.addLayer("Top");
    EXPECT_EQ(CurrentDocument::layerCount(), 2);
    EXPECT_EQ(CurrentDocument::layerAt(0).title(), "Top");
    EXPECT_EQ(CurrentDocument::layerAt(1).title(), "Layer 1");
    // Index 0 is the topmost layer; an index equal to the count gives an empty handle.
    EXPECT_TRUE(CurrentDocument::layerAt(2).isEmpty());
    EXPECT_EQ(CurrentDocument::currentLayer().title(), "Top");
    EXPECT_NE(CurrentDocument::layerAt(0).color(), CurrentDocument::layerAt(1).color()) << "layers tell apart";
    // With no art to be placed against, the new group goes into the current layer, which is the
    // one just added.
    const Art made(kit::ArtTypeGroup, kit::PlaceAbove, nullptr);
    EXPECT_EQ(made.parent(), CurrentDocument::layerAt(0).group());
    EXPECT_TRUE(made.parent().isLayerGroup());
    EXPECT_TRUE(made.parent().parent().isEmpty());
}

TEST_F(DocumentTest, PluginGroupsRecordTheirOwnerAndDirtyMark) {
    docs.setPluginGroupOwner("Orvane Custom Art");
    Art obj(kit::ArtTypePluginGroup, kit::PlaceAbove, nullptr);
    load("plugin other owner=\"Other Custom Art\" {\n}");
    EXPECT_EQ(obj.pluginGroup().ownerName(), "Orvane Custom Art");
    EXPECT_EQ(art("other").pluginGroup().ownerName(), "Other Custom Art");
    EXPECT_TRUE(obj.pluginGroup().editArt().valid());
    EXPECT_TRUE(obj.pluginGroup().resultArt().valid());
    EXPECT_TRUE(obj.pluginGroup().editArt().firstChild().isEmpty());
    EXPECT_FALSE(art("other").pluginGroup().editArt().dispose()) << "the edit art belongs to its group";
    ASSERT_TRUE(obj.pluginGroup().markDirty());
    ASSERT_TRUE(obj.pluginGroup().markDirty());
    const auto dirty = docs.takeDirtyPluginGroups();
    ASSERT_EQ(dirty.size(), 1u) << "marked twice, updated once";
    EXPECT_EQ(Art(dirty[0]), obj);
    EXPECT_TRUE(docs.takeDirtyPluginGroups().empty());
    EXPECT_FALSE(art("other").firstChild().valid()) << "plug-in groups show no children";
}

TEST_F(DocumentTest, EveryMarkedPluginGroupIsUpdatedWhereverItLies) {
    load("plugin outer {\n result {\n  plugin inner {\n  }\n }\n}");
    Art inner = art("inner"), outer = art("outer");
    inner.pluginGroup().markDirty();
    outer.pluginGroup().markDirty();
    // The copy takes over the marks of outer and of the inner group within it, which makes four
    // marks. Disposing the original inner afterwards leaves three.
    const Art copy = outer.duplicate(outer, kit::PlaceBelow);
    inner.dispose();
    const auto dirty = docs.takeDirtyPluginGroups();
    ASSERT_EQ(dirty.size(), 3u) << "the disposed one is dropped";
    EXPECT_EQ(Art(dirty[0]), copy.pluginGroup().resultArt().firstChild())
        << "the copy inside a copy of a marked group is marked too, and goes before the groups holding it";
    EXPECT_EQ(Art(dirty[1]), outer);
    EXPECT_EQ(Art(dirty[2]), copy) << "a copy of a marked group is marked too";
}

}  // namespace
}  // namespace host_test
