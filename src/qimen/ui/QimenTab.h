#pragma once
// The 奇门遁甲 tab: the question, the hand-chosen ju and the nine-palace chart.
#include "chart/DivinationInput.h"
#include "chart/ui/ChartTab.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumora {

class QimenTab : public ChartTab {
 public:
  explicit QimenTab(ChartTabHost& host) : host_(host) {}

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtqimen; }
  // Code 10 lets the engine find the ju, code 30 takes the hand-chosen one.
  bool RestoreRecord(const ChartRecord& record, std::string& refusal) override;
  bool Compute(const ChartRun& run, std::string& error) override;
  // A hand-chosen ju charts at once; the empty items do nothing.
  void CboQiMenCustomClick(int item);

  QLineEdit* LedtEvent1 = nullptr;
  QComboBox* CboQiMenCustom = nullptr;
  RichTextView* Redtqimen = nullptr;

 private:
  bool RunEngine(const ChartRun& run, std::string& error);

  ChartTabHost& host_;
  DivinationInput input_;
  bool handYang_ = false;
  int handJu_ = 0;
};

}  // namespace lumora
