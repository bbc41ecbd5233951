#pragma once
// Test support for the extrude tool's tests: the plug-in started with the
// settings a press reads (plainToolSettings), fill mode 3 and no stroke
// widths; Copy Art and reference points put back off after each test, which
// must leave no alert and the mouse button up.

#include <gtest/gtest.h>

#include "host/application.h"
#include "tests/views/plugin_session.h"

namespace tools_test {

class ExtrudeSession : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = false;
    }
    void TearDown() override {
        gGlobals.copyArt = false;
        gGlobals.useRefPts = false;
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        EXPECT_FALSE(host.application().buttonDown());
    }
};

}  // namespace tools_test
