#pragma once
// The rules of the main window's input panel that do not depend on the window:
// year display, list items, coordinate texts and the place list of
// dat/dili.ini.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class IniFile;

// Years: the user writes historical years without a year 0 ("-120" is 120 BC),
// the program keeps astronomical ones (120 BC = -119).
constexpr int kMinEnteredYear = -850;
constexpr int kMaxYear = 2100;
constexpr int AstronomicalYear(int entered) { return entered < 0 ? entered + 1 : entered; }
constexpr int DisplayYear(int astronomical) {
  return astronomical <= 0 ? astronomical - 1 : astronomical;
}
// The entered year when the text is an integer in -850..2100 other than 0.
std::optional<int> ParseEnteredYear(std::string_view text);

// A whole decimal integer with an optional sign and surrounding blanks.
std::optional<int> ParseInteger(std::string_view text);

// Branch of clock hour 0..23 counted from 子 = 0 (23 and 0 are 子, 1 and 2 丑).
int HourBranch(int hour);
// Item h of the hour list: "0时子", "1时丑", … "23时子".
std::string HourItemText(int hour);

std::vector<std::string> MonthItems();     // "1月" .. "12月"
std::vector<std::string> DayItems();       // "1日" .. "31日"
std::vector<std::string> HourItems();      // 24 items
std::vector<std::string> MinuteItems();    // "0分" .. "59分"
std::vector<std::string> TimeZoneItems();  // 24 items, index = time-zone index
std::vector<std::string> ProvinceItems();  // the 34 sections and "未知地"
std::vector<std::string> ZhanShiItems();   // "子时" .. "亥时"
std::vector<std::string> DiFenItems();     // "子,鼠,正北" ..
std::vector<std::string> GuishenItems();   // the three ways of the noble spirit
std::vector<std::string> QiMenJuItems();   // "", 阴遁一局.., "", 阳遁一局..
constexpr int kProvinceCount = 35;         // with the last entry, "未知地"
constexpr int kUnknownProvince = kProvinceCount - 1;
inline constexpr std::string_view kUnknownPlace = "未知地";

// Why a pair of coordinate texts was refused, as shown to the user.
struct LongLatError {
  std::string text;
  std::string caption;
};
// Reads longitude and latitude written as degrees, ":" and minutes. The sign
// comes from the degrees, so "-117:48" is -117.8 and "-0:30" is +0.5.
std::optional<LongLatError> ParseLongLat(std::string_view longitudeText,
                                         std::string_view latitudeText, float& longitude,
                                         float& latitude);

// "%d:%d" of whole degrees and rounded minutes; a negative value keeps its
// sign on the degrees only ("-5:30"), so the text reads back to the value.
std::string FormatDegrees(double value);

struct PlaceCity {
  std::string name;
  float longitude = 120.0F;
  float latitude = 30.0F;
  // A stored value that does not parse keeps its two halves as stored, so the
  // user sees what is there instead of a silent 120:0*30:0.
  bool damaged = false;
  std::string storedLongitude;
  std::string storedLatitude;
};
// The cities of a province in file order. A value that does not parse is
// marked damaged, with the coordinates of the missing value, 120:0*30:0.
std::vector<PlaceCity> ReadProvinceCities(const IniFile& dili, std::string_view province);
// The city list of province item `province` (0..34): the cities of its
// section, or for "未知地" its one entry, "未知地" at 120, 30; empty outside
// the list.
std::vector<PlaceCity> ProvinceCities(const IniFile& dili, int province);
// One "lon*lat" value of dili.ini; nullopt when it does not parse.
std::optional<PlaceCity> ParsePlaceValue(std::string_view value);

// The place text of a chart: "province-city", "未知" for the unknown province,
// cut to maxBytes GBK bytes at a character boundary.
std::string PlaceText(int province, std::string_view provinceName, std::string_view cityName,
                      int maxBytes);

}  // namespace lumora
