#pragma once
// The seven method tabs of the main window, in tab order (method index 0-6).
#include <QIcon>
#include <memory>
#include <vector>

#include "common/ui/ChartTab.h"

namespace lumora {

std::vector<std::unique_ptr<ChartTab>> MakeChartTabs(ChartTabHost& host);

// The pictogram of method tab `index` (resources/icons/tabs/, named by the
// method's record file stem); a null icon for an index out of range.
QIcon ChartTabIcon(int index);

}  // namespace lumora
