#pragma once
// ChartOutcome: what every engine's computation returns, the computed chart or
// the refusal with the message the user sees ("年份必须在…", "不存在…").
#include <optional>
#include <string>
#include <utility>

namespace lumora {

template <class Chart>
class ChartOutcome {
 public:
  ChartOutcome(Chart chart) : chart_(std::move(chart)) {}  // NOLINT: a chart is a success
  static ChartOutcome Refused(std::string message) { return ChartOutcome(std::move(message)); }

  bool Ok() const { return chart_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // The chart; only when Ok().
  const Chart& Value() const& { return *chart_; }
  Chart&& Value() && { return std::move(*chart_); }
  // The message of a refusal; empty when Ok().
  const std::string& Refusal() const { return refusal_; }

 private:
  explicit ChartOutcome(std::string message) : refusal_(std::move(message)) {}

  std::optional<Chart> chart_;
  std::string refusal_;
};

}  // namespace lumora
