// An object's source art edited in isolation as undo, redo and the way out
// of isolation meet it, in any order: the art ends up in its object, or the
// object is as it was, and the panel follows.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "kit/current_document.h"
#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

using kit::CurrentDocument;

// Acts, one word each: "edit" (Edit Original), "leave" (the host's way out
// of isolation), "undo", "redo", "draw" (the host draws a rectangle "b", an
// undo step of its own).
std::vector<std::string> words(const std::string& acts) {
    std::istringstream in(acts);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class IsolationEdit : public ObjectSession {
protected:
    // A rectangle made into an object and turned onto the view's left face,
    // as the user's session has it, in a new document.
    void makeObject() {
        doc = openDocument();
        load("rect a 60 100 60 40\nselect a");
        settle();
        ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
        object = art("a").parent().parent();
        ASSERT_EQ(object.artType(), kit::ArtTypePluginGroup);
        ASSERT_TRUE(clickObjectButton("Orv Left"));
        whole = host.documents().svg();
    }
    void act(const std::string& what) {
        std::string text;
        if (what == "edit") {
            ASSERT_TRUE(clickObjectButton("Edit Original"));
        } else if (what == "leave") {
            ASSERT_TRUE(host.leaveIsolation());
        } else if (what == "undo") {
            ASSERT_TRUE(host.undo(text));
        } else if (what == "redo") {
            ASSERT_TRUE(host.redo(text));
        } else if (what == "draw") {
            host.documents().beginCommand();
            load("rect b 200 200 30 30");
            settle();
        } else {
            FAIL() << what;
        }
    }
    void run(const std::string& acts) {
        for (const std::string& w : words(acts)) {
            SCOPED_TRACE(w);
            act(w);
            ASSERT_TRUE(host.errors().empty()) << host.errors().front();
        }
    }
    // Where the art lies: "object" (the object's source art), "isolation",
    // "layer" (loose), "gone".
    std::string where(const std::string& name) {
        const Art a = art(name);
        if (a.isEmpty() || !a.valid()) return "gone";
        if (object.valid() && a.parent() == object.pluginGroup().editArt()) return "object";
        if (CurrentDocument::isInIsolationMode() && a.parent() == CurrentDocument::insertionArt()) return "isolation";
        if (a.parent() == layer()) return "layer";
        return "elsewhere";
    }
    bool panelEnabled() { return objectPanel().widget("Expand")->desc.enabled; }

    Art object;
    std::string whole;  // the document before Edit Original
};

TEST_F(IsolationEdit, WhateverTheOrderOfUndoRedoAndLeavingTheArtEndsInItsObject) {
    struct Case {
        const char* acts;
        bool isolated;  // after the acts
        const char* a;
        const char* b;
        const char* upToDate;  // when the host leaves the isolation: the document as before Edit Original
                               // ("whole"), or with "b" in the object too ("b")
    };
    const Case cases[] = {
        {"edit undo", false, "object", "gone", "whole"},
        {"edit undo redo", true, "isolation", "gone", "whole"},
        {"edit undo redo undo", false, "object", "gone", "whole"},
        {"edit leave undo", true, "isolation", "gone", "whole"},
        {"edit leave undo redo", false, "object", "gone", "whole"},
        {"edit leave undo undo", false, "object", "gone", "whole"},
        {"edit leave undo undo redo", true, "isolation", "gone", "whole"},
        {"edit draw undo", true, "isolation", "gone", "whole"},
        {"edit draw undo redo", true, "isolation", "isolation", "b"},
        {"edit draw leave undo", true, "isolation", "isolation", "b"},
        {"edit draw leave undo undo", true, "isolation", "gone", "whole"},
        {"edit draw leave undo redo", false, "object", "object", "b"},
        {"edit undo undo redo", false, "object", "gone", "whole"},
    };
    std::string withB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acts);
        makeObject();
        run(c.acts);
        EXPECT_EQ(CurrentDocument::isInIsolationMode(), c.isolated);
        EXPECT_EQ(where("a"), c.a);
        EXPECT_EQ(where("b"), c.b);
        EXPECT_TRUE(object.valid());
        EXPECT_EQ(plugin().inIsolationEdit, c.isolated);
        EXPECT_EQ(panelEnabled(), !c.isolated) << "the object widgets are off only while the art is out";
        EXPECT_EQ(plugin().selectionNotifier.enabled(), !c.isolated);
        if (c.isolated) run("leave");
        EXPECT_EQ(where("a"), "object");
        if (std::string(c.upToDate) == "whole") {
            EXPECT_EQ(host.documents().svg(), whole);
        } else {
            EXPECT_EQ(where("b"), "object");
            if (withB.empty()) withB = host.documents().svg();
            EXPECT_EQ(host.documents().svg(), withB);
        }
        EXPECT_TRUE(panelEnabled());
        EXPECT_EQ(plugin().currentRecord.art, object.hostArtHandle());
        // One object, its source art and its result each holding the art once.
        const std::vector<std::string> source =
            std::string(c.upToDate) == "whole" ? std::vector<std::string>{"a"} : std::vector<std::string>{"a", "b"};
        EXPECT_EQ(childNames(layer()), std::vector<std::string>{""});
        EXPECT_EQ(childNames(object.pluginGroup().editArt()), source);
        EXPECT_EQ(childNames(object.pluginGroup().resultArt()), source);
    }
}

