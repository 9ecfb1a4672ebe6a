// Calendar core conversions. Each benchmark runs with the year and the calendar
// mode as its arguments: 1990 takes the table path, 1600 and -500 the computed
// path (mode 0) or the exact historical calendar (mode 1).
#include <benchmark/benchmark.h>

#include "calendar/CalendarCore.h"

namespace {

using lumora::CYiDate;
using lumora::YiDateTime;

constexpr int kTableYear = 1990;
constexpr int kComputedYear = 1600;
constexpr int kAntiquity = -500;

CYiDate CalendarOf(const benchmark::State& state) {
  return CYiDate(state.range(1) != 0 ? lumora::CalendarMode::Exact
                                     : lumora::CalendarMode::Computed);
}

// Walks the days of a year so each iteration converts a different date.
YiDateTime DayOf(std::int64_t year, int i) {
  return YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(1 + i % 12),
                    static_cast<std::int16_t>(1 + i % 28), 12, 0};
}

void BM_SolarToLunar(benchmark::State& state) {
  const CYiDate cal = CalendarOf(state);
  int i = 0;
  for (auto _ : state) {
    YiDateTime lunar;
    benchmark::DoNotOptimize(cal.SolarToLunar(DayOf(state.range(0), i++), lunar));
    benchmark::DoNotOptimize(lunar);
  }
}

void BM_LunarToSolar(benchmark::State& state) {
  const CYiDate cal = CalendarOf(state);
  int i = 0;
  std::string message;
  for (auto _ : state) {
    YiDateTime out;
    benchmark::DoNotOptimize(cal.LunarToSolar(DayOf(state.range(0), i++), out, false, message));
    benchmark::DoNotOptimize(out);
  }
}

// PrepareMoment (with true solar time) and FourPillars, as every chart runs them.
void BM_FourPillars(benchmark::State& state) {
  const CYiDate cal = CalendarOf(state);
  int i = 0;
  std::string message;
  for (auto _ : state) {
    lumora::MomentSet moment;
    cal.PrepareMoment(DayOf(state.range(0), i++), false, false, true, 116.4F, false, moment,
                      message);
    benchmark::DoNotOptimize(cal.FourPillars(moment, false));
  }
}

void BM_MonthTerm(benchmark::State& state) {
  const CYiDate cal = CalendarOf(state);
  int i = 0;
  for (auto _ : state) {
    YiDateTime term;
    benchmark::DoNotOptimize(
        cal.MonthTerm(static_cast<int>(state.range(0)), 1 + i++ % 12, lumora::TermKind::Jie, term));
    benchmark::DoNotOptimize(term);
  }
}

void Paths(benchmark::internal::Benchmark* b) {
  b->Args({kTableYear, 0})->Args({kComputedYear, 0})->Args({kComputedYear, 1});
  b->Args({kAntiquity, 0})->Args({kAntiquity, 1});
}

BENCHMARK(BM_SolarToLunar)->Apply(Paths);
BENCHMARK(BM_LunarToSolar)->Apply(Paths);
BENCHMARK(BM_FourPillars)->Apply(Paths);
BENCHMARK(BM_MonthTerm)->Apply(Paths);

}  // namespace
