#pragma once
// The user's expectations the checker holds the plug-in to after every
// line. Each has a short stable name, used in messages and in the names of
// kept scripts:
//   undo          an undo gives back the document as it was before the
//                 command (SVG and data, to the byte), a redo as after it
//   empty-step    a command that changed nothing leaves no undo step
//   finite        every point lies on the canvas and is a number; the SVG
//                 holds no NaN or infinity
//   art-lost      the source art of a transformation object and every
//                 locked or hidden path stay in the document, unless a
//                 command whose job is to delete them ran
//   drag-release  what a drag shows at its last event is what its release
//                 leaves
//   panels        every panel shows the state it stands for
//   settings      a document switched away from and back to comes back
//                 as it was left, and the panels show its settings again
//   acts          a command acts or says why; refused, it changes nothing
//   widgets       the Transformations panel's object widgets follow the
//                 state: disabled in isolation and with no object
//   crash-hang    no crash, no escaped error, no line past its time, memory
//                 within its bound (session_check.h)

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/app/session_script.h"
#include "tests/checker/document_state.h"

namespace sim {
class Host;
}

namespace checker {

// One line as the checker saw it run.
struct LineEvent {
    std::string text;
    std::vector<std::string> words;  // of its first line
    sim::LineResult result;
    // The current document before and after the line (none without one).
    std::shared_ptr<const DocumentState> before, after;
    std::size_t index = 0;  // 1 for the session's first line
};

// What an invariant found after a line: "" when it holds. `kind` tells
// breaches of one invariant apart that come from different faults (an undo
// that changes the drawing, one that changes only the data), so that one
// fault met at every turn does not hide another.
struct Found {
    Found() = default;
    Found(std::string m, std::string k = "") : message(std::move(m)), kind(std::move(k)) {}
    Found(const char* m) : message(m) {}
    std::string message;
    std::string kind;
    explicit operator bool() const { return !message.empty(); }
};

class Invariant {
public:
    virtual ~Invariant() = default;
    virtual const char* name() const = 0;
    // Before a line that the host will run (it may still refuse it).
    virtual void beforeLine(sim::Host&, const LineEvent&) {}
    // After a line that ran: nothing, or what breaks the expectation.
    virtual Found afterLine(sim::Host& host, const LineEvent& line) = 0;
};

// "undo" and "empty-step", which share one mirror of the host's history.
std::vector<std::unique_ptr<Invariant>> makeHistoryInvariants();
std::unique_ptr<Invariant> makeFiniteInvariant();
std::unique_ptr<Invariant> makeArtLostInvariant();
std::unique_ptr<Invariant> makeDragReleaseInvariant();
std::unique_ptr<Invariant> makePanelsInvariant();
std::unique_ptr<Invariant> makeSettingsInvariant();
std::unique_ptr<Invariant> makeActsInvariant();
std::unique_ptr<Invariant> makeWidgetsInvariant();

// Every invariant above, in the order they are checked.
std::vector<std::unique_ptr<Invariant>> makeInvariants();
// Their names, with crash-hang.
std::vector<std::string> invariantNames();

// Words of a line: whether it is this panel's act ("panel TITLE ACT ...").
bool isPanelLine(const LineEvent& line, const char* title = nullptr);

}  // namespace checker
