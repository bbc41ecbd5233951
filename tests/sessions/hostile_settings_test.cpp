// Values in the preference file that the widget setting them would refuse:
// the run uses the setting's default instead, on new art and in the panels,
// and the next store of the settings writes the default back. A file with
// bytes that are not UTF-8 is read with them repaired, and one that is no
// preference file at all is kept aside; either way the settings the run
// sets are saved.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

struct StoredValue {
    const char* name;
    const char* key;
    const char* value;       // as the preference line gives it
    nlohmann::json stored;   // the key in the file after OK in the Preferences dialog
};

std::ostream& operator<<(std::ostream& out, const StoredValue& c) { return out << c.name; }

const StoredValue storedValues[] = {
    {"NegativeDetailWidth", "extrudeDetailWt", "-5", 0.25},
    {"HugeDetailWidth", "extrudeDetailWt", "1e308", 0.25},
    {"ZeroDetailWidth", "extrudeDetailWt", "0", 0.25},
    {"NegativeOutlineWidth", "extrudeOutlineWt", "-5", 0.75},
    {"WidthBeyondTheWidestStroke", "extrudeOutlineWt", "1001", 0.75},
    {"HugeSnapDistance", "snapDist", "10000000000000", 3.0},
    {"NegativeSnapDistance", "snapDist", "-1", 3.0},
    {"SnapWiderThanAView", "snapDist", "1001", 3.0},
    {"FillModeNoRadioSets", "extrudeFillMode", "7", 0},
    {"NegativeFillMode", "extrudeFillMode", "-1", 0},
    {"HalfAFillMode", "extrudeFillMode", "2.5", 0},
    {"HugeStepLength", "extrudeStepVal", "1e308", 0.1},
};

// A line drawn with stroke widths applied, both panels written out, and
// OK in the Preferences dialog (which stores every setting).
const char* const kSession =
    "new-document 300 200\n"
    "rect a 100 100 50 50\n"
    "panel \"Orvane Draw Settings\" show\n"
    "panel \"Orvane Draw Settings\" click \"Apply stroke widths to new art\"\n"
    "tool OrvDrawTool\n"
    "press 20 20\n"
    "drag 20 60 20 90\n"
    "release 20 90\n"
    "dump-panel \"Orvane Draw Settings\" panel.txt\n"
    "modal \"Orvane Preferences\" ok\n"
    "menu \"Kelbrun Plugins\" \"Orvane...\"\n";

class StoredValueRun : public ::testing::TestWithParam<StoredValue> {};

