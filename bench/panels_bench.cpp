// A dial drag through the host's panel machinery: each step is an event of
// its own (the kit's routing, the fields the callback refreshes, the
// drawing it asks for after the event), against the same callback called
// directly. The ratios are printed and checked after the benchmarks run;
// the program fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "kit/custom_widget.h"
#include "kit/panel.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

// The numbers of steps the drag's growth is fitted over.
constexpr long kSteps[] = {100, 200, 500, 1000};


// A panel like the projection panel: a dial whose drag writes four fields
// and asks the dial and a preview to be drawn again.
struct DialPanel {
    kit::Panel panel;
    kit::CustomWidget dial, preview;
    kit::TextField fields[4];
    double value = 0.0;

    void build() {
        panel = kit::Panel("Bench", kit::Size(240, 220), 0, 0, kit::ImageIDs{});
        dial = kit::CustomWidget(kit::Rect(67, 6, 10, 62));
        dial.setTooltip("Dial");
        dial.setMouseDragCallback(kit::__Callback<DialPanel>(this, &DialPanel::dragged));
        dial.setDrawCallback(kit::__Callback<DialPanel>(this, &DialPanel::drawDial));
        preview = kit::CustomWidget(kit::Rect(6, 6, 62, 62));
        preview.setDrawCallback(kit::__Callback<DialPanel>(this, &DialPanel::drawPreview));
        panel.addWidget(dial);
        panel.addWidget(preview);
        for (int i = 0; i < 4; ++i) {
            fields[i] = kit::TextField(kit::Point(98 + 60.0 * (i % 2), 22 + 58.0 * (i / 2)), "", 56);
            panel.addWidget(fields[i]);
        }
    }
    void dragged() {
        kit::Point down, now;
        if (!dial.mouseDragPoints(down, now)) return;
        value = 35.26439 + (now.y - down.y);
        char text[32];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(text, sizeof text, "%.5f\u00B0", value + i);
            fields[i].setText(text);
        }
        dial.redraw();
        preview.redraw();
    }
    void drawDial() { dial.drawImage(25010, kit::Point(0, 0), 1.0); }
    void drawPreview() {
        preview.setDrawColor(kit::Color(0.25, 0.25, 0.25, 1.0));
        preview.drawPolygon({{4, 22}, {30, 7}, {56, 22}, {56, 52}, {30, 67}, {4, 52}});
        preview.setDrawColor(kit::Color(0.25, 0.25, 0.25, 0.6));
        for (int i = 0; i < 3; ++i) preview.drawLine(kit::Point(30, 30), kit::Point(4.0 + 26 * i, 22));
    }
};

struct Scene {
    explicit Scene(int paths) {
        bench::startWithRectRows(host, paths);
        host.application().afterEvent();
        dials.build();
        host.panel("Bench").show();
    }
    ~Scene() { dials.panel.destroy(); }
    sim::Host host;
    DialPanel dials;
};

// N steps of one drag through the host.
void BM_DialDragThroughHost(benchmark::State& state) {
    Scene scene(0);
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) scene.host.panel("Bench").drag("Dial", 5, 30, 5, 30 + steps, steps);
}
BENCHMARK(BM_DialDragThroughHost)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kSteps); })
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10);

// The same steps as the drag callback alone, the press set up once.
void BM_DialDragCallbackAlone(benchmark::State& state) {
    Scene scene(0);
    const int steps = static_cast<int>(state.range(0));
    std::string why;
    const sim::DialogWidget* dial = scene.host.panel("Bench").widget("Dial", &why);
    kit::internal::HostMessage m;
    m.target = dial->id;
    scene.host.application().send("Widget", "Mouse Down", m);
    for (auto _ : state)
        for (int i = 1; i <= steps; ++i) {
            m.point = {5, 30.0 + i};
            scene.host.application().send("Widget", "Mouse Drag", m);
        }
}
BENCHMARK(BM_DialDragCallbackAlone)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(10);

// 100 steps with a document of n paths open.
void BM_DialDragInDocument(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.host.panel("Bench").drag("Dial", 5, 30, 5, 130, 100);
}
BENCHMARK(BM_DialDragInDocument)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::checkGrowth(rec, "dial drag, by its steps", "BM_DialDragThroughHost", kSteps, 1.15);
    // The host's share of a step: routing, the events' upkeep, the drawing.
    bench::tell(rec, "dial drag step through the host against its callback alone", "BM_DialDragCallbackAlone/1000",
                "BM_DialDragThroughHost/1000");
    ok &= bench::check(rec, "dial drag, 10,000 paths against none", "BM_DialDragInDocument/0",
                       "BM_DialDragInDocument/10000", 1.2);
    return ok ? 0 : 1;
}
