// MLiuRenEx::MakeChart with writing off (the whole chart computed and its text
// and spans built, nothing shown). The argument is the year: 2024 takes the
// calendar tables, 1600 the computed path. Default settings, as on a first
// start. Also the 720-lesson listing of one general.
#include <benchmark/benchmark.h>

#include "chart/DivinationInput.h"
#include "liuren/LiurenEngine.h"
#include "liuren/LiurenListing.h"

namespace {

void BM_LiurenMakeChart(benchmark::State& state) {
  lumora::MLiuRenEx engine(nullptr, lumora::ChartSettings{}, lumora::ChartContext{});
  engine.SetWriteText(false);
  lumora::LiurenInput input;
  lumora::SetGbkField(input.name, "张三");
  lumora::SetGbkField(input.place, "北京-北京");
  lumora::SetGbkField(input.question, "出行");
  input.year = static_cast<std::int16_t>(state.range(0));
  input.birthYear = 1978;
  int i = 0;
  for (auto _ : state) {
    // A different day and reading hour each time.
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    input.hour = static_cast<std::int16_t>(i % 24);
    input.zhanShi = static_cast<std::uint8_t>(i % 12);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart(input));
    benchmark::DoNotOptimize(engine.Document().Text().data());
  }
}
BENCHMARK(BM_LiurenMakeChart)->Arg(2024)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_LiurenLessonListing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lumora::liuren::LessonListing(1).size());
}
BENCHMARK(BM_LiurenLessonListing)->Unit(benchmark::kMicrosecond);

}  // namespace
