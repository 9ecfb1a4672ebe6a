// CLiuYaomp::MakeChart with writing off (the whole chart computed and its text
// and spans built, nothing shown), over a spread of hexagrams and days.
// Default settings, as on a first start.
#include <benchmark/benchmark.h>

#include "liuyao/HexagramRules.h"
#include "liuyao/LiuyaoEngine.h"

namespace {

void BM_LiuyaoMakeChart(benchmark::State& state) {
  lumora::CLiuYaomp engine(nullptr, lumora::ChartSettings{}, lumora::ChartContext{});
  engine.SetWriteText(false);
  lumora::DivinationInput input;
  lumora::SetGbkField(input.question, "问事");
  input.year = 2024;
  input.hour = 14;
  int i = 0;
  for (auto _ : state) {
    std::string code;
    for (int k = 0; k < 6; ++k) code += static_cast<char>('1' + (i >> (2 * k)) % 4);
    lumora::SetGbkField(input.mainHexagram, code);
    lumora::SetGbkField(input.changedHexagram, lumora::liuyao::ChangedCode(code));
    input.month = static_cast<std::int16_t>(1 + i % 12);
    input.day = static_cast<std::int16_t>(1 + i % 28);
    i = (i + 37) % 4096;
    benchmark::DoNotOptimize(engine.MakeChart(input));
    benchmark::DoNotOptimize(engine.Document().Text().data());
  }
}
BENCHMARK(BM_LiuyaoMakeChart)->Unit(benchmark::kMicrosecond);

}  // namespace
