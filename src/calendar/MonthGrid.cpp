/*
 * Builds one Gregorian month as data from CYiDate (its 节 and 中气, the weekday of the 1st, each
 * day's lunar date), then draws it, hit-tests it or writes it as text. BuildMonthGrid has to run
 * first, and the other grid functions share its layout: 7 × 7 cells, row 0 the weekday header,
 * column 0 Monday. PillarsOfMoment works on its own and only shares the month-pillar rule.
 */
#include "calendar/MonthGrid.h"

#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"

namespace lumora {

// Index 2m − 2 is the 节 of month m and 2m − 1 its 中气; February gives 立春 and 雨水.
const char* const kSolarTermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

namespace {

constexpr Rgb kBackground{255, 255, 200};
constexpr Rgb kGreen{0, 128, 0};
constexpr const char* kFont = "宋体";
constexpr const char* kAnimals[12] = {"猪", "鼠", "牛", "虎", "兔", "龙",
                                      "蛇", "马", "羊", "猴", "鸡", "狗"};

// The text centred horizontally in [x, x + w) and vertically in [y, y + h).
void CentredText(Canvas& canvas, int x, int y, int w, int h, const std::string& text) {
  const TextExtent e = canvas.TextSize(text);
  // Integer halving can put the text a pixel left or up when the spare room is odd.
  canvas.TextOut(x + (w - e.width) / 2, y + (h - e.height) / 2, text);
}

// Month pillar from the month number l (寅 = 2 .. 子 = 12, 丑 = 13) and the year.
GanZhi MonthPillar(int l, GanZhi year) {
  // The stem rises by two per year stem, so 甲 and 己 years begin at the same stem. Example: a 甲
  // year (stem 1) with l = 2 gives stem Mod(3, 10) = 3 and branch Mod(3, 12) = 3, 丙寅.
  return CYiDate::GanZhiOf(static_cast<int>(Mod(l + 2 * StemOf(year) - 1, 10)),
                           static_cast<int>(Mod(l + 1, 12)));
}

}  // namespace

std::string LunarMonthName(int month, bool leap) {
  return std::string(leap ? "闰" : "") + (month == 1 ? "正" : CYiDate::ChineseNumber(month)) + "月";
}

// Only days 1..10 take the 初 prefix; later days are the bare Chinese number.
std::string LunarDayName(int day) { return (day <= 10 ? "初" : "") + CYiDate::ChineseNumber(day); }

std::string TermLine(const GridTerm& term) {
  // Three integers with their unit characters fit well within 48 bytes.
  char text[48];
  std::snprintf(text, sizeof text, "%d日%d时%d分", term.moment.day, term.moment.hour,
                term.moment.minute);
  return term.name + text;
}

MonthGrid BuildMonthGrid(int year, int month, CalendarMode mode) {
  const CYiDate cal(mode);
  MonthGrid grid;
  grid.year = year;
  grid.month = month;
  // The month's 节 and 中气 moments come from the calendar mode the grid was built with.
  cal.MonthTerm(year, month, TermKind::Jie, grid.jie.moment);
  cal.MonthTerm(year, month, TermKind::ZhongQi, grid.zhongQi.moment);
  grid.jie.name = kSolarTermNames[2 * month - 2];
  grid.zhongQi.name = kSolarTermNames[2 * month - 1];
  const YiDateTime first{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 1, 0,
                         0};
  // WeekDay counts from Sunday; the grid starts on Monday.
  grid.firstColumn = static_cast<int>(Mod(cal.WeekDay(first) - 1, 7));
  // Example: a 1st on Sunday has WeekDay 0, and Mod(−1, 7) = 6 puts it in the last column.
  const int length = CYiDate::MonthLength(year, month);
  int column = grid.firstColumn;
  int row = 1;
  for (int d = 1; d <= length; ++d) {
    GridDay day;
    day.day = d;
    day.column = column;
    day.row = row;
    if (d == grid.jie.moment.day) day.termIndex = 0;
    // A day is matched to a term by its day number alone; if both terms fell on one day, the 中气
    // would win.
    if (d == grid.zhongQi.moment.day) day.termIndex = 1;
    YiDateTime date = first;
    date.day = static_cast<std::int16_t>(d);
    // SolarToLunar fills the lunar date and returns whether the lunar month is a leap month.
    day.leap = cal.SolarToLunar(date, day.lunar);
    // A term name takes precedence over a lunar month name, and that over a lunar day name.
    if (day.termIndex >= 0) {
      day.lunarText = day.termIndex == 0 ? grid.jie.name : grid.zhongQi.name;
    } else if (day.lunar.day == 1) {
      day.lunarText = LunarMonthName(day.lunar.month, day.leap);
    } else {
      day.lunarText = LunarDayName(day.lunar.day);
    }
    grid.days.push_back(day);
    // After a Sunday the next day starts a new row. With at most 31 days and the 1st in column 6,
    // the month still ends by row 6.
    if (++column == 7) {
      column = 0;
      ++row;
    }
  }
  return grid;
}

void DrawMonthGrid(Canvas& canvas, const MonthGrid& grid, int selectedDay) {
  const int width = canvas.Width();
  const int height = canvas.Height();
  // Integer division can leave a strip at the right and bottom edges outside all cells;
  // MonthGridDayAt rejects points in it.
  const int w = width / 7;
  const int h = height / 7;
  canvas.Clear(kBackground);
  canvas.SetPen(kBlack);
  for (int i = 1; i <= 6; ++i) {
    canvas.Line(0, i * h, width, i * h);
    canvas.Line(i * w, 0, i * w, height);
  }
  canvas.SetFont(kFont, 13);
  for (int c = 0; c < 7; ++c) {
    // Monday to Friday headers are green, Saturday and Sunday red; (c + 1) % 7 maps column 0 to 一
    // and column 6 to 日.
    canvas.SetTextColor(c < 5 ? kGreen : kRed);
    CentredText(canvas, c * w, 0, w, h,
                std::string("星期") + std::string(kWeekdayNames[(c + 1) % 7]));
  }
  for (const GridDay& day : grid.days) {
    const int x = day.column * w;
    const int y = day.row * h;
    const bool term = day.termIndex >= 0;
    canvas.SetTextColor(term ? kRed : kBlue);
    canvas.SetFont(kFont, 14);
    // The day number uses the top half of the cell and the lunar text the rest, h − h/2, so an odd
    // height loses no pixel.
    CentredText(canvas, x, y, w, h / 2, std::to_string(day.day));
    canvas.SetFont(kFont, 9);
    CentredText(canvas, x, y + h / 2, w, h - h / 2, day.lunarText);
  }
  // The marker is drawn after all texts so that it lies on top of them; a selectedDay outside the
  // month draws nothing.
  for (const GridDay& day : grid.days) {
    if (day.day != selectedDay) continue;
    // The marker outlines the cell, leaving its texts readable.
    canvas.SetPen(kGreen, 3, PenStyle::Dash);
    canvas.SetBrush(kGreen, BrushStyle::None);
    canvas.Rectangle(day.column * w + 1, day.row * h + 1, day.column * w + w, day.row * h + h);
  }
}

std::optional<int> MonthGridDayAt(const MonthGrid& grid, int width, int height, int x, int y) {
  const int w = width / 7;
  const int h = height / 7;
  if (x < 0 || y < 0 || w <= 0 || h <= 0) return std::nullopt;
  const int column = x / w;
  const int row = y / h;
  // The picture is a little wider and taller than 7 cells: the strip beyond
  // the last column or row belongs to no day.
  if (column > 6 || row > 6) return std::nullopt;
  // k counts cells from row 1, column 0. Example: firstColumn 3 and a click in row 1, column 3
  // give k = 3, day 1; row 0 gives a negative k and is rejected below.
  const int k = row * 7 + column - 7;
  const int days = static_cast<int>(grid.days.size());
  if (k < grid.firstColumn || k >= grid.firstColumn + days) return std::nullopt;
  return k - grid.firstColumn + 1;
}

// Only the year and month pillars depend on byTerms; day and hour always come from FourPillars.
CalendarPillars PillarsOfMoment(const YiDateTime& moment, bool byTerms, CalendarMode mode) {
  const CYiDate cal(mode);
  int l = 0;
  int y = 0;
  if (byTerms) {
    const double jd = cal.JulianDay(moment);
    YiDateTime jie;
    cal.MonthTerm(moment.year, moment.month, TermKind::Jie, jie);
    // Before the month's 节, the moment still belongs to the previous solar month, so l drops by
    // one.
    l = moment.month - (jd < cal.JulianDay(jie) ? 1 : 0);
    YiDateTime spring;
    cal.MonthTerm(moment.year, 2, TermKind::Jie, spring);
    // February's 节 is 立春; a moment before it takes the previous year's pillar.
    y = moment.year - (jd < cal.JulianDay(spring) ? 1 : 0);
  } else {
    YiDateTime lunar;
    cal.SolarToLunar(moment, lunar);
    // Lunar month 1 gives l = 2 (寅), 11 gives 0 and 12 gives 1, which the step below turns into 12
    // and 13.
    l = static_cast<int>(Mod(lunar.month + 1, 12));
    y = lunar.year;
  }
  // A moment in January before its 节 gives l = 0 and becomes 12 (子); after it, 1 becomes 13 (丑).
  if (l <= 1) l += 12;
  CalendarPillars out;
  out.pillars.year = YearGanZhi(y);
  // kAnimals is ordered like kBranchNames, starting at 亥, so the year's branch indexes it
  // directly.
  out.animal = kAnimals[BranchOf(out.pillars.year)];
  out.pillars.month = MonthPillar(l, out.pillars.year);
  // Day and hour as every chart counts them, without true solar time.
  MomentSet set;
  set.clock = moment;
  set.local = moment;
  set.clockJD = cal.JulianDay(moment);
  // clock and local are set to the same moment, so FourPillars sees no time correction.
  const PillarSet p = cal.FourPillars(set, false);
  out.pillars.day = p.day;
  out.pillars.hour = p.hour;
  return out;
}

std::string MonthGridText(const MonthGrid& grid) {
  // Each column is 10 display columns wide; a CJK character takes two.
  const auto pad = [](const std::string& text, int wide) {
    // Width from UTF-8: an ASCII byte counts one, a lead byte (0xC0 and up) two, continuation
    // bytes nothing. "星期一" is 9 bytes but 6 columns, so 4 spaces follow it.
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        ++width;
      } else if (c >= 0xC0) {
        width += 2;
      }
    }
    return text + std::string(static_cast<std::size_t>(wide > width ? wide - width : 0), ' ');
  };
  char title[32];
  std::snprintf(title, sizeof title, "%d年%d月", grid.year, grid.month);
  std::string out = std::string(title) + '\n';
  for (int c = 0; c < 7; ++c) {
    out += pad(std::string("星期") + std::string(kWeekdayNames[(c + 1) % 7]), 10);
  }
  while (out.back() == ' ') out.pop_back();
  std::string numbers;
  std::string lunar;
  // Ends a week: trailing padding is trimmed from both lines before they are appended.
  const auto flush = [&] {
    while (!numbers.empty() && numbers.back() == ' ') numbers.pop_back();
    while (!lunar.empty() && lunar.back() == ' ') lunar.pop_back();
    out += '\n' + numbers + '\n' + lunar;
    numbers.clear();
    lunar.clear();
  };
  // Blank cells before the 1st keep its number under the right weekday.
  for (int c = 0; c < grid.firstColumn; ++c) {
    numbers += pad("", 10);
    lunar += pad("", 10);
  }
  for (const GridDay& day : grid.days) {
    numbers += pad(std::to_string(day.day), 10);
    lunar += pad(day.lunarText, 10);
    // Column 6 is Sunday, the last of a week.
    if (day.column == 6) flush();
  }
  // Flushes a last partial week; after a Sunday both lines are already empty and nothing is added.
  if (!numbers.empty()) flush();
  // The term lines show the full date and time, unlike TermLine's day-only form.
  for (const GridTerm* term : {&grid.jie, &grid.zhongQi}) {
    const YiDateTime& m = term->moment;
    char line[64];
    std::snprintf(line, sizeof line, " %d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour,
                  m.minute);
    out += '\n' + term->name + line;
  }
  return out + '\n';
}

}  // namespace lumora
