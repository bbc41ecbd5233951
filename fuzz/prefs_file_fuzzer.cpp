// The preference file as whatever bytes a disk or a hand edit may leave:
// loading, reading and storing it must never crash, never give the shared
// state a value of no use, and never overwrite a file it could not read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/state/globals.h"
#include "host/application.h"
#include "host/host.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

struct Session {
    sim::Host host;
    std::string file;

    Session() {
        const std::string root = host.application().preferencesFolder();
        std::filesystem::create_directories(root + "Kelbrun/Orvane 16");
        file = root + "Kelbrun/Orvane 16/Preferences";
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const std::string input(reinterpret_cast<const char*>(data), size);
    orv::test::writeText(session.file, input);
    const auto parsed = nlohmann::json::parse(input, nullptr, false);
    const bool readable = !parsed.is_discarded() && parsed.is_object();

    gGlobals = qzGlobals();
    qz::qzPrefs prefs;
    prefs.load();
    check(gGlobals.snapDist > 0 && gGlobals.extrudeStepVal > 0);
    check(!prefs.projectionMenuData.empty());
    gGlobals.copyArt = !gGlobals.copyArt;
    prefs.storePrefs();
    prefs.readValues();
    prefs.preShutdown();

    const std::string after = orv::test::readText(session.file);
    if (readable) {
        // Still one object, now holding every key.
        const auto tree = nlohmann::json::parse(after, nullptr, false);
        check(tree.is_object() && tree.contains("useMetricStrokes") && tree.contains("vCheckDue"));
    } else {
        check(after == input);
    }
    session.host.application().clearAlerts();
    return 0;
}
