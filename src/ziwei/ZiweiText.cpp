/*
 * Renders a ZiweiChart in two forms: plain text wrapped in a ChartDocument, and a JSON string
 * built with JsonWriter. Both forms walk the twelve palaces in slot order, giving each star with
 * its brightness and natal transformation. When hasFlow is set, both then walk twelve flow
 * positions that step backwards from the flow branch, listing that position's flow and decade
 * stars and the flow and decade transformations of the stars in the palace on that branch. Both
 * forms share the small naming helpers in the anonymous namespace, so a change there shows up in
 * both outputs.
 */
#include "ziwei/ZiweiText.h"

#include "calendar/GanZhiNames.h"
#include "common/JsonWriter.h"
#include "ziwei/ZiweiDrawing.h"
#include "ziwei/ZiweiRules.h"

namespace lumora {

using namespace ziwei;

namespace {

// HuaKind's result indexes kHuaNames; callers treat an empty name as "no transformation" and skip
// or blank it.
std::string_view HuaName(const std::array<int, 4>& hua, int star) {
  return kHuaNames[static_cast<std::size_t>(HuaKind(hua, star))];
}

// brightness is parallel to stars, so j must be the star's index in p.stars, not the star number.
std::string_view Brightness(const ZwPalace& p, std::size_t j) {
  return kBrightnessWords[p.brightness[j]];
}

std::string PalaceName(const ZiweiChart& c, int slot) {
  std::string name(kPalaceNames[static_cast<std::size_t>(slot)]);
  // Only the slot whose branch equals the chart's body branch gets the (身) suffix.
  return c.BranchOfSlot(slot) == c.body ? name + "(身)" : name;
}

// Flow palaces: the name of position j when the decade palace is 命宫, and
// the month that the branch carries in the flow year.
std::string_view DecadeName(const ZiweiChart& c, int j) {
  // Position j lies on branch flow.branch - j, so the sum is that branch's offset to the decade
  // palace. For example, decade branch 5, flow branch 2 and j = 1 give index 4.
  const int decadeBranch = c.BranchOfSlot(c.flow.decadeSlot);
  return kPalaceNames[static_cast<std::size_t>(Mod(decadeBranch - c.flow.branch + j, 12))];
}

std::string_view MonthName(const ZiweiChart& c, int branch) {
  // The doujun branch carries the first flow month, so a branch two past doujun gives index 2.
  return kFlowMonthNames[static_cast<std::size_t>(Mod(branch - c.flow.doujun, 12))];
}

std::string FlowStarName(int code) {
  // Codes strictly above kDecadeCodeOffset are decade stars, named with 运 after the offset is
  // removed; all other codes are flow stars named with 流.
  return code > kDecadeCodeOffset
             ? "运" +
                   std::string(kFlowStarNames[static_cast<std::size_t>(code - kDecadeCodeOffset)])
             : "流" + std::string(kFlowStarNames[static_cast<std::size_t>(code)]);
}

}  // namespace

// Output order is title, centre lines, twelve palace lines, then twelve flow lines only when the
// chart has a flow year.
ChartDocument ZiweiChartText(const ZiweiChart& c, const ChartContext& /*context*/) {
  std::string text(kZiweiTitle);
  text += '\n';
  for (const std::string& line : ZiweiCentreLines(c)) text += line + '\n';
  for (int slot = 0; slot < 12; ++slot) {
    const ZwPalace& p = c.palaces[static_cast<std::size_t>(slot)];
    // A decade spans ten years, so a decadeStart of 26 prints as "26-35".
    text += PalaceName(c, slot) + ' ' + GanZhiName(p.ganZhi) + ' ' + std::to_string(p.decadeStart) +
            '-' + std::to_string(p.decadeStart + 9) + ':';
    for (std::size_t j = 0; j < p.stars.size(); ++j) {
      const int star = p.stars[j];
      text += ' ';
      text += kStarNames[static_cast<std::size_t>(star)];
      text += Brightness(p, j);
      // The 化 word is added only when the star has a natal transformation.
      if (const std::string_view hua = HuaName(c.natalHua, star); !hua.empty()) {
        text += "化" + std::string(hua);
      }
    }
    text += '\n';
  }
  // A natal-only chart stops after the palace lines.
  if (!c.hasFlow) return ChartDocument(std::move(text));

  const ZiweiFlow& f = c.flow;
  for (int j = 0; j < 12; ++j) {
    // j = 0 is the flow 命宫 on f.branch; each later position steps one branch backwards.
    const int branch = Step(f.branch, -j);
    const ZwPalace& p = c.PalaceOn(branch);
    text += "流年" + std::string(kPalaceNames[static_cast<std::size_t>(j)]) + ' ' +
            std::string(BranchName(branch)) + " 大限" + std::string(DecadeName(c, j)) + ' ' +
            std::string(MonthName(c, branch)) + ':';
    // Flow stars come before decade stars; the 流 and 运 prefixes from FlowStarName tell them apart.
    for (const int code : f.flowStars[static_cast<std::size_t>(j)])
      text += ' ' + FlowStarName(code);
    for (const int code : f.decadeStars[static_cast<std::size_t>(j)]) {
      text += ' ' + FlowStarName(code);
    }
    // One star can carry both a flow and a decade transformation, and each gets its own entry.
    for (const int star : p.stars) {
      const std::string name(kStarNames[static_cast<std::size_t>(star)]);
      if (const std::string_view hua = HuaName(f.flowHua, star); !hua.empty()) {
        text += ' ' + name + "流" + std::string(hua);
      }
      if (const std::string_view hua = HuaName(f.decadeHua, star); !hua.empty()) {
        text += ' ' + name + "运" + std::string(hua);
      }
    }
    text += '\n';
  }
  return ChartDocument(std::move(text));
}

std::string ZiweiChartJson(const ZiweiChart& c) {
  JsonWriter json;
  json.BeginObject();
  json.Key("lunar")
      .BeginObject()
      .Key("year")
      .Int(c.lunar.year)
      .Key("month")
      .Int(c.lunar.month)
      .Key("leap")
      .Bool(c.leap)
      .Key("day")
      .Int(c.lunar.day)
      .EndObject();
  json.Key("pillars").BeginArray();
  // The pillars are always written in year, month, day, hour order.
  for (const GanZhi g : {c.yearGz, c.monthGz, c.dayGz, c.hourGz}) json.String(GanZhiName(g));
  json.EndArray();
  json.Key("bureau").String(kBureaus[static_cast<std::size_t>(c.bureauIndex)].name);
  json.Key("life").String(BranchName(c.life));
  json.Key("body").String(BranchName(c.body));
  json.Key("palaces").BeginArray();
  for (int slot = 0; slot < 12; ++slot) {
    const ZwPalace& p = c.palaces[static_cast<std::size_t>(slot)];
    const int branch = c.BranchOfSlot(slot);
    json.BeginObject()
        .Key("slot")
        .Int(slot)
        .Key("name")
        .String(kPalaceNames[static_cast<std::size_t>(slot)])
        .Key("ganzhi")
        .String(GanZhiName(p.ganZhi))
        .Key("branch")
        .String(BranchName(branch))
        .Key("decadeStart")
        .Int(p.decadeStart);
    json.Key("stars").BeginArray();
    // j indexes both stars and brightness, keeping each brightness with its own star.
    for (std::size_t j = 0; j < p.stars.size(); ++j) {
      const int star = p.stars[j];
      json.BeginObject()
          .Key("number")
          .Int(star)
          .Key("name")
          .String(kStarNames[static_cast<std::size_t>(star)])
          .Key("brightness")
          .String(Brightness(p, j))
          .Key("hua")
          .String(HuaName(c.natalHua, star))
          .EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndArray();

  if (c.hasFlow) {
    const ZiweiFlow& f = c.flow;
    // The decade palace is found by slot, and its 干支 is reported alongside the slot's branch.
    const ZwPalace& decade = c.palaces[static_cast<std::size_t>(f.decadeSlot)];
    json.Key("flow").BeginObject();
    json.Key("age").Int(f.age).Key("year").Int(f.year).Key("ganzhi").String(GanZhiName(f.ganZhi));
    json.Key("decade")
        .BeginObject()
        .Key("slot")
        .Int(f.decadeSlot)
        .Key("branch")
        .String(BranchName(c.BranchOfSlot(f.decadeSlot)))
        .Key("ganzhi")
        .String(GanZhiName(decade.ganZhi))
        .EndObject();
    json.Key("xiaoxian").String(BranchName(f.xiaoxian));
    json.Key("doujun").String(BranchName(f.doujun));
    json.Key("palaces").BeginArray();
    for (int j = 0; j < 12; ++j) {
      // These are the same positions, in the same order, as the flow lines of the text form.
      const int branch = Step(f.branch, -j);
      const ZwPalace& p = c.PalaceOn(branch);
      json.BeginObject()
          .Key("position")
          .Int(j)
          .Key("name")
          .String(kPalaceNames[static_cast<std::size_t>(j)])
          .Key("branch")
          .String(BranchName(branch))
          .Key("decadeName")
          .String(DecadeName(c, j))
          .Key("month")
          .String(MonthName(c, branch));
      json.Key("stars").BeginArray();
      // Flow and decade stars share one array; only the name prefix distinguishes them.
      for (const int code : f.flowStars[static_cast<std::size_t>(j)])
        json.String(FlowStarName(code));
      for (const int code : f.decadeStars[static_cast<std::size_t>(j)]) {
        json.String(FlowStarName(code));
      }
      json.EndArray();
      json.Key("hua").BeginArray();
      for (const int star : p.stars) {
        const std::string_view flowHua = HuaName(f.flowHua, star);
        const std::string_view decadeHua = HuaName(f.decadeHua, star);
        // Only stars with at least one transformation are listed, and the other field may be an
        // empty string.
        if (flowHua.empty() && decadeHua.empty()) continue;
        json.BeginObject()
            .Key("number")
            .Int(star)
            .Key("name")
            .String(kStarNames[static_cast<std::size_t>(star)])
            .Key("flow")
            .String(flowHua)
            .Key("decade")
            .String(decadeHua)
            .EndObject();
      }
      json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
