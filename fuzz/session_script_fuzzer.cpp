// A session script (and the fixture art inside it) as any bytes, run as
// orvane-host runs it: its preference lines written into a preference
// folder of its own, then the plug-in started and every line replayed,
// through the tools, panels and dialogs it names. Reading and running it
// must never crash, hang or throw; a script that reads must run or stop
// with a line number; whatever it writes (SVG, a panel as text or as a
// picture) is UTF-8 text.
//
// Seeds: fuzz/seeds/session_script and examples/ (scripts/test passes
// both); fuzz/session_script.dict holds the script's words.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/app/plugin_preferences.h"
#include "host/app/session_script.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "kit/internal/utf8_text.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
    if (!condition) std::abort();
}

// A folder of this process's own, emptied before each input so that no
// input sees what another left.
const fs::path& home() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    return folder;
}

// The web stays out of reach: a trust line would let requests go out.
bool asksForTheWeb(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line.compare(first, 5, "trust") == 0) return true;
    }
    return false;
}

bool looksWritten(const std::string& out) {
    for (const char* start : {"<?xml", "<svg", "panel ", "floating ", "modal "})
        if (out.rfind(start, 0) == 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::SessionScript script;
    std::string error;
    if (!script.parse(text, error)) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    if (asksForTheWeb(text)) return 0;

    std::error_code ec;
    fs::remove_all(home(), ec);
    fs::create_directories(home() / "Preferences", ec);
    sim::Host host;
    sim::Application& app = host.application();
    app.setPreferencesFolder((home() / "Preferences").string());
    if (!sim::writePluginPreferences(app.preferencesFolder(), script.preferences()).empty()) return 0;
    if (script.hostVersion() > 0) app.setMajorVersion(script.hostVersion());
    if (script.setsClock()) app.setClock(script.clock());
    if (!host.start()) return 0;
    // A modal answer no dialog used is found only once every line has run.
    if (!script.run(host, error))
        check(error.rfind("line ", 0) == 0 || error == "no dialog showed for a modal answer of the session");
    host.stop();
    for (const auto& out : script.outputs()) {
        check(looksWritten(out.svg));
        check(kit::internal::isUtf8(out.svg));
    }
    return 0;
}
