#pragma once
// The chart methods of the program, one line each: everything that lists
// methods (the window's tabs, the command line's methods, the record files,
// the settings pages and their menu) reads this table. Adding a method means
// one line here plus one entry in each consumer's table (tab factory, command
// line), which a static check keeps in the same order.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumora {

// In tab order; the value is the method's tab index.
enum class Method { kBazi, kZiwei, kStarFate, kLiuyao, kQimen, kJinkoujue, kLiuren };

enum class MethodKind { kBirth, kDivination };

// What a divination chart is asked to do: which tab it runs on and, for
// Liuyao, how the hexagram is cast. The values are those the casting codes
// and the records have always used (Liuyao's 0-5 index its casting names).
enum class DispatchCode {
  kLiuyaoLastCast = -1,  // 排盘: the hexagram of the last casting
  kLiuyaoCoins = 0,
  kLiuyaoTime = 1,  // also the lifetime hexagram
  kLiuyaoNumbers = 3,
  kLiuyaoCharacters = 4,
  kLiuyaoOther = 5,  // hand-chosen trigrams
  kQimen = 10,       // the ju the engine finds
  kJinkoujue = 11,
  kLiuren = 12,
  kQimenHandJu = 30,  // the ju chosen in the tab's list
};

// The pages of the chart settings dialog, in its order: one per method with
// options of its own, then the calendar.
enum class SettingsPage { kBazi, kZiwei, kStarFate, kQimen, kJinkoujue, kLiuren, kCalendar };
constexpr int kSettingsPageCount = 7;

struct MethodInfo {
  Method method;
  std::string_view stem;      // record files <stem><k>.dat, notes <stem>_f, icon, CLI name
  std::string_view caption;   // the tab's caption and the settings menu text
  std::string_view pageName;  // the tab page's control name
  MethodKind kind;
  std::optional<SettingsPage> settingsPage;
  // Divination methods: what 排盘 dispatches, and every code charting on the method.
  std::optional<DispatchCode> chartCode;
  std::span<const DispatchCode> dispatchCodes;
};

namespace method_codes {
inline constexpr std::array<DispatchCode, 6> kLiuyao{
    DispatchCode::kLiuyaoLastCast, DispatchCode::kLiuyaoCoins,      DispatchCode::kLiuyaoTime,
    DispatchCode::kLiuyaoNumbers,  DispatchCode::kLiuyaoCharacters, DispatchCode::kLiuyaoOther};
inline constexpr std::array<DispatchCode, 2> kQimen{DispatchCode::kQimen,
                                                    DispatchCode::kQimenHandJu};
inline constexpr std::array<DispatchCode, 1> kJinkoujue{DispatchCode::kJinkoujue};
inline constexpr std::array<DispatchCode, 1> kLiuren{DispatchCode::kLiuren};
}  // namespace method_codes

inline constexpr std::array<MethodInfo, 7> kMethods{{
    {Method::kBazi, "bazi", "子平八字", "Tabbazi", MethodKind::kBirth, SettingsPage::kBazi, {}, {}},
    {Method::kZiwei,
     "ziwei",
     "紫微斗数",
     "Tabziwei",
     MethodKind::kBirth,
     SettingsPage::kZiwei,
     {},
     {}},
    {Method::kStarFate,
     "xming",
     "中国星命",
     "TabzhanX",
     MethodKind::kBirth,
     SettingsPage::kStarFate,
     {},
     {}},
    {Method::kLiuyao, "liuyao", "八卦六爻", "Tabliuyao", MethodKind::kDivination, std::nullopt,
     DispatchCode::kLiuyaoLastCast, method_codes::kLiuyao},
    {Method::kQimen, "qimen", "奇门遁甲", "Tabqimen", MethodKind::kDivination, SettingsPage::kQimen,
     DispatchCode::kQimen, method_codes::kQimen},
    {Method::kJinkoujue, "jkj", "金口诀", "Tabjinkoujue", MethodKind::kDivination,
     SettingsPage::kJinkoujue, DispatchCode::kJinkoujue, method_codes::kJinkoujue},
    {Method::kLiuren, "liuren", "大六壬", "Tabdaliuren", MethodKind::kDivination,
     SettingsPage::kLiuren, DispatchCode::kLiuren, method_codes::kLiuren},
}};