// Beside other objects, and with objects nested in the one edited: undo and
// redo bring back the one edited, whole, and leave the others as they were.
TEST_F(IsolationEdit, NestedAndNeighbouringObjectsStayWhole) {
    doc = openDocument();
    const auto objectOf = [&](const std::string& members) {
        host.documents().deselectAll();
        load(members);
        settle();
        EXPECT_TRUE(clickObjectButton("Create Transformation Object"));
        return layer().firstChild();
    };
    load("rect sign 400 110 50 30\nrect frame 100 120 90 70\nrect door 230 110 50 110");
    const Art sign = objectOf("select sign");
    ASSERT_TRUE(clickObjectButton("Orv Left"));
    const Art window = objectOf("select frame");
    ASSERT_TRUE(clickObjectButton("Orv Left"));
    const Art door = objectOf("select door");
    // Two objects selected make none current, so they can go in a third.
    object = objectOf("select frame\nselect door");
    ASSERT_EQ(childNames(object.pluginGroup().editArt()), (std::vector<std::string>{"", ""}));
    ASSERT_EQ(door.parent(), object.pluginGroup().editArt());
    ASSERT_EQ(window.parent(), object.pluginGroup().editArt());
    ASSERT_EQ(plugin().currentRecord.art, object.hostArtHandle());
    const std::string before = host.documents().svg();

    run("edit undo");
    EXPECT_EQ(host.documents().svg(), before);
    run("redo");
    EXPECT_EQ(door.parent(), CurrentDocument::insertionArt());
    EXPECT_EQ(window.parent(), CurrentDocument::insertionArt());
    run("draw leave");
    EXPECT_EQ(childNames(object.pluginGroup().editArt()), (std::vector<std::string>{"", "", "b"}));
    EXPECT_TRUE(plugin().hasObjDict(door) && plugin().hasObjDict(window)) << "the nested objects are still ones";
    EXPECT_EQ(childNames(sign.pluginGroup().editArt()), std::vector<std::string>{"sign"});
    run("undo undo leave");
    EXPECT_EQ(host.documents().svg(), before);

    // The neighbour's own Edit Original, undone, leaves the first alone.
    host.documents().deselectAll();
    load("select sign");
    settle();
    run("edit");
    EXPECT_EQ(where("sign"), "isolation");
    run("undo");
    EXPECT_EQ(host.documents().svg(), before);
    EXPECT_TRUE(plugin().selectionNotifier.enabled());
}

// The host isolating the object itself starts Edit Original; undone, the
// object is whole again, and redone, its art is out until the user leaves.
TEST_F(IsolationEdit, TheHostsIsolationOfTheObjectUndoneAndRedone) {
    makeObject();
    host.documents().beginCommand();
    object.setName("obj");
    settle();
    whole = host.documents().svg();
    ASSERT_TRUE(host.isolate("obj"));
    EXPECT_EQ(where("a"), "isolation");
    run("undo");
    EXPECT_FALSE(CurrentDocument::isInIsolationMode());
    EXPECT_EQ(where("a"), "object");
    EXPECT_EQ(host.documents().svg(), whole);
    EXPECT_TRUE(panelEnabled());
    run("redo");
    EXPECT_EQ(where("a"), "isolation");
    EXPECT_FALSE(panelEnabled());
    run("leave");
    EXPECT_EQ(where("a"), "object");
    EXPECT_EQ(host.documents().svg(), whole);
    EXPECT_TRUE(panelEnabled());
}

