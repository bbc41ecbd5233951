#pragma once
// A script played through orvane-host in a folder of its own, with the SVGs
// it wrote at its stages, and the pieces of an SVG a test reads: the line
// of a named art, and the settings a case is played under.

#include <gtest/gtest.h>

#include <string>

#include "tests/sessions/host_run.h"

namespace orv::test {

struct Stages {
    TempFolder folder;
    HostRun run;
    // The SVG written as NAME.svg, "" when none was.
    std::string svg(const std::string& name) const { return contents(folder.path / (name + ".svg")); }
};

// Plays the script; a run that fails is reported with what it printed.
inline void play(Stages& s, const std::string& script) {
    s.run = runHost(quoted(s.folder.write("s.orv", script)) + " --home " + quoted(s.folder.path), "2>&1",
                    s.folder.path);
    EXPECT_EQ(s.run.status, 0) << s.run.output << "\n" << script;
}

// The line of the SVG that draws the art of that name, "" when none does.
inline std::string artLine(const std::string& svg, const std::string& name) {
    const std::size_t at = svg.find("data-name=\"" + name + "\"");
    if (at == std::string::npos) return {};
    const std::size_t from = svg.rfind('\n', at) + 1;
    return svg.substr(from, svg.find('\n', at) - from);
}

inline std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

// The settings every case is played under: Copy Art off and on, the
// reference points off and on (set on both faces a projection uses), and
// the fixture's art in a group that is isolated before the user's acts.
struct Setting {
    const char* what;
    const char* preferences;  // lines that come first
    bool referencePoints;
    bool isolated;
};
inline constexpr Setting kSettings[] = {
    {"defaults", "", false, false},
    {"Copy Art on", "preference copyArt true\n", false, false},
    {"reference points off", "preference useRefPts false\n", false, false},
    {"reference points set", "", true, false},
    {"in isolation", "", false, true},
    {"in isolation, Copy Art on", "preference copyArt true\n", false, true},
};

// The common points of the left face and of the axonometric view, set as
// a user sets them: an Orv tool click answered in "Define a Common Point".
inline const char* const kSetReferencePoints =
    "tool OrvTool\n"
    "modal \"Define a Common Point\" button \"Left\"\nclick 40 420\n"
    "modal \"Define a Common Point\" button \"Axonometric\"\nclick 560 420\n";

// The document as the setting has it: a new page, the reference points,
// then the fixture's art (in an isolated group when the setting asks) and
// the acts that finish it.
inline std::string settingUp(const Setting& s, const std::string& art, const std::string& acts = "") {
    std::string text = std::string(s.preferences) + "new-document 600 460 pt\n";
    if (s.referencePoints) text += kSetReferencePoints;
    if (s.isolated) return text + "group iso {\n" + art + "}\n" + acts + "isolate iso\n";
    return text + art + acts;
}

}  // namespace orv::test
