#pragma once
// One run of the plug-in in the headless host, wired to a local HTTPS
// server as the maker's web service: the preference file names the server
// before start-up, and the host trusts the server's test authority.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "tests/prefs/temp_folder.h"
#include "tests/prefs/web/local_https.h"

namespace orv::test {

// The preference file's path under a preferences root.
inline std::string prefsFile(const TempFolder& root) { return root / "Kelbrun/Orvane 16/Preferences"; }

class UpdateRun {
public:
    // `settings` are written into the preference file before start-up, over
    // the server's addresses and a check due yesterday; `before` sets the
    // host up before start-up.
    UpdateRun(const TempFolder& root, const LocalHttps& server, const nlohmann::json& settings = {},
              const std::function<void(sim::Host&)>& before = {})
        : root_(root) {
        nlohmann::json file = {{"vCheckDue", "2025-12-31"},   {"vCheckFreq", 30},
                               {"autoVCheck", true},           {"versionService", server.url("")},
                               {"makerWebSite", server.url("")}, {"supportEmail", "help@example.org"}};
        for (auto it = settings.begin(); it != settings.end(); ++it) file[it.key()] = it.value();
        writeText(prefsFile(root), file.dump());
        host.application().setPreferencesFolder(root.path());
        host.application().setCertificateAuthorityFile(server.caFile());
        if (before) before(host);
        started = host.start();
    }
    ~UpdateRun() {
        if (host.started()) host.stop();
    }

    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const auto& a : host.alerts()) out.push_back(a.text);
        return out;
    }
    // The message of each showing of the update dialog.
    std::vector<std::string> updateDialogs() const {
        std::vector<std::string> out;
        for (const auto& s : host.modalShowings())
            if (s.title == "Update Orvane" && !s.atShow.empty()) out.push_back(s.atShow.front().desc.text);
        return out;
    }
    nlohmann::json file() const { return nlohmann::json::parse(readText(prefsFile(root_)), nullptr, false); }

    sim::Host host;
    bool started = false;

private:
    const TempFolder& root_;
};

}  // namespace orv::test
