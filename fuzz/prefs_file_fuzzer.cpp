// The preference file as whatever bytes a disk or a hand edit may leave:
// loading, reading and storing it must never crash, never give the shared
// state a value of no use, and never lose a file it could not read: that
// one is kept aside, byte for byte, and a new one takes its place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/state/globals.h"
#include "core/state/setting_bounds.h"
#include "host/application.h"
#include "host/host.h"
#include "kit/internal/utf8_text.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

struct Session {
    sim::Host host;
    std::string file, aside;

    Session() {
        const std::string root = host.application().preferencesFolder();
        std::filesystem::create_directories(root + "Kelbrun/Orvane 16");
        file = root + "Kelbrun/Orvane 16/Preferences";
        aside = file + " (unreadable)";
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

// How deep the brackets of JSON text nest, strings aside.
std::size_t nesting(const std::string& text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const std::string input(reinterpret_cast<const char*>(data), size);
    orv::test::writeText(session.file, input);
    // What the store takes: one JSON object of at most 1 MiB and 64 levels.
    const bool withinLimits = size <= (std::size_t{1} << 20) && nesting(input) <= 64;
    const bool readable = withinLimits && [&] {
        // A stray byte is repaired as the file is read, not held against it.
        const auto parsed = nlohmann::json::parse(kit::internal::repairedUtf8(input), nullptr, false);
        return !parsed.is_discarded() && parsed.is_object();
    }();

    gGlobals = qzGlobals();
    qz::qzPrefs prefs;
    prefs.load();
    // Every number as its widget would have taken it.
    check(qz::usableSnapDistance(gGlobals.snapDist) && qz::usableStepLength(gGlobals.extrudeStepVal));
    check(qz::usableStrokeWidth(gGlobals.extrudeOutlineWt) && qz::usableStrokeWidth(gGlobals.extrudeDetailWt));
    check(qz::usableFillMode(static_cast<double>(gGlobals.extrudeFillMode)));
    check(!prefs.projectionMenuData.empty());
    gGlobals.copyArt = !gGlobals.copyArt;
    prefs.storePrefs();
    prefs.readValues();
    prefs.preShutdown();

    // Still one object, or a new one, holding every key.
    const auto tree = nlohmann::json::parse(orv::test::readText(session.file), nullptr, false);
    check(tree.is_object() && tree.contains("useMetricStrokes") && tree.contains("vCheckDue"));
    if (!readable) {
        check(orv::test::readText(session.aside) == input);
        std::filesystem::remove(session.aside);
    }
    // A file that is not used is reported, once.
    const auto& alerts = session.host.application().alerts();
    check(readable ? alerts.empty() : alerts.size() == 1);
    session.host.application().clearAlerts();
    return 0;
}