TEST_P(StoredValueRun, GivesTheSettingItsDefault) {
    const StoredValue& c = GetParam();
    TempFolder tmp;
    const std::string script = std::string("preference ") + c.key + " " + c.value + "\n" + kSession;
    const HostRun r = runHost(quoted(tmp.write("s.orv", script)) + " --home " + quoted(tmp.path / "home") +
                                  " --out " + quoted(tmp.path / "out.svg"),
                              "2>&1", tmp.path, 60);
    ASSERT_EQ(r.status, 0) << r.output;

    std::smatch line;
    const std::string svg = contents(tmp.path / "out.svg");
    ASSERT_TRUE(std::regex_search(svg, line, std::regex("data-name=\"Orv Line\"[^>]*stroke-width=\"([^\"]*)\"")))
        << svg;
    EXPECT_EQ(line[1], "0.25") << "the line takes the detail width";
    const std::string panel = contents(tmp.path / "panel.txt");
    EXPECT_NE(panel.find("name=\"Detail stroke width\" frame=144,162,90,22 text=\"0.25 pt\""), std::string::npos)
        << panel;
    EXPECT_NE(panel.find("name=\"Outline stroke width\" frame=144,186,90,22 text=\"0.75 pt\""), std::string::npos)
        << panel;
    const auto tree =
        nlohmann::json::parse(contents(tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences"), nullptr, false);
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value(c.key, nlohmann::json()), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredValueRun, ::testing::ValuesIn(storedValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A preference file a run starts from, and what the run leaves of it.
struct StartingFile {
    const char* name;
    std::string text;
    bool keptAside;  // refused whole: renamed aside, a new file written
};

std::ostream& operator<<(std::ostream& out, const StartingFile& c) { return out << c.name; }

const std::string kPresets = "\"projectionMenuData\": \"30/30|Iso\\t15/45|Caf\xE9 corner\"";

const StartingFile startingFiles[] = {
    {"AStrayByteInAPresetName", "{\"useRefPts\": false, \"extrudeFillMode\": 3, " + kPresets + "}", false},
    {"AStrayByteInAKeyOfItsOwn", "{\"useRefPts\": false, \"note\xFF\": 1, \"extrudeFillMode\": 3, " + kPresets + "}",
     false},
    {"ALoneContinuationByte", "{\"useRefPts\": false, \"extrudeFillMode\": 3, \"x\": \"\x80\", " + kPresets + "}",
     false},
    {"AStrayByteBetweenValues", "{\"useRefPts\": false,\xFF \"extrudeFillMode\": 3, " + kPresets + "}", true},
    {"CutShort", "{\"useRefPts\": false, \"extrudeFillMode\": 3, " + kPresets, true},
};

// A preset saved under a typed name, and a snap distance set with OK in
// the Preferences dialog.
const char* const kSettingsSession =
    "new-document 300 200\n"
    "panel \"Orvane Projection\" show\n"
    "panel \"Orvane Projection\" type \"X (Left)\" 20 return\n"
    "modal \"\" field \"Name this projection preset:\" \"Steep left\" ok\n"
    "panel \"Orvane Projection\" click \"Click to save the current projection as a preset\"\n"
    "modal \"Orvane Preferences\" field \"Cursor snap (in pixels)\" 7 ok\n"
    "menu \"Kelbrun Plugins\" \"Orvane...\"\n";

class StartingFileRun : public ::testing::TestWithParam<StartingFile> {};

TEST_P(StartingFileRun, KeepsTheFileAndTheSessionsSettings) {
    const StartingFile& c = GetParam();
    TempFolder tmp;
    const fs::path folder = tmp.path / "home/Preferences/Kelbrun/Orvane 16";
    fs::create_directories(folder);
    std::ofstream(folder / "Preferences", std::ios::binary) << c.text;
    const HostRun r = runHost(quoted(tmp.write("s.orv", kSettingsSession)) + " --home " + quoted(tmp.path / "home"),
                              "2>&1", tmp.path, 60);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("report this as a bug"), std::string::npos) << r.output;

    const auto tree = nlohmann::json::parse(contents(folder / "Preferences"), nullptr, false);
    ASSERT_TRUE(tree.is_object()) << contents(folder / "Preferences");
    EXPECT_EQ(tree.value("snapDist", 0.0), 7.0);
    const std::string presets = tree.value("projectionMenuData", std::string());
    EXPECT_NE(presets.find("|Steep left"), std::string::npos) << presets;
    if (c.keptAside) {
        EXPECT_NE(r.output.find("alert: The preferences file could not be read. It was kept as \"Preferences "
                                "(unreadable)\" beside the new one."),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(contents(folder / "Preferences (unreadable)"), c.text);
        EXPECT_EQ(presets.rfind("30/30|Isometric (30\u00B0/30\u00B0)\t", 0), 0u) << "the built-in list, then the new one";
    } else {
        EXPECT_EQ(r.output.find("alert: "), std::string::npos) << r.output;
        EXPECT_EQ(tree.value("useRefPts", true), false);
        EXPECT_EQ(tree.value("extrudeFillMode", 0), 3);
        EXPECT_EQ(presets.rfind("30/30|Iso\t15/45|Caf\uFFFD corner\t", 0), 0u) << presets;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StartingFileRun, ::testing::ValuesIn(startingFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
