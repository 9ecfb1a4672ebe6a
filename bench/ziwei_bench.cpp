// CZiDoump: one natal chart computed only, the same chart drawn on a recording
// canvas, and a flow-year chart over it. Default settings, as on a first
// start. Each iteration takes another day, so the calendar lookups are not all
// alike.
#include <benchmark/benchmark.h>

#include "chart/ChartInput.h"
#include "support/RecordingCanvas.h"
#include "ziwei/ZiweiEngine.h"

namespace {

lumora::ChartInput Birth(int i) {
  lumora::ChartInput input;
  input.name = "张三";
  input.place = "北京-北京";
  input.year = static_cast<std::int16_t>(1960 + i % 60);
  input.month = static_cast<std::int16_t>(1 + i % 12);
  input.day = static_cast<std::int16_t>(1 + i % 28);
  input.hour = static_cast<std::int16_t>(i % 24);
  input.male = i % 2 == 0;
  return input;
}

void BM_ZiweiComputeChart(benchmark::State& state) {
  lumora::CZiDoump engine(nullptr, {}, {});
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.MakeChart(Birth(i++)));
    benchmark::DoNotOptimize(engine.Chart().palaces[0].stars.data());
  }
}
BENCHMARK(BM_ZiweiComputeChart)->Unit(benchmark::kMicrosecond);

void BM_ZiweiDrawChart(benchmark::State& state) {
  lumora::test::RecordingCanvas canvas(545, 393);
  lumora::CZiDoump engine(&canvas, {}, {});
  int i = 0;
  for (auto _ : state) {
    canvas.Reset();
    benchmark::DoNotOptimize(engine.MakeChart(Birth(i++)));
  }
  state.counters["calls"] = static_cast<double>(canvas.ops.size());
}
BENCHMARK(BM_ZiweiDrawChart)->Unit(benchmark::kMicrosecond);

void BM_ZiweiFlowChart(benchmark::State& state) {
  lumora::test::RecordingCanvas canvas(545, 393);
  lumora::CZiDoump engine(&canvas, {}, {});
  engine.MakeChart(Birth(7));
  int age = 0;
  for (auto _ : state) {
    canvas.Reset();
    benchmark::DoNotOptimize(engine.MakeFlowChart(1 + age++ % 120));
  }
  state.counters["calls"] = static_cast<double>(canvas.ops.size());
}
BENCHMARK(BM_ZiweiFlowChart)->Unit(benchmark::kMicrosecond);

}  // namespace
