// "Extrude" in the Extrude panel at scale: pressing the button on 1,000
// selected paths must cost about what the plug-in's own extrusion of the
// same selection costs as one command, the field reading and the axis
// classification adding next to nothing. The ratio is printed and checked
// after the benchmarks run; the program fails when it is out of bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

constexpr int kPaths = 1000;

struct Session {
    Session() {
        host.start();
        host.panel("Orvane Extrude").show();
    }
    sim::Host host;
};

// Never shut down: "Extrude" starts the version check, whose request must
// not outlive the kit's registry of requests at exit.
Session& session() {
    static Session* s = new Session;
    return *s;
}

// A fresh document of selected 10-point squares in rows of 100, the last
// one closed first so documents do not pile up.
void freshSelection(sim::Host& host) {
    auto& docs = host.documents();
    for (sim::DocId id : docs.documentIds()) docs.close(id);
    docs.newDocument(4000, 4000);
    for (int i = 0; i < kPaths; ++i) docs.select(docs.addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10));
    host.application().afterEvent();
}

void BM_ExtrudeButton(benchmark::State& state) {
    sim::Host& host = session().host;
    sim::PanelDriver panel = host.panel("Orvane Extrude");
    for (auto _ : state) {
        state.PauseTiming();
        freshSelection(host);
        panel.type("Angle", "30", sim::TypingEnd::returnKey);
        panel.type("Distance to extrude", "20", sim::TypingEnd::returnKey);
        state.ResumeTiming();
        panel.click("Extrude");
    }
}
// Ten repetitions of each, where six let one quiet moment on one side alone
// put the ratio at 1.14 in one run (0.97 to 1.08 in the others).
BENCHMARK(BM_ExtrudeButton)->Unit(benchmark::kMillisecond)->Repetitions(10);

// The same selection extruded by the plug-in directly, along the same axis,
// as one command of the host's, as the button's is: its undo step and the
// event's end (notifications, panels, the draw pass) cost both alike.
void BM_ExtrudeSelection(benchmark::State& state) {
    sim::Host& host = session().host;
    for (auto _ : state) {
        state.PauseTiming();
        freshSelection(host);
        qz::gGlobals.workView = qz::gGlobals.currentView;
        state.ResumeTiming();
        host.documents().beginCommand();
        orv::Plugin::instance()->extrudeSelection(true, 20.0);
        host.application().afterEvent();
    }
}
BENCHMARK(BM_ExtrudeSelection)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const bool ok = bench::check(rec, "\"Extrude\" on 1,000 paths against the plug-in's own extrusion",
                                 "BM_ExtrudeSelection", "BM_ExtrudeButton", 1.1);
    return ok ? 0 : 1;
}
