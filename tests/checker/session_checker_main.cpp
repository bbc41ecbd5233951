// session_checker: the long run of the session checker, and the replay of a
// kept script.
//
//   session_checker [--minutes M] [--sessions N] [--seed S] [--lines L] [--keep DIR]
//                   [--only INVARIANT] [--shrink-minutes M] [--no-shrink] [--scripts DIR]
//   session_checker --replay FILE
//   session_checker --shrink FILE [--only INVARIANT] [--shrink-minutes M] [--keep DIR]
//
// Sessions are made from seeds S, S+1, ... (S from the clock unless given),
// each up to L lines (120), until M minutes (10) or N sessions have gone.
// Each failing session is shrunk and, with --keep, written into DIR as
// <invariant>-<short-name>.orv; a failure of a kind already seen (the same
// invariant at the same act), or past the third of its invariant's kind, is
// counted, not shrunk again. With --only INVARIANT (or INVARIANT/KIND),
// only its breaches are told. Each shrinking takes at most --shrink-minutes
// (10); --no-shrink tells each failing session whole (a quick survey);
// --scripts DIR writes every session there as seed-N.orv.
//
// --replay runs a script (kept or any session) with every invariant and
// prints what breaks. --shrink shrinks a script further (one a time limit
// stopped, say) to the breach it shows.
// Exit status: 0 nothing broke, 1 something did, 2 a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tests/checker/host_view.h"
#include "tests/checker/isolated.h"
#include "tests/checker/kept_scripts.h"
#include "tests/checker/shrinker.h"

