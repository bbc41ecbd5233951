// orvane-host: loads the plug-in module from its plug-ins folder, starts it,
// replays a session script, shuts it down and writes the document as SVG.
//
//   orvane-host SCRIPT [--out FILE.svg|-] [--plugins DIR] [--home DIR] [--web]
//               [--update-key HEX]
//   orvane-host --help | --version
//
// --out: the document as SVG once the script has run; "-" is standard
//   output. No output may be the script itself, a folder, a FIFO or a
//   device, and the same holds for the script's write-svg lines.
// --plugins: the plug-ins folder (default: plug-ins/ beside the program).
// --home: the user's folder; the plug-in's preferences, the host's
//   application preferences and the folders Documents, Application
//   Support, Scratch and Trash, made when missing, are kept there between
//   runs (default: a private folder that is removed afterwards, also on
//   SIGINT or SIGTERM). Scratch must share the plug-ins folder's file
//   system: when the home does not, it is "PLUGINS Scratch" beside it.
// --web: the plug-in's web requests (the version check, an update) may
//   reach the network, checked against the system's certificates. Without
//   it they fail at once, unless a "trust" line names a test authority.
// --update-key: an Ed25519 public key (64 hex digits) that updates are
//   checked with in place of the plug-in's built-in one: a tester's own,
//   for archives signed with it.
// Every alert, notice and question of the plug-in is echoed on stderr as
// "alert: TEXT", every address it opens in the browser as "open: URL", and
// each undo and redo as "undo: TEXT" and "redo: TEXT", in the order raised.
// The host's clock is the machine's unless the script sets it.
// Exit status 0 on success; 1 when the script or the plug-in fails (then
// nothing is written); 2 for a wrong command line.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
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
    std::string updateKey;
};

const std::vector<sim::OptionHelp>& options() {
    static const std::vector<sim::OptionHelp> table{
        {"--out", "FILE.svg|-", "the document as SVG once the script has run (- for standard output)"},
        {"--plugins", "DIR", "the plug-ins folder (default: plug-ins/ beside the program)"},
        {"--home", "DIR", "the user's folder, where preferences are kept between runs"},
        {"--web", "", "lets the plug-in's web requests reach the network"},
        {"--update-key", "HEX",
         "an Ed25519 public key (64 hex digits) that updates are checked with, in place of the built-in one"},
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

bool isKeyText(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// An update is swapped in by rename, so its scratch space shares the
// plug-ins folder's file system: under the home when that does, else beside
// the plug-ins folder.
fs::path scratchFolder(const fs::path& home, const std::string& plugins) {
    struct stat inHome {}, inPlugins {};
    if (::stat(home.c_str(), &inHome) != 0 || ::stat(plugins.c_str(), &inPlugins) != 0 ||
        inHome.st_dev == inPlugins.st_dev)
        return home / "Scratch";
    fs::path folder = fs::absolute(plugins).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder.parent_path() / (folder.filename().string() + " Scratch");
}

// The user's folders the host names, made when missing; what only the user
// should see (the trash, the scratch space) for the user alone.
void makeUserFolders(sim::Application& app, const fs::path& home, const std::string& plugins) {
    const struct {
        std::int32_t id;
        fs::path path;
        bool own;
    } folders[] = {
        {kit::files::DocumentsFolder, home / "Documents", false},
        {kit::files::ApplicationSupportFolder, home / "Application Support", false},
        {kit::files::ScratchFolder, scratchFolder(home, plugins), true},
        {kit::files::TrashFolder, home / "Trash", true},
    };
    for (const auto& f : folders) {
        const fs::path& path = f.path;
        std::error_code ec;
        if (fs::create_directories(path, ec) && f.own) fs::permissions(path, fs::perms::owner_all, ec);
        if (ec) std::cerr << "orvane-host: cannot make the folder " << path.string() << ": " << ec.message() << "\n";
        app.setHostFolder(f.id, path.string());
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
        } else if (arg == "--update-key") {
            if (!value(opt.updateKey) || !isKeyText(opt.updateKey))
                return usage("--update-key needs an Ed25519 public key as 64 hex digits");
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

    // Without --home the user's folders live in a private folder (made
    // before the host, so it outlives it).
    std::optional<PrivateHome> privateHome;
    if (opt.home.empty()) privateHome.emplace();
    sim::Host host;
    sim::Application& app = host.application();
    app.setAlertListener([](const sim::Alert& alert) { std::cerr << "alert: " << alert.text << std::endl; });
    app.setURLListener([](const std::string& url) { std::cerr << "open: " << url << std::endl; });
    script.setNoteSink([](const std::string& note) { std::cerr << note << std::endl; });
    app.setClock(script.setsClock() ? script.clock() : static_cast<std::int64_t>(std::time(nullptr)));
    const std::string plugins = opt.plugins.empty() ? (programFolder() / "plug-ins").string() : opt.plugins;
    app.setPluginsFolder(plugins);

    const fs::path home = privateHome ? fs::path(privateHome->path()) : fs::absolute(opt.home);
    if (!home.empty()) {
        std::error_code ec;
        fs::create_directories(home / "Preferences", ec);
        app.setPreferencesFolder((home / "Preferences").string());
        makeUserFolders(app, home, plugins);
    }
    app.trustSigningKey(opt.updateKey);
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
