/*
 * Gives each session a temporary folder tree and a host of its own, then feeds script lines to
 * that host and times them. The constructor sets up folders, preferences and sinks before it
 * starts the host and begins the script; a failure on the way leaves its reason in startError_ and
 * the script not begun. So startError() has to be checked before run(). After the last line,
 * finish() ends the script and stops the host, and the destructor does both if finish() was not
 * called.
 */
#include "tests/checker/session_runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "host/app/plugin_preferences.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "kit/files.h"

namespace checker {

namespace fs = std::filesystem;

namespace {

std::string makeHome() {
    std::string pattern = (fs::temp_directory_path() / "orvane-checker-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the name of the new folder;
    // an empty string reports failure.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

SessionRunner::SessionRunner(const Preferences& preferences) : home_(makeHome()), host_(std::make_unique<sim::Host>()) {
    if (home_.empty()) {
        startError_ = "no private home could be made";
        return;
    }
    sim::Application& app = host_->application();
    const fs::path home(home_);
    std::error_code ec;
    fs::create_directories(home / "Preferences", ec);
    app.setPreferencesFolder((home / "Preferences").string());
    // The host's folders as orvane-host makes them.
    const std::pair<std::int32_t, const char*> folders[] = {{kit::files::DocumentsFolder, "Documents"},
                                                            {kit::files::ApplicationSupportFolder, "Application Support"},
                                                            {kit::files::ScratchFolder, "Scratch"},
                                                            {kit::files::TrashFolder, "Trash"}};
    for (const auto& [id, name] : folders) {
        fs::create_directories(home / name, ec);
        app.setHostFolder(id, (home / name).string());
    }
    app.setPluginsFolder((home / "plug-ins").string());
    app.setClock(static_cast<std::int64_t>(std::time(nullptr)));
    // The preferences go into the folder set above, so that call has to come first.
    if (const std::string why = sim::writePluginPreferences(app.preferencesFolder(), preferences); !why.empty()) {
        startError_ = "the preference lines were not written: " + why;
        return;
    }
    script_.setSvgSink([](const std::string&, const sim::Document&, const std::string&) { return std::string(); });
    script_.setTextSink([](const std::string&, const std::string&) { return std::string(); });
    script_.setNoteSink([](const std::string&) {});
    // A start that returns true still counts as failed if the application recorded an error
    // meanwhile; the first one is told.
    if (!host_->start() || !app.errors().empty()) {
        startError_ = app.errors().empty() ? "the plug-in did not start" : "the plug-in failed to start: " + app.errors().front();
        return;
    }
    script_.begin(*host_);
}

SessionRunner::~SessionRunner() {
    if (!finished_ && host_ && host_->started()) {
        script_.end();
        host_->stop();
    }
    // The host goes before its folders are deleted, so it never outlives them.
    host_.reset();
    if (!home_.empty()) {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
}

sim::LineResult SessionRunner::run(const std::string& line, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    sim::LineResult result = script_.runLine(line);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string SessionRunner::finish() {
    finished_ = true;
    if (!startError_.empty()) return startError_;
    std::string why = script_.end();
    // Counted after the script's end, so only errors added while stopping are blamed on the
    // shut-down; a failure from the script's end takes precedence.
    const std::size_t errorsBefore = host_->application().errors().size();
    host_->stop();
    if (why.empty() && host_->application().errors().size() > errorsBefore)
        why = "the plug-in failed to shut down: " + host_->application().errors().back();
    return why;
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The first two fields are total and resident size in pages: 2560 resident pages of 4096 bytes
    // give 10485760. An unreadable file gives 0.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace checker
