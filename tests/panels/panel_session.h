#pragma once
// Test support: a started host with the plug-in, its windows built and a
// preference folder of its own, and the user's hands on the Projection
// panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "tests/prefs/temp_folder.h"

namespace panels_test {

inline constexpr const char* kProjection = "Orvane Projection";

class PanelSession : public ::testing::Test {
protected:
    void SetUp() override {
        host.application().setPreferencesFolder(prefs.path());
        ASSERT_TRUE(host.start());
        alertsAtStart = host.application().alerts().size();
    }
    void TearDown() override {
        for (const auto& e : host.errors()) ADD_FAILURE() << e;
    }

    sim::DocId openDocument() {
        const sim::DocId id = host.documents().newDocument();
        host.application().afterEvent();
        return id;
    }
    void closeDocument(sim::DocId id) {
        host.documents().close(id);
        host.application().afterEvent();
    }

    sim::PanelDriver panel() { return host.panel(kProjection); }
    // The Projection panel shown, as its menu item shows it.
    void showPanel() {
        if (!panel().visible()) {
            ASSERT_EQ(panel().show(), "");
        }
    }
    // A widget of the Projection panel as the user finds it by name.
    sim::WidgetSpec widget(const std::string& name) {
        std::string error;
        const sim::DialogWidget* w = panel().widget(name, &error);
        EXPECT_NE(w, nullptr) << name << ": " << error;
        return w ? w->desc : sim::WidgetSpec();
    }
    // A text field by the label that names it (the label has that name too).
    const sim::DialogWidget* field(const std::string& label) {
        const sim::DialogRecord* w = panel().window();
        if (!w) return nullptr;
        for (const sim::DialogWidget& l : w->widgets)
            if (l.desc.kind == kit::LabelWidget && l.desc.text == label && l.desc.linkedField != 0)
                for (const sim::DialogWidget& f : w->widgets)
                    if (f.id == l.desc.linkedField) return &f;
        return nullptr;
    }
    std::string text(const std::string& label) {
        const sim::DialogWidget* f = field(label);
        EXPECT_NE(f, nullptr) << label;
        return f ? f->desc.text : std::string();
    }
    // The text of a field of any window, by the label linked to it.
    std::string fieldText(const std::string& window, const std::string& label) {
        const sim::DialogRecord* w = host.panel(window).window();
        if (w)
            for (const sim::DialogWidget& l : w->widgets)
                if (l.desc.text == label && l.desc.linkedField != 0)
                    for (const sim::DialogWidget& f : w->widgets)
                        if (f.id == l.desc.linkedField) return f.desc.text;
        ADD_FAILURE() << "no field " << label << " in " << window;
        return "";
    }

    // The alerts shown since start-up.
    std::vector<std::string> alerts() const {
        std::vector<std::string> texts;
        const auto& all = const_cast<sim::Host&>(host).application().alerts();
        for (std::size_t i = alertsAtStart; i < all.size(); ++i) texts.push_back(all[i].text);
        return texts;
    }
    void clearAlerts() { alertsAtStart = host.application().alerts().size(); }

    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
    std::string prefsFile() const { return prefs / "Kelbrun/Orvane 16/Preferences"; }

    orv::test::TempFolder prefs;
    sim::Host host;
    std::size_t alertsAtStart = 0;
};

}  // namespace panels_test
