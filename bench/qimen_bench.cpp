// CQiMenmp::MakeChart with writing off (pillars, ju, plates, text and spans
// built, nothing shown). BM_QimenSplitRule takes the year as its argument: 2024
// reads the calendar tables, 1600 the computed terms. BM_QimenLeapRule reads
// the ju from the embedded table.
#include <benchmark/benchmark.h>

#include "chart/DivinationInput.h"
#include "qimen/QimenEngine.h"

namespace {

void Run(benchmark::State& state, int qiju, int year) {
  lumora::ChartSettings settings;
  settings.qiju = qiju;
  lumora::CQiMenmp engine(nullptr, settings, lumora::ChartContext{});
  engine.SetWriteText(false);
  lumora::DivinationInput input;
  lumora::SetGbkField(input.name, "张三");
  lumora::SetGbkField(input.place, "北京-北京");
  lumora::SetGbkField(input.question, "求财");
  input.year = static_cast<std::int16_t>(year);
  int i = 0;
  for (auto _ : state) {
    // A different day and hour each time, so lookups and plates vary.
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    input.hour = static_cast<std::int16_t>(i % 24);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart(input));
    benchmark::DoNotOptimize(engine.Document().Text().data());
  }
}

void BM_QimenSplitRule(benchmark::State& state) { Run(state, 0, static_cast<int>(state.range(0))); }
BENCHMARK(BM_QimenSplitRule)->Arg(2024)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_QimenLeapRule(benchmark::State& state) { Run(state, 1, 2024); }
BENCHMARK(BM_QimenLeapRule)->Unit(benchmark::kMicrosecond);

}  // namespace
