#pragma once
// The method tabs of the main window: one factory per registry line, in tab order.
#include <QIcon>
#include <memory>
#include <vector>

#include "chart/MethodRegistry.h"
#include "chart/ui/ChartTab.h"

namespace lumora {

std::vector<std::unique_ptr<ChartTab>> MakeChartTabs(ChartTabHost& host);

// The pictogram of a method's tab (resources/icons/tabs/, named by the
// method's record file stem).
QIcon ChartTabIcon(Method method);

}  // namespace lumora
