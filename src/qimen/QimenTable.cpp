#include "qimen/QimenTable.h"

#include <string_view>

#include "calendar/CalendarCore.h"
#include "common/EmbeddedResources.h"
#include "common/MathUtil.h"
#include "qimen/QimenTerms.h"

namespace lumora::qimen {

namespace {

constexpr GanZhi kFirstDayGanZhi = 11;  // 1900-01-01 is 甲戌

}  // namespace

std::optional<LeapTableJu> LeapRuleJu(const YiDateTime& date) {
  if (date.year < kLeapTableFirstYear || date.year > kLeapTableLastYear) return std::nullopt;
  const CYiDate cal;
  const long days = cal.FixedDay(date.year, date.month, date.day) - cal.FixedDay(1900, 1, 1);
  const std::string_view table = EmbeddedResource("tables/qimenli.dat");
  const auto at = static_cast<std::size_t>(days / 5 * 2);
  if (days < 0 || at + 1 >= table.size() || table[at + 1] < '1' || table[at + 1] > '9') {
    return std::nullopt;
  }
  LeapTableJu out;
  out.dunJu = DunJu{table[at] == '1', table[at + 1] - '0'};

  const auto day = static_cast<GanZhi>(Mod(kFirstDayGanZhi + days, 60));
  out.yuan = YuanOfDay(day);
  // The block began on its 上元 符头 and was given either to the term in force
  // at the end of that day, or (超神) to the next one: the one whose ju the
  // record holds. Neighbouring terms never share a ju for the same 元.
  const long blockStart = days - Mod(day - 1, 15);
  const double endOfStartDay =
      cal.JulianDay(YiDateTime{1900, 1, 1, 0, 0}) + static_cast<double>(blockStart) + 1 - 1e-4;
  const long inForce = TermInForce(cal, endOfStartDay, 24L * date.year + 2 * date.month - 1);
  for (const long term : {inForce, inForce + 1}) {
    const auto t = static_cast<int>(Mod(term, 24));
    if (SplitRuleJu(t, out.yuan) == out.dunJu) {
      out.term = t;
      break;
    }
  }
  return out;
}

}  // namespace lumora::qimen
