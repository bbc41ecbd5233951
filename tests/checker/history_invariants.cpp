// The undo history, mirrored line by line: each step the host closes is
// kept with the document as it stood before the line that made it and
// after it, per document; an undo must give back the first, a redo the
// second, to the byte. A step whose before and after are the same document
// (and the same selection) is an empty one.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>

#include "host/application.h"
#include "host/document.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

using State = std::shared_ptr<const DocumentState>;

struct Step {
    State before, after;  // none when the checker never saw it
    std::size_t line = 0;
    std::string text;
};

struct Mirror {
    std::deque<Step> done, undone;
    std::uint64_t stepsMade = 0;
    State last;  // after the last line run while it was current
};

struct History {
    std::map<sim::DocId, Mirror> docs;
    // The step the last line made, when it made exactly one.
    std::optional<Step> made;
};

// Whether two texts differ only in their numbers, each by a hair: the
// last digits of a value read back rounded.
bool onlyRounded(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    auto numberAt = [](const std::string& s, std::size_t k) {
        return k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) ||
                                ((s[k] == '-' || s[k] == '.') && k + 1 < s.size() &&
                                 std::isdigit(static_cast<unsigned char>(s[k + 1]))));
    };
    while (i < a.size() && j < b.size()) {
        if (numberAt(a, i) && numberAt(b, j)) {
            char* endA = nullptr;
            char* endB = nullptr;
            const double x = std::strtod(a.c_str() + i, &endA), y = std::strtod(b.c_str() + j, &endB);
            if (std::fabs(x - y) > 1e-3 * std::max(1.0, std::fabs(x))) return false;
            i = static_cast<std::size_t>(endA - a.c_str());
            j = static_cast<std::size_t>(endB - b.c_str());
            continue;
        }
        if (a[i] != b[j]) return false;
        ++i;
        ++j;
    }
    return i == a.size() && j == b.size();
}

std::string undoText(const Step& s) { return s.text.empty() ? "" : " (line " + std::to_string(s.line) + ": " + s.text + ")"; }

class UndoInvariant final : public Invariant {
public:
    explicit UndoInvariant(std::shared_ptr<History> h) : h_(std::move(h)) {}
    const char* name() const override { return "undo"; }
    Found afterLine(sim::Host& host, const LineEvent& line) override {
        h_->made.reset();
        if (!line.after) return "";
        const sim::DocId id = line.after->doc;
        const sim::Document* doc = host.documents().document(id);
        if (!doc) return "";
        auto [it, fresh] = h_->docs.try_emplace(id);
        Mirror& m = it->second;
        if (fresh) m.stepsMade = doc->stepsMade();
        const bool sameDoc = line.before && line.before->doc == id;
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        Found breach;
        if ((verb == "undo" || verb == "redo") && sameDoc) {
            const bool back = verb == "undo";
            std::deque<Step>& from = back ? m.done : m.undone;
            std::deque<Step>& to = back ? m.undone : m.done;
            if (!from.empty()) {
                Step step = from.back();
                from.pop_back();
                const State& want = back ? step.before : step.after;
                if (want && !want->sameDocument(*line.after)) {
                    const bool svg = want->svg != line.after->svg;
                    const std::string& a = svg ? want->svg : want->data;
                    const std::string& b = svg ? line.after->svg : line.after->data;
                    // A drawing or data put back with its numbers off by a
                    // hair is told apart from one put back otherwise.
                    const std::string kind = std::string(svg ? "drawing" : "data") + (onlyRounded(a, b) ? "-rounded" : "");
                    breach = Found(std::string(back ? "undo of" : "redo of") + undoText(step) + " did not give back the " +
                                       (svg ? "drawing" : "document data") + " as it was " + (back ? "before" : "after") +
                                       " it: " +
                                       firstDifference(svg ? want->svg : want->data, svg ? line.after->svg : line.after->data),
                                   kind);
                }
                to.push_back(step);
            }
        } else if (doc->stepsMade() > m.stepsMade) {
            const std::uint64_t made = doc->stepsMade() - m.stepsMade;
            const State before = sameDoc ? m.last : nullptr;
            for (std::uint64_t i = 0; i < made; ++i)
                m.done.push_back({i == 0 ? before : nullptr, i + 1 == made ? line.after : nullptr, line.index, line.text});
            m.undone.clear();
            if (made == 1) h_->made = m.done.back();
        }
        // The host keeps the last steps only; the mirror follows it.
        while (m.done.size() > doc->undoCount()) m.done.pop_front();
        while (m.undone.size() > doc->redoCount()) m.undone.pop_front();
        while (m.done.size() < doc->undoCount()) m.done.push_front({});
        while (m.undone.size() < doc->redoCount()) m.undone.push_front({});
        m.stepsMade = doc->stepsMade();
        // A press to its release is one step: before it, the document as
        // it was before the press.
        if (!host.application().buttonDown()) m.last = line.after;
        return breach;
    }

private:
    std::shared_ptr<History> h_;
};

class EmptyStepInvariant final : public Invariant {
public:
    explicit EmptyStepInvariant(std::shared_ptr<History> h) : h_(std::move(h)) {}
    const char* name() const override { return "empty-step"; }
    Found afterLine(sim::Host& host, const LineEvent& line) override {
        if (!h_->made || !h_->made->before || !h_->made->after) return "";
        const Step& s = *h_->made;
        if (!s.before->sameDocument(*s.after) || s.before->selection != s.after->selection) return "";
        return Found("the line left an undo step (\"" + host.undoText() + "\") though it changed nothing: " + line.text,
                     line.words.empty() ? "" : line.words[0]);
    }

private:
    std::shared_ptr<History> h_;
};

}  // namespace

std::vector<std::unique_ptr<Invariant>> makeHistoryInvariants() {
    auto history = std::make_shared<History>();
    std::vector<std::unique_ptr<Invariant>> out;
    out.push_back(std::make_unique<UndoInvariant>(history));
    out.push_back(std::make_unique<EmptyStepInvariant>(history));
    return out;
}

}  // namespace checker
