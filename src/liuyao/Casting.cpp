#include "liuyao/Casting.h"

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "common/GbkText.h"
#include "common/MathUtil.h"
#include "liuyao/HexagramRules.h"

namespace lumora::liuyao {

namespace {

constexpr char kOutOfRange[] = "时间越界，年份在1900-2100之间";

bool InRange(const YiDateTime& d) { return d.year >= 1900 && d.year <= 2100; }

// The GBK bytes of a UTF-8 text, or nullopt when GBK cannot hold it.
std::optional<std::string> Gbk(std::string_view utf8) { return GbkText::ToGbk(utf8); }

}  // namespace

CastCodes CastOfTrigrams(int upper, int lower, int movingLine) {
  return CastOfTrigramsAndLines(upper, lower, 1U << (movingLine - 1));
}

CastCodes CastOfTrigramsAndLines(int upper, int lower, unsigned moving) {
  CastCodes c;
  c.main = CodeOfTrigrams(upper, lower);
  for (int line = 1; line <= 6; ++line) {
    if (moving & (1U << (line - 1))) MarkMoving(c.main, line);
  }
  c.changed = ChangedCode(c.main);
  return c;
}

CastCodes CastOfCoinItems(const std::array<int, 6>& itemsTopFirst) {
  CastCodes c;
  for (const int item : itemsTopFirst) c.main += static_cast<char>('1' + item);
  c.changed = ChangedCode(c.main);
  return c;
}

int CoinItemOfPlainCount(int plainCount) { return plainCount == 0 ? 3 : plainCount - 1; }

std::array<int, 3> CoinTosser::Toss() {
  std::array<int, 3> coins{};
  for (int& coin : coins) coin = static_cast<int>(engine_() % 2);
  return coins;
}

CastCodes CastByCoins(CoinTosser& tosser) {
  std::array<int, 6> items{};
  for (int toss = 1; toss <= 6; ++toss) {
    const std::array<int, 3> coins = tosser.Toss();
    items[static_cast<std::size_t>(6 - toss)] =
        CoinItemOfPlainCount(coins[0] + coins[1] + coins[2]);
  }
  return CastOfCoinItems(items);
}

std::optional<YiDateTime> TimeCastingMoment(const YiDateTime& entered, bool lunar, bool leap,
                                            CastError& error, CalendarMode mode) {
  if (!InRange(entered)) {
    error = {"起卦年份在 1900-2100之间,请重新输入！", "时间错误"};
    return std::nullopt;
  }
  const CYiDate cal(mode);
  YiDateTime solar = entered;
  if (lunar) {
    std::string message;
    if (!cal.LunarToSolar(entered, solar, leap, message)) {
      error = {message, "错误"};
      return std::nullopt;
    }
    solar.hour = entered.hour;
    solar.minute = entered.minute;
    if (!InRange(solar)) {
      error = {kOutOfRange, "错误"};
      return std::nullopt;
    }
  } else if (!cal.IsValidSolarDate(entered)) {
    error = {"不存在这个日期", "错误"};
    return std::nullopt;
  }
  return solar;
}

std::optional<TimeNumbers> TimeNumbersOf(const YiDateTime& s, CastError& error, CalendarMode mode) {
  if (!InRange(s)) {
    error = {kOutOfRange, "错误"};
    return std::nullopt;
  }
  const CYiDate cal(mode);
  YiDateTime w = s;
  if (w.hour == 23) cal.NextDay(w);
  if (!InRange(w)) {
    error = {kOutOfRange, "错误"};
    return std::nullopt;
  }
  const double jd = cal.JulianDay(s);
  TimeNumbers t;
  YiDateTime term;
  cal.MonthTerm(s.year, 2, TermKind::Jie, term);
  const int e = jd >= cal.JulianDay(term) ? 1 : 0;
  t.year = YearGanZhi(s.year - 1 + e);
  cal.MonthTerm(s.year, s.month, TermKind::Jie, term);
  const int f = jd >= cal.JulianDay(term) ? s.month : s.month - 1;
  t.month = f > 1 ? f - 1 : f + 11;
  YiDateTime lunar;
  cal.SolarToLunar(w, lunar);
  t.day = lunar.day;
  int h = w.hour;
  if (h % 2 == 1) h = (h + 1) % 24;
  t.hour = h / 2 + 1;
  return t;
}

namespace {

int YearBranch(int yearGanZhi) {
  const auto b = static_cast<int>(Mod(yearGanZhi, 12));
  return b == 0 ? 12 : b;
}

}  // namespace

CastCodes CastByTime(const TimeNumbers& t, std::int64_t extra) {
  const std::int64_t c = YearBranch(t.year) + t.month + t.day;
  const std::int64_t lower = c + t.hour + extra;
  return CastOfTrigrams(TrigramOfNumber(c), TrigramOfNumber(lower), MovingLineOfNumber(lower));
}

CastCodes CastLifetime(const TimeNumbers& t, bool byBranch) {
  int b = YearBranch(t.year);
  if (!byBranch) {
    b = static_cast<int>(Mod(t.year, 10));
    if (b == 0) b = 10;
  }
  const int c = b + t.month + t.day;
  return CastOfTrigrams(TrigramOfNumber(c), TrigramOfNumber(c + t.hour),
                        MovingLineOfNumber(c + t.hour));
}

std::optional<CastError> CheckNumberText(std::string_view text) {
  if (text.size() < 2 || text.size() > 20) return CastError{"数字个数为 2至 20个！", "个数不对"};
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return CastError{"应该输入数字！", "数字"};
  }
  return std::nullopt;
}

