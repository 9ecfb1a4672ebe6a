#include "liuyao/LiuyaoChart.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "chart/DivinationRules.h"
#include "common/MathUtil.h"
#include "liuyao/IChingTexts.h"

namespace lumora {

using namespace liuyao;

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

LiuyaoHexagram Place(const std::string& code) {
  LiuyaoHexagram h;
  h.code = code;
  h.place = FindPalace(code);
  const std::string s = StaticCode(code);
  h.upper = TrigramOfCode(std::string_view(s).substr(0, 3));
  h.lower = TrigramOfCode(std::string_view(s).substr(3, 3));
  h.element = kPalaceElement[h.place.palace];
  h.branches = NaJia(h.upper, h.lower);
  return h;
}

void Compute(LiuyaoChart& c) {
  c.main = Place(std::string(c.input.mainHexagram, 6));
  c.changed = Place(std::string(c.input.changedHexagram, 6));
  c.nuclear = Place(NuclearCode(c.main.code));
  // Both columns are read against the palace of the main hexagram.
  bool present[5] = {};
  for (int i = 0; i < 6; ++i) {
    c.main.relations[i] = Relation(c.main.branches[i], c.main.element);
    c.changed.relations[i] = Relation(c.changed.branches[i], c.main.element);
    present[c.main.relations[i]] = true;
  }
  const int first = FirstSpirit(StemOf(c.pillars.day));
  for (int i = 0; i < 6; ++i) c.spirits[i] = static_cast<int>(Mod(first + i, 6));

  c.hidden = {};
  const int palace = c.main.place.palace;
  for (int relation = 0; relation < 5; ++relation) {
    if (present[relation]) continue;
    for (int i = 0; i < 6; ++i) {
      const auto branch =
          static_cast<int>(Mod(kPalaceStartBranch[palace] + 2 * PalaceDirection(palace) * i, 12));
      if (Relation(branch, c.main.element) == relation)
        c.hidden[i] = HiddenSpirit{relation, branch};
    }
  }
  c.voids = VoidBranches(c.pillars.day);
}

}  // namespace

std::string_view LiuyaoHexagram::Name() const { return HexagramNames().at(place.Index()); }

bool LiuyaoChart::HasHidden() const {
  for (const auto& h : hidden) {
    if (h) return true;
  }
  return false;
}

bool ValidHexagramCodes(const DivinationInput& input) {
  const std::string_view main(input.mainHexagram, strnlen(input.mainHexagram, 7));
  const std::string_view changed(input.changedHexagram, strnlen(input.changedHexagram, 7));
  return CodesAgree(main, changed);
}

ChartOutcome<LiuyaoChart> ComputeLiuyaoChart(const DivinationInput& input,
                                             const ChartSettings& settings,
                                             const LiuyaoOptions& options) {
  // A damaged record must not index the palace tables with a stray character.
  if (!ValidHexagramCodes(input)) return ChartOutcome<LiuyaoChart>::Refused(kBadCodeError);
  LiuyaoChart c;
  c.trueSolar = options.trueSolar;
  c.calendar = settings.Calendar();
  c.endinfo = settings.endinfo != 0;
  std::string error;
  if (!PrepareDivinationMoment(input, c.calendar, options.trueSolar, c.moment, c.pillars, error)) {
    return ChartOutcome<LiuyaoChart>::Refused(std::move(error));
  }
  c.input = input;
  Compute(c);
  return c;
}

std::string LiuyaoLineHint(const LiuyaoChart& c, int k) {
  const int b = c.main.branches[k - 1];
  const int ch = c.changed.branches[k - 1];
  const int m = BranchOf(c.pillars.month);
  const int d = BranchOf(c.pillars.day);
  const int eb = BranchElement(b);
  const std::string lineText = Format("%d爻", k);
  const auto name = [](int branch) { return std::string(BranchName(branch)); };

  std::string hint = lineText + name(b) + std::string(kElementNames[eb]);
  static constexpr std::string_view kStrength[5] = {"旺", "相", "死", "囚", "休"};
  hint += std::string(kStrength[Mod(eb - BranchElement(m), 5)]) + "于月令,";
  static constexpr int kBirthBranch[5] = {9, 0, 3, 9, 6};  // 申 亥 寅 申 巳
  static constexpr std::string_view kStages[12] = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                   "病",   "死",   "墓",   "绝",   "胎",   "养"};
  hint += std::string(kStages[Mod(d - kBirthBranch[eb], 12)]) + "于日辰";

  std::string_view change;
  switch (Mod(BranchElement(ch) - eb, 5)) {
    case 0:
      if (ch == b)
        change = "比和";
      else if ((eb != 3 && ch - b == 1) || (eb == 3 && ch - b == 3) || b - ch == 9)
        change = "进神";
      else
        change = "退神";
      break;
    case 1:
      change = "泄气";
      break;
    case 2:
      change = "耗气";
      break;
    case 3:
      change = "回头克";
      break;
    default:
      change = "回头生";
      break;
  }
  hint += ",化" + std::string(change) + ",";

  const auto harmony = [](int x) { return static_cast<int>(Mod(3 - x, 12)); };
  const auto harm = [](int x) { return static_cast<int>(Mod(9 - x, 12)); };
  if (std::abs(ch - b) == 6) hint += "化六冲，";
  if (ch == harmony(b)) hint += "化六合,";
  if (b == c.voids[0] || b == c.voids[1]) hint += "逢空亡,";

  for (const auto& [x, label] : {std::pair{m, "月令"}, std::pair{d, "日辰"}}) {
    const std::string fields = name(b) + name(x) + lineText + "与" + label;
    if (b == x && (b == 5 || b == 7 || b == 10 || b == 0))
      hint += fields + "自刑,";
    else if (x == Mod(b + 6, 12))
      hint += fields + "相冲,";
    else if (x == harmony(b))
      hint += fields + "六合,";
    else if (x == harm(b))
      hint += fields + "相害,";
    else if ((b == 1 && x == 4) || (b == 4 && x == 1))
      hint += fields + "无礼之刑,";
  }

  const auto twelve = [](int x) { return x == 0 ? 12 : x; };
  const int product = twelve(b) * twelve(m) * twelve(d);
  const int sum = twelve(b) + twelve(m) + twelve(d);
  static constexpr struct {
    int product, sum;
    std::string_view text;
  } kTriads[] = {{231, 21, "三合火局，"},  {384, 24, "三合木局,"},   {120, 18, "三合金局,"},
                 {45, 15, "三合水局,"},    {24, 15, "三会北方水,"},  {60, 12, "三会东方木,"},
                 {336, 21, "三会南方火,"}, {990, 30, "三会西方金,"}, {176, 21, "恃势之刑,"},
                 {162, 18, "无恩之刑,"}};
  for (const auto& t : kTriads) {
    if (t.product == product && t.sum == sum) {
      hint += name(b) + name(m) + name(d) + lineText + "与月令与日辰" + std::string(t.text);
      break;
    }
  }
  if (!hint.empty() && hint.back() == ',') hint.replace(hint.size() - 1, 1, "。");
  return hint;
}

}  // namespace lumora
