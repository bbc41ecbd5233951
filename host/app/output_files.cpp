/*
 * Holds a run's outputs back until commit(): a file as a temporary, standard output as text in
 * memory. stage() and stageText() both go through stageWith(), which finds or adds the entry for
 * the place the bytes really go, and commit() walks the entries in the order they were added. The
 * process-wide interrupt set lists the paths a signal must remove: staging adds to it, commit()
 * and discard() take from it, and a detached listener thread deletes what it still holds before
 * ending the process.
 */
#include "host/app/output_files.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "host/svg_writer.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// Where `path` really leads, for telling two names of one file apart.
std::string identity(const std::string& path) {
    // weakly_canonical() resolves the part of the path that exists, so a file not yet made still
    // gets a key: "a.svg" and "./a.svg" come out the same. On an error the path itself serves as
    // the key.
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : full.string();
}

struct Interrupt {
    std::mutex lock;
    std::set<std::string> paths;
};

Interrupt& interrupt() {
    static Interrupt* i = new Interrupt;  // outlives every static
    return *i;
}

}  // namespace

std::string OutputFiles::stage(const std::string& path, const Document& doc, const std::string& overlay) {
    return stageWith(path, [&](std::ostream& s) { writeSvg(s, doc, overlay); });
}

std::string OutputFiles::stageText(const std::string& path, const std::string& text) {
    return stageWith(path, [&](std::ostream& s) { s << text; });
}

std::string OutputFiles::stageWith(const std::string& path, const std::function<void(std::ostream&)>& write) {
    if (path.empty()) return "the output file name is empty";
    Output* out = nullptr;
    if (path == "-") {
        // A second write to "-" replaces the text of the first.
        for (auto& o : outputs_)
            if (o.path == "-") out = &o;
        if (!out) out = &outputs_.emplace_back(Output{path, path, {}, {}});
        std::ostringstream text;
        write(text);
        out->text = text.str();
        return "";
    }
    if (const std::string why = refusal(path); !why.empty()) return why;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot make its folder: " + ec.message();
    }
    kit::internal::PendingFile file;
    std::string why;
    if (!file.prepare(path, why)) return why;
    const std::string key = identity(file.target());
    for (auto& o : outputs_)
        if (o.key == key) out = &o;
    // When the target has an entry already, the file just prepared is dropped and the entry's own
    // is written again; the path first given stays.
    if (!out) out = &outputs_.emplace_back(Output{path, key, std::move(file), {}});
    const std::string before = out->file.temporary();
    // The temporary must be known before it exists, so an interrupt
    // between the two removes it too; hence the lock around the write.
    std::lock_guard hold(interrupt().lock);
    // The mutex is not recursive, so `write` must not reach removeOnInterrupt(), keepOnInterrupt()
    // or another stage call.
    const bool ok = out->file.write([&](std::ostream& s) {
        write(s);
        return static_cast<bool>(s);
    }, why);
    interrupt().paths.erase(before);
    if (!ok) return why;
    interrupt().paths.insert(out->file.temporary());
    return "";
}

std::string OutputFiles::refusal(const std::string& path) const {
    if (path.empty()) return "the output file name is empty";
    if (path == "-") return "";
    std::error_code ec;
    // equivalent() compares the files themselves, so a link to an input is caught too; an output
    // that does not exist yet compares as different.
    for (const auto& input : inputs_)
        if (fs::equivalent(path, input, ec)) return "it is the script itself";
    // A missing folder is made when the file is written.
    if (!fs::exists(fs::symlink_status(path, ec))) return "";
    // A dangling link gets here too, since symlink_status() looks at the link and not at what it
    // points to.
    kit::internal::PendingFile file;
    std::string why;
    return file.prepare(path, why) ? "" : why;
}

bool OutputFiles::commit(std::string& error) {
    for (auto& o : outputs_) {
        std::string why;
        if (o.path == "-") {
            std::cout << o.text << std::flush;
            if (!std::cout) {
                error = "cannot write to standard output";
                return false;
            }
            continue;
        }
        // Taken before the commit, so the name to strike does not depend on what commit() leaves
        // in the object; it is struck only afterwards, so an interrupt in between still finds it
        // listed.
        const std::string temp = o.file.temporary();
        const bool ok = o.file.commit(why);
        keepOnInterrupt(temp);
        if (!ok) {
            error = "cannot write " + o.path + ": " + why;
            discard();
            return false;
        }
    }
    return true;
}

void OutputFiles::discard() {
    for (auto& o : outputs_) {
        keepOnInterrupt(o.file.temporary());
        o.file.discard();
    }
}

std::vector<std::string> OutputFiles::paths() const {
    std::vector<std::string> all;
    for (const auto& o : outputs_) all.push_back(o.path);
    return all;
}

void removeOnInterrupt(const std::string& path) {
    std::lock_guard hold(interrupt().lock);
    interrupt().paths.insert(path);
}

void keepOnInterrupt(const std::string& path) {
    if (path.empty()) return;
    std::lock_guard hold(interrupt().lock);
    interrupt().paths.erase(path);
}

void installInterruptCleanup() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Every thread started from here on leaves the signals to the listener.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int sig = 0;
        while (sigwait(&signals, &sig) != 0) {
        }
        // The lock is never released: a stage call that waits for it stays blocked until _exit()
        // ends the process, with 130 for SIGINT (2) or 143 for SIGTERM (15).
        interrupt().lock.lock();  // held: nothing new is made from here on
        std::error_code ec;
        for (const auto& path : interrupt().paths) fs::remove_all(path, ec);
        ::_exit(128 + sig);
    }).detach();
}

}  // namespace sim
