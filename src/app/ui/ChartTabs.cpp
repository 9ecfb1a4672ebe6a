#include "app/ui/ChartTabs.h"

#include <QPixmap>
#include <string>

#include "bazi/ui/BaziTab.h"
#include "chart/ProgramDirectory.h"
#include "common/EmbeddedResources.h"
#include "jinkoujue/ui/JinkoujueTab.h"
#include "liuren/ui/LiurenTab.h"
#include "liuyao/ui/LiuyaoTab.h"
#include "qimen/ui/QimenTab.h"
#include "starfate/ui/StarFateTab.h"
#include "ziwei/ui/ZiweiTab.h"

namespace lumora {

std::vector<std::unique_ptr<ChartTab>> MakeChartTabs(ChartTabHost& host) {
  std::vector<std::unique_ptr<ChartTab>> tabs;
  tabs.push_back(std::make_unique<BaziTab>(host));
  tabs.push_back(std::make_unique<ZiweiTab>(host));
  tabs.push_back(std::make_unique<StarFateTab>(host));
  tabs.push_back(std::make_unique<LiuyaoTab>(host));
  tabs.push_back(std::make_unique<QimenTab>(host));
  tabs.push_back(std::make_unique<JinkoujueTab>(host));
  tabs.push_back(std::make_unique<LiurenTab>(host));
  return tabs;
}

QIcon ChartTabIcon(int index) {
  const std::string_view stem = MethodFileName(index);
  if (stem.empty()) return {};
  const std::string_view bytes = EmbeddedResource("icons/tabs/" + std::string(stem) + ".png");
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<uint>(bytes.size()), "PNG"))
    return {};
  return QIcon(pixmap);
}

}  // namespace lumora
