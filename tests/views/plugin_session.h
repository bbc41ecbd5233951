#pragma once
// Test support: a started host with the plug-in and one open document, as
// a user has it, with helpers to build art from fixture text and read it
// back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "hdi/core/art.h"
#include "hdi/core/art_path.h"
#include "hdi/core/artboard_point.h"
#include "hdi/core/current_document.h"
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
    hdi::core::Art art(const std::string& name) const { return hdi::core::Art(host_documents().artByName(name)); }
    std::vector<hdi::core::ArtboardPoint> anchors(const std::string& name) const {
        return views_test::anchors(art(name));
    }
    std::vector<hdi::core::ArtboardSegPoint> segPoints(const std::string& name) const {
        const hdi::core::ArtPath path = art(name).path();
        return path.segPoints(0, path.segPointCount());
    }
    bool choose(const std::string& item) {
        host.updateMenus();
        return host.chooseMenu("Axonometric", item);
    }
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
    // The current layer's art, front to back.
    std::vector<hdi::core::Art> layerArt() const {
        std::vector<hdi::core::Art> out;
        for (hdi::core::ArtIterator it(hdi::core::CurrentDocument::currentLayer().group().firstChild()); !it.atEnd();
             ++it)
            out.push_back(*it);
        return out;
    }
    // The undo text of each step, oldest first.
    std::vector<std::string> undoTexts() const {
        std::vector<std::string> out;
        for (const auto& step : host_documents().undoTexts()) out.push_back(step.undo);
        return out;
    }
    const std::vector<sim::Alert>& alerts() { return host.application().alerts(); }

    sim::Host host;
    sim::DocId doc = 0;

private:
    const sim::Documents& host_documents() const { return const_cast<sim::Host&>(host).documents(); }
};

inline void expectNear(const hdi::core::ArtboardPoint& got, const hdi::core::ArtboardPoint& want, double tol,
                       const char* what = "") {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

}  // namespace views_test
