#pragma once
// The 大六壬 tab: the question, the noble-spirit mode, the reading hour, the
// other lesson starts, the birth year and the chart.
#include "chart/DivinationInput.h"
#include "chart/ui/ChartTab.h"
#include "liuren/ReadingHourDraw.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumora {

class LiurenTab : public ChartTab {
 public:
  explicit LiurenTab(ChartTabHost& host) : host_(host) {}

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtdlr; }
  void FormShow(int panelHour) override;
  bool Compute(const ChartRun& run, std::string& error) override;
  // The question, modes, reading hour and birth year, and the record's
  // lesson start with its arguments, which the re-opened chart then uses.
  // Refused when the start or an argument is out of range.
  bool RestoreRecord(const ChartRecord& record, std::string& refusal) override;

  // Kept between charts: the other-lesson code and arguments stay until the
  // other-lesson dialog changes them.
  LiurenInput& Input() { return input_; }
  // The source of the drawn reading hour (tests fix it).
  void SetRandomSource(liuren::RandomSource random) { random_ = std::move(random); }

  QLineEdit* LedtEvent3 = nullptr;
  QComboBox* CboYy2 = nullptr;
  QComboBox* CboZhanShi = nullptr;
  QToolButton* SBtoShi = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QLineEdit* LedtYear = nullptr;
  RichTextView* Redtdlr = nullptr;

 private:
  bool RunEngine(const ChartRun& run, std::string& error);
  // 抽: the reading hour drawn by lot (no chart is made).
  void SBtoShiClick();
  // 其它: the other lesson starts; a confirmed dialog charts at once.
  void SpeedButton6Click();

  ChartTabHost& host_;
  LiurenInput input_;
  // Set while the other-lesson dialog's chart runs; 排盘 itself starts an
  // ordinary lesson.
  bool otherStart_ = false;
  liuren::RandomSource random_ = liuren::TimeOfDayRandom();
};

}  // namespace lumora
