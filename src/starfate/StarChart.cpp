#include "starfate/StarChart.h"

#include <cmath>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "common/MathUtil.h"
#include "starfate/StarTables.h"
#include "starfate/StarfateTexts.h"

namespace lumora {

using namespace starfate;

namespace {

bool InChartYears(int year) { return year >= 1900 && year <= 2100; }

bool ValidClock(const YiDateTime& d) {
  return d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59;
}

YiDateTime AddHours(const YiDateTime& d, int hours) {
  const CYiDate cal;
  YiDateTime out;
  cal.FromJulianDay(cal.JulianDay(d) + hours / 24.0, out);
  return out;
}

bool Before(const YiDateTime& a, const YiDateTime& b) {
  const CYiDate cal;
  return cal.JulianDay(a) < cal.JulianDay(b);
}

// Positions of the fourteen bodies at a Beijing moment, in the chart's system.
BodyPositions ChartBodies(const YiDateTime& beijing, const StarSettings& settings) {
  const CXingPos pos(beijing.year, beijing.month, beijing.day, beijing.hour, beijing.minute);
  BodyPositions bodies = ComputeBodies(pos, settings.luoji == 1);
  if (settings.guidao == 1) {
    for (SkyPosition& b : bodies) b.longitude = ToEquatorial(b.longitude, b.latitude);
  }
  return bodies;
}

}  // namespace

int ZoneOffset(int zoneIndex) {
  if (zoneIndex < 0 || zoneIndex > 23) return 8;
  return zoneIndex <= 12 ? zoneIndex : 12 - zoneIndex;
}

int StarChart::PersonPalace(int k) const { return static_cast<int>(Mod(life.palace - k, 12)); }

GanZhi StarYearPillar(const YiDateTime& beijing, CalendarMode mode) {
  const CYiDate cal(mode);
  YiDateTime lichun;
  cal.MonthTerm(beijing.year, 2, TermKind::Jie, lichun);
  const int y = Before(beijing, lichun) ? beijing.year - 1 : beijing.year;
  return YearGanZhi(y);
}

namespace {

bool ComputeNatal(const ChartInput& input, const StarSettings& settings, StarChart& chart,
                  std::string& error) {
  const CYiDate cal(settings.calendar);
  StarChart c;
  c.input = input;
  c.settings = settings;
  c.zone = ZoneOffset(input.timeZone);
  if (!InChartYears(input.year)) {
    error = kStarYearRangeError;
    return false;
  }
  // No place known: the chart stands at 120°E, 30°N.
  if (c.input.longitude < -500) {
    c.input.longitude = 120.0F;
    c.input.latitude = 30.0F;
  }

  const YiDateTime given{input.year, input.month, input.day, input.hour, input.minute};
  if (!ValidClock(given)) {
    error = kStarNoSuchDate;
    return false;
  }
  if (input.lunar) {
    if (!cal.LunarToSolar(given, c.entered, input.leap, error)) return false;
    c.entered.hour = given.hour;
    c.entered.minute = given.minute;
    if (!InChartYears(c.entered.year)) {
      error = kStarYearRangeError;
      return false;
    }
  } else {
    if (!cal.IsValidSolarDate(given)) {
      error = kStarNoSuchDate;
      return false;
    }
    c.entered = given;
  }
  c.beijing = AddHours(c.entered, 8 - c.zone);
  // True solar time is always used in this chart.
  c.local = c.beijing;
  cal.ToTrueSolarTime(c.input.longitude, c.local);
  YiDateTime lunarDay = c.local;
  if (c.local.hour == 23) cal.NextDay(lunarDay);
  if (!InChartYears(lunarDay.year)) {
    error = kStarYearRangeError;
    return false;
  }
  c.leap = cal.SolarToLunar(lunarDay, c.lunar);
  c.input.leap = c.leap;

  // Positions and the mansion origin.
  c.bodies = ChartBodies(c.beijing, settings);
  const CXingPos pos(c.beijing.year, c.beijing.month, c.beijing.day, c.beijing.hour,
                     c.beijing.minute);
  const double sunEcliptic = pos.SunPosition().longitude;
  c.precession = (c.local.year - 1900) * 50.27 / 3600;
  c.origin = MansionOrigin(c.local.year);

  // 浮 and 顶 from the sidereal angle of the Beijing clock at the place.
  const double R = SiderealAngle(sunEcliptic, c.beijing.hour, c.beijing.minute, c.input.longitude);
  c.fu = RisingPoint(R, c.input.latitude);
  c.ding = TopPoint(R);
  if (settings.guidao == 1) {
    c.origin = ToEquatorial(c.origin, 0);
    c.fu = ToEquatorial(c.fu, 0);
    c.ding = ToEquatorial(c.ding, 0);
  }
  for (int b = 0; b < kBodyCount; ++b) {
    c.places[static_cast<std::size_t>(b)] =
        PlaceOf(c.bodies[static_cast<std::size_t>(b)].longitude, c.origin);
  }
  c.bodyLon = c.bodies[kMoon].longitude;
  c.body = c.places[kMoon];

  // Pillars: year and month by Beijing time and the 节, day and hour by local time.
  PillarSet& p = c.pillars;
  p.year = StarYearPillar(c.beijing, settings.calendar);
  YiDateTime jie;
  cal.MonthTerm(c.beijing.year, c.beijing.month, TermKind::Jie, jie);
  int m = Before(c.beijing, jie) ? c.beijing.month - 1 : c.beijing.month;
  if (m <= 1) m += 12;
  p.month = CYiDate::GanZhiOf(static_cast<int>(Mod(m + 2 * Mod(p.year, 10) - 1, 10)),
                              static_cast<int>(Mod(m + 1, 12)));
  const YiDateTime localDate{c.local.year, c.local.month, c.local.day, 0, 0};
  const auto days = FloorInt(cal.JulianDay(localDate) - cal.JulianDay({1583, 1, 1, 0, 0}) + 0.5);
  p.day = static_cast<GanZhi>(Mod(days + 29 + (c.local.hour == 23 ? 1 : 0), 60));
  int h = c.local.hour;
  if (h % 2 == 1) h = (h + 1) % 24;
  int s = static_cast<int>(Mod(p.day, 10));
  if (s == 0) s = 5;
  p.hour = CYiDate::GanZhiOf(static_cast<int>(Mod(h / 2 + 2 * s - 1, 10)),
                             static_cast<int>(Mod(h / 2 + 1, 12)));

  // Life palace, limits, 纳音 and the year gods.
  const double sunLon = c.bodies[kSun].longitude;
  c.life.palace =
      settings.mGong == 1 ? LifePalaceByHour(c.places[kSun].palace, p.hour) : PalaceOf(c.fu);
  c.lifeLon = LifeLongitude(sunLon, c.life.palace);
  const MansionPlace lifeMansion = MansionOf(c.lifeLon, c.origin);
  c.life.mansion = lifeMansion.mansion;
  c.life.degree = lifeMansion.degree;
  c.limitStart = LimitStart(c.lifeLon);
  c.nayin = NayinElement(p.year);
  c.gods = PlaceYearGods(p.year, c.nayin);

  chart = std::move(c);
  return true;
}

bool ComputeFlow(const StarChart& chart, const YiDateTime& moment, int zoneIndex, StarFlow& flow,
                 std::string& error) {
  const CYiDate cal(chart.settings.calendar);
  if (!cal.IsValidSolarDate(moment) || !ValidClock(moment)) {
    error = kFlowNoSuchDate;
    return false;
  }
  StarFlow f;
  f.entered = moment;
  f.zone = ZoneOffset(zoneIndex);
  f.beijing = AddHours(moment, 8 - f.zone);
  if (Before(f.beijing, chart.beijing)) {
    error = kFlowBeforeBirth;
    return false;
  }
  YiDateTime lichun;
  cal.MonthTerm(f.beijing.year, 2, TermKind::Jie, lichun);
  const int y = Before(f.beijing, lichun) ? f.beijing.year - 1 : f.beijing.year;
  f.yearGz = YearGanZhi(y);
  f.age = y + 1 - chart.local.year;
  if (f.age - chart.limitStart >= 74) {
    error = kFlowAgeBeyondLimits;
    return false;
  }
  const auto limit = FindCurrentLimit(f.age, chart.limitStart, chart.life.palace);
  if (!limit) {
    error = kFlowAgeBeyondLimits;
    return false;
  }
  f.limit = *limit;
  f.bodies = ChartBodies(f.beijing, chart.settings);
  for (int b = 0; b < kBodyCount; ++b) {
    f.places[static_cast<std::size_t>(b)] =
        PlaceOf(f.bodies[static_cast<std::size_t>(b)].longitude, chart.origin);
  }
  f.gods = PlaceYearGods(f.yearGz, chart.nayin);
  flow = std::move(f);
  return true;
}

}  // namespace

ChartOutcome<StarChart> ComputeStarChart(const ChartInput& input, const ChartSettings& settings,
                                         const StarOptions& options) {
  StarChart chart;
  std::string error;
  if (!ComputeNatal(input, StarSettingsOf(settings), chart, error)) {
    return ChartOutcome<StarChart>::Refused(std::move(error));
  }
  if (options.flow) return ComputeStarFlow(chart, *options.flow);
  return chart;
}

ChartOutcome<StarChart> ComputeStarFlow(const StarChart& natal, const StarFlowMoment& flow) {
  StarFlow f;
  std::string error;
  if (!ComputeFlow(natal, flow.moment, flow.zoneIndex, f, error)) {
    return ChartOutcome<StarChart>::Refused(std::move(error));
  }
  StarChart chart = natal;
  chart.flow = std::move(f);
  return chart;
}

}  // namespace lumora
