// CBaZimp::MakeChart with writing off (the whole chart computed and its text
// and spans built, nothing shown). The argument is the birth year: 1990 takes
// the calendar tables, 1600 the computed path. Settings come from an empty
// program folder, as on a first start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bazi/BaziEngine.h"
#include "chart/ChartInput.h"

namespace {

void BM_BaziMakeChart(benchmark::State& state) {
  const std::filesystem::path programDir =
      std::filesystem::temp_directory_path() / "lumora-bazi-bench-none";
  lumora::CBaZimp engine(nullptr, programDir);
  engine.WriteText = false;
  lumora::ChartInput input;
  input.name = "张三";
  input.place = "北京-北京";
  input.year = static_cast<std::int16_t>(state.range(0));
  input.hour = 14;
  int i = 0;
  for (auto _ : state) {
    // A different day each time, so the term lookups are not all alike.
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    ++i;
    benchmark::DoNotOptimize(engine.MakeChart(&input));
    benchmark::DoNotOptimize(engine.Document().Text().data());
  }
}
BENCHMARK(BM_BaziMakeChart)->Arg(1990)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
