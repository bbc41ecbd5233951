#pragma once
// Test support: a started host with the plug-in and one open document, as
// a user has it, with helpers to build art from fixture text and read it
// back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/artboard_point.h"
#include "kit/current_document.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/views/view_fixture.h"

namespace views_test {

class PluginSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        doc = openDocument();
    }

    // A new document, made current with its notifications delivered.
    sim::DocId openDocument() {
        const sim::DocId id = host.documents().newDocument();
        host.application().afterEvent();
        return id;
    }
    void switchTo(sim::DocId id) {
        host.documents().switchTo(id);
        host.application().afterEvent();
    }

    void load(const std::string& text) { ASSERT_EQ(host.documents().load(text), ""); }
    kit::Art art(const std::string& name) const { return kit::Art(host_documents().artByName(name)); }
    std::vector<kit::ArtboardPoint> anchors(const std::string& name) const {
        return views_test::anchors(art(name));
    }
    std::vector<kit::ArtboardSegPoint> segPoints(const std::string& name) const {
        const kit::ArtPath path = art(name).path();
        return path.segPoints(0, path.segPointCount());
    }
    bool choose(const std::string& item) {
        host.updateMenus();
        return host.chooseMenu("Axonometric", item);
    }
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
    // Art of the current layer by name, at any depth, front to back.
    std::vector<kit::Art> named(const std::string& name) const {
        return namedIn(kit::CurrentDocument::currentLayer().group(), name);
    }
    static void walk(const kit::Art& root, const std::function<void(const kit::Art&)>& f) {
        for (kit::Art c = root.firstChild(); !c.isEmpty(); c = c.nextSibling()) {
            f(c);
            walk(c, f);
        }
    }
    static std::vector<kit::Art> namedIn(const kit::Art& root, const std::string& name) {
        std::vector<kit::Art> out;
        walk(root, [&](const kit::Art& a) {
            if (a.name() == name) out.push_back(a);
        });
        return out;
    }
    // The current layer's own members, front to back.
    std::vector<kit::Art> layerArt() const {
        std::vector<kit::Art> out;
        for (kit::Art c = kit::CurrentDocument::currentLayer().group().firstChild(); !c.isEmpty();
             c = c.nextSibling())
            out.push_back(c);
        return out;
    }
    // The undo text of each step, oldest first.
    std::vector<std::string> undoTexts() const {
        std::vector<std::string> out;
        for (const auto& step : host_documents().undoTexts()) out.push_back(step.undo);
        return out;
    }
    // A whole drag as the user makes it: the cursor comes to rest at `from`
    // (the track sees it), the button goes down, the cursor passes two
    // points on the way and the button comes up at `to`.
    void dragFromTo(kit::ArtboardPoint from, kit::ArtboardPoint to, int modifiers = 0) {
        host.setModifiers(modifiers);
        host.mouseMove(from.x, from.y);
        host.mouseDown(from.x, from.y);
        const kit::ArtboardPoint d = to - from;
        host.mouseDrag(from.x + d.x * 0.3 + 7, from.y + d.y * 0.3 - 5);
        host.mouseDrag(from.x + d.x * 0.7, from.y + d.y * 0.7 + 3);
        host.mouseDrag(to.x, to.y);
        host.mouseUp(to.x, to.y);
        host.setModifiers(0);
    }
    const std::vector<sim::Alert>& alerts() { return host.application().alerts(); }

    sim::Host host;
    sim::DocId doc = 0;

private:
    const sim::Documents& host_documents() const { return const_cast<sim::Host&>(host).documents(); }
};

// A point the length away from another along a page angle (degrees, up
// the page positive).
inline kit::ArtboardPoint toward(const kit::ArtboardPoint& from, double degrees, double length) {
    const double r = degrees * M_PI / 180.0;
    return kit::ArtboardPoint(from.x + length * std::cos(r), from.y - length * std::sin(r));
}

// The settings a tool's press reads, as a test starts from them: the
// isometric view, a snap distance of 3 pixels, no reference points, no
// copying.
inline void plainToolSettings() {
    qz::gGlobals.setDefaultView();
    qz::gGlobals.snapDist = 3;
    qz::gGlobals.useRefPts = false;
    qz::gGlobals.copyArt = false;
}

inline void expectNear(const kit::ArtboardPoint& got, const kit::ArtboardPoint& want, double tol,
                       const char* what = "") {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

}  // namespace views_test
