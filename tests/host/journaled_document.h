#pragma once
// A document for the take-back and the undo history: a path with a
// dictionary of its own, a group of two paths, a plug-in group, one path
// selected, and an entry and an array in the document's dictionary; and
// everything a user or the plug-in could see of it as text.

#include <functional>
#include <string>
#include <vector>

#include "host/application.h"
#include "tests/host/document_fixture.h"

namespace host_test {

class JournaledDocument : public DocumentTest {
public:
    void SetUp() override {
        load(R"(path a 0,0 100,0 100,50 closed fill=gray(0.5)
                group g {
                  path b 10,10 20,20
                  path c 30,30 40,40
                }
                plugin obj {
                  edit {
                    path src 0,0 5,5
                  }
                  result {
                    path res 0,0 5,5
                  }
                }
                select c)");
        art("a").dictionary().setRealEntry("kept", 1.5);
        kit::CurrentDocument::dictionary().setIntegerEntry("doc", 1);
        kit::Array list;
        list.appendEntry(1.5);
        list.appendEntry(std::string("two"));
        kit::CurrentDocument::dictionary().setArrayEntry("list", list);
        host.application().afterEvent();  // the document as it starts
    }

    // The SVG, the dictionaries, the selection, the gradients and swatch
    // groups, the layers and whether isolation holds.
    std::string state() {
        using kit::CurrentDocument;
        std::string swatches;
        for (const auto& g : docs.current()->swatches.gradients()) swatches += g.name + ";";
        for (const auto& g : docs.current()->swatches.groups())
            swatches += g.name + "/" + std::to_string(g.swatches.size()) + ";";
        return docs.svg() + docs.dump(art("a").dictionary().hostHandle()) +
               docs.dump(CurrentDocument::dictionary().hostHandle()) +
               testing::PrintToString(names(CurrentDocument::selectedArt())) + swatches +
               testing::PrintToString(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false))) +
               testing::PrintToString(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true))) +
               std::to_string(CurrentDocument::layerCount()) + (CurrentDocument::isInIsolationMode() ? "I" : "");
    }
};

// One kind of change to that document.
struct DocumentChange {
    const char* what;
    std::function<void(JournaledDocument&)> change;
};

// Every kind of change to art, its dictionaries and the selection.
inline const std::vector<DocumentChange>& artChanges() {
    using kit::PlaceAbove;
    static const std::vector<DocumentChange> changes{
        {"move a path", [](JournaledDocument& t) { t.art("a").move(ArtboardPoint(30, 7), ArtboardPoint(0, 0), false); }},
        {"new path", [](JournaledDocument&) { Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9)); }},
        {"art dictionary", [](JournaledDocument& t) { t.art("a").dictionary().setRealEntry("kept", 2.5); }},
        {"new sub-dictionary",
         [](JournaledDocument&) {
             kit::Dictionary sub;
             kit::CurrentDocument::dictionary().setDictEntry("sub", sub);
             sub.setRealEntry("x", 1.0);
         }},
        {"dispose", [](JournaledDocument& t) { t.art("g").dispose(); }},
        {"reorder", [](JournaledDocument& t) { t.art("a").reorder(t.art("c"), PlaceAbove); }},
        {"duplicate", [](JournaledDocument& t) { t.art("g").duplicate(t.art("a"), PlaceAbove); }},
        {"selection", [](JournaledDocument& t) { t.art("a").select(); t.art("c").deselect(); }},
        {"points", [](JournaledDocument& t) { t.art("b").path().setSegPointCount(1); }},
        {"elements appended",
         [](JournaledDocument&) {
             kit::Array list = kit::CurrentDocument::dictionary().getArrayEntry("list");
             list.appendEntry(3);
             list.appendEntry(std::string("four"));
         }},
        {"style", [](JournaledDocument& t) { t.art("a").path().setPathStyle({}); }},
        {"expand", [](JournaledDocument& t) { t.art("obj").expand(); }},
        {"new plug-in group",
         [](JournaledDocument& t) {
             const Art edit = t.art("obj").pluginGroup().editArt();
             Art(kit::ArtTypePluginGroup, kit::PlaceInsideOnBottom, &edit).setName("made");
         }},
        {"dispose a plug-in group", [](JournaledDocument& t) { t.art("obj").dispose(); }},
        {"select a plug-in group", [](JournaledDocument& t) { t.art("src").select(); }},
        {"several at once",
         [](JournaledDocument& t) {
             Art x = Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9));
             x.reorder(t.art("g"), kit::PlaceInsideOnBottom);
             t.art("b").dispose();
             t.art("a").rotate(kit::Angle::fromDegrees(30), ArtboardPoint(), true);
         }},
    };
    return changes;
}

}  // namespace host_test
