// Transformation objects at scale: regenerating every object after a view
// change costs in proportion to their number, 250 to 4,000; a view change
// in a document without objects costs no more for its other art; nesting
// one more object through the panel costs in proportion to the depth of
// the nest it takes in (the art its result holds), 30 to 1,000 deep, and so
// does the memory a nest holds. Each growth is the exponent of a fit over
// four sizes. The growths and the ratio are printed and checked after the
// benchmarks run; the program fails when one is out of bounds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "bench/started_host.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/panel_driver.h"

namespace {

// The numbers of objects, and the depths of nests, the growths are fitted over.
constexpr long kObjects[] = {250, 600, 1600, 4000};
constexpr long kDepths[] = {30, 100, 300, 1000};

std::vector<sim::HostPoint> polygon(int n, double cx, double cy, double radius) {
    std::vector<sim::HostPoint> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return pts;
}

// One document per size, built once: `objects` objects of orientation 5
// each holding a 100-anchor path, and `paths` loose paths.
sim::DocId document(int objects, int paths) {
    static std::map<std::pair<int, int>, sim::DocId> made;
    sim::Documents& docs = bench::host().documents();
    if (auto it = made.find({objects, paths}); it != made.end()) return it->second;
    const sim::DocId id = docs.newDocument(4000, 4000);
    bench::host().application().afterEvent();
    orv::TransformRecord record;
    record.orientation = orv::OrientationOrvLeft;
    record.steps.push_back({2, 1, 10.0, "10"});
    for (int i = 0; i < objects; ++i) {
        const sim::ArtRef group = docs.addPluginGroup();
        docs.addPolygon(polygon(100, 40.0 * (i % 90), 40.0 * (i / 90), 15), true, {}, docs.editArt(group));
        orv::Plugin::instance()->writeObjDict(record, group);
    }
    for (int i = 0; i < paths; ++i) docs.addPolygon(polygon(4, 4.0 * (i % 900), 4.0 * (i / 900), 1.5), true);
    bench::host().application().afterEvent();
    made[{objects, paths}] = id;
    return id;
}

// The view changed as a user changes it, the turn typed into the Projection
// panel: one command, whose undo step takes the objects' new results too.
// A cold run times the view change with the document out of the cache;
// the clock is then read around the view change alone.
void viewChanges(benchmark::State& state, int objects, int paths, bool cold) {
    sim::Documents& docs = bench::host().documents();
    const sim::DocId id = document(objects, paths);
    docs.switchTo(id);
    bench::host().application().afterEvent();
    bench::noteWorkingSet(bench::sizeName("BM_RegenerateObjects", objects), bench::documentBytes(*docs.current()));
    sim::PanelDriver panel = bench::host().panel("Orvane Projection");
    panel.show();
    // Each change drops the oldest step, as a full history does, without a
    // hundred steps of 4,000 results held meanwhile.
    docs.setHistoryLimit(1);
    bool turned = false;
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        turned = !turned;
        const double start = bench::threadSeconds();
        panel.type("Turn", turned ? "35" : "30", sim::TypingEnd::returnKey);
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    docs.setHistoryLimit(100);
}

void BM_RegenerateObjects(benchmark::State& state) { viewChanges(state, static_cast<int>(state.range(0)), 0, true); }
void objectCounts(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kObjects);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(8);
}
BENCHMARK(BM_RegenerateObjects)->Apply(objectCounts);

// The same, each view change right after the last one, the document as warm as it gets.
void BM_RegenerateObjectsWarm(benchmark::State& state) {
    viewChanges(state, static_cast<int>(state.range(0)), 0, false);
}
BENCHMARK(BM_RegenerateObjectsWarm)->Apply(objectCounts);