// A document that comes with the mark on an object whose source art is in
// place (saved so by another host, say): isolating other art edits no object.
TEST_F(IsolationEdit, AStaleMarkEditsNothing) {
    makeObject();
    object.dictionary().setBoolEntry("qzOrvEditing", true);
    load("rect other 300 300 20 20");
    settle();
    ASSERT_TRUE(host.isolate("other"));
    EXPECT_FALSE(plugin().inIsolationEdit);
    EXPECT_TRUE(plugin().selectionNotifier.enabled());
    run("leave");
    EXPECT_EQ(where("a"), "object");
    EXPECT_EQ(where("other"), "layer");
    EXPECT_TRUE(object.valid());
}

// Closing the document whose art is out, or switching away from it: the
// plug-in follows the document now current, and the art comes back when
// its own document's isolation ends.
TEST_F(IsolationEdit, ClosingOrSwitchingDocumentsFollowsTheCurrentOne) {
    makeObject();
    const sim::DocId editing = doc;
    run("edit");
    openDocument();
    EXPECT_FALSE(plugin().inIsolationEdit);
    EXPECT_TRUE(plugin().selectionNotifier.enabled());
    switchTo(editing);
    EXPECT_TRUE(plugin().inIsolationEdit);
    EXPECT_FALSE(plugin().selectionNotifier.enabled());
    run("leave");
    EXPECT_EQ(where("a"), "object");
    EXPECT_EQ(host.documents().svg(), whole);

    run("edit");
    for (int open = 0; open < 5 && CurrentDocument::exists(); ++open) {
        ASSERT_TRUE(host.documents().close(host.documents().currentDocument()));
        settle();
    }
    ASSERT_FALSE(CurrentDocument::exists());
    EXPECT_FALSE(plugin().inIsolationEdit);
    EXPECT_TRUE(plugin().selectionNotifier.enabled());
    EXPECT_TRUE(host.errors().empty());
    makeObject();
    EXPECT_TRUE(objectPanel().widget("Expand")->desc.enabled);
}

// Art made in isolation by any tool or command goes where the host puts new
// art there, so leaving the isolation takes it into the object.
TEST_F(IsolationEdit, NewArtMadeWhileEditingGoesIntoTheObject) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> source;  // the object's source art after leaving, front to back
    };
    const auto orvDrag = [this](bool copyArt) {
        return [this, copyArt] {
            qz::gGlobals.copyArt = copyArt;
            load("select a");
            settle();
            ASSERT_TRUE(host.selectTool("OrvTool"));
            dragFromTo(ArtboardPoint(90, 120), ArtboardPoint(90, 60));
            qz::gGlobals.copyArt = false;
        };
    };
    const Case cases[] = {
        {"a line drawn with the line tool",
         [this] {
             ASSERT_TRUE(host.selectTool("OrvDrawTool"));
             dragFromTo(ArtboardPoint(80, 150), ArtboardPoint(140, 150));
         },
         {"Orv Line", "a"}},
        {"a copy made with the Orv tool, Copy Art on", orvDrag(true), {"a", "a"}},
        {"the art moved with the Orv tool, Copy Art off", orvDrag(false), {"a"}},
        {"a cube from the Projection panel's flyout",
         [this] {
             ASSERT_EQ(host.panel("Orvane Projection").show(), "");
             ASSERT_EQ(host.panel("Orvane Projection").chooseFlyout("cube"), "");
         },
         {"Orv Extrusion", "a"}},
        {"a rectangle the host draws", [this] { run("draw"); }, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeObject();
        run("edit");
        c.make();
        ASSERT_TRUE(host.selectTool("selection"));
        run("leave");
        EXPECT_EQ(childNames(layer()), std::vector<std::string>{""}) << "nothing outside the object";
        EXPECT_EQ(childNames(object.pluginGroup().editArt()), c.source);
        EXPECT_EQ(childNames(object.pluginGroup().resultArt()), c.source);
    }
}

