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
// a recording canvas (default settings).
void BM_ZxChinaChart(benchmark::State& state) {
  lumora::test::RecordingCanvas canvas(lumora::starfate::kChartWidth,
                                       lumora::starfate::kChartHeight);
  lumora::CZxChina engine(&canvas, {}, {});
  lumora::ChartInput input;
  input.name = "张三";
  input.place = "北京-北京";
  input.longitude = 116.4F;
  input.latitude = 39.9F;
  int i = 0;
  for (auto _ : state) {
    canvas.Reset();
    input.year = static_cast<std::int16_t>(1900 + i % 200);
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    input.hour = static_cast<std::int16_t>(i % 24);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart(input));
  }
}
BENCHMARK(BM_ZxChinaChart)->Unit(benchmark::kMicrosecond);

}  // namespace
