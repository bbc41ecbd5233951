#include "tests/checker/shrinker.h"

#include <chrono>

#include "tests/checker/host_view.h"

namespace checker {

namespace {

// A line past its time, one killed past twice that, and a process past its
// memory bound are one fault seen at different sizes: a shorter script may
// show it as another of them.
bool slow(const std::string& key) {
    return key == "crash-hang/time" || key == "crash-hang/hang" || key == "crash-hang/memory";
}

class Trial {
public:
    Trial(const std::string& key, const CheckOptions& options, const ShrinkLimits& limits)
        : key_(key), options_(options), limits_(limits), start_(std::chrono::steady_clock::now()) {}

    bool spent() const {
        return replays >= limits_.replays ||
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() > limits_.seconds;
    }
    // Whether the script still replays whole and breaks the same invariant
    // the same way; the breach in `found`.
    bool fails(const Script& s, Breach& found) {
        if (spent()) return false;
        ++replays;
        const IsolatedResult r = replayIsolated(s, options_);
        if (!r.valid) return false;
        for (const Breach& b : r.breaches)
            if (b.key() == key_ || (slow(key_) && slow(b.key()))) {
                found = b;
                return true;
            }
        return false;
    }
    std::size_t replays = 0;

private:
    std::string key_;
    CheckOptions options_;
    ShrinkLimits limits_;
    std::chrono::steady_clock::time_point start_;
};

// Delta debugging over a list: drops chunks, halving their size, while the
// rest still fails.
template <class T, class Make>
bool reduce(std::vector<T>& items, Trial& trial, Breach& found, Make make) {
    bool changed = false;
    std::size_t chunk = std::max<std::size_t>(1, items.size() / 2);
    while (chunk >= 1 && !items.empty() && !trial.spent()) {
        bool removed = false;
        for (std::size_t start = 0; start < items.size() && !trial.spent();) {
            std::vector<T> rest(items.begin(), items.begin() + static_cast<long>(start));
            rest.insert(rest.end(), items.begin() + static_cast<long>(std::min(items.size(), start + chunk)), items.end());
            if (trial.fails(make(rest), found)) {
                items = std::move(rest);
                removed = changed = true;
            } else {
                start += chunk;
            }
        }
        if (!removed) {
            if (chunk == 1) break;
            chunk /= 2;
        }
    }
    // Pairs that go together (a press and its release, an undo and its
    // redo) at any offset, which halving chunks can miss.
    for (std::size_t start = 0; start + 1 < items.size() && !trial.spent();) {
        std::vector<T> rest(items.begin(), items.begin() + static_cast<long>(start));
        rest.insert(rest.end(), items.begin() + static_cast<long>(start + 2), items.end());
        if (trial.fails(make(rest), found)) {
            items = std::move(rest);
            changed = true;
        } else {
            ++start;
        }
    }
    return changed;
}

// A fixture block's inner lines (between its first and last line).
std::vector<std::string> innerLines(const std::string& block) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= block.size()) {
        const std::size_t end = block.find('\n', start);
        lines.push_back(block.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

Shrunk shrink(const Script& script, const Breach& breach, const CheckOptions& options, const ShrinkLimits& limits) {
    Shrunk out{script, breach, 0, true};
    Trial trial(breach.key(), options, limits);
    // What follows the breach never matters.
    if (breach.line > 0 && breach.line < out.script.lines.size()) out.script.lines.resize(breach.line);
    for (int round = 0; round < 3; ++round) {
        bool changed = reduce(out.script.lines, trial, out.breach, [&](const std::vector<std::string>& lines) {
            Script s = out.script;
            s.lines = lines;
            return s;
        });
        changed |= reduce(out.script.preferences, trial, out.breach, [&](const Preferences& p) {
            Script s = out.script;
            s.preferences = p;
            return s;
        });
        // Members of groups and compound paths, statements of a block.
        for (std::size_t i = 0; i < out.script.lines.size() && !trial.spent(); ++i) {
            std::vector<std::string> inner = innerLines(out.script.lines[i]);
            if (inner.size() < 3) continue;
            for (std::size_t j = 1; j + 1 < inner.size() && !trial.spent();) {
                const std::vector<std::string> w = scriptWords(inner[j]);
                // A line that opens or closes an inner block stays.
                if (w.empty() || w.back() == "{" || w[0] == "}") {
                    ++j;
                    continue;
                }
                std::vector<std::string> less = inner;
                less.erase(less.begin() + static_cast<long>(j));
                Script s = out.script;
                s.lines[i] = joined(less);
                if (trial.fails(s, out.breach)) {
                    out.script = s;
                    inner = less;
                    changed = true;
                } else {
                    ++j;
                }
            }
        }
        if (!changed) break;
    }
    if (out.breach.line > 0 && out.breach.line < out.script.lines.size()) out.script.lines.resize(out.breach.line);
    out.replays = trial.replays;
    out.complete = !trial.spent();
    return out;
}

}  // namespace checker