namespace {

using namespace checker;

int usage(const std::string& why) {
    std::cerr << "session_checker: " << why << "\n"
              << "usage: session_checker [--minutes M] [--sessions N] [--seed S] [--lines L] [--keep DIR]\n"
              << "                       [--only INVARIANT] [--shrink-minutes M] [--no-shrink] [--scripts DIR]\n"
              << "       session_checker --replay FILE\n"
              << "       session_checker --shrink FILE [--only INVARIANT] [--shrink-minutes M] [--keep DIR]\n";
    return 2;
}

void printBreach(const Breach& b, const Script& script) {
    std::cout << "  invariant: " << b.key() << " (line " << b.line << ")\n  " << b.message << "\n";
    std::istringstream lines(script.text());
    std::cout << "  script:\n";
    for (std::string line; std::getline(lines, line);) std::cout << "    " << line << "\n";
}

// Shrinks a script further (a kept one stopped by its time limit, say):
// the breach of `only` (else the file's invariant) it shows.
int shrinkFile(const std::string& file, std::string only, double minutes, const std::string& keep) {
    std::ifstream in(file);
    if (!in) return usage("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    Kept kept;
    if (!readKept(text.str(), kept) && !Script::parse(text.str(), kept.script)) return usage(file + ": no script");
    if (only.empty()) only = kept.kind.empty() ? kept.invariant : kept.invariant + "/" + kept.kind;
    std::string why;
    if (!prepareCatalog(why)) {
        std::cerr << "session_checker: " << why << "\n";
        return 1;
    }
    const CheckOptions options = defaultCheckOptions();
    const IsolatedResult r = replayIsolated(kept.script, options);
    for (const Breach& b : r.breaches) {
        if (!only.empty() && b.key().rfind(only, 0) != 0) continue;
        const Shrunk shrunk = shrink(kept.script, b, options, ShrinkLimits{100000, minutes * 60.0});
        std::cout << file << " (" << shrunk.replays << " replays" << (shrunk.complete ? "" : ", stopped early") << "):\n";
        printBreach(shrunk.breach, shrunk.script);
        if (!keep.empty()) {
            const std::string path =
                writeKept(keep, Kept{shrunk.breach.invariant, shrunk.breach.kind, kept.seed, shrunk.breach.message, shrunk.script},
                          shrunk.breach, why);
            std::cout << "  " << (path.empty() ? "not kept: " + why : "kept as " + path) << "\n";
        }
        return 1;
    }
    std::cout << file << ": no breach of " << (only.empty() ? "any invariant" : only) << "\n";
    return 0;
}

int replay(const std::string& file) {
    std::ifstream in(file);
    if (!in) return usage("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    if (!Script::parse(text.str(), script)) return usage(file + ": a block is never closed");
    std::string why;
    if (!prepareCatalog(why)) {
        std::cerr << "session_checker: " << why << "\n";
        return 1;
    }
    const IsolatedResult r = replayIsolated(script, defaultCheckOptions());
    for (const Breach& b : r.breaches)
        std::cout << file << ": the invariant " << b.key() << " breaks at line " << b.line << " ("
                  << (b.line >= 1 && b.line <= script.lines.size() ? script.lines[b.line - 1] : "") << "):\n  " << b.message
                  << "\n";
    if (!r.valid) std::cout << file << ": the script does not replay: " << r.invalidBecause << "\n";
    if (!r.breaches.empty() || !r.valid) return 1;
    std::cout << file << ": every invariant holds on its " << script.lines.size() << " lines\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10.0;
    std::size_t sessions = 0, lines = 120;
    std::uint64_t seed = static_cast<std::uint64_t>(std::time(nullptr));
    std::string keep, replayFile, scripts, only, shrinkPath;
    bool shrinking = true;
    double shrinkMinutes = 10.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--replay" && value) replayFile = argv[++i];
        else if (arg == "--shrink" && value) shrinkPath = argv[++i];
        else if (arg == "--minutes" && value) minutes = std::atof(argv[++i]);
        else if (arg == "--sessions" && value) sessions = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--seed" && value) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--lines" && value) lines = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--keep" && value) keep = argv[++i];
        else if (arg == "--no-shrink") shrinking = false;
        else if (arg == "--shrink-minutes" && value) shrinkMinutes = std::atof(argv[++i]);
        else if (arg == "--scripts" && value) scripts = argv[++i];
        else if (arg == "--only" && value) only = argv[++i];
        else return usage("unknown option or missing value: " + arg);
    }
    if (!replayFile.empty()) return replay(replayFile);
    if (!shrinkPath.empty()) return shrinkFile(shrinkPath, only, shrinkMinutes, keep);
    if (minutes <= 0.0 || lines == 0) return usage("--minutes and --lines must be above 0");

    std::string why;
    if (!prepareCatalog(why)) {
        std::cerr << "session_checker: " << why << "\n";
        return 1;
    }
    const CheckOptions options = defaultCheckOptions();
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::size_t ran = 0, linesRun = 0, failing = 0, peak = 0, stopped = 0;
    std::map<std::string, std::size_t> kinds;  // invariant and act: how many sessions
    std::map<std::string, std::size_t> shrunkOf;
    std::map<std::string, std::size_t> verbs;  // lines run, by verb
    std::cout << "session_checker: seeds from " << seed << ", up to " << lines << " lines each\n" << std::flush;
    for (std::uint64_t s = seed; elapsed() < minutes * 60.0 && (sessions == 0 || ran < sessions); ++s) {
        const IsolatedResult r = generateIsolated(s, lines, options);
        ++ran;
        linesRun += r.script.lines.size();
        for (const std::string& line : r.script.lines) {
            const std::vector<std::string> w = scriptWords(line);
            if (!w.empty()) ++verbs[w[0]];
        }
        if (!scripts.empty()) {
            std::filesystem::create_directories(scripts);
            std::ofstream(std::filesystem::path(scripts) / ("seed-" + std::to_string(s) + ".orv"))
                << r.script.text("# seed: " + std::to_string(s) + "\n");
        }
        peak = std::max(peak, r.peakBytes);
        if (!r.stoppedBecause.empty()) {
            ++stopped;
            std::cout << "seed " << s << " ended after " << r.script.lines.size() << " lines: " << r.stoppedBecause << "\n";
        }
        if (r.breaches.empty()) continue;
        ++failing;
        for (const Breach& b : r.breaches) {
            if (!only.empty() && b.key().rfind(only, 0) != 0) continue;
            const std::string kind = b.key() + " " + shortName(r.script, b);
            // Hunting one invariant without shrinking, every session that
            // breaks it is told, in a line.
            if (!only.empty() && !shrinking)
                std::cout << "seed " << s << ": " << kind << ": " << b.message.substr(0, b.message.find('\n')) << "\n";
            // Each new act at which an invariant breaks is shrunk, the first
            // three of each invariant's kind; the rest are counted.
            if (kinds[kind]++ > 0 || (shrinking && shrunkOf[b.key()]++ >= 3)) continue;
            std::cout << "seed " << s << ": " << kind << " (new)\n" << std::flush;
            const Shrunk shrunk = shrinking ? shrink(r.script, b, options, ShrinkLimits{100000, shrinkMinutes * 60.0})
                                            : Shrunk{r.script, b, 0, false};
            printBreach(shrunk.breach, shrunk.script);
            if (!keep.empty()) {
                const Kept kept{shrunk.breach.invariant, shrunk.breach.kind, s, shrunk.breach.message, shrunk.script};
                const std::string path = writeKept(keep, kept, shrunk.breach, why);
                std::cout << "  " << (path.empty() ? "not kept: " + why : "kept as " + path) << "\n";
            }
            std::cout << std::flush;
        }
    }
    const double spent = elapsed();
    std::cout << "session_checker: " << ran << " sessions, " << linesRun << " lines in " << spent << " s ("
              << (ran * 60.0 / spent) << " sessions and " << (linesRun * 60.0 / spent) << " lines a minute); "
              << failing << " failing, " << stopped << " ended early; largest session " << (peak >> 20) << " MB\n";
    std::cout << "  lines by verb:";
    for (const auto& [verb, count] : verbs) std::cout << " " << verb << " " << count;
    std::cout << "\n";
    for (const auto& [kind, count] : kinds) std::cout << "  " << count << " x " << kind << "\n";
    return failing == 0 ? 0 : 1;
}
