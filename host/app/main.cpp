// orvane-host: loads the plug-in module from its plug-ins folder, starts it,
// replays a session script, shuts it down and writes the document as SVG.
//
//   orvane-host SCRIPT [--out FILE.svg|-] [--plugins DIR] [--home DIR] [--web]
//   orvane-host --help | --version
//
// --out: the document as SVG once the script has run; "-" is standard
//   output. No output may be the script itself, a folder, a FIFO or a
//   device, and the same holds for the script's write-svg lines.
// --plugins: the plug-ins folder (default: plug-ins/ beside the program).
// --home: the user's folder; the plug-in's preferences and the host's
//   application preferences are kept there between runs (default: a
//   private folder that is removed afterwards, also on SIGINT or SIGTERM).
// --web: the plug-in's web requests (the version check, an update) may
//   reach the network, checked against the system's certificates. Without
//   it they fail at once, unless a "trust" line names a test authority.
// Every alert, notice and question of the plug-in is echoed on stderr as
// "alert: TEXT", every address it opens in the browser as "open: URL", and
// each undo and redo as "undo: TEXT" and "redo: TEXT", in the order raised.
// The host's clock is the machine's unless the script sets it.
// Exit status 0 on success; 1 when the script or the plug-in fails (then
// nothing is written); 2 for a wrong command line.

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kit/internal/file_io.h"
#include "host/app/output_files.h"
#include "host/app/plugin_preferences.h"
#include "host/app/session_script.h"
#include "host/app/verb_help.h"
#include "kit/files.h"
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
    bool web = false;
};

const std::vector<sim::OptionHelp>& options() {
    static const std::vector<sim::OptionHelp> table{
        {"--out", "FILE.svg|-", "the document as SVG once the script has run (- for standard output)"},
        {"--plugins", "DIR", "the plug-ins folder (default: plug-ins/ beside the program)"},
        {"--home", "DIR", "the user's folder, where preferences are kept between runs"},
        {"--web", "", "lets the plug-in's web requests reach the network"},
        {"--help", "", "prints this help"},
        {"--version", "", "prints the product's version"},
    };
    return table;
}

// The first line of the help.
std::string usageLine() {
    const std::string help = sim::helpText(options(), {});
    return help.substr(0, help.find('\n') + 1);
}

// Scripts are typed or generated text; anything larger is a mistake.
constexpr std::size_t maxScriptBytes = std::size_t{64} << 20;

int usage(const std::string& why) {
    std::cerr << "orvane-host: " << why << "\n" << usageLine();
    return 2;
}

