#pragma once
// CYiDate: the calendar core. Civil date <-> Julian day, Chinese lunisolar
// dates, the 24 solar terms, true solar time, weekday and stem-branch numbers,
// and the two steps every chart engine runs first (PrepareMoment, FourPillars).
// Supported: astronomical years -849..2100; 1900-2050 from built-in tables,
// other years from series for the mean new moon and the solar terms.
// Holds only its calendar mode: create one wherever it is needed, with the
// mode of the chart's settings where the answer depends on it.
#include <string>

#include "calendar/CalendarTypes.h"

namespace lumora {

class CYiDate {
 public:
  constexpr CYiDate() = default;
  explicit constexpr CYiDate(CalendarMode mode) : mode_(mode) {}
  constexpr CalendarMode Mode() const { return mode_; }

  // Civil dates and Julian days.
  double JulianDay(const YiDateTime& date) const;
  void FromJulianDay(double jd, YiDateTime& out) const;
  bool IsValidSolarDate(const YiDateTime& date) const;
  void NextDay(YiDateTime& date) const;
  int WeekDay(const YiDateTime& date) const;  // 0 = Sunday
  void ToTrueSolarTime(float longitude, YiDateTime& date) const;

  // Solar terms. MonthTerm returns the month number of the term it found;
  // FindMonthTerm fills the term of the given kind whose month number is `month`.
  int MonthTerm(int year, int month, TermKind kind, YiDateTime& out) const;
  void FindMonthTerm(int year, int month, TermKind kind, YiDateTime& out) const;

  // Lunar dates. SolarToLunar returns the leap flag; LunarToSolar returns false
  // with a message when the lunar date does not exist.
  bool SolarToLunar(const YiDateTime& date, YiDateTime& lunar) const;
  bool LunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                    std::string& message) const;
  int LeapMonth(int lunarYear) const;  // 0 outside -849..2100

  static bool IsLeapYear(int year);             // Julian rule up to 1582, Gregorian from 1583
  static int MonthLength(int year, int month);  // 0 for a month outside 1..12

  static GanZhi GanZhiOf(int stem, int branch);
  static std::string ChineseNumber(int n);  // 1..30: 一 .. 十 .. 二十 廿一 .. 三十
  static int RoundNear(double x);           // nearest integer, an exact half goes down

  // The moment step of every chart: lunar input converted, Julian day, true
  // solar time, lunar date. False with a message when the moment is not usable.
  bool PrepareMoment(const YiDateTime& entered, bool lunarInput, bool leap, bool trueSolar,
                     float longitude, bool lateZi, MomentSet& out, std::string& message) const;
  PillarSet FourPillars(const MomentSet& moment, bool lateZi) const;

  // The computed paths (years without tables), public for tests and tools.
  static int CalendarOf(int y, int m, int d);  // 1 Gregorian, -1 dropped days of 1582, 0 Julian
  int DayOfYear(int y, int m, int d) const;
  long FixedDay(int y, int m, int d) const;  // 1 = Gregorian 0001-01-01
  int MonthDayOf(int y, int n) const;        // month * 100 + day
  double TermDayOfYear(int y, int n) const;
  YiDateTime TermMoment(int y, int n) const;  // term n of year y as a civil date
  int ComputeMonthTerm(int y, int m, TermKind kind, YiDateTime& out) const;
  int NewMoonDay(int y, int m, int d) const;
  int LunarMonthOf(int y, int m, int d) const;  // negative for a leap month
  bool ComputeSolarToLunar(const YiDateTime& date, YiDateTime& lunar) const;
  bool ComputeLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                           std::string& message) const;
  bool TableSolarToLunar(const YiDateTime& date, YiDateTime& lunar) const;
  bool TableLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                         std::string& message) const;

  // The exact paths: false when the data do not cover the request, which then
  // goes to the computed path.
  bool ExactTermMoment(int y, int n, YiDateTime& out) const;  // n as in TermMoment, 0..25
  bool ExactMonthTerm(int y, int m, TermKind kind, YiDateTime& out, int& number) const;
  bool ExactSolarToLunar(const YiDateTime& date, YiDateTime& lunar, bool& leap) const;
  bool ExactLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap, std::string& message,
                         bool& result) const;

 private:
  CalendarMode mode_ = CalendarMode::Computed;
};

// True when the exact calendar gives other answers than the tables' years:
// the mode is Exact and the year lies outside 1900-2050.
bool UsesHistoricalCalendar(CalendarMode mode, int year);

}  // namespace lumora
