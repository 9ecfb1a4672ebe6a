#pragma once
// The chart methods of `lumora-cli chart METHOD`: one entry per method of the
// registry, each defined in its own file (BaziChartMethod.cpp, ...) and listed
// in one table in registry order. The name and title come from the registry.
#include <string>
#include <string_view>
#include <vector>

#include "chart/MethodRegistry.h"
#include "cli/ChartRequest.h"

namespace lumora::cli {

// What one request gives back: the chart in the asked format, or the
// engine's refusal (exit code 1) or a malformed method option (exit code 2)
// with its message.
struct ChartAnswer {
  int exitCode = 0;
  std::string output;
  std::string error;

  static ChartAnswer Refused(std::string message) { return {1, {}, std::move(message)}; }
  static ChartAnswer Malformed(std::string message) { return {2, {}, std::move(message)}; }
};

struct ChartMethod {
  std::vector<std::string_view> formats;   // the first is the default
  std::vector<std::string_view> switches;  // the method's own options without a value
  std::vector<std::string_view> valued;    // the method's own options with a value
  std::string_view optionsUsage;           // usage lines of the method's own options
  ChartAnswer (*run)(const ChartRequest& request);
  bool takesArgument = false;  // one positional word after the options (liuyao --cast numbers)

  // Set from the registry line of the method.
  Method method = Method::kBazi;
  std::string_view name{};   // the record file stem: bazi, ziwei, xming, ...
  std::string_view title{};  // the tab's caption: 子平八字, ...
};

// One function per method, each in its own file.
ChartMethod BaziChartMethod();
ChartMethod ZiweiChartMethod();
ChartMethod XmingChartMethod();
ChartMethod LiuyaoChartMethod();
ChartMethod QimenChartMethod();
ChartMethod JinkoujueChartMethod();
ChartMethod LiurenChartMethod();

// Every method, in registry (tab) order.
const std::vector<ChartMethod>& ChartMethods();
const ChartMethod* FindChartMethod(std::string_view name);

}  // namespace lumora::cli
