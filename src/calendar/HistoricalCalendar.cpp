/*
 * Reads two embedded binary tables once each and answers calendar questions from them: solar-term
 * moments to the minute, and the lunar month that holds a given day. DayNumber and CivilDate
 * convert between civil dates and day numbers; Term uses CivilDate to turn its minute counts into
 * dates. Each table is built on first use and kept in a function-local static, so no set-up call
 * is needed first. A missing or short resource leaves its table empty, and every lookup then
 * reports failure instead of reading past the data.
 */
#include "calendar/HistoricalCalendar.h"

#include <string_view>
#include <vector>

#include "common/EmbeddedResources.h"
#include "common/MathUtil.h"

namespace lumora::historical {
namespace {

// Term minutes are counted from the start of this day number; Term adds it back after dividing by
// 1440.
constexpr std::int64_t kMinuteEpochDay = 1400000;
// A mean term is 525948.75 / 24 minutes; the packed value is the residual.
constexpr std::int64_t kMeanTermNum = 2103795;
// The product i * kMeanTermNum is taken before dividing by kMeanTermDen, so the fraction adds up
// exactly: i = 24 gives 2103795 * 24 / 96 = 525948, one year of terms.
constexpr std::int64_t kMeanTermDen = 96;

// Little-endian signed 32-bit value at byte `at`; callers must check that four bytes are there.
std::int32_t ReadInt32(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return static_cast<std::int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

// Little-endian signed 16-bit value: the residual of one term against the mean spacing.
std::int16_t ReadInt16(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

// Header of 12 bytes (first year, year count, minute of the first term), then 24 int16 residuals
// per year, 48 bytes a year.
struct Terms {
  std::string_view bytes;
  int firstYear = 0;
  int years = 0;
  std::int64_t firstMinute = 0;
};

const Terms& TermTable() {
  static const Terms terms = [] {
    Terms t;
    t.bytes = EmbeddedResource("calendar/historical/solar_terms.bin");
    if (t.bytes.size() < 12) return t;
    t.firstYear = ReadInt32(t.bytes, 0);
    t.years = ReadInt32(t.bytes, 4);
    t.firstMinute = ReadInt32(t.bytes, 8);
    // A table shorter than its header claims keeps no years, so Term rejects every year instead of
    // reading beyond the bytes.
    if (t.bytes.size() < 12 + static_cast<std::size_t>(t.years) * 48) t.years = 0;
    return t;
  }();
  return terms;
}

struct Month {
  std::int32_t firstDay;
  std::int16_t year;
  std::uint8_t month;  // 1..12
  std::uint8_t leap;   // 0 or 1
};

// Header of 12 bytes (first day number, first lunar year, month count), then one byte per month:
// bits 0–3 the month number, bit 4 the leap flag, bits 5–6 the length minus 28.
struct Months {
  std::vector<Month> list;              // plus one end marker holding the day after the last month
  std::vector<std::int32_t> yearStart;  // index of each lunar year's first month, and the end
  int firstYear = 0;
};

const Months& MonthTable() {
  static const Months months = [] {
    Months m;
    const std::string_view bytes = EmbeddedResource("calendar/historical/lunar_months.bin");
    if (bytes.size() < 12) return m;
    std::int32_t day = ReadInt32(bytes, 0);
    int year = ReadInt32(bytes, 4);
    const int count = ReadInt32(bytes, 8);
    if (count <= 0 || bytes.size() < 12 + static_cast<std::size_t>(count)) return m;
    m.firstYear = year;
    m.list.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
      const auto b = static_cast<unsigned char>(bytes[12 + static_cast<std::size_t>(i)]);
      const int number = b & 15;
      const int leap = (b >> 4) & 1;
      // A new lunar year starts at each regular month 1 after the first entry; a leap month 1
      // stays in the current year.
      if (i > 0 && number == 1 && leap == 0) ++year;
      // yearStart gets one entry per distinct year in order, so FindMonth and LeapMonthOf can
      // index it by year minus firstYear.
      if (i == 0 || year != m.list.back().year) m.yearStart.push_back(i);
      m.list.push_back({day, static_cast<std::int16_t>(year), static_cast<std::uint8_t>(number),
                        static_cast<std::uint8_t>(leap)});
      // The next month starts 28 + (0..3) days later, so each firstDay is the running sum from the
      // header's day.
      day += 28 + ((b >> 5) & 3);
    }
    // The end marker gives the last month its length and bounds LunarOfDay; month 0 never matches
    // a FindMonth search.
    m.list.push_back({day, static_cast<std::int16_t>(year + 1), 0, 0});
    m.yearStart.push_back(count);
    return m;
  }();
  return months;
}

}  // namespace

std::int64_t DayNumber(int year, int month, int day) {
  // January and February count as months 10 and 11 of the previous year (a = 1), so a leap day
  // falls at the end of the counted year.
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  const std::int64_t common = day + (153 * m + 2) / 5 + 365 * y + FloorDiv(y, 4);
  // The switch is by date alone: 1582-10-15 and later use the Gregorian rules; 1582-10-05..14 go
  // through the Julian branch.
  const bool gregorian =
      year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
  if (gregorian) return common - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
  return common - 32083;
}

void CivilDate(std::int64_t dayNumber, int& year, int& month, int& day) {
  std::int64_t b = 0;
  std::int64_t c = 0;
  // 2299161 is DayNumber(1582, 10, 15); from that day on the Gregorian century count b is used,
  // before it b stays 0 and only the Julian arithmetic applies.
  if (dayNumber >= 2299161) {
    const std::int64_t a = dayNumber + 32044;
    b = FloorDiv(4 * a + 3, 146097);
    c = a - FloorDiv(146097 * b, 4);
  } else {
    c = dayNumber + 32082;
  }
  const std::int64_t d = FloorDiv(4 * c + 3, 1461);
  const std::int64_t e = c - FloorDiv(1461 * d, 4);
  const std::int64_t m = FloorDiv(5 * e + 2, 153);
  day = static_cast<int>(e - FloorDiv(153 * m + 2, 5) + 1);
  month = static_cast<int>(m + 3 - 12 * FloorDiv(m, 10));
  year = static_cast<int>(100 * b + d - 4800 + FloorDiv(m, 10));
}

bool Term(int year, int k, TermTime& out) {
  const Terms& t = TermTable();
  if (k < 1 || k > 24 || year < t.firstYear || year >= t.firstYear + t.years) return false;
  // Index of the term in the residual list: 24 per year from the first listed year, k − 1 within
  // the year.
  const std::int64_t i = static_cast<std::int64_t>(year - t.firstYear) * 24 + (k - 1);
  const std::int64_t minute = t.firstMinute + i * kMeanTermNum / kMeanTermDen +
                              ReadInt16(t.bytes, 12 + static_cast<std::size_t>(i) * 2);
  // Mod and FloorDiv keep the minute of the day in 0..1439 for moments before the minute count's
  // start.
  const std::int64_t rest = Mod(minute, 1440);
  CivilDate(FloorDiv(minute, 1440) + kMinuteEpochDay, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 60);
  out.minute = static_cast<int>(rest % 60);
  return true;
}

bool LunarOfDay(std::int64_t dayNumber, LunarDate& out) {
  const Months& m = MonthTable();
  if (m.list.size() < 2 || dayNumber < m.list.front().firstDay ||
      dayNumber >= m.list.back().firstDay) {
    return false;
  }
  // Lunations are 29.53 days on average: the estimate is within a month or two.
  const auto last = static_cast<std::int64_t>(m.list.size()) - 2;
  // The first guess is days elapsed divided by 29.531; the two loops below step it down or up
  // until month i holds the day. The back marker's firstDay is above dayNumber, so the upward walk
  // stops.
  std::int64_t i = (dayNumber - m.list.front().firstDay) * 1000 / 29531;
  if (i > last) i = last;
  while (m.list[static_cast<std::size_t>(i)].firstDay > dayNumber) --i;
  while (m.list[static_cast<std::size_t>(i) + 1].firstDay <= dayNumber) ++i;
  const Month& month = m.list[static_cast<std::size_t>(i)];
  out.year = month.year;
  out.month = month.month;
  out.leap = month.leap != 0;
  out.day = static_cast<int>(dayNumber - month.firstDay) + 1;
  return true;
}

// Searches only the entries of that lunar year; on OutOfRange or NoSuchMonth, firstDay and length
// are left unchanged.
MonthLookup FindMonth(int year, int month, bool leap, std::int64_t& firstDay, int& length) {
  const Months& m = MonthTable();
  const std::int64_t y = static_cast<std::int64_t>(year) - m.firstYear;
  if (m.yearStart.size() < 2 || y < 0 || y + 1 >= static_cast<std::int64_t>(m.yearStart.size())) {
    return MonthLookup::OutOfRange;
  }
  for (std::int32_t i = m.yearStart[static_cast<std::size_t>(y)];
       i < m.yearStart[static_cast<std::size_t>(y) + 1]; ++i) {
    const Month& entry = m.list[static_cast<std::size_t>(i)];
    if (entry.month == month && (entry.leap != 0) == leap) {
      firstDay = entry.firstDay;
      // The length is the gap to the next entry's first day; the end marker supplies it for the
      // last month.
      length = static_cast<int>(m.list[static_cast<std::size_t>(i) + 1].firstDay - entry.firstDay);
      return MonthLookup::Found;
    }
  }
  return MonthLookup::NoSuchMonth;
}

int LeapMonthOf(int year) {
  const Months& m = MonthTable();
  const std::int64_t y = static_cast<std::int64_t>(year) - m.firstYear;
  if (m.yearStart.size() < 2 || y < 0 || y + 1 >= static_cast<std::int64_t>(m.yearStart.size())) {
    return -1;
  }
  for (std::int32_t i = m.yearStart[static_cast<std::size_t>(y)];
       i < m.yearStart[static_cast<std::size_t>(y) + 1]; ++i) {
    const Month& entry = m.list[static_cast<std::size_t>(i)];
    // The first leap entry of the year decides; the year's range in yearStart is checked as in
    // FindMonth.
    if (entry.leap != 0) return entry.month;
  }
  return 0;
}

std::int64_t FirstListedDay() {
  const Months& m = MonthTable();
  return m.list.empty() ? 0 : m.list.front().firstDay;
}

std::int64_t LastListedDay() {
  const Months& m = MonthTable();
  // On an empty table FirstListedDay is 0 and this −1, an empty span.
  return m.list.empty() ? -1 : m.list.back().firstDay - 1;
}

}  // namespace lumora::historical
