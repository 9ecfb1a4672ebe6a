#include "chart/InputRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "calendar/CalendarCore.h"
#include "common/GbkText.h"
#include "common/IniFile.h"

namespace lumora {
namespace {

constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                        "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 11> kZoneNumerals = {"一", "二", "三", "四", "五",  "六",
                                                            "七", "八", "九", "十", "十一"};
constexpr std::array<std::string_view, 34> kProvinces = {
    "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省", "黑龙江省",
    "上海市", "江苏省", "浙江省", "安徽省", "江西省", "山东省", "河南省", "湖北省", "湖南省",
    "广东省", "广西",   "海南省", "四川省", "重庆市", "贵州省", "云南省", "西藏",   "陕西省",
    "甘肃省", "青海省", "宁夏",   "新疆",   "台湾省", "香港",   "澳门"};

std::vector<std::string> Numbered(int first, int last, std::string_view unit) {
  std::vector<std::string> items;
  for (int i = first; i <= last; ++i) items.push_back(std::to_string(i) + std::string(unit));
  return items;
}

int CharacterCount(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool WellFormed(std::string_view text) {
  const auto colon = text.find(':');
  return CharacterCount(text) >= 3 && colon != std::string_view::npos && colon + 1 < text.size();
}

// Degrees and minutes of one well-formed field; the minutes take the sign of
// negative degrees. Empty optional with the caption of the failed check.
struct Coordinate {
  double value = 0;
  bool degreesOk = false;
  bool minutesOk = false;
};

Coordinate ReadCoordinate(std::string_view text, int limit) {
  Coordinate c;
  const auto colon = text.find(':');
  const int degrees = ParseInteger(text.substr(0, colon)).value_or(1000000);
  if (degrees < -limit || degrees > limit) return c;
  c.degreesOk = true;
  const std::optional<int> minutes = ParseInteger(text.substr(colon + 1));
  if (!minutes || *minutes < 0 || *minutes >= 60) return c;
  c.minutesOk = true;
  // "-0:30" is half a degree west or south: the sign is the text's, since
  // the degrees alone cannot carry it below one degree.
  const std::size_t first = text.find_first_not_of(' ');
  const bool negative = degrees < 0 || (first != std::string_view::npos && text[first] == '-');
  const int m = negative ? -*minutes : *minutes;
  c.value = degrees + m * (1.0 / 60);
  return c;
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseEnteredYear(std::string_view text) {
  const std::optional<int> y = ParseInteger(text);
  if (!y || *y < kMinEnteredYear || *y > kMaxYear || *y == 0) return std::nullopt;
  return y;
}

int HourBranch(int hour) {
  const int k = hour % 2 != 0 ? (hour + 1) % 24 : hour;
  return k / 2;
}

std::string HourItemText(int hour) {
  return std::to_string(hour) + "时" + std::string(kBranches.at(HourBranch(hour)));
}

std::vector<std::string> MonthItems() { return Numbered(1, 12, "月"); }
std::vector<std::string> DayItems() { return Numbered(1, 31, "日"); }
std::vector<std::string> MinuteItems() { return Numbered(0, 59, "分"); }

std::vector<std::string> HourItems() {
  std::vector<std::string> items;
  for (int h = 0; h < 24; ++h) items.push_back(HourItemText(h));
  return items;
}

std::vector<std::string> TimeZoneItems() {
  std::vector<std::string> items{"零时区"};
  for (const auto n : kZoneNumerals) items.push_back("东" + std::string(n) + "区");
  items.emplace_back("中十二区");
  for (const auto n : kZoneNumerals) items.push_back("西" + std::string(n) + "区");
  return items;
}

std::vector<std::string> ProvinceItems() {
  std::vector<std::string> items(kProvinces.begin(), kProvinces.end());
  items.emplace_back(kUnknownPlace);
  return items;
}

std::vector<std::string> ZhanShiItems() {
  std::vector<std::string> items;
  for (const auto b : kBranches) items.push_back(std::string(b) + "时");
  return items;
}

std::vector<std::string> DiFenItems() {
  static constexpr std::array<std::string_view, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                                "马", "羊", "猴", "鸡", "狗", "猪"};
  static constexpr std::array<std::string_view, 12> kDirections = {
      "正北", "正北偏东", "正东偏北", "正东", "正东偏南", "正南偏东",
      "正南", "正南偏西", "正西偏南", "正西", "正西偏北", "正北偏西"};
  std::vector<std::string> items;
  for (std::size_t i = 0; i < kBranches.size(); ++i) {
    items.push_back(std::string(kBranches[i]) + "," + std::string(kAnimals[i]) + "," +
                    std::string(kDirections[i]));
  }
  return items;
}

std::vector<std::string> GuishenItems() { return {"按卯,酉时区分", "起白天贵神", "起夜晚贵神"}; }

std::vector<std::string> QiMenJuItems() {
  static constexpr std::array<std::string_view, 9> kNumbers = {"一", "二", "三", "四", "五",
                                                               "六", "七", "八", "九"};
  std::vector<std::string> items{""};
  for (const auto n : kNumbers) items.push_back("阴遁" + std::string(n) + "局");
  items.emplace_back("");
  for (const auto n : kNumbers) items.push_back("阳遁" + std::string(n) + "局");
  return items;
}

std::optional<LongLatError> ParseLongLat(std::string_view longitudeText,
                                         std::string_view latitudeText, float& longitude,
                                         float& latitude) {
  static const std::string kMinutes = "分数在0-59";
  static const std::string kFormat = "格式错误";
  if (!WellFormed(longitudeText) || !WellFormed(latitudeText)) {
    return LongLatError{
        "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
        "注意:东经为正，西经为负。北纬为正，南纬为负。",
        kFormat};
  }
  const Coordinate lon = ReadCoordinate(longitudeText, 180);
  if (!lon.degreesOk) return LongLatError{"经度在-180至180之间", "经度错误"};
  if (!lon.minutesOk) return LongLatError{kMinutes, kFormat};
  const Coordinate lat = ReadCoordinate(latitudeText, 90);
  if (!lat.degreesOk) return LongLatError{"纬度在-90至90之间", "纬度错误"};
  if (!lat.minutesOk) return LongLatError{kMinutes, kFormat};
  const auto lonValue = static_cast<float>(lon.value);
  const auto latValue = static_cast<float>(lat.value);
  if (!(lonValue > -180 && lonValue < 180 && latValue > -90 && latValue < 90)) {
    return LongLatError{"经度在-180至180之间，纬度在-90至90之间", "数据无效"};
  }
  longitude = lonValue;
  latitude = latValue;
  return std::nullopt;
}

std::string FormatDegrees(double value) {
  const bool negative = value < 0;
  const double a = std::fabs(value);
  int degrees = static_cast<int>(a);
  int minutes = CYiDate::RoundNear((a - degrees) * 60);
  if (minutes >= 60) {
    ++degrees;
    minutes -= 60;
  }
  return (negative ? "-" : "") + std::to_string(degrees) + ":" + std::to_string(minutes);
}

std::optional<PlaceCity> ParsePlaceValue(std::string_view value) {
  const auto star = value.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  const std::string_view lonText = value.substr(0, star);
  const std::string_view latText = value.substr(star + 1);
  if (lonText.find(':') == std::string_view::npos || latText.find(':') == std::string_view::npos)
    return std::nullopt;
  const Coordinate lon = ReadCoordinate(lonText, 180);
  const Coordinate lat = ReadCoordinate(latText, 90);
  if (!lon.minutesOk || !lat.minutesOk) return std::nullopt;
  PlaceCity city;
  city.longitude = static_cast<float>(lon.value);
  city.latitude = static_cast<float>(lat.value);
  return city;
}

std::vector<PlaceCity> ProvinceCities(const IniFile& dili, int province) {
  if (province == kUnknownProvince) {
    PlaceCity unknown;
    unknown.name = kUnknownPlace;
    return {unknown};
  }
  if (province < 0 || province >= kUnknownProvince) return {};
  return ReadProvinceCities(dili, kProvinces[static_cast<std::size_t>(province)]);
}

std::vector<PlaceCity> ReadProvinceCities(const IniFile& dili, std::string_view province) {
  std::vector<PlaceCity> cities;
  for (const auto& [name, value] : dili.ReadSectionValues(province)) {
    PlaceCity city = ParsePlaceValue(value).value_or(PlaceCity{});
    if (!ParsePlaceValue(value)) {
      const std::size_t star = value.find('*');
      city.damaged = true;
      city.storedLongitude = value.substr(0, star);
      city.storedLatitude = star == std::string::npos ? std::string() : value.substr(star + 1);
    }
    city.name = name;
    cities.push_back(std::move(city));
  }
  return cities;
}

std::string PlaceText(int province, std::string_view provinceName, std::string_view cityName,
                      int maxBytes) {
  if (province == kUnknownProvince) return GbkText::CutToWidth("未知", maxBytes);
  return GbkText::CutToWidth(std::string(provinceName) + "-" + std::string(cityName), maxBytes);
}

}  // namespace lumora
