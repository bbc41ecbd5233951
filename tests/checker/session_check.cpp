/*
 * Runs a plug-in session line by line and collects the breaches its invariants report.
 * generateSession asks the Generator for plans, based on the live host and the last captured
 * document, while replayScript takes its lines from a Script; both send each line through
 * CheckedSession::run and end with finish. The session must have started without error before a
 * line is run. Script::text and Script::parse carry a session to and from its written form.
 */
#include "tests/checker/session_check.h"

#include <memory>
#include <sstream>

#include "host/dialogs.h"
#include "host/host.h"
#include "tests/checker/document_state.h"
#include "tests/checker/generator.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

// Tells a failure of the plug-in, which is a breach to report, from a line that failed because the
// script did not fit. Callers keep the first kind of line and reject the second.
bool pluginFailed(const sim::LineResult& r) {
    return r.outcome == sim::LineOutcome::failed && r.message.find("the plug-in failed") != std::string::npos;
}

// A host with every invariant watching it.
class CheckedSession {
public:
    CheckedSession(const Preferences& preferences, const CheckOptions& options)
        : runner_(preferences), invariants_(makeInvariants()), options_(options) {
        // state_ stays null when the host did not start, so callers check startError first.
        if (runner_.startError().empty()) state_ = captureDocument(runner_.host());
    }
    const std::string& startError() const { return runner_.startError(); }
    sim::Host& host() { return runner_.host(); }
    const DocumentState* state() const { return state_.get(); }

    // Runs the line and checks it; the breaches of keys not met before go
    // into `found`.
    sim::LineResult run(const std::string& text, std::size_t index, std::vector<Breach>& found) {
        LineEvent line;
        line.text = text;
        line.words = scriptWords(text);
        // The state captured after the previous line serves as this line's before, so the document
        // is captured once per line.
        line.before = state_;
        line.index = index;
        // Must come before the runner: an invariant may note here what it compares in afterLine.
        for (auto& i : invariants_) i->beforeLine(host(), line);
        double seconds = 0.0;
        line.result = runner_.run(text, seconds);
        // A refused line leaves state_ as it was, and no invariant's afterLine hears of it.
        if (line.result.outcome == sim::LineOutcome::refused) return line.result;
        // Captured even when the line failed, so that the next line starts from what the document
        // really holds.
        line.after = state_ = captureDocument(host());
        if (pluginFailed(line.result)) {
            // Returns before the invariants are asked, so a failed line is reported under
            // crash-hang alone.
            add(found, Breach{"crash-hang", line.result.message, index, "failed"});
            return line.result;
        }
        if (line.result.outcome != sim::LineOutcome::ran) return line.result;
        if (seconds > options_.lineSeconds)
            add(found, Breach{"crash-hang",
                              "the line ran for " + std::to_string(seconds) + " s, past its bound of " +
                                  std::to_string(options_.lineSeconds) + " s: " + text,
                              index, "time"});
        for (auto& i : invariants_)
            if (const Found f = i->afterLine(host(), line)) add(found, Breach{i->name(), f.message, index, f.kind});
        // Shifting by 20 turns bytes into MB: the default bound of 1536 << 20 is printed as 1536.
        if (const std::size_t rss = residentBytes(); rss > options_.memoryBytes)
            add(found, Breach{"crash-hang",
                              "the process holds " + std::to_string(rss >> 20) + " MB, past its bound of " +
                                  std::to_string(options_.memoryBytes >> 20) + " MB, after: " + text,
                              index, "memory"});
        return line.result;
    }

    // "" or what the session left waiting; a failure at shut-down is a breach.
    std::string finish(std::size_t lines, std::vector<Breach>& found) {
        // A growing error count means the shut-down itself failed. That becomes a breach on the
        // last line, and "" is returned so that callers do not also take it for something left
        // waiting.
        const std::size_t errorsBefore = host().errors().size();
        std::string why = runner_.finish();
        if (host().errors().size() > errorsBefore) {
            add(found, Breach{"crash-hang", why, lines, "failed"});
            return "";
        }
        return why;
    }

    // Only the first breach of a key stays: a second "panels/editor" is dropped, while
    // "panels/no-document" is still added.
    static void add(std::vector<Breach>& found, Breach b) {
        for (const Breach& f : found)
            if (f.key() == b.key()) return;
        found.push_back(std::move(b));
    }

private:
    SessionRunner runner_;
    std::vector<std::unique_ptr<Invariant>> invariants_;
    CheckOptions options_;
    // Shared with the before and after of each LineEvent, and replaced rather than changed after a
    // line.
    std::shared_ptr<const DocumentState> state_;
};

}  // namespace

CheckOptions defaultCheckOptions() {
    CheckOptions o;
#if defined(__SANITIZE_ADDRESS__)
    o.lineSeconds = 30.0;
    // The shift is done in std::size_t because 3 << 30 does not fit a 32-bit int.
    o.memoryBytes = std::size_t{3} << 30;
#endif
    return o;
}

