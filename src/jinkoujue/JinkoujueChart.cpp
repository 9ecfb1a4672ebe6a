#include "jinkoujue/JinkoujueChart.h"

#include <string>
#include <utility>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "chart/DivinationRules.h"
#include "chart/FiveElements.h"
#include "common/MathUtil.h"
#include "jinkoujue/JinkoujueRules.h"

namespace lumora {

namespace {

// Rule 0 takes the 六合 partner of the month branch (the general changes at
// the 节); otherwise the general changes at the 中气 of the Gregorian month.
int MonthGeneral(const JinkoujueChart& c) {
  if (c.generalRule == 0) return jkj::MonthGeneralAt(BranchOf(c.pillars.month));
  const CYiDate cal(c.calendar);
  const YiDateTime& clock = c.moment.clock;
  YiDateTime zhongQi;
  cal.MonthTerm(clock.year, clock.month, TermKind::ZhongQi, zhongQi);
  const int g = clock.month;
  const int index = c.moment.clockJD >= cal.JulianDay(zhongQi) ? g + 1 : g;
  return jkj::MonthGeneralAt(static_cast<int>(Mod(index, 12)));
}

void ComputePositions(JinkoujueChart& c) {
  const int dayStem = StemOf(c.pillars.day);
  const int hourBranch = BranchOf(c.pillars.hour);
  const int place = c.input.diFen;
  const GanZhi zi = jkj::FiveRatZi(dayStem);
  c.monthGeneral = MonthGeneral(c);
  c.daytime = jkj::IsDaytime(c.input.guishenMode, hourBranch);

  JinkoujuePosition& ren = c.positions[0];
  ren.stem = jkj::RenYuan(zi, place);
  ren.element = StemElement(ren.stem);

  JinkoujuePosition& gui = c.positions[1];
  const jkj::NobleGod& god = jkj::kNobleGods[jkj::GuishenGod(dayStem, c.daytime, place)];
  gui.ganzhi = jkj::BranchGanZhi(zi, god.home);
  gui.name = god.name;

  JinkoujuePosition& jiang = c.positions[2];
  jiang.ganzhi = jkj::BranchGanZhi(zi, jkj::JiangShenBranch(c.monthGeneral, place, hourBranch));

  JinkoujuePosition& di = c.positions[3];
  di.branch = place;

  for (JinkoujuePosition* p : {&gui, &jiang}) {
    p->stem = StemOf(p->ganzhi);
    p->branch = BranchOf(p->ganzhi);
  }
  jiang.name = jkj::kGeneralNames[jiang.branch];
  for (JinkoujuePosition* p : {&gui, &jiang, &di}) p->element = BranchElement(p->branch);

  c.dominant = jkj::DominantElement({ren.element, gui.element, jiang.element, di.element});
  c.used = jkj::UsedPosition({ren.stem, gui.ganzhi, jiang.ganzhi, di.branch});

  const jkj::MarkContext context{BranchOf(c.pillars.month), dayStem, BranchOf(c.pillars.day),
                                 BranchOf(c.pillars.year)};
  for (JinkoujuePosition& p : c.positions) {
    p.yang = Mod(p.branch >= 0 ? p.branch : p.stem, 2) == 1;
    p.strength = jkj::Strength(p.element, c.dominant);
    p.marks = jkj::Marks(context, p.stem, p.branch, p.ganzhi);
  }
}

}  // namespace

ChartOutcome<JinkoujueChart> ComputeJinkoujueChart(const JinKouJueInput& input,
                                                   const ChartSettings& settings,
                                                   const JinkoujueOptions& options) {
  using Outcome = ChartOutcome<JinkoujueChart>;
  // A stored record may hold anything; the tables are indexed by these.
  if (input.diFen > 11) {
    return Outcome::Refused("地分数值" + std::to_string(input.diFen) + "无效，应在0到11之间。");
  }
  if (input.guishenMode > 2) {
    return Outcome::Refused("起贵神方式" + std::to_string(input.guishenMode) +
                            "无效，应在0到2之间。");
  }
  JinkoujueChart c;
  c.input = input;
  c.generalRule = settings.jkjYuejiang;
  c.trueSolar = options.trueSolar;
  c.calendar = settings.Calendar();
  c.endinfo = settings.endinfo != 0;
  std::string error;
  if (!PrepareDivinationMoment(input, c.calendar, options.trueSolar, c.moment, c.pillars, error)) {
    return Outcome::Refused(std::move(error));
  }
  c.voids = jkj::VoidBranches(c.pillars.day);
  c.fourGreatVoid = jkj::FourGreatVoid(c.pillars.day);
  ComputePositions(c);
  return c;
}

}  // namespace lumora
