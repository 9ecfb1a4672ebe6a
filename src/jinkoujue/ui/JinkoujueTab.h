#pragma once
// The 金口诀 tab: the question, the noble-spirit mode, the 地分 and the chart.
#include "chart/DivinationInput.h"
#include "chart/ui/ChartTab.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumora {

class JinkoujueTab : public ChartTab {
 public:
  explicit JinkoujueTab(ChartTabHost& host) : host_(host) {}

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtjkj; }
  void FormShow(int panelHour) override;
  bool RestoreRecord(const ChartRecord& record, std::string& refusal) override;
  bool Compute(const ChartRun& run, std::string& error) override;

  QLineEdit* LedtEvent2 = nullptr;
  QComboBox* CboYy = nullptr;
  QComboBox* CboDiFen = nullptr;
  RichTextView* Redtjkj = nullptr;

 private:
  bool RunEngine(const JinKouJueInput& input, const ChartRun& run, std::string& error);

  ChartTabHost& host_;
};

}  // namespace lumora
