#pragma once
// Header pieces that the divination charts write alike: the place with its
// coordinates, the clock line's date and the lunar line.
#include <string>

#include "calendar/CalendarTypes.h"

namespace lumora {

// "%d度%d分": whole degrees (floor) and the rounded minutes of the fraction.
std::string DegreesMinutes(float value);

// What follows "预测地:": "place。\n", or with true solar time
// "place,经度:..,纬度:..。\n".
std::string PlaceAndCoordinates(const std::string& place, bool trueSolar, float longitude,
                                float latitude);

// "%d年%d月%d日%d时%d分" followed by "(北京时间)。\n" or "(真太阳时)。\n"; the year
// as users read it (no year 0).
std::string ClockLine(const YiDateTime& local, bool trueSolar);

// "甲子年 正月 初一日 子时。": the year by its pillar, the lunar month (闰 for a
// leap month), the lunar day and the branch of the lunar moment's hour.
std::string LunarLine(GanZhi yearPillar, const MomentSet& moment);

}  // namespace lumora
