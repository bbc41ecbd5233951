// orvane-host: loads the plug-in module from its plug-ins folder, starts it,
// replays a session script, shuts it down and writes the document as SVG.
//
//   orvane-host SCRIPT [--out FILE.svg] [--plugins DIR] [--home DIR]
//
// --plugins: the plug-ins folder (default: plug-ins/ beside the program).
// --home: the user's folder; the plug-in's preferences and the host's
//   application preferences are kept there between runs (default: a
//   private folder that is removed afterwards).
// Exit status 0 on success; 1 when the script or the plug-in fails (then
// nothing is written); 2 for a wrong command line.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/session_script.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string script;
    std::string out;
    std::string plugins;
    std::string home;
};

int usage(const std::string& why) {
    std::cerr << "orvane-host: " << why << "\n"
              << "usage: orvane-host SCRIPT [--out FILE.svg] [--plugins DIR] [--home DIR]\n";
    return 2;
}

fs::path programFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// The first module in the folder (by name) that loads and has an entry point.
bool loadPlugin(sim::Host& host, const std::string& folder, std::string& error) {
    std::vector<fs::path> modules;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".so") modules.push_back(entry.path());
    if (ec) {
        error = "cannot read the plug-ins folder " + folder + ": " + ec.message();
        return false;
    }
    std::sort(modules.begin(), modules.end());
    std::string why = "there is no plug-in module (.so) in " + folder;
    for (const auto& m : modules)
        if (host.load(fs::absolute(m).string(), why)) return true;
    error = why;
    return false;
}

// Writes every file beside its target first and renames them only once all
// are written, so a failure leaves no file and no half file. A path named
// twice gets the later document; a target that is a folder fails before
// anything is renamed.
bool writeFiles(const std::vector<sim::SvgOutput>& all, std::string& error) {
    std::vector<sim::SvgOutput> outputs;
    for (const auto& o : all) {
        std::erase_if(outputs, [&](const sim::SvgOutput& x) { return x.path == o.path; });
        outputs.push_back(o);
    }
    std::vector<std::string> temps;
    std::error_code ec;
    for (const auto& o : outputs)
        if (fs::is_directory(o.path, ec)) {
            error = "cannot write " + o.path + ": it is a folder";
            return false;
        }
    auto discard = [&] {
        for (const auto& t : temps) fs::remove(t, ec);
    };
    for (const auto& o : outputs) {
        const fs::path target(o.path);
        if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
        const std::string temp = o.path + ".tmp";
        temps.push_back(temp);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << o.svg;
        if (!out.flush()) {
            error = "cannot write " + o.path;
            discard();
            return false;
        }
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        fs::rename(temps[i], outputs[i].path, ec);
        if (ec) {
            error = "cannot write " + outputs[i].path + ": " + ec.message();
            discard();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--out") {
            if (!value(opt.out)) return usage("--out needs a file");
        } else if (arg == "--plugins") {
            if (!value(opt.plugins)) return usage("--plugins needs a folder");
        } else if (arg == "--home") {
            if (!value(opt.home)) return usage("--home needs a folder");
        } else if (!arg.empty() && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else if (opt.script.empty()) {
            opt.script = arg;
        } else {
            return usage("one script only");
        }
    }
    if (opt.script.empty()) return usage("no script given");

    std::ifstream in(opt.script, std::ios::binary);
    if (!in) {
        std::cerr << "orvane-host: cannot read the script " << opt.script << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    const std::string where = "orvane-host: " + opt.script + ": ";
    sim::SessionScript script;
    std::string error;
    if (!script.parse(text.str(), error)) {
        std::cerr << where << error << "\n";
        return 1;
    }

    sim::Host host;
    sim::Application& app = host.application();
    const std::string plugins = opt.plugins.empty() ? (programFolder() / "plug-ins").string() : opt.plugins;
    app.setPluginsFolder(plugins);
    std::string appPrefsFile;
    if (!opt.home.empty()) {
        const fs::path home = fs::absolute(opt.home);
        std::error_code ec;
        fs::create_directories(home / "Preferences", ec);
        app.setPreferencesFolder((home / "Preferences").string());
        appPrefsFile = (home / "Application Preferences.json").string();
        app.loadAppPrefs(appPrefsFile);
    }
    if (!loadPlugin(host, plugins, error)) {
        std::cerr << "orvane-host: " << error << "\n";
        return 1;
    }
    if (script.hostVersion() > 0) app.setMajorVersion(script.hostVersion());

    const bool started = host.start();
    bool ok = started && app.errors().empty();
    if (!ok) error = app.errors().empty() ? "the plug-in did not start" : "the plug-in failed to start: " + app.errors().front();
    if (ok) ok = script.run(host, error);
    const std::size_t errorsBefore = app.errors().size();
    host.stop();
    if (ok && app.errors().size() > errorsBefore) {
        ok = false;
        error = "the plug-in failed to shut down: " + app.errors().back();
    }
    if (!ok) {
        std::cerr << where << error << "\n";
        return 1;
    }

    std::vector<sim::SvgOutput> outputs = script.outputs();
    if (!opt.out.empty()) {
        if (!host.documents().current()) {
            std::cerr << where << "there is no document to write to " << opt.out << "\n";
            return 1;
        }
        outputs.push_back(sim::SvgOutput{opt.out, host.documents().svg()});
    }
    if (!writeFiles(outputs, error)) {
        std::cerr << "orvane-host: " << error << "\n";
        return 1;
    }
    for (const auto& o : outputs) std::cout << "orvane-host: wrote " << o.path << "\n";
    if (!appPrefsFile.empty()) app.saveAppPrefs(appPrefsFile);
    return 0;
}
