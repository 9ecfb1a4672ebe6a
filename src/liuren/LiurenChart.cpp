#include "liuren/LiurenChart.h"

#include <string>
#include <utility>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "chart/DivinationRules.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

// Inputs restored from a stored record may hold any byte; each value that
// indexes a table is checked before use.
// The refusal's message, or empty.
std::string CheckInput(const LiurenInput& input) {
  const auto bad = [](const char* what, int value, int last) {
    return std::string(what) + "数值" + std::to_string(value) + "无效，应在0到" +
           std::to_string(last) + "之间。";
  };
  if (input.otherLessonCode > 2) return bad("起课方式", input.otherLessonCode, 2);
  if (input.guishenMode > 2) return bad("起贵神方式", input.guishenMode, 2);
  if (input.otherLessonCode != 1 && input.zhanShi > 11) return bad("占时", input.zhanShi, 11);
  if (input.otherLessonCode == 1) {
    const std::uint8_t* a = input.otherLessonArgs1;
    if (a[0] > 59) return bad("占日", a[0], 59);
    if (a[1] > 11) return bad("占时", a[1], 11);
    if (a[2] > 11) return bad("月将", a[2], 11);
  } else if (input.otherLessonCode == 2) {
    const std::uint8_t* a = input.otherLessonArgs2;
    if (a[0] > 59) return bad("占日", a[0], 59);
    if (a[1] > 11) return bad("干上神", a[1], 11);
    if (a[2] > 11) return bad("月将", a[2], 11);
  }
  return {};
}

void TakeReading(LiurenChart& c) {
  const LiurenInput& in = c.input;
  if (in.otherLessonCode == 1) {
    c.readingDay = in.otherLessonArgs1[0];
    c.readingHour = in.otherLessonArgs1[1];
    c.monthGeneral = in.otherLessonArgs1[2];
    return;
  }
  c.readingHour = in.zhanShi;
  if (in.otherLessonCode == 2) {
    c.readingDay = in.otherLessonArgs2[0];
    c.monthGeneral = in.otherLessonArgs2[2];
    return;
  }
  c.readingDay = c.pillars.day;
  const int m = BranchOf(c.pillars.month);
  if (c.generalRule != 0) {
    // The general changes at the 节: the 六合 partner of the month branch.
    c.monthGeneral = static_cast<int>(Mod(3 - m, 12));
    return;
  }
  // The general changes at the 中气 of the month: c is the Gregorian month of
  // that 中气 (寅 month 2, the month of 雨水; 子 month 12; 丑 month 1).
  int month = m == 0 ? 11 : m == 1 ? 12 : m - 1;
  const YiDateTime& local = c.moment.local;
  const int year = (m == 1 && local.month == 1) ? local.year - 1 : local.year;
  const CYiDate cal(c.calendar);
  YiDateTime zhongQi;
  cal.FindMonthTerm(year, month, TermKind::ZhongQi, zhongQi);
  if (c.moment.clockJD < cal.JulianDay(zhongQi)) month = month == 1 ? 12 : month - 1;
  c.monthGeneral = static_cast<int>(Mod(14 - month, 12));
}

void MakePlate(LiurenChart& c) {
  // The month general stands over the reading hour; in 干上神起课 the chosen
  // god stands over the day stem's lodging branch.
  const int offset = c.input.otherLessonCode == 2
                         ? c.input.otherLessonArgs2[1] - liuren::LodgingBranch(StemOf(c.readingDay))
                         : c.monthGeneral - c.readingHour;
  c.plate = liuren::TurnPlate(offset);
  c.daytime = liuren::IsDaytime(c.input.guishenMode, c.readingHour);
  c.nobleBranch = liuren::NobleBranch(StemOf(c.readingDay), c.daytime, c.nobleRule);
  liuren::SeatGenerals(c.plate, c.nobleBranch);
}

void MakeTransmissions(LiurenChart& c) {
  const liuren::TransmissionBranches t =
      liuren::MakeTransmissions(c.plate, c.lessons, c.readingDay);
  c.method = t.method;
  for (int i = 0; i < 3; ++i) {
    c.transmissions[i] = liuren::Decorate(c.plate, t.branch[i], c.readingDay);
  }
}

// 年命 is the GanZhi of the birth year; 行年 counts the years of age from 丙寅
// forward for a man and from 壬戌 backward for a woman.
void FindLifeAndWalk(LiurenChart& c) {
  const int birth = c.input.birthYear;
  c.lifeGanZhi = YearGanZhi(birth);
  int year = c.moment.local.year;
  if (c.pillars.year != YearGanZhi(year)) --year;  // before 立春
  const int age = year - birth + 1;
  c.walkGanZhi = -1;
  if (age >= 1 && age <= 119) {
    c.walkGanZhi = static_cast<GanZhi>(c.input.male ? Mod(age + 2, 60) : Mod(180 - age, 60));
  }
}

}  // namespace

ChartOutcome<LiurenChart> ComputeLiurenChart(const LiurenInput& input,
                                             const ChartSettings& settings,
                                             const LiurenOptions& options) {
  if (std::string refusal = CheckInput(input); !refusal.empty()) {
    return ChartOutcome<LiurenChart>::Refused(std::move(refusal));
  }
  LiurenChart c;
  c.input = input;
  c.nobleRule = settings.gui157;
  c.generalRule = settings.dlrYuejiang;
  c.trueSolar = options.trueSolar;
  c.calendar = settings.Calendar();
  c.endinfo = settings.endinfo != 0;
  std::string error;
  if (!PrepareDivinationMoment(input, c.calendar, options.trueSolar, c.moment, c.pillars, error)) {
    return ChartOutcome<LiurenChart>::Refused(std::move(error));
  }
  TakeReading(c);
  MakePlate(c);
  c.lessons = liuren::MakeLessons(c.plate, c.readingDay);
  MakeTransmissions(c);
  FindLifeAndWalk(c);
  c.voids = liuren::VoidBranches(c.readingDay);
  return c;
}

}  // namespace lumora