// In the host's own isolation of ordinary art, a new object is made where
// the host puts new art, beside the isolated group, with the art it takes.
TEST_F(IsolationEdit, AnObjectMadeInTheHostsIsolationStaysInIt) {
    load("group g {\n rect m 10 10 20 20\n rect n 40 10 20 20\n}\nrect out 200 10 20 20");
    settle();
    ASSERT_TRUE(host.isolate("g"));
    load("select m");
    settle();
    ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
    const Art made = art("m").parent().parent();
    EXPECT_EQ(made.parent(), CurrentDocument::insertionArt());
    EXPECT_EQ(childNames(CurrentDocument::insertionArt()), (std::vector<std::string>{"", "g"}));
    run("leave");
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"", "g", "out"}));
}

// What the user sees of the art: how often the document draws "a" (red).
std::size_t drawnRed(const std::string& svg) {
    std::size_t n = 0;
    for (std::size_t at = svg.find("fill=\"#ff0000\""); at != std::string::npos;
         at = svg.find("fill=\"#ff0000\"", at + 1))
        ++n;
    return n;
}

class ObjectInHostIsolation : public IsolationEdit {
protected:
    // The host isolates group g; "a" of it becomes an object there.
    void makeInIsolation() {
        doc = openDocument();
        load("group g {\n rect a 100 100 40 20 fill=rgb(1,0,0)\n rect b 200 100 40 20 fill=rgb(0,1,0)\n}");
        settle();
        ASSERT_TRUE(host.isolate("g"));
        load("select a");
        settle();
        ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
        object = art("a").parent().parent();
        ASSERT_EQ(object.artType(), kit::ArtTypePluginGroup);
    }
    // Besides IsolationEdit's acts: "step" (a move of 30 typed, Return),
    // "expand", "release", "switch" (another document opened, then this
    // one again).
    void actHere(const std::string& what) {
        if (what == "step") {
            ASSERT_EQ(objectPanel().type("#14", "m"), "");
            ASSERT_EQ(objectPanel().type("#14", "30", sim::TypingEnd::returnKey), "");
        } else if (what == "expand" || what == "release") {
            ASSERT_TRUE(clickObjectButton(what == "expand" ? "Expand" : "Release"));
        } else if (what == "switch") {
            const sim::DocId here = doc;
            openDocument();
            switchTo(here);
        } else {
            act(what);
        }
        settle();
    }
};

