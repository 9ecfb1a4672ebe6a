#pragma once
// The rules of the star-fate chart as small pure functions: palaces, mansions
// and degrees of a longitude, the rising and culminating points, the life
// palace and the limits, 纳音, dignities, the derived stars of the year and the
// year's gods. Longitudes are degrees in [0, 360); palace indices are branch
// numbers (0 亥 … 11 戌).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/CalendarTypes.h"

namespace lumora::starfate {

// Obliquity of the ecliptic used by the chart (23.44°), in radians.
inline constexpr double kObliquity = 0.40910518;

// (11 - ⌊λ / 30⌋) mod 12, the sector clamped to 0..11: 0°-30° is 戌, 330°-360° 亥.
int PalaceOf(double lon);
// Longitude where palace P begins: 30 × ((11 - P) mod 12).
double PalaceStart(int palace);
// Whole degrees of λ inside its palace, 0..29.
int SignDegree(double lon);

struct MansionPlace {
  int mansion = 0;  // 0 轸 … 27 翼
  int degree = 0;   // whole degrees inside the mansion
};
// The mansion holding λ when mansion 0 begins at `origin`; (0, 0) if none does.
MansionPlace MansionOf(double lon, double origin);

struct BodyPlace {
  int palace = 0;
  int mansion = 0;
  int degree = 0;
};
BodyPlace PlaceOf(double lon, double origin);

// Where mansion 0 (轸) begins in the year of the local moment, with the
// precession since 1900 at 50.27″ a year.
double MansionOrigin(int localYear);

// The sidereal angle R from the Sun's longitude, the Beijing clock time and
// the geographic longitude (east positive).
double SiderealAngle(double sunLon, int hour, int minute, double longitude);
// 浮, the rising point of the ecliptic, at geographic latitude φ.
double RisingPoint(double R, double latitude);
// 顶, the culminating point.
double TopPoint(double R);
// Right ascension of the ecliptic point (λ, β), for the equatorial system.
double ToEquatorial(double lon, double lat);

// Life palace from the hour: the Sun's palace moved by the hour branch.
int LifePalaceByHour(int sunPalace, GanZhi hourGz);
// The Sun's degree inside its palace carried into the life palace.
double LifeLongitude(double sunLon, int lifePalace);
// L, the age at which the second limit starts (11-20), from the life longitude.
int LimitStart(double lifeLon);
// Age at which the limit of person palace k begins: 1 for k = 0 (命), then
// L, L + 10, … L + 79 for k = 11 (相) down to k = 1 (财).
int LimitAge(int k, int limitStart);

// The ten limits of the flow-year chart, their spans L - 1, 10, 11, 15, 8, 7,
// 11, 4, 4, 4, and the limit that holds a nominal age.
inline constexpr int kLimitSteps = 10;
int LimitSpan(int step, int limitStart);
struct CurrentLimit {
  int step = 0;        // 0 … 9
  int palace = 0;      // palace index of the step
  int yearInStep = 0;  // h: years of the step already passed
  double start = 0;    // longitude of the year's start
  double end = 0;      // and of its end
  double middle = 0;   // the mark of the year: start - 15 / span
};
// nullopt when the age lies beyond the tenth limit.
std::optional<CurrentLimit> FindCurrentLimit(int age, int limitStart, int lifePalace);

// Element index (0 土, 1 金, 2 水, 3 木, 4 火) of the 纳音 of a GanZhi.
int NayinElement(GanZhi g);

// 垣 殿 庙 旺 喜 乐 of body b (0-10) in its palace and mansion, in that order.
std::string DignityMarks(int body, int palace, int mansion);

// 空亡 branch of a pillar: the first void branch of its decade for a yang
// pillar, the second for a yin one.
int KongWang(GanZhi g);

// The 恩/用/仇/难 text of the life palace's mansion governor.
std::string EnYongChouNan(int governor);
int ShouYuan(int nayin);     // 寿元 body
int KeJia(int lifePalace);   // 科甲 body
int SheWen(int lifePalace);  // 赦文 body

// The derived stars of a year written down the text panel: 天禄 … 天囚,
// 伤官 禄元 催官 禄神 喜神, 马元, 爵星 天马 地驿 血支 血忌 产星, each with its body.
struct YearStar {
  std::string_view name;
  int body = 0;
};
std::vector<YearStar> YearStars(GanZhi yearGz);

// The year's gods in the god ring: up to six labels per palace, slot k = 0 … 5
// in placement order (the 长生 ring, the 太岁 ring, then the single gods).
struct GodLabel {
  int palace = 0;
  int slot = 0;
  std::string_view name;
  bool growthRing = false;  // drawn in gold; the others in black
};
std::vector<GodLabel> PlaceYearGods(GanZhi g, int nayin);

// Body index of a one-character body name (日 月 水 … 冥), -1 if none.
int BodyOfShortName(std::string_view name);

}  // namespace lumora::starfate
