#pragma once
// What a 大六壬 chart computes: the reading (month general, day, hour), the
// heaven plate with its generals, the four lessons, the three transmissions
// and the rule that found them, and the person's 年命 and 行年.
#include <array>

#include "calendar/CalendarTypes.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
#include "liuren/LiurenRules.h"

namespace lumora {

struct LiurenChart {
  LiurenInput input;
  MomentSet moment;
  PillarSet pillars;
  int nobleRule = 0;     // [dlr] gui157
  int generalRule = 0;   // [dlr] yuejiang: 0 the general changes at the 中气, else at the 节
  int monthGeneral = 0;  // branch
  GanZhi readingDay = 0;
  int readingHour = 0;  // branch
  bool daytime = true;  // which noble one was taken
  int nobleBranch = 0;
  GanZhi lifeGanZhi = -1;  // 年命
  GanZhi walkGanZhi = -1;  // 行年; -1 when there is none
  liuren::Plate plate;
  std::array<liuren::Lesson, 4> lessons{};
  std::array<liuren::Transmission, 3> transmissions{};
  liuren::Method method = liuren::Method::kZeiKe;
  std::array<int, 2> voids{};  // 空亡 of the reading day
  // What the text shows of the call and the settings.
  bool trueSolar = false;  // the clock line and the coordinates
  CalendarMode calendar = CalendarMode::Computed;
  bool endinfo = false;  // the text ends with the trailer
};

// The call's own choices.
struct LiurenOptions {
  bool trueSolar = false;
};

// The chart of the input's moment, or of the lesson start it chose (日、时起课:
// a day, hour and month general; 干上神起课: a day, month general and god over
// the day stem); refused for a value out of range (a stored record may hold any
// byte) and for a moment the calendar refuses.
ChartOutcome<LiurenChart> ComputeLiurenChart(const LiurenInput& input,
                                             const ChartSettings& settings,
                                             const LiurenOptions& options);

}  // namespace lumora
