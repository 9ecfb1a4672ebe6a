#include "starfate/PlanetPositions.h"

#include <cmath>

#include "starfate/DegreeFactors.h"
#include "starfate/PlanetSeries.h"
#include "starfate/SeriesTables.h"

namespace lumora {

namespace {

using starfate::AsinD;
using starfate::CosD;
using starfate::kDeg;
using starfate::kMoonRad;
using starfate::SinD;

// atan(y / x) in degrees on the full circle.
double AtanFull(double y, double x) {
  double a = std::atan(y / x) * kDeg;
  if (x < 0) {
    a += 180;
  } else if (a < 0) {
    a += 360;
  }
  return Norm360(a);
}

}  // namespace

double Norm360(double x) {
  double r = x - 360 * std::floor(x / 360);
  if (r >= 360) r -= 360;
  return r;
}

double CXingPos::DayCount(int y, int m, int d, int h, int min) {
  const int a = m < 3 ? y - 1 : y;
  const int mm = m <= 2 ? m + 12 : m;
  const auto whole = static_cast<long>(std::trunc(365.25 * a)) + a / 400 - a / 100 +
                     static_cast<long>(std::trunc(30.59 * (mm - 2))) + d;
  return static_cast<double>(whole) + h / 24.0 + min / 1440.0;
}

CXingPos::CXingPos(int year, int month, int day, int hour, int minute)
    : t_(DayCount(year, month, day, hour, minute) - 0.333333333) {
  const double T = (t_ - 693931.5) / 36525;
  const double M = (358.476 + 35999.05 * T) * 3.1415926 / 180;
  sunLongitude_ =
      Norm360(279.697 + 36000.769 * T + (1.919 - 0.005 * T) * std::sin(M) + 0.02 * std::sin(2 * M));

  const double y = (t_ - 721324) / 365.25;  // years from 1975 January 0.0
  const double s = 0.00003 + (-0.007261 + 0.0000002 * y) * CosD(356.53 + 359.991 * y) -
                   0.000091 * CosD(353.1 + 719.98 * y) + 0.000013 * CosD(205.8 + 4452.67 * y) +
                   0.000007 * CosD(62 + 450.4 * y) + 0.000007 * CosD(105.6 + 329.6 * y);
  sunDistance_ = std::pow(10.0, s);
}

SkyPosition CXingPos::SunPosition() const { return {sunLongitude_, 0}; }

SkyPosition CXingPos::MoonPosition() const {
  const double T = (t_ - 730456.5) / 36525;  // centuries from J2000.0
  const double T2 = T * T;
  const double T3 = T2 * T;
  const double T4 = T3 * T;
  const double Lp =
      218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841 - T4 / 65194000;
  const double D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868 - T4 / 113065000;
  const double M = 357.5291092 + 35999.0502909 * T - 0.0001535 * T2 + T3 / 24490000;
  const double Mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699 - T4 / 14712000;
  const double F = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000 + T4 / 863310000;
  const double E = 1 - 0.002516 * T - 0.0000074 * T2;
  const double A1 = 119.75 + 131.849 * T;
  const double A2 = 53.09 + 479264.29 * T;
  const double A3 = 313.45 + 481266.484 * T;
  const auto sinm = [](double degrees) { return std::sin(degrees * kMoonRad); };
  const auto eccentricity = [E](int m) { return m == 0 ? 1.0 : (m == 1 || m == -1 ? E : E * E); };

  double sl = 0;
  for (const auto& r : starfate::MoonLongitudeTerms()) {
    sl += r.sine * eccentricity(r.m) * sinm(D * r.d + M * r.m + Mp * r.mp + F * r.f);
  }
  double sb = 0;
  for (const auto& r : starfate::MoonLatitudeTerms()) {
    sb += r.sine * eccentricity(r.m) * sinm(D * r.d + M * r.m + Mp * r.mp + F * r.f);
  }
  sl += 3958 * sinm(A1) + 1962 * sinm(Lp - F) + 318 * sinm(A2);
  sb += -2235 * sinm(Lp) + 382 * sinm(A3) + 175 * sinm(A1 - F) + 175 * sinm(A1 + F) +
        127 * sinm(Lp - Mp) - 115 * sinm(Lp + Mp);
  // Lʹ runs to about ±481000° a century from J2000; a whole number of turns
  // keeps it positive before the reduction.
  const double lon = Norm360(Lp + sl * 1e-6 + 360000000);
  return {lon, sb * 1e-6};
}

long CXingPos::WholeDays() const {
  return static_cast<long>(std::trunc(t_ - DayCount(1900, 1, 1, 0, 0) + 1));
}

std::pair<double, double> CXingPos::LuohouJidu(bool ascendingFirst) const {
  const double a = Norm360(0.052953924 * static_cast<double>(WholeDays()));
  double node = 259.06 - a;
  if (node < 0) node += 360;
  node = Norm360(node);
  const double opposite = Norm360(node + 180);
  return ascendingFirst ? std::pair{node, opposite} : std::pair{opposite, node};
}

std::pair<double, double> CXingPos::ZiqiYuebei() const {
  const auto n = static_cast<double>(WholeDays());
  return {Norm360(343 + 0.035200938 * n), Norm360(155 + 0.111365843 * n)};
}

SkyPosition CXingPos::HelioToGeo(double x, double y, double z) const {
  const double X = x + sunDistance_ * CosD(sunLongitude_);
  const double Y = y + sunDistance_ * SinD(sunLongitude_);
  const double Z = z;
  const double rho = std::sqrt(X * X + Y * Y + Z * Z);
  return {AtanFull(Y, X), AsinD(Z / rho)};
}

SkyPosition CXingPos::FromHeliocentric(const starfate::Heliocentric& p) const {
  const double cb = CosD(p.b);
  return HelioToGeo(p.r * cb * CosD(p.l), p.r * cb * SinD(p.l), p.r * SinD(p.b));
}

SkyPosition CXingPos::PlanetPosition(int kind) const {
  using Series = starfate::Heliocentric (*)(double);
  static constexpr Series kSeries[8] = {
      starfate::MercuryHeliocentric, starfate::VenusHeliocentric,  starfate::MarsHeliocentric,
      starfate::JupiterHeliocentric, starfate::SaturnHeliocentric, starfate::UranusHeliocentric,
      starfate::NeptuneHeliocentric, starfate::PlutoHeliocentric};
  if (kind < 0 || kind >= 8) return {0, 0};
  return FromHeliocentric(kSeries[kind](t_));
}

BodyPositions ComputeBodies(const CXingPos& pos, bool luohouAscending) {
  BodyPositions bodies{};
  bodies[0] = pos.SunPosition();
  bodies[1] = pos.MoonPosition();
  const auto [luohou, jidu] = pos.LuohouJidu(luohouAscending);
  bodies[7] = {luohou, 0};
  bodies[8] = {jidu, 0};
  const auto [ziqi, yuebei] = pos.ZiqiYuebei();
  bodies[9] = {ziqi, 0};
  bodies[10] = {yuebei, 0};
  constexpr int kPlanetBody[8] = {2, 3, 4, 5, 6, 11, 12, 13};
  for (int kind = 0; kind < 8; ++kind) bodies[kPlanetBody[kind]] = pos.PlanetPosition(kind);
  return bodies;
}

std::string_view BodyName(int body) {
  static constexpr std::string_view kNames[kBodyCount] = {
      "太阳", "月亮", "水星", "金星", "火星",   "木星",   "土星",
      "罗喉", "计都", "紫气", "月孛", "天王星", "海王星", "冥王星"};
  return body >= 0 && body < kBodyCount ? kNames[body] : std::string_view{};
}

std::string_view BodyShortName(int body) {
  static constexpr std::string_view kNames[kBodyCount] = {"日", "月", "水", "金", "火", "木", "土",
                                                          "罗", "计", "气", "孛", "天", "海", "冥"};
  return body >= 0 && body < kBodyCount ? kNames[body] : std::string_view{};
}

}  // namespace lumora
