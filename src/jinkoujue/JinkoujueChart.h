#pragma once
// What a 金口诀 chart computes: the moment, the four positions with their
// element, sign, strength and marks, the used position and the dominant element.
#include <array>
#include <string_view>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"

namespace lumora {

struct JinkoujuePosition {
  int stem = -1;          // stem number; -1 for 地分
  int branch = -1;        // branch number; -1 for 人元
  GanZhi ganzhi = -1;     // 贵神 and 将神 only
  std::string_view name;  // the god (贵神) or the general (将神)
  int element = 0;        // of the branch, of the stem for 人元
  bool yang = false;
  int strength = 0;  // index into jkj::kStrengthWords
  std::vector<std::string_view> marks;
};

struct JinkoujueChart {
  JinKouJueInput input;
  MomentSet moment;
  PillarSet pillars;
  int generalRule = 0;             // [jkj] yuejiang: 0 以节入定, otherwise 以中气定
  int monthGeneral = 0;            // branch
  bool daytime = true;             // which noble one was taken
  int used = 0;                    // 0 人元, 1 贵神, 2 将神, 3 地分
  int dominant = 0;                // element
  std::array<int, 2> voids{};      // 日空: the day's void branches
  std::string_view fourGreatVoid;  // 四大空亡 of the day: "(水)", "(金)" or "(无)"
  std::array<JinkoujuePosition, 4> positions;  // 人元, 贵神, 将神, 地分
  // What the text shows of the call and the settings.
  bool trueSolar = false;  // the clock line and the coordinates
  CalendarMode calendar = CalendarMode::Computed;
  bool endinfo = false;  // the text ends with the trailer
};

// The call's own choices.
struct JinkoujueOptions {
  bool trueSolar = false;
};

// The chart of the input's moment and 地分; refused for a 地分 or a noble-spirit
// mode out of range (a stored record may hold anything) and for a moment the
// calendar refuses.
ChartOutcome<JinkoujueChart> ComputeJinkoujueChart(const JinKouJueInput& input,
                                                   const ChartSettings& settings,
                                                   const JinkoujueOptions& options);

}  // namespace lumora