constexpr int kMethodCount = static_cast<int>(kMethods.size());

// Every method in tab order, for loops over them.
inline constexpr std::array<Method, kMethods.size()> kAllMethods = [] {
  std::array<Method, kMethods.size()> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kMethods[i].method;
  return all;
}();

constexpr int MethodIndex(Method method) { return static_cast<int>(method); }
constexpr const MethodInfo& Info(Method method) {
  return kMethods[static_cast<std::size_t>(method)];
}
// The method of tab index `index`; nullopt outside 0..6.
constexpr std::optional<Method> MethodAt(int index) {
  if (index < 0 || index >= kMethodCount) return std::nullopt;
  return kMethods[static_cast<std::size_t>(index)].method;
}
// The method whose stem is `stem`.
constexpr std::optional<Method> MethodOfStem(std::string_view stem) {
  for (const MethodInfo& info : kMethods) {
    if (info.stem == stem) return info.method;
  }
  return std::nullopt;
}

// The method a divination code charts on.
constexpr std::optional<Method> MethodOfDispatchCode(DispatchCode code) {
  for (const MethodInfo& info : kMethods) {
    for (const DispatchCode c : info.dispatchCodes) {
      if (c == code) return info.method;
    }
  }
  return std::nullopt;
}

// The menu text of a settings page (the method's caption, 历法 for the calendar).
std::string_view SettingsPageText(SettingsPage page);
// The method a settings page belongs to; nullopt for the calendar page.
std::optional<Method> MethodOfSettingsPage(SettingsPage page);

// Index-based forms for the record store, which numbers methods by tab index:
// the stem, and the note folder; empty outside 0..6.
std::string_view MethodFileName(int index);
std::filesystem::path NoteFolderPath(const std::filesystem::path& dir, int index);

// The tab pictogram's resource (icons/tabs/<stem>.png).
std::string MethodIconResource(Method method);
// <dir>/<stem>_f, the folder of a method's record notes.
std::filesystem::path NoteFolderPath(const std::filesystem::path& dir, Method method);

// Consumers outside this floor keep a table with one entry per method;
// this checks at compile time that it follows the registry's order.
template <typename Entry, std::size_t N>
constexpr bool FollowsRegistry(const std::array<Entry, N>& table) {
  if (N != kMethods.size()) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].method != kMethods[i].method) return false;
  }
  return true;
}

namespace method_registry_checks {
constexpr bool TabOrder() {
  for (std::size_t i = 0; i < kMethods.size(); ++i) {
    if (MethodIndex(kMethods[i].method) != static_cast<int>(i)) return false;
  }
  return true;
}
// Settings pages of methods come in tab order, before the calendar page.
constexpr bool SettingsPagesInOrder() {
  int next = 0;
  for (const MethodInfo& info : kMethods) {
    if (!info.settingsPage) continue;
    if (static_cast<int>(*info.settingsPage) != next) return false;
    ++next;
  }
  return static_cast<int>(SettingsPage::kCalendar) == next && next + 1 == kSettingsPageCount;
}
// Every divination method charts its own 排盘 code, and no code belongs to two methods.
constexpr bool DispatchCodesOwned() {
  for (const MethodInfo& info : kMethods) {
    if ((info.kind == MethodKind::kDivination) != info.chartCode.has_value()) return false;
    bool own = !info.chartCode;
    for (const DispatchCode code : info.dispatchCodes) {
      own = own || code == *info.chartCode;
      for (const MethodInfo& other : kMethods) {
        if (other.method == info.method) continue;
        for (const DispatchCode c : other.dispatchCodes) {
          if (c == code) return false;
        }
      }
    }
    if (!own) return false;
  }
  return true;
}
static_assert(TabOrder(), "kMethods lists every method at its tab index");
static_assert(SettingsPagesInOrder(), "method settings pages follow the tab order");
static_assert(DispatchCodesOwned(), "each dispatch code charts on one divination method");
}  // namespace method_registry_checks

}  // namespace lumora
