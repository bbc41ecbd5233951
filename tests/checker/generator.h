#pragma once
// Sessions written as a person works at the host: they make art, select,
// act on it (menus, tools, panels, dialogs, transformation objects), look
// (zoom, turn the view) and undo. Each act is read from the host as it
// stands: the open documents, the art and its names, the selection, the
// panels' widgets, what there is to undo. A seed gives the same session on
// the same code.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/checker/document_state.h"
#include "tests/checker/session_runner.h"

namespace sim {
class Host;
}

namespace checker {

struct Catalog;
struct ToolInfo;

// A small, fast generator whose numbers are the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 to n - 1 (0 when n is 0).
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    // From lo to hi.
    double real(double lo, double hi);
    bool chance(double p) { return real(0.0, 1.0) < p; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }
    // An index by weight.
    std::size_t weighted(const std::vector<double>& weights);

private:
    std::uint64_t state_;
};

struct PlannedLine {
    std::string text;
    // When it is refused, the rest of its act is dropped too.
    bool essential = false;
    // A modal line: the line after it must show its dialog.
    bool answersDialog = false;
};
using Plan = std::vector<PlannedLine>;

// The verbs of the script reader the generator never writes, each with
// why; every other verb of the reader's table it writes.
const std::map<std::string, std::string>& verbsNotGenerated();
// The verbs the generator writes.
std::vector<std::string> verbsGenerated();

class Generator {
public:
    explicit Generator(std::uint64_t seed);
    const Preferences& preferences() const { return preferences_; }
    // The person's next act: a line, or the few lines that go together (a
    // press to its release, a dialog's answer and what shows the dialog).
    Plan next(sim::Host& host, const DocumentState* state);

private:
    // What the generator reads of the host before each act.
    struct View {
        sim::Host& host;
        const DocumentState* state;
        double width = 800.0, height = 600.0;  // the current page
        std::vector<std::string> selectable;   // unique names a select line takes
        std::vector<std::string> groups;       // selectable groups, for isolation
        std::vector<const ArtInfo*> selected;  // art selected in the document
        bool objectCurrent = false;            // an object (or its art) is selected
        bool buttonDown = false;
    };
    View look(sim::Host& host, const DocumentState* state);

    Plan make(const View& v);
    Plan selectSome(const View& v);
    Plan act(const View& v);
    Plan lookAround(const View& v);
    Plan undoRedo(const View& v);
    Plan documents(const View& v);
    Plan withoutDocument(const View& v);

    // generator_art.cpp
    std::string artLine(const View& v);
    std::string shapeLine(const View& v, const std::string& name);
    std::string style();
    std::string newName(const std::string& prefix);
    // Compound paths holding groups; other plug-ins' groups with locked or
    // hidden edit art, inside groups.
    std::string seamArtLine(const View& v);

    // generator_canvas.cpp
    Plan toolGesture(const View& v, const std::string& toolName = "");
    Plan toolClick(const View& v);
    Plan menuCommand(const View& v, bool dialogsOnly);
    Plan dialogAnswer(const View& v, const std::string& title, const PlannedLine& trigger);
    std::string answerActs(const View& v, const std::string& title);
    std::string fieldValue(const std::string& label);
    sim::HostPoint pointNear(const View& v);

    // generator_panels.cpp
    Plan panelAct(const View& v, const std::string& title);
    Plan objectAct(const View& v);
    Plan typeSteps(const std::string& panelLine, const std::string& field);
    Plan extrudeEntries(const View& v);
    Plan inIsolation(const View& v);
    Plan typeInto(const View& v, const std::string& panel, const std::string& field, const std::string& label);
    std::string panelValue(const std::string& panel, const std::string& label);
    Plan showPanel(const std::string& title);

    // generator_seams.cpp: where features meet
    Plan seam(const View& v);
    Plan awayAndBack(const View& v);
    Plan duringPress(const View& v);
    // A dialog the generator cannot foresee from the host (the Orv tool's
    // click, the preset name prompt): the act is tried alone, and when its
    // dialog showed (and was cancelled), answered and tried again.
    Plan tryForDialog(const View& v, Plan act);
    std::optional<Plan> answerProbe(const View& v);
    // A document grown past this many arts (an object of everything,
    // copied, again and again) is worked on, not doubled again.
    bool crowded(const View& v) const;

    static std::string number(double v);

    Rng rng_;
    Preferences preferences_;
    int names_ = 0;
    int docs_ = 0;
    // Per session, how much of each act the person does.
    std::vector<double> mix_;
    double undoAfterAct_ = 0.0;
    // Now and then a person repeats one act over and over: makes an object
    // of everything there is, again and again (deep nesting).
    bool nests_ = false;
    // How often this person goes where features meet.
    double seams_ = 0.0;
    struct Probe {
        Plan act;
        std::size_t showings = 0;
    };
    std::optional<Probe> probe_;
    std::map<sim::DocId, std::pair<double, double>> pages_;
    std::vector<double> pendingPage_;
};

}  // namespace checker
