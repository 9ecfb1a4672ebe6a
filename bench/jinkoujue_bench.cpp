// CJinKouJuemp::MakeChart with writing off (the whole chart computed and its
// text and spans built, nothing shown). The argument is the year: 2024 takes
// the calendar tables, 1600 the computed path. Default settings, as on a
// first start.
#include <benchmark/benchmark.h>

#include "chart/DivinationInput.h"
#include "jinkoujue/JinkoujueEngine.h"

namespace {

void BM_JinkoujueMakeChart(benchmark::State& state) {
  lumora::CJinKouJuemp engine(nullptr, lumora::ChartSettings{}, lumora::ChartContext{});
  engine.SetWriteText(false);
  lumora::JinKouJueInput input;
  lumora::SetGbkField(input.name, "张三");
  lumora::SetGbkField(input.place, "北京-北京");
  lumora::SetGbkField(input.question, "出行");
  input.year = static_cast<std::int16_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    // A different day, hour and place each time.
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    input.hour = static_cast<std::int16_t>(i % 24);
    input.diFen = static_cast<std::uint8_t>(i % 12);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart(input));
    benchmark::DoNotOptimize(engine.Document().Text().data());
  }
}
BENCHMARK(BM_JinkoujueMakeChart)->Arg(2024)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