// A private home for a run without --home, removed when the run ends.
class PrivateHome {
public:
    PrivateHome() {
        std::string pattern = (fs::temp_directory_path() / "orvane-host-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
            sim::removeOnInterrupt(path_);
        }
    }
    ~PrivateHome() {
        if (path_.empty()) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
        sim::keepOnInterrupt(path_);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const char* folderName(std::int32_t id) {
    switch (id) {
        case kit::files::DocumentsFolder: return "Documents";
        case kit::files::ApplicationSupportFolder: return "Application Support";
        default: return "Trash";
    }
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

}  // namespace

int main(int argc, char** argv) {
    sim::installInterruptCleanup();
    Options opt;
    bool outGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << sim::helpText(options(), sim::SessionScript::verbNames());
            return 0;
        } else if (arg == "--version") {
            std::cout << ORVANE_PRODUCT << " " << ORVANE_VERSION << "\n";
            return 0;
        } else if (arg == "--out") {
            if (!value(opt.out)) return usage("--out needs a file");
            if (opt.out.empty()) return usage("--out needs a file, not an empty name");
            outGiven = true;
        } else if (arg == "--plugins") {
            if (!value(opt.plugins)) return usage("--plugins needs a folder");
        } else if (arg == "--home") {
            if (!value(opt.home)) return usage("--home needs a folder");
        } else if (arg == "--web") {
            opt.web = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else if (opt.script.empty()) {
            opt.script = arg;
        } else {
            return usage("one script only");
        }
    }
    if (opt.script.empty()) return usage("no script given");

    const std::string where = "orvane-host: " + opt.script + ": ";
    std::string text;
    std::string error;
    // A script may come through a pipe (/dev/stdin), not a folder.
    if (kit::internal::readWholeFile(opt.script, maxScriptBytes, text, error, nullptr, true) !=
        kit::internal::ReadStatus::ok) {
        std::cerr << where << "cannot read the script: " << error << "\n";
        return 1;
    }
    sim::SessionScript script;
    if (!script.parse(text, error)) {
        std::cerr << where << error << "\n";
        return 1;
    }
    text = std::string();
    sim::OutputFiles outputs({opt.script});
    // An output that can never be written stops the run before it starts.
    if (const std::string why = outGiven ? outputs.refusal(opt.out) : ""; !why.empty()) {
        std::cerr << "orvane-host: cannot write " << opt.out << ": " << why << "\n";
        return 1;
    }

    // Folders the run makes for itself live in a private folder (made
    // before the host, so it outlives it); --home holds only what is kept
    // between runs.
    PrivateHome privateHome;
    sim::Host host;
    sim::Application& app = host.application();
    app.setAlertListener([](const sim::Alert& alert) { std::cerr << "alert: " << alert.text << std::endl; });
    app.setURLListener([](const std::string& url) { std::cerr << "open: " << url << std::endl; });
    script.setNoteSink([](const std::string& note) { std::cerr << note << std::endl; });
    app.setClock(script.setsClock() ? script.clock() : static_cast<std::int64_t>(std::time(nullptr)));
    const std::string plugins = opt.plugins.empty() ? (programFolder() / "plug-ins").string() : opt.plugins;
    app.setPluginsFolder(plugins);

    const fs::path scratch = privateHome.path();
    const fs::path home = opt.home.empty() ? scratch : fs::absolute(opt.home);
    if (!scratch.empty())
        for (const auto folder : {kit::files::DocumentsFolder, kit::files::ApplicationSupportFolder,
                                  kit::files::TrashFolder})
            app.setHostFolder(folder, (scratch / folderName(folder)).string());
    if (!home.empty()) {
        std::error_code ec;
        fs::create_directories(home / "Preferences", ec);
        app.setPreferencesFolder((home / "Preferences").string());
    }
    std::string appPrefsFile;
    bool appPrefsKept = false;
    if (!opt.home.empty()) {
        appPrefsFile = (home / "Application Preferences.json").string();
        if (std::string why; !app.loadAppPrefs(appPrefsFile, why)) {
            appPrefsKept = true;
            std::cerr << "orvane-host: " << appPrefsFile << " was not used whole (" << why
                      << "): what could be read of it was used, and it is left as it is\n";
        }
    }
    if (const std::string why = sim::writePluginPreferences(app.preferencesFolder(), script.preferences());
        !why.empty()) {
        std::cerr << where << "the preference lines were not written: " << why << "\n";
        return 1;
    }
    if (!loadPlugin(host, plugins, error)) {
        std::cerr << "orvane-host: " << error << "\n";
        return 1;
    }
    if (script.hostVersion() > 0) app.setMajorVersion(script.hostVersion());
    app.allowWebRequests(opt.web);

    script.setSvgSink([&](const std::string& path, const sim::Document& doc, const std::string& overlay) {
        return outputs.stage(path, doc, overlay);
    });
    script.setTextSink([&](const std::string& path, const std::string& text) { return outputs.stageText(path, text); });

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
    // --out takes the document as the shut-down left it.
    if (ok && outGiven) {
        if (!host.documents().current()) {
            ok = false;
            error = "there is no document to write to " + opt.out;
        } else if (const std::string why = outputs.stage(opt.out, *host.documents().current()); !why.empty()) {
            ok = false;
            error = "cannot write " + opt.out + ": " + why;
        }
    }
    if (!ok) {
        outputs.discard();
        std::cerr << where << error << "\n";
        return 1;
    }
    if (!outputs.commit(error)) {
        std::cerr << "orvane-host: " << error << "\n";
        return 1;
    }
    // Standard output may carry the SVG itself; the notes then go to stderr.
    const auto written = outputs.paths();
    const bool svgOnStdout = std::find(written.begin(), written.end(), "-") != written.end();
    for (const auto& path : written)
        if (path != "-") (svgOnStdout ? std::cerr : std::cout) << "orvane-host: wrote " << path << "\n";
    if (!appPrefsFile.empty() && !appPrefsKept) {
        if (std::string why; !app.saveAppPrefs(appPrefsFile, why))
            std::cerr << "orvane-host: cannot save the application preferences " << appPrefsFile << ": " << why << "\n";
    }
    return 0;
}
