// The tools' machinery at scale: a press's drags must cost what each drag
// changes, a hit test what lies near the cursor, and a draw pass what it
// draws, whatever the document holds. The ratios are printed and checked
// after the benchmarks run; the program fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "core/plugin/plugin.h"
#include "core/state/transform_record.h"
#include "kit/annotator.h"
#include "kit/art.h"
#include "kit/dispatcher.h"
#include "kit/draw.h"
#include "kit/tool.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

// The numbers of paths the draw pass's growth is fitted over.
constexpr long kDrawn[] = {1000, 2000, 5000, 10000};

using kit::Art;
using kit::ArtboardPoint;

// A started host with a document of n rectangles in rows of 100, and a tool
// of the bench's own that moves one more rectangle on every drag.
struct Scene {
    explicit Scene(int paths, int drawCalls = 0) : calls(drawCalls) {
        bench::startWithRectRows(host, paths);
        moved = Art(host.documents().addRect(-50, -50, 10, 10));
        host.application().afterEvent();
        tool = kit::Tool("Bench", "Bench", kit::NewToolAnchor, kit::NewToolAnchor, 10, 1, 2, 33);
        tool.setMouseDragCallback(kit::__Callback<Scene>(this, &Scene::drag));
        host.selectTool("Bench");
        if (calls > 0) {
            annotator = kit::Annotator("bench", kit::__Callback<Scene>(this, &Scene::draw));
            orv::Plugin::instance()->kitPlugin->dispatcher().addAnnotator(annotator);
        }
    }
    void drag() { moved.move(ArtboardPoint(tool.cursorLocation().x, 0), ArtboardPoint(0, 0), false); }
    void draw() {
        for (int i = 0; i < calls; ++i)
            kit::draw::line(kit::Point(i, 0), kit::Point(i, 10));
    }

    sim::Host host;
    Art moved;
    kit::Tool tool;
    kit::Annotator annotator;
    int calls;
};

void BM_PressOf1000Drags(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.host.mouseDown(-45, -45);
        for (int i = 1; i <= 1000; ++i) scene.host.mouseDrag(-45 + i, -45);
        scene.host.mouseUp(-45 + 1000, -45);
    }
}
BENCHMARK(BM_PressOf1000Drags)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // Near the last rectangle of the first row, in both documents.
    scene.host.mouseMove(20.0 * 99 + 11, 5);
    for (auto _ : state) benchmark::DoNotOptimize(scene.tool.hitTest(kit::HitRequestAll, 3));
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(10000)->Repetitions(5);

void BM_DrawPass(benchmark::State& state) {
    Scene scene(100, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.host.mouseMove(1, 1);
        benchmark::DoNotOptimize(scene.host.application().lastDrawPass().data());
    }
}
BENCHMARK(BM_DrawPass)->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kDrawn); })->Repetitions(5);

// The annotator builds the current object's gizmo afresh on every draw:
// from the object alone, whatever else the document holds.
void BM_GizmoDrawPass(benchmark::State& state) {
    sim::Host host;
    bench::startWithRectRows(host, static_cast<int>(state.range(0)));
    orv::Plugin& plugin = *orv::Plugin::instance();
    const Art object(host.documents().addPluginGroup());
    host.documents().addRect(-50, -50, 10, 10, {}, object.pluginGroup().editArt().hostArtHandle());
    orv::TransformRecord record;
    record.orientation = 5;
    record.steps = {{2, 1, 30.0, "30"}};
    plugin.writeObjDict(record, object.hostArtHandle());
    host.documents().select(object.hostArtHandle());
    host.application().afterEvent();
    host.selectTool("OrvTool");
    for (auto _ : state) {
        host.mouseMove(1, 1);
        benchmark::DoNotOptimize(host.application().lastDrawPass().data());
    }
}
BENCHMARK(BM_GizmoDrawPass)->Arg(100)->Arg(10000)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "press of 1,000 drags", "BM_PressOf1000Drags/100", "BM_PressOf1000Drags/10000", 1.5);
    ok = bench::check(rec, "hit test", "BM_HitTest/100", "BM_HitTest/10000", 2.0) && ok;
    ok = bench::checkGrowth(rec, "draw pass", "BM_DrawPass", kDrawn, 1.15) && ok;
    ok = bench::check(rec, "gizmo draw pass", "BM_GizmoDrawPass/100", "BM_GizmoDrawPass/10000", 2.0) && ok;
    return ok ? 0 : 1;
}
