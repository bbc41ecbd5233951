#pragma once
// A host with one open document, and small helpers to name what tests see.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "kit/hit_data.h"
#include "host/documents.h"
#include "host/host.h"

namespace host_test {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtList;

class DocumentTest : public ::testing::Test {
public:
    DocumentTest() { docs.newDocument(); }

    Art art(const std::string& name) const {
        const Art a(docs.artByName(name));
        EXPECT_FALSE(a.isEmpty()) << "no art named " << name;
        return a;
    }

    void load(const std::string& text) { ASSERT_EQ(docs.load(text), ""); }

    // Names of the children of a container, front to back.
    static std::vector<std::string> childNames(const Art& container) {
        std::vector<std::string> out;
        for (kit::ArtIterator it(container.firstChild()); !it.atEnd(); ++it) out.push_back((*it).name());
        return out;
    }

    // Names of an owned list, which is destroyed.
    static std::vector<std::string> names(ArtList list) {
        std::vector<std::string> out;
        for (Art* a : list) {
            out.push_back(a->isLayerGroup() ? "<layer>" : a->name());
            delete a;
        }
        return out;
    }

    static ArtboardPoint anchor(const Art& path, int i) {
        const auto pts = path.path().segPoints(i, 1);
        return pts.empty() ? ArtboardPoint(-1e9, -1e9) : pts[0].p;
    }

    sim::Host host;
    sim::Documents& docs = host.documents();
};

}  // namespace host_test
