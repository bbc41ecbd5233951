#pragma once
// Test support for transformation objects: a started host with one document,
// objects built from fixture text with a record, and their parts read back.

#include <string>
#include <vector>

#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "host/panel_driver.h"
#include "tests/views/plugin_session.h"

namespace solids_test {

using kit::Art;
using kit::ArtboardPoint;

class ObjectSession : public views_test::PluginSession {
protected:
    // Runs what a host does after an event: notices, then updates.
    void settle() { host.application().afterEvent(); }
    orv::TransformRecord record(std::int64_t orientation, std::vector<orv::TransformStep> steps = {}) {
        orv::TransformRecord r;
        r.orientation = orientation;
        r.steps = std::move(steps);
        return r;
    }
    // An object of this plug-in holding the named rectangles in its edit art.
    void makeObject(const std::string& name, const std::string& editArt, const orv::TransformRecord& r) {
        load("plugin " + name + " {\n edit {\n" + editArt + "\n }\n}");
        ASSERT_TRUE(plugin().writeObjDict(r, art(name).hostArtHandle()));
        settle();
    }
    static std::vector<std::string> childNames(const Art& parent) {
        std::vector<std::string> out;
        for (Art c = parent.firstChild(); c.valid(); c = c.nextSibling()) out.push_back(c.name());
        return out;
    }
    Art editOf(const std::string& name) { return art(name).pluginGroup().editArt(); }
    Art resultOf(const std::string& name) { return art(name).pluginGroup().resultArt(); }
    kit::Dictionary entry(const std::string& name) {
        return art(name).dictionary().getDictEntry(orv::kObjectRecordEntry);
    }
    sim::PanelDriver objectPanel() { return host.panel("Orvane Transformations"); }
    void SetUp() override {
        PluginSession::SetUp();
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    }
    // A click on a button of the Transformations panel; false when the
    // button is disabled.
    bool clickObjectButton(const std::string& button) {
        return host.panel("Orvane Transformations").click(button).empty();
    }
    int updates() { return host.application().pluginGroupUpdates(); }
    Art layer() { return kit::CurrentDocument::currentLayer().group(); }
};

}  // namespace solids_test
