// Calendar core conversions on the table path (1900-2050) and the computed path.
#include <benchmark/benchmark.h>

#include "calendar/Yidate.h"

namespace {

using lumora::CYiDate;
using lumora::YiDateTime;

// Walks the days of a year so each iteration converts a different date.
YiDateTime DayOf(int year, int i) {
  return YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(1 + i % 12),
                    static_cast<std::int16_t>(1 + i % 28), 12, 0};
}

void BM_SolarToLunarTable(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  for (auto _ : state) {
    YiDateTime lunar;
    benchmark::DoNotOptimize(cal.SolarToLunar(DayOf(1990, i++), lunar));
    benchmark::DoNotOptimize(lunar);
  }
}
BENCHMARK(BM_SolarToLunarTable);

void BM_SolarToLunarComputed(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  for (auto _ : state) {
    YiDateTime lunar;
    benchmark::DoNotOptimize(cal.SolarToLunar(DayOf(1600, i++), lunar));
    benchmark::DoNotOptimize(lunar);
  }
}
BENCHMARK(BM_SolarToLunarComputed);

void BM_LunarToSolarTable(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  std::string message;
  for (auto _ : state) {
    YiDateTime out;
    benchmark::DoNotOptimize(cal.LunarToSolar(DayOf(1990, i++), out, false, message));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LunarToSolarTable);

void BM_LunarToSolarComputed(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  std::string message;
  for (auto _ : state) {
    YiDateTime out;
    benchmark::DoNotOptimize(cal.LunarToSolar(DayOf(1600, i++), out, false, message));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LunarToSolarComputed);

void BM_FourPillars(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  std::string message;
  for (auto _ : state) {
    lumora::MomentSet moment;
    cal.PrepareMoment(DayOf(1990, i++), false, false, true, 116.4F, false, moment, message);
    benchmark::DoNotOptimize(cal.FourPillars(moment, false));
  }
}
BENCHMARK(BM_FourPillars);

void BM_FourPillarsComputed(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  std::string message;
  for (auto _ : state) {
    lumora::MomentSet moment;
    cal.PrepareMoment(DayOf(1600, i++), false, false, true, 116.4F, false, moment, message);
    benchmark::DoNotOptimize(cal.FourPillars(moment, false));
  }
}
BENCHMARK(BM_FourPillarsComputed);

void BM_MonthTermTable(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  for (auto _ : state) {
    YiDateTime term;
    benchmark::DoNotOptimize(cal.MonthTerm(1990, 1 + i++ % 12, lumora::TermKind::Jie, term));
    benchmark::DoNotOptimize(term);
  }
}
BENCHMARK(BM_MonthTermTable);

void BM_MonthTermComputed(benchmark::State& state) {
  const CYiDate cal;
  int i = 0;
  for (auto _ : state) {
    YiDateTime term;
    benchmark::DoNotOptimize(cal.MonthTerm(1600, 1 + i++ % 12, lumora::TermKind::Jie, term));
    benchmark::DoNotOptimize(term);
  }
}
BENCHMARK(BM_MonthTermComputed);

}  // namespace