std::string Script::text(const std::string& header) const {
    std::string out = header;
    for (const auto& [key, value] : preferences) out += "preference " + quoted(key) + " " + quoted(value) + "\n";
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

bool Script::parse(const std::string& text, Script& out) {
    out = Script{};
    std::istringstream in(text);
    std::string raw;
    std::string block;
    int depth = 0;
    while (std::getline(in, raw)) {
        const std::size_t first = raw.find_first_not_of(" \t\r");
        // Blank and '#' lines are dropped only outside a block; inside one they are kept as they
        // stand.
        if (depth == 0 && (first == std::string::npos || raw[first] == '#')) continue;
        const std::vector<std::string> words = scriptWords(raw);
        if (depth > 0) {
            block += "\n" + raw;
            // Blocks nest: "a {", "b {", "}", "}" takes the depth through 1, 2, 1, 0, and the four
            // lines become one entry.
            if (!words.empty() && words.back() == "{") ++depth;
            if (!words.empty() && words[0] == "}") --depth;
            if (depth == 0) out.lines.push_back(block);
            continue;
        }
        // Only a line of exactly three words counts as a preference; any other goes on as a script
        // line.
        if (words.size() == 3 && words[0] == "preference") {
            out.preferences.emplace_back(words[1], words[2]);
            continue;
        }
        if (!words.empty() && words.back() == "{") {
            block = raw;
            depth = 1;
            continue;
        }
        out.lines.push_back(raw);
    }
    // An unclosed block gives false, and its text is not in out.lines.
    return depth == 0;
}

SessionResult generateSession(std::uint64_t seed, std::size_t lines, const CheckOptions& options,
                              const LineListener& listener) {
    SessionResult result;
    Generator generator(seed);
    result.script.preferences = generator.preferences();
    CheckedSession session(generator.preferences(), options);
    if (!session.startError().empty()) {
        result.breaches.push_back(Breach{"crash-hang", session.startError(), 0, "start"});
        return result;
    }
    std::vector<std::string>& kept = result.script.lines;
    // The second bound ends a session whose lines keep being refused: for 100 lines it starts no
    // plan after 400 tries. Each plan adds one try besides its lines, so even empty plans reach
    // the bound.
    while (kept.size() < lines && result.linesTried < lines * 4 && result.stoppedBecause.empty()) {
        const Plan plan = generator.next(session.host(), session.state());
        ++result.linesTried;
        for (std::size_t i = 0; i < plan.size() && result.stoppedBecause.empty(); ++i) {
            const PlannedLine& line = plan[i];
            if (listener.trying) listener.trying(line.text);
            ++result.linesTried;
            // The number the line will have if it is kept; a refused line uses up none.
            const sim::LineResult r = session.run(line.text, kept.size() + 1, result.breaches);
            if (r.outcome == sim::LineOutcome::refused) {
                // A modal answer waits for nothing that ran: it goes too.
                if (line.essential || line.answersDialog) break;
                // The answer before this line was kept and now has no dialog to go to. It leaves
                // the script, and the session stops because the host still holds it.
                if (i > 0 && plan[i - 1].answersDialog) {
                    result.stoppedBecause = "a dialog's answer was left for a line the host refused";
                    kept.pop_back();
                }
                continue;
            }
            kept.push_back(line.text);
            if (listener.kept) listener.kept(line.text);
            // The breach is already recorded and a replay needs this line to show it, so it stays
            // and the plan goes on.
            if (r.outcome == sim::LineOutcome::failed && pluginFailed(r)) continue;
            if (r.outcome == sim::LineOutcome::failed) {
                // A dialog's answer that does not fit is the generator's slip.
                result.stoppedBecause = "the line did not run whole: " + r.message;
                // replayScript would call the script invalid at this line, so it goes, along with
                // the answer given for it.
                kept.pop_back();
                if (i > 0 && plan[i - 1].answersDialog) kept.pop_back();
                break;
            }
            // The line ran but its answer is still pending. Both are taken out, first the line,
            // then the answer.
            if (i > 0 && plan[i - 1].answersDialog && session.host().dialogs().pendingResponses() > 0) {
                result.stoppedBecause = "the dialog foreseen did not show: " + line.text;
                kept.pop_back();
                kept.pop_back();
            }
        }
    }
    // Shut-down is checked after an early stop too, but the first reason for stopping is the one
    // reported.
    const std::string waiting = session.finish(kept.size(), result.breaches);
    if (!waiting.empty() && result.stoppedBecause.empty()) result.stoppedBecause = "left waiting: " + waiting;
    return result;
}

ReplayResult replayScript(const Script& script, const CheckOptions& options, const LineListener& listener,
                          const std::string& until) {
    ReplayResult result;
    CheckedSession session(script.preferences, options);
    if (!session.startError().empty()) {
        result.breaches.push_back(Breach{"crash-hang", session.startError(), 0, "start"});
        return result;
    }
    auto reached = [&] {
        for (const Breach& b : result.breaches)
            if (b.key() == until) return true;
        return false;
    };
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        if (listener.trying) listener.trying(script.lines[i]);
        const sim::LineResult r = session.run(script.lines[i], i + 1, result.breaches);
        // A refused line, or one that failed for a reason other than the plug-in, makes the replay
        // invalid and ends it without finish. Breaches found earlier stay in the result.
        if (r.outcome != sim::LineOutcome::ran && !pluginFailed(r)) {
            result.valid = false;
            result.invalidBecause = r.message;
            return result;
        }
        // Reaching the wanted key also skips finish, so lines left waiting do not make the replay
        // invalid.
        if (!until.empty() && reached()) return result;
    }
    const std::string waiting = session.finish(script.lines.size(), result.breaches);
    // A failure at shut-down comes back as "", so it counts as a breach of a valid replay.
    if (!waiting.empty()) {
        result.valid = false;
        result.invalidBecause = waiting;
    }
    return result;
}

}  // namespace checker