CastCodes CastByNumber(std::string_view digits) {
  const std::size_t half = digits.size() / 2;
  std::int64_t u = 0;
  std::int64_t l = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) (i < half ? u : l) += digits[i] - '0';
  return CastOfTrigrams(TrigramOfNumber(u), TrigramOfNumber(l), MovingLineOfNumber(u + l));
}

int StrokeCountOf(std::string_view utf8Character, const StrokeTable& strokes) {
  const std::optional<std::string> gbk = Gbk(utf8Character);
  return gbk ? strokes.Count(*gbk) : 0;
}

std::optional<CastError> CheckCharacterText(std::string_view utf8) {
  const std::optional<std::string> gbk = Gbk(utf8);
  bool doubleByte = gbk.has_value();
  for (std::size_t i = 0; doubleByte && i < gbk->size(); i += 2) {
    doubleByte = GbkText::IsLeadByte(static_cast<unsigned char>((*gbk)[i])) && i + 1 < gbk->size();
  }
  if (!doubleByte) return CastError{"必须输入汉字", "错误"};
  if (gbk->size() <= 3 || gbk->size() > 20) return CastError{"汉字个数为2-10个", "错误"};
  return std::nullopt;
}

std::optional<CastCodes> CastByCharacters(std::string_view utf8, const StrokeTable& strokes,
                                          CastError& error) {
  if (std::optional<CastError> refused = CheckCharacterText(utf8)) {
    error = *refused;
    return std::nullopt;
  }
  const std::string gbk = *Gbk(utf8);
  const std::size_t n = gbk.size() / 2;
  std::int64_t u = 0;
  std::int64_t l = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view ch = std::string_view(gbk).substr(2 * i, 2);
    const int count = strokes.Count(ch);
    if (count == 0) {
      error = {"找不到“" + GbkText::ToUtf8Lenient(ch) + "”这个汉字的笔划数", "找不到"};
      return std::nullopt;
    }
    (i < n / 2 ? u : l) += count;
  }
  return CastOfTrigrams(TrigramOfNumber(u), TrigramOfNumber(l), MovingLineOfNumber(u + l));
}

}  // namespace lumora::liuyao