void BM_ViewChange(benchmark::State& state) { viewChanges(state, 0, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_ViewChange)->Arg(0)->Arg(10000)->Repetitions(5);

// What the user selects to nest once more: the outermost object of the
// nest and a new object beside it.
struct Nest {
    sim::DocId doc = 0;
    sim::ArtRef outer, beside;
};

sim::ArtRef createObject() {
    bench::host().panel("Orvane Transformations").click("Create Transformation Object");
    return orv::Plugin::instance()->currentRecord.art;
}

void selectOnly(std::initializer_list<sim::ArtRef> arts) {
    sim::Documents& docs = bench::host().documents();
    docs.deselectAll();
    for (const sim::ArtRef a : arts) docs.select(a);
    bench::host().application().afterEvent();
}

sim::ArtRef objectOfRect(double x) {
    sim::Documents& docs = bench::host().documents();
    const sim::ArtRef rect = docs.addRect(x, 100, 20, 20);
    selectOnly({rect});
    return createObject();
}

// A nest `depth` objects deep made through the Transformations panel: each
// outer object made from the last one and a new object beside it, the
// innermost following the view's left face.
const Nest& nest(int depth) {
    static std::map<int, Nest> made;
    if (auto it = made.find(depth); it != made.end()) return it->second;
    sim::Documents& docs = bench::host().documents();
    Nest n;
    n.doc = docs.newDocument(4000, 4000);
    bench::host().application().afterEvent();
    bench::host().panel("Orvane Transformations").show();
    n.outer = objectOfRect(100);
    bench::host().panel("Orvane Transformations").click("Orv Left");
    for (int level = 1; level < depth; ++level) {
        const sim::ArtRef beside = objectOfRect(200 + 3 * level);
        selectOnly({n.outer, beside});
        n.outer = createObject();
    }
    n.beside = objectOfRect(150);
    selectOnly({});
    return made[depth] = n;
}

// One more object around a nest: the outermost and the object beside it
// selected and "Create Transformation Object" clicked, which regenerates
// the new object from the nest's result. The nest is put back afterwards,
// untimed. Each nesting is timed from cold caches and warm; the deeper
// nests outgrow the core's cache (bench/working_set.h picks the pair).
void nestObject(benchmark::State& state, bool cold) {
    sim::Documents& docs = bench::host().documents();
    const Nest& n = nest(static_cast<int>(state.range(0)));
    docs.switchTo(n.doc);
    bench::host().application().afterEvent();
    bench::noteWorkingSet(bench::sizeName("BM_NestObject", state.range(0)), bench::documentBytes(*docs.current()));
    // Coming back to the document regenerates its objects, and the first
    // command after that takes those changes into its undo step: a cost of
    // the switch, which grows with the whole document. One round untimed
    // first, so the rounds timed are the nesting alone.
    const auto round = [&](benchmark::State* timed) {
        docs.mark();
        if (timed && cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        selectOnly({n.outer, n.beside});
        const sim::ArtRef made = createObject();
        if (timed) timed->SetIterationTime(bench::threadSeconds() - start);
        const bool ok = docs.valid(made) && docs.editArt(made) != sim::ArtRef{};
        docs.takeBack();
        docs.endMark();
        selectOnly({});
        return ok;
    };
    if (!round(nullptr)) state.SkipWithError("no object was made");
    for (auto _ : state)
        if (!round(&state)) state.SkipWithError("no object was made");
}
void BM_NestObject(benchmark::State& state) { nestObject(state, true); }
void BM_NestObjectWarm(benchmark::State& state) { nestObject(state, false); }
// Both timings at every depth, each nesting repeated eight times.
void nestDepths(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kDepths);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(8);
}
BENCHMARK(BM_NestObject)->Apply(nestDepths);
BENCHMARK(BM_NestObjectWarm)->Apply(nestDepths);

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The heap a nest `depth` deep holds once made, the history kept to one
// step so that it shows the document's own cost; and the peak memory after.
// A nest the benchmarks make later is this one, already made.
struct NestMemory {
    std::size_t held = 0;
    long peak = 0;
};

NestMemory nestMemory(int depth) {
    sim::Documents& docs = bench::host().documents();
    docs.setHistoryLimit(1);
    const std::size_t before = mallinfo2().uordblks;
    nest(depth);
    const std::size_t after = mallinfo2().uordblks;
    docs.setHistoryLimit(100);
    return {after > before ? after - before : 0, peakKilobytes()};
}

}  // namespace

int main(int argc, char** argv) {
    // First, while the process is small: the nests the timed nesting takes
    // in, shallowest first.
    std::map<long, NestMemory> memory;
    for (const long depth : kDepths) memory[depth] = nestMemory(static_cast<int>(depth));
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::checkGrowthColdOrWarm(rec, "regenerating objects after a view change", "BM_RegenerateObjects",
                                           kObjects, 1.15, bench::noted("BM_RegenerateObjects/250"),
                                           bench::ownCacheBytes());
    bench::perItem(rec, "one object regenerated cold", "BM_RegenerateObjects/4000", 4000);
    ok = bench::check(rec, "a view change without objects", "BM_ViewChange/0", "BM_ViewChange/10000", 1.2) && ok;
    ok = bench::checkGrowthColdOrWarm(rec, "nesting one more object through the panel", "BM_NestObject", kDepths, 1.15,
                                      bench::noted("BM_NestObject/30"), bench::ownCacheBytes()) &&
         ok;
    // The heap held, in a recorder as its times, so that its growth is fitted alike.
    bench::Recorder heap;
    for (const auto& [depth, m] : memory) {
        const std::string name = bench::sizeName("NestHeap", depth);
        heap.times[name] = static_cast<double>(std::max<std::size_t>(m.held, 1));
        heap.perSecond[name] = 1e6;  // read as they are
        std::printf("peak memory after making a nest %ld deep: %ld KB (told, not checked)\n", depth, m.peak);
    }
    ok = bench::checkGrowth(heap, "the heap a nest holds", "NestHeap", kDepths, 1.15, "bytes") && ok;
    return ok ? 0 : 1;
}
