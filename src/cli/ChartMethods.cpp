#include "cli/ChartMethods.h"

#include <array>
#include <utility>

namespace lumora::cli {
namespace {

struct MethodEntry {
  Method method;
  ChartMethod (*make)();
};

constexpr std::array<MethodEntry, kMethodCount> kEntries{{
    {Method::kBazi, BaziChartMethod},
    {Method::kZiwei, ZiweiChartMethod},
    {Method::kStarFate, XmingChartMethod},
    {Method::kLiuyao, LiuyaoChartMethod},
    {Method::kQimen, QimenChartMethod},
    {Method::kJinkoujue, JinkoujueChartMethod},
    {Method::kLiuren, LiurenChartMethod},
}};
static_assert(FollowsRegistry(kEntries), "one command-line method per method, in registry order");

}  // namespace

const std::vector<ChartMethod>& ChartMethods() {
  static const std::vector<ChartMethod> methods = [] {
    std::vector<ChartMethod> all;
    for (const MethodEntry& entry : kEntries) {
      ChartMethod m = entry.make();
      m.method = entry.method;
      m.name = Info(entry.method).stem;
      m.title = Info(entry.method).caption;
      all.push_back(std::move(m));
    }
    return all;
  }();
  return methods;
}

const ChartMethod* FindChartMethod(std::string_view name) {
  for (const ChartMethod& method : ChartMethods()) {
    if (method.name == name) return &method;
  }
  return nullptr;
}

}  // namespace lumora::cli
