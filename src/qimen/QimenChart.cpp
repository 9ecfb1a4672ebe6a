#include "qimen/QimenChart.h"

#include <string>
#include <utility>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "chart/DivinationRules.h"
#include "common/MathUtil.h"
#include "qimen/QimenRules.h"
#include "qimen/QimenTable.h"
#include "qimen/QimenTerms.h"

namespace lumora {

using qimen::DunJu;

namespace {

constexpr char kLeapRuleYearsError[] = "超接置闰起局只能用于1900-2050年。";
constexpr char kManualJuError[] = "手工定局只能是一局到九局。";

// 拆补无闰法: the term in force at the clock moment gives dun and ju, the day
// its 元. The term is looked for from the 节 that opened the month pillar (in
// the Gregorian month m of year Y), then stepped until the moment lies between
// it and the next term, so that years whose terms fall in other Gregorian months
// (the Julian centuries) get the right term too.
void FindSplitRuleJu(QimenChart& c) {
  const CYiDate cal(c.calendar);
  const PillarSet& p = c.pillars;
  int m = static_cast<int>(Mod(p.month - 1, 12));  // 寅 2 .. 亥 11, 子 0, 丑 1
  if (m == 0) m = 12;
  int year = c.moment.clock.year;
  // Before 立春 in January the 子 (or 亥) month began in the previous year.
  if ((m == 12 || m == 11) && p.year != YearGanZhi(year)) --year;
  const long term = qimen::TermInForce(cal, c.moment.clockJD, 24L * year + 2 * m - 1);
  c.rule = QimenRule::Split;
  c.term = static_cast<int>(Mod(term, 24));
  c.yuan = qimen::YuanOfDay(p.day);
  const DunJu dunJu = qimen::SplitRuleJu(c.term, c.yuan);
  c.yang = dunJu.yang;
  c.ju = dunJu.ju;
}

// The dun and ju by hand, by 拆补 or by the 超接置闰 table; the refusal's
// message, or empty.
std::string FindJu(QimenChart& c, const std::optional<DunJu>& manual) {
  if (manual) {
    if (manual->ju < 1 || manual->ju > 9) return kManualJuError;
    c.rule = QimenRule::Manual;
    c.yang = manual->yang;
    c.ju = manual->ju;
    return {};
  }
  if (c.qiju == 0) {
    FindSplitRuleJu(c);
    return {};
  }
  const std::optional<qimen::LeapTableJu> found = qimen::LeapRuleJu(c.moment.local);
  if (!found) return kLeapRuleYearsError;
  c.rule = QimenRule::Leap;
  c.yang = found->dunJu.yang;
  c.ju = found->dunJu.ju;
  c.term = found->term;
  c.yuan = found->yuan;
  return {};
}

}  // namespace

ChartOutcome<QimenChart> ComputeQimenChart(const DivinationInput& input,
                                           const ChartSettings& settings,
                                           const QimenOptions& options) {
  QimenChart c;
  c.input = input;
  c.qiju = options.qiju ? *options.qiju : settings.qiju;
  c.trueSolar = options.trueSolar;
  c.calendar = settings.Calendar();
  c.endinfo = settings.endinfo != 0;
  std::string error;
  if (!PrepareDivinationMoment(input, c.calendar, options.trueSolar, c.moment, c.pillars, error)) {
    return ChartOutcome<QimenChart>::Refused(std::move(error));
  }
  const PillarSet& p = c.pillars;
  c.voids = {qimen::VoidBranches(p.year), qimen::VoidBranches(p.month), qimen::VoidBranches(p.day),
             qimen::VoidBranches(p.hour)};
  if (std::string refusal = FindJu(c, options.handJu); !refusal.empty()) {
    return ChartOutcome<QimenChart>::Refused(std::move(refusal));
  }
  c.layout = qimen::LayOut(c.yang, c.ju, c.pillars.hour);
  return c;
}

}  // namespace lumora