// An object made while the host isolates other art is built at once and
// shows its art there; a step typed moves it, Expand and Release leave
// their art; after undo, redo and a document switch too, and leaving the
// isolation draws the art once.
TEST_F(ObjectInHostIsolation, TheObjectIsBuiltAtOnceAndExpandLeavesItsCopies) {
    struct Case {
        const char* acts;        // after the object is made
        bool moved;              // the art drawn elsewhere than "a" lay
        const char* afterLeave;  // the layer's members once the isolation ends
    };
    const Case cases[] = {
        {"", false, "object g"},
        {"step", true, "object g"},
        {"switch step", true, "object g"},
        {"expand", false, "a g"},
        {"step expand", true, "a g"},
        {"switch expand", false, "a g"},
        {"release", false, "a g"},
        {"step expand undo", true, "object g"},
        {"expand undo redo", false, "a g"},
        {"undo redo", false, "object g"},
        {"step undo", false, "object g"},
        {"step undo redo", true, "object g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("acts: ") + c.acts);
        makeInIsolation();
        const kit::ArtboardRect where = art("a").bounds();
        for (const std::string& w : words(c.acts)) {
            SCOPED_TRACE(w);
            actHere(w);
            ASSERT_TRUE(host.errors().empty()) << host.errors().front();
        }
        ASSERT_TRUE(CurrentDocument::isInIsolationMode());
        EXPECT_FALSE(plugin().inIsolationEdit) << "the host's isolation is no Edit Original";
        const std::string shown = host.documents().svg();
        EXPECT_EQ(drawnRed(shown), 1u) << shown;
        run("leave");
        const std::string left = host.documents().svg();
        EXPECT_EQ(drawnRed(left), 1u) << left;
        std::string members;
        for (const std::string& n : childNames(layer()))
            members += (members.empty() ? "" : " ") + (n.empty() ? std::string("object") : n);
        EXPECT_EQ(members, c.afterLeave);
        // The art the user sees: the object's copy, or the art left loose.
        const Art drawnArt = object.valid() ? object.pluginGroup().resultArt().firstChild() : layer().firstChild();
        ASSERT_TRUE(drawnArt.valid());
        const kit::ArtboardRect drawn = drawnArt.bounds();
        EXPECT_EQ(drawn.left() != where.left() || drawn.top() != where.top(), c.moved);
    }
}

// Leaving the host's isolation and undoing it gives back that isolation of
// g with the new object beside it, as it was, not an Edit Original of it;
// redo leaves it again.
TEST_F(ObjectInHostIsolation, UndoOfLeavingGivesBackTheIsolationAsItWas) {
    struct Case {
        const char* acts;  // after the object is made
        bool isolated;
        const char* as;  // the document as "made" (in isolation) or "left"
    };
    const Case cases[] = {
        {"leave undo", true, "made"},
        {"leave undo redo", false, "left"},
        {"leave undo redo undo", true, "made"},
        {"leave undo leave", false, "left"},
        {"step leave undo", true, "stepped"},
        {"switch leave undo", true, "made"},
        {"leave switch undo", true, "made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acts);
        makeInIsolation();
        std::string made = host.documents().svg(), stepped, left;
        for (const std::string& w : words(c.acts)) {
            SCOPED_TRACE(w);
            actHere(w);
            ASSERT_TRUE(host.errors().empty()) << host.errors().front();
            if (w == "step") stepped = host.documents().svg();
            if (w == "leave" && left.empty()) left = host.documents().svg();
        }
        EXPECT_EQ(CurrentDocument::isInIsolationMode(), c.isolated);
        EXPECT_FALSE(plugin().inIsolationEdit);
        EXPECT_TRUE(plugin().selectionNotifier.enabled());
        const std::string as = c.as;
        EXPECT_EQ(host.documents().svg(), as == "made" ? made : as == "stepped" ? stepped : left);
        EXPECT_EQ(where("a"), "object");
        if (c.isolated) {
            EXPECT_EQ(object.parent(), CurrentDocument::insertionArt());
            EXPECT_EQ(art("g").parent(), CurrentDocument::insertionArt());
        }
    }
}

// While an object's art is out in isolation, by Edit Original or by the
// host isolating the object itself, its widgets stay disabled whatever
// panel is shown or hidden, and the object is whole once the user leaves.
TEST_F(IsolationEdit, TheObjectWidgetsStayDisabledWhileItsArtIsOut) {
    const char* const widgets[] = {"Edit Original", "Expand", "Release", "#14"};
    struct Case {
        const char* entry;  // "edit" or "isolate"
        const char* then;
    };
    const Case cases[] = {
        {"edit", "show Projection"},      {"edit", "hide and show"},       {"edit", "show Draw Settings"},
        {"edit", "switch"},                {"edit", "undo redo"},           {"edit", "reselect"},
        {"isolate", "show Projection"},   {"isolate", "hide and show"},    {"isolate", "switch"},
        {"isolate", "undo redo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + ", then " + c.then);
        makeObject();
        host.documents().beginCommand();
        object.setName("obj");
        settle();
        whole = host.documents().svg();
        if (std::string(c.entry) == "edit")
            run("edit");
        else
            ASSERT_TRUE(host.isolate("obj"));
        ASSERT_EQ(where("a"), "isolation");
        const std::string then = c.then;
        if (then == "show Projection") {
            ASSERT_EQ(host.panel("Orvane Projection").show(), "");
        } else if (then == "show Draw Settings") {
            ASSERT_EQ(host.panel("Orvane Draw Settings").show(), "");
        } else if (then == "hide and show") {
            ASSERT_EQ(objectPanel().hide(), "");
            ASSERT_EQ(objectPanel().show(), "");
        } else if (then == "switch") {
            const sim::DocId here = doc;
            openDocument();
            switchTo(here);
        } else if (then == "undo redo") {
            run("undo redo");
        } else if (then == "reselect") {
            host.documents().deselectAll();
            load("select a");
            settle();
        }
        ASSERT_EQ(where("a"), "isolation");
        for (const char* w : widgets) {
            SCOPED_TRACE(w);
            EXPECT_FALSE(objectPanel().widget(w)->desc.enabled);
            if (*w != '#') {
                EXPECT_NE(objectPanel().click(w), "") << "a click is refused";
            }
        }
        run("leave");
        EXPECT_EQ(where("a"), "object");
        EXPECT_EQ(host.documents().svg(), whole);
        for (const char* w : widgets) EXPECT_TRUE(objectPanel().widget(w)->desc.enabled) << w;
    }
}

}  // namespace
}  // namespace solids_test
