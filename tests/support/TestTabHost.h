#pragma once
// A ChartTabHost for tab tests: a program directory, a plain window as the
// parent of boxes, messages recorded by `Messages` and no divination dispatch.
#include <QWidget>
#include <filesystem>
#include <utility>

#include "chart/ChartInput.h"
#include "chart/ChartRecord.h"
#include "chart/ui/ChartTab.h"
#include "support/RecordingMessages.h"

namespace lumora::test {

template <typename Recorder = RecordingMessages>
class TestTabHost : public ChartTabHost {
 public:
  explicit TestTabHost(std::filesystem::path dir) : dir_(std::move(dir)) {}
  const std::filesystem::path& ProgramDir() const override { return dir_; }
  const ChartSettings& Settings() const override { return settings; }
  const ChartContext& Context() const override { return context; }
  MessageService& Messages() override { return messages; }
  QWidget* HostWindow() override { return &window; }
  const ChartInput& LastChartInput() const override { return input; }
  void ComputeDivination(DispatchCode) override {}

  Recorder messages;
  QWidget window;
  ChartInput input;
  ChartSettings settings;
  ChartContext context;
  // A record snapshot for the tab's charts.
  ChartRecord record;

 private:
  std::filesystem::path dir_;
};

}  // namespace lumora::test
