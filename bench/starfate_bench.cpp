// The star-fate chart: all fourteen bodies of one moment (CXingPos), a
// different moment each time so that no two evaluations are alike.
#include <benchmark/benchmark.h>

#include "starfate/PlanetPositions.h"
#include "starfate/StarDrawing.h"
#include "starfate/StarFateEngine.h"
#include "support/RecordingCanvas.h"

namespace {

void BM_XingPosAllBodies(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const lumora::CXingPos pos(1900 + i % 201, 1 + i % 12, 1 + i % 28, i % 24, i % 60);
    ++i;
    benchmark::DoNotOptimize(lumora::ComputeBodies(pos, false));
  }
}
BENCHMARK(BM_XingPosAllBodies)->Unit(benchmark::kMicrosecond);

// One natal chart: the moment step, positions, rules and the whole drawing on
// a recording canvas (settings from an empty program folder).
void BM_ZxChinaChart(benchmark::State& state) {
  lumora::test::RecordingCanvas canvas(lumora::starfate::kChartWidth,
                                       lumora::starfate::kChartHeight);
  lumora::CZxChina engine(&canvas, "/nonexistent-lumora-bench");
  engine.input.name = "张三";
  engine.input.longitude = 116.4F;
  engine.input.latitude = 39.9F;
  int i = 0;
  for (auto _ : state) {
    canvas.Reset();
    engine.input.year = static_cast<std::int16_t>(1900 + i % 200);
    engine.input.month = static_cast<std::int16_t>(1 + i % 12);
    engine.input.day = static_cast<std::int16_t>(1 + i % 28);
    engine.input.hour = static_cast<std::int16_t>(i % 24);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart("北京-北京"));
  }
}
BENCHMARK(BM_ZxChinaChart)->Unit(benchmark::kMicrosecond);

}  // namespace
