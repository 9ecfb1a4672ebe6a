#include "chart/MethodRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/EmbeddedResources.h"

namespace lumora {
namespace {

// The codes the casting buttons, the Qimen ju list and the Da Liuren starts
// send, and the tab each must chart on.
TEST(MethodRegistryTest, EveryDispatchCodeChartsOnItsTab) {
  const struct {
    int value;
    Method method;
  } cases[] = {{-1, Method::kLiuyao}, {0, Method::kLiuyao}, {1, Method::kLiuyao},
               {3, Method::kLiuyao},  {4, Method::kLiuyao}, {5, Method::kLiuyao},
               {10, Method::kQimen},  {30, Method::kQimen}, {11, Method::kJinkoujue},
               {12, Method::kLiuren}};
  for (const auto& c : cases) {
    EXPECT_EQ(MethodOfDispatchCode(static_cast<DispatchCode>(c.value)), c.method) << c.value;
  }
  // 2 is the lifetime hexagram's casting name, never sent as a code.
  EXPECT_EQ(MethodOfDispatchCode(static_cast<DispatchCode>(2)), std::nullopt);
  for (const MethodInfo& info : kMethods) {
    if (info.chartCode) EXPECT_EQ(MethodOfDispatchCode(*info.chartCode), info.method);
  }
}

TEST(MethodRegistryTest, StemsIconsAndPagesBelongToOneMethodEach) {
  std::set<std::string_view> stems;
  std::set<std::string_view> pageNames;
  for (const MethodInfo& info : kMethods) {
    EXPECT_TRUE(stems.insert(info.stem).second) << info.stem;
    EXPECT_TRUE(pageNames.insert(info.pageName).second) << info.pageName;
    EXPECT_EQ(MethodOfStem(info.stem), info.method);
    EXPECT_FALSE(EmbeddedResource(MethodIconResource(info.method)).empty()) << info.stem;
    if (info.settingsPage) {
      EXPECT_EQ(MethodOfSettingsPage(*info.settingsPage), info.method);
      EXPECT_EQ(SettingsPageText(*info.settingsPage), info.caption);
    }
  }
  EXPECT_EQ(MethodOfStem("tarot"), std::nullopt);
  EXPECT_EQ(SettingsPageText(SettingsPage::kCalendar), "历法");
  EXPECT_EQ(MethodOfSettingsPage(SettingsPage::kCalendar), std::nullopt);
}

}  // namespace
}  // namespace lumora
