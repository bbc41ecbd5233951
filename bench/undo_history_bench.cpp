// The undo history at scale. Its memory is bounded: after 10,000 commands
// it holds what its last steps hold (the bound on steps), no more than
// once it first reached the bound, and the process's heap stays as flat.
// An undo and a redo cost what their step changed, not what the document
// holds. The figures and bounds are printed and checked after the
// benchmarks run; the program fails when one is out of bounds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "kit/art.h"
#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

constexpr int kCommands = 10000;
constexpr std::size_t kLimit = 100;  // the host's bound on steps

std::size_t heapInUse() { return mallinfo2().uordblks; }

struct Memory {
    std::size_t historyAtBound = 0, historyAtEnd = 0;
    std::size_t heapAfter1000 = 0, heapAtEnd = 0;
    std::size_t steps = 0;
    bool measured = false;
} memory;

// The plug-in's commands, one after another on one path: projected onto
// and back from the left face by the menu, and moved again by Transform
// Again after one move with the Orv tool (a press, which is also a step).
void BM_TenThousandCommands(benchmark::State& state) {
    for (auto _ : state) {
        sim::Host host;
        host.start();
        host.documents().newDocument(800, 600);
        host.documents().select(host.documents().addRect(100, 100, 60, 40));
        host.application().afterEvent();
        host.selectTool("OrvTool");
        host.mouseDown(400, 400);
        host.mouseDrag(400, 390);
        host.mouseUp(400, 390);
        sim::Document& doc = *host.documents().current();
        for (int i = 1; i <= kCommands; ++i) {
            switch (i % 3) {
                case 0: host.chooseMenu("Axonometric", "Project to Left"); break;
                case 1: host.chooseMenu("Axonometric", "Unproject from Left"); break;
                default: host.transformAgain(); break;
            }
            if (i == static_cast<int>(kLimit)) memory.historyAtBound = doc.historyBytes();
            if (i == 1000) memory.heapAfter1000 = heapInUse();
        }
        memory.historyAtEnd = doc.historyBytes();
        memory.heapAtEnd = heapInUse();
        memory.steps = doc.undoCount();
        memory.measured = true;
        host.stop();
    }
}
BENCHMARK(BM_TenThousandCommands)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// One small step undone and redone beside n other paths, through the
// host's documents alone (the plug-in answers the notification after an
// undo by reading what it needs, which is its own cost).
struct Scene {
    explicit Scene(int paths) {
        bench::startWithRectRows(host, paths);
        sim::Documents& docs = host.documents();
        moved = kit::Art(docs.addRect(-10, -10, 5, 5));
        host.application().afterEvent();
        docs.beginCommand();
        moved.move(kit::ArtboardPoint(3, 0), kit::ArtboardPoint(0, 0), false);
        kit::Art::newLine(kit::ArtboardPoint(0, 0), kit::ArtboardPoint(9, 9));
        docs.setUndoTexts("Undo Move", "Redo Move");
        docs.endStep();
    }
    sim::Host host;
    kit::Art moved;
};

void BM_UndoAndRedoOfOneStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    sim::Documents& docs = scene.host.documents();
    std::string text;
    for (auto _ : state) {
        docs.undo(text);
        docs.redo(text);
    }
    (void)docs.takeDocumentChanged();
}
BENCHMARK(BM_UndoAndRedoOfOneStep)->Arg(100)->Arg(100000)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "undo and redo of one step", "BM_UndoAndRedoOfOneStep/100",
                           "BM_UndoAndRedoOfOneStep/100000", 2.0);
    if (memory.measured) {
        std::printf("undo history after %d commands: %zu steps (bound %zu), %zu bytes; %zu bytes at the bound "
                    "(at most 1.1 times that)\n",
                    kCommands, memory.steps, kLimit, memory.historyAtEnd, memory.historyAtBound);
        std::printf("heap in use: %zu bytes after 1,000 commands, %zu after %d (at most 1.1 times)\n",
                    memory.heapAfter1000, memory.heapAtEnd, kCommands);
        ok = ok && memory.steps == kLimit && memory.historyAtEnd * 10 <= memory.historyAtBound * 11 &&
             memory.heapAtEnd * 10 <= memory.heapAfter1000 * 11;
    }
    return ok ? 0 : 1;
}
