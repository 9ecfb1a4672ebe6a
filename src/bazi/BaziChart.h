#pragma once
// The computed values of one four-pillars chart (ComputeBaziChart): every
// fact the text, the JSON and the flow view show, so that they only format.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "calendar/GanZhi.h"
#include "chart/ChartInput.h"
#include "common/MathUtil.h"

namespace lumora {

struct BaziLuckStart {
  int direction = 1;     // +1 luck runs forward from the month pillar, -1 backward
  YiDateTime prevJie;    // the 节 at or before the birth (Beijing time)
  YiDateTime nextJie;    // the 节 after it
  int prevJieMonth = 1;  // month numbers of the two: 小寒 1, 立春 2 .. 大雪 12
  int nextJieMonth = 2;
  int years = 0;    // time to the luck start: three days count a year,
  int months = 0;   // one day four months,
  int days = 0;     // two hours ten days
  YiDateTime date;  // when the first luck pillar begins (local time)
  int age = 1;      // age at that moment, counted from 1 in the birth year
};

// The call's own choices, apart from the input and the settings.
struct BaziOptions {
  bool trueSolar = false;
};

// What one of the four pillars shows, seen from the day stem.
struct BaziPillarFacts {
  int tenGod = -1;               // index into kTenGodNames; -1 for the day pillar itself (日元)
  std::vector<int> hiddenStems;  // stem numbers, main stem first
  std::vector<int> hiddenGods;   // the ten god of each hidden stem
  int stage = 0;                 // index into kStageNames
  std::string_view naYin;
};

// A luck pillar seen from the day stem.
struct BaziLuckFacts {
  int tenGod = 0;
  int stage = 0;
};

struct BaziChart {
  ChartInput input;  // leap flag replaced by that of the computed lunar date
  // The settings and options that change what the chart shows.
  bool trueSolar = false;
  int layout = 0;  // 0 pillars across (八字横排), 1 stems over branches (八字竖排)
  bool endinfo = false;
  CalendarMode calendar = CalendarMode::Computed;
  std::string calendarNote;  // the header's calendar line, empty when none

  MomentSet moment;
  int weekday = 0;  // of the local date, 0 Sunday
  PillarSet pillars;
  std::array<BaziPillarFacts, 4> pillarFacts;  // year, month, day, hour
  std::array<int, 2> emptyBranches{};          // 日空 of the day pillar
  BaziLuckStart luck;
  std::array<GanZhi, 8> luckPillars{};
  std::array<BaziLuckFacts, 8> luckFacts{};
  GanZhi taiYuan = 0;   // 胎元
  GanZhi mingGong = 0;  // 命宫
  // Stars of year, month, day and hour pillar; the day's own stars separately.
  std::array<std::vector<std::string_view>, 4> stars;
  std::vector<std::string_view> dayStars;
  std::string_view wonders;  // "天上", "地下", "人中" or empty
  int sign = 0;              // zodiac sign 0..11, 白羊 first
  int mansion = 0;           // lunar mansion 0..27, 轸 first

  // Astronomical year in which the first luck pillar starts.
  int FirstLuckYear() const { return moment.local.year + luck.age - 1; }
  // Flow year and minor luck of row r (0..9) in column k (0..7): the year
  // FirstLuckYear() + r + 10k.
  GanZhi FlowYear(int r, int k) const { return YearGanZhi(FirstLuckYear() + r + 10 * k); }
  GanZhi MinorLuck(int r, int k) const {
    return static_cast<GanZhi>(Mod(pillars.hour + luck.direction * (luck.age + r + 10 * k), 60));
  }
};

// The year as users read it: no year 0, 1 BC shown as -1.
inline int DisplayedYear(int astronomicalYear) {
  return astronomicalYear >= 1 ? astronomicalYear : astronomicalYear - 1;
}

}  // namespace lumora
