#include "app/ui/ChartTabs.h"

#include <QPixmap>
#include <array>
#include <string>

#include "bazi/ui/BaziTab.h"
#include "common/EmbeddedResources.h"
#include "jinkoujue/ui/JinkoujueTab.h"
#include "liuren/ui/LiurenTab.h"
#include "liuyao/ui/LiuyaoTab.h"
#include "qimen/ui/QimenTab.h"
#include "starfate/ui/StarFateTab.h"
#include "ziwei/ui/ZiweiTab.h"

namespace lumora {
namespace {

template <typename Tab>
std::unique_ptr<ChartTab> Make(ChartTabHost& host) {
  return std::make_unique<Tab>(host);
}

struct TabFactory {
  Method method;
  std::unique_ptr<ChartTab> (*make)(ChartTabHost& host);
};

constexpr std::array<TabFactory, kMethodCount> kTabFactories{{
    {Method::kBazi, Make<BaziTab>},
    {Method::kZiwei, Make<ZiweiTab>},
    {Method::kStarFate, Make<StarFateTab>},
    {Method::kLiuyao, Make<LiuyaoTab>},
    {Method::kQimen, Make<QimenTab>},
    {Method::kJinkoujue, Make<JinkoujueTab>},
    {Method::kLiuren, Make<LiurenTab>},
}};
static_assert(FollowsRegistry(kTabFactories), "one tab factory per method, in registry order");

}  // namespace

std::vector<std::unique_ptr<ChartTab>> MakeChartTabs(ChartTabHost& host) {
  std::vector<std::unique_ptr<ChartTab>> tabs;
  for (const TabFactory& factory : kTabFactories) tabs.push_back(factory.make(host));
  return tabs;
}

QIcon ChartTabIcon(Method method) {
  const std::string_view bytes = EmbeddedResource(MethodIconResource(method));
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<uint>(bytes.size()), "PNG"))
    return {};
  return QIcon(pixmap);
}

}  // namespace lumora
