#include "liuren/LiurenEngine.h"

#include <utility>

#include "calendar/GanZhiNames.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationHeader.h"
#include "chart/ProductInfo.h"
#include "chart/Trailer.h"
#include "common/IniFile.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

int StemOf(GanZhi g) { return static_cast<int>(Mod(g, 10)); }
int BranchOf(GanZhi g) { return static_cast<int>(Mod(g, 12)); }

std::string Branch(int b) { return std::string(BranchName(b)); }
std::string General(int g) { return std::string(liuren::kGeneralNames[Mod(g, 12)]); }

// The earth branches of the plate drawing.
constexpr int kTopRow[4] = {6, 7, 8, 9};     // 巳 午 未 申
constexpr int kBottomRow[4] = {3, 2, 1, 0};  // 寅 丑 子 亥

}  // namespace

MLiuRenEx::MLiuRenEx(RichTextSink* sink, std::filesystem::path programDir)
    : sink_(sink), programDir_(std::move(programDir)) {}

// Inputs restored from a stored record may hold any byte; each value that
// indexes a table is checked before use.
bool MLiuRenEx::CheckInput(const LiurenInput& input) {
  const auto bad = [this](const char* what, int value, int last) {
    errorText = std::string(what) + "数值" + std::to_string(value) + "无效，应在0到" +
                std::to_string(last) + "之间。";
    return false;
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
  return true;
}

void MLiuRenEx::ReadSettings() {
  if (settingsFile_) {
    const IniFile ini(*settingsFile_);
    chart_.nobleRule = ini.ReadInteger("dlr", "gui157", 0);
    chart_.generalRule = ini.ReadInteger("dlr", "yuejiang", 0);
    printEndInfo_ = ini.ReadBool("global", "endinfo", false);
    calendar_ = CalendarModeOf(ini.ReadInteger("global", "lifa", 0));
    return;
  }
  const ChartSettings settings = ReadChartSettings(programDir_);
  chart_.nobleRule = settings.gui157;
  chart_.generalRule = settings.dlrYuejiang;
  printEndInfo_ = settings.endinfo;
  calendar_ = settings.Calendar();
}

bool MLiuRenEx::MakeChart(const LiurenInput* input) {
  errorText.clear();
  chart_ = LiurenChart{};
  document_ = ChartDocument{};
  chart_.input = *input;
  if (!CheckInput(*input)) return false;
  ReadSettings();
  const CYiDate cal(calendar_);
  const YiDateTime entered{input->year, input->month, input->day, input->hour, input->minute};
  if (!cal.PrepareMoment(entered, input->lunar != 0, input->leap != 0, trueSolarTime_,
                         input->longitude, false, chart_.moment, errorText)) {
    return false;
  }
  chart_.pillars = cal.FourPillars(chart_.moment, false);
  TakeReading();
  MakePlate();
  MakeLessons();
  MakeTransmissions();
  FindLifeAndWalk();
  BuildText();
  AddSpans();
  if (showInEditor && sink_ != nullptr) sink_->Show(document_);
  return true;
}

void MLiuRenEx::TakeReading() {
  LiurenChart& c = chart_;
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
  const CYiDate cal(calendar_);
  YiDateTime zhongQi;
  cal.FindMonthTerm(year, month, TermKind::ZhongQi, zhongQi);
  if (c.moment.clockJD < cal.JulianDay(zhongQi)) month = month == 1 ? 12 : month - 1;
  c.monthGeneral = static_cast<int>(Mod(14 - month, 12));
}

void MLiuRenEx::MakePlate() {
  LiurenChart& c = chart_;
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

void MLiuRenEx::MakeLessons() {
  chart_.lessons = liuren::MakeLessons(chart_.plate, chart_.readingDay);
}

void MLiuRenEx::MakeTransmissions() {
  LiurenChart& c = chart_;
  const liuren::TransmissionBranches t =
      liuren::MakeTransmissions(c.plate, c.lessons, c.readingDay);
  c.method = t.method;
  for (int i = 0; i < 3; ++i) {
    c.transmissions[i] = liuren::Decorate(c.plate, t.branch[i], c.readingDay);
  }
}

// 年命 is the GanZhi of the birth year; 行年 counts the years of age from 丙寅
// forward for a man and from 壬戌 backward for a woman.
void MLiuRenEx::FindLifeAndWalk() {
  LiurenChart& c = chart_;
  const int birth = c.input.birthYear;
  c.lifeGanZhi = static_cast<GanZhi>(Mod(birth + 897, 60));
  int year = c.moment.local.year;
  if (c.pillars.year != Mod(year + 897, 60)) --year;  // before 立春
  const int age = year - birth + 1;
  c.walkGanZhi = -1;
  if (age >= 1 && age <= 119) {
    c.walkGanZhi = static_cast<GanZhi>(c.input.male ? Mod(age + 2, 60) : Mod(180 - age, 60));
  }
}

void MLiuRenEx::BuildText() {
  const LiurenChart& c = chart_;
  const PillarSet& p = c.pillars;
  std::string text = "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "(年命:" + GanZhiName(c.lifeGanZhi);
  text += c.walkGanZhi >= 0 ? "、行年:" + GanZhiName(c.walkGanZhi) + ")，" : std::string(")，");
  text += "预测地:" + PlaceAndCoordinates(GbkFieldText(c.input.place), trueSolarTime_,
                                          c.input.longitude, c.input.latitude);
  text += "占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "起课公历：" + ClockLine(c.moment.local, trueSolarTime_);
  text += "起课农历：" + LunarLine(p.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(calendar_, c.moment.clock.year); !note.empty()) {
    text += note + "\n";
  }
  text += "干支：" + GanZhiName(p.year) + "年  " + GanZhiName(p.month) + "月  " +
          GanZhiName(p.day) + "日  " + GanZhiName(p.hour) + "时。\n";
  const std::array<int, 2> empty = liuren::VoidBranches(c.readingDay);
  text += "    月将:" + Branch(c.monthGeneral) + "    占时:" + GanZhiName(c.readingDay) + "日" +
          Branch(c.readingHour) + "时   (空亡:" + Branch(empty[0]) + "、" + Branch(empty[1]) +
          ")。\n";

  text += "\n大六壬课盘:\n\n";
  for (int i = 0; i < 3; ++i) {
    const liuren::Transmission& t = c.transmissions[i];
    text += "      " + std::string(liuren::kRelationNames[t.relation]);
    text += t.isVoid ? " " + Branch(t.branch) + "空 "
                     : " " + std::string(StemName(t.hiddenStem)) + Branch(t.branch) + " ";
    text += General(t.general);
    if (i == 0) text += " 初传";
    text += "\n";
  }

  text += "\n";
  std::string generals = "    ";
  std::string uppers = "    ";
  std::string lowers = "    ";
  for (int i = 3; i >= 0; --i) {
    const liuren::Lesson& l = c.lessons[i];
    generals += General(l.general) + "  ";
    uppers += Branch(l.upper) + "  ";
    lowers += (i == 0 ? std::string(StemName(StemOf(c.readingDay))) : Branch(l.lower)) + "  ";
  }
  text += generals + "\n" + uppers + "\n" + lowers + "\n";

  const liuren::Plate& plate = c.plate;
  const auto over = [&](int earth) { return Branch(plate.above[earth]); };
  const auto seated = [&](int earth) { return General(plate.general[earth]); };
  text += "\n    ";
  for (const int e : kTopRow) text += seated(e) + "  ";
  text += "\n    ";
  for (const int e : kTopRow) text += over(e) + "  ";
  text += "\n";
  // 辰 beside 酉, then 卯 beside 戌.
  for (const auto& [left, right] : {std::pair{5, 10}, std::pair{4, 11}}) {
    text += "  " + seated(left) + over(left) + std::string(10, ' ') + over(right) + seated(right) +
            "\n";
  }
  text += "    ";
  for (const int e : kBottomRow) text += over(e) + "  ";
  text += "\n    ";
  for (const int e : kBottomRow) text += seated(e) + "  ";
  text += "\n";

  if (printEndInfo_) {
    if (const std::optional<std::string> trailer = ReadTrailerText(programDir_)) text += *trailer;
  }
  document_ = ChartDocument(std::move(text));
}

// Colours found by searching the finished text (GBK byte positions): the
// reading line red, the plate's title blue and bold.
void MLiuRenEx::AddSpans() {
  ChartDocument& doc = document_;
  const int general = doc.Find("月将:", 90);
  if (general < 0) return;
  const int stop = doc.Find("。", general);
  if (stop < 0) return;
  doc.AddSpan(general, stop + 2 - general, SpanStyle{kRed, std::nullopt, std::nullopt});
  doc.AddSpan(doc.Find("大六壬课盘", stop), 11, SpanStyle{kBlue, true, std::nullopt});
}

}  // namespace lumora
