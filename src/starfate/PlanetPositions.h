#pragma once
// CXingPos: geocentric ecliptic positions of the bodies of the star-fate chart
// for one moment (Beijing time): the Sun, the Moon, the planets Mercury to
// Pluto, the lunar nodes (罗喉, 计都), 紫气 and 月孛. Short truncated series,
// evaluated with the single-precision degree factors of the chart's results.
// Frame: mean ecliptic and equinox of date; the Sun and the planets without
// aberration, no nutation for the Moon.
#include <array>
#include <string_view>
#include <utility>

#include "starfate/PlanetSeries.h"

namespace lumora {

struct SkyPosition {
  double longitude = 0;  // degrees, [0, 360)
  double latitude = 0;   // degrees
};

// x - 360⌊x / 360⌋, and 360 once more off when rounding leaves exactly 360
// (a tiny negative x), so the result is always in [0, 360).
double Norm360(double x);

class CXingPos {
 public:
  // The moment in Beijing time (UTC+8); the chart keeps the years to 1900-2100.
  CXingPos(int year, int month, int day, int hour, int minute);

  // Days with 1900-01-01 00:00 = 693932 and 2000-01-01 12:00 = 730456.5.
  static double DayCount(int y, int m, int d, int h, int min);

  double DayNumber() const { return t_; }  // t: DayCount in Universal Time

  SkyPosition SunPosition() const;
  double SunDistance() const { return sunDistance_; }  // AU
  SkyPosition MoonPosition() const;
  // kind 0 Mercury … 7 Pluto; any other kind gives longitude and latitude 0.
  SkyPosition PlanetPosition(int kind) const;
  // The mean ascending node and the point opposite; swapped unless ascendingFirst.
  std::pair<double, double> LuohouJidu(bool ascendingFirst) const;
  // 紫气 and 月孛.
  std::pair<double, double> ZiqiYuebei() const;

  // Heliocentric ecliptic rectangular coordinates (AU) to geocentric
  // longitude and latitude, with the Sun of this moment.
  SkyPosition HelioToGeo(double x, double y, double z) const;

 private:
  SkyPosition FromHeliocentric(const starfate::Heliocentric& p) const;
  long WholeDays() const;  // n: whole days since 1900-01-01

  double t_ = 0;
  double sunLongitude_ = 0;
  double sunDistance_ = 0;
};

// The fourteen bodies of the chart in its table order: 0 太阳, 1 月亮, 2 水星,
// 3 金星, 4 火星, 5 木星, 6 土星, 7 罗喉, 8 计都, 9 紫气, 10 月孛, 11 天王星,
// 12 海王星, 13 冥王星. `luohouAscending` makes 罗喉 the ascending node
// (setting 罗北计南); by default (罗南计北) 罗喉 is the descending node.
// The latitudes of bodies 7-10 are 0.
inline constexpr int kBodyCount = 14;
using BodyPositions = std::array<SkyPosition, kBodyCount>;
BodyPositions ComputeBodies(const CXingPos& pos, bool luohouAscending);

// Full and one-character names of the bodies, by index.
std::string_view BodyName(int body);
std::string_view BodyShortName(int body);

}  // namespace lumora
