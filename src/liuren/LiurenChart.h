#pragma once
// What a 大六壬 chart computes: the reading (month general, day, hour), the
// heaven plate with its generals, the four lessons, the three transmissions
// and the rule that found them, and the person's 年命 and 行年.
#include <array>

#include "calendar/CalendarTypes.h"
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
};

}  // namespace lumora
