#pragma once
// The 子平八字 tab: the Bazi chart as text, with the buttons of the Bazi tools.
#include <QPointer>
#include <array>
#include <cstdint>

#include "calendar/CalendarTypes.h"
#include "chart/ui/ChartTab.h"

class QToolButton;

namespace lumora {

class TFrmBzLiu;

class BaziTab : public ChartTab {
 public:
  explicit BaziTab(ChartTabHost& host) : host_(host) {}

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtbazi; }
  bool Compute(const ChartRun& run, std::string& error) override;

  // Kept from the last Bazi chart for the Bazi tools: the four pillar numbers
  // (zero before the first chart), the birth year and the age at the luck start.
  const std::array<std::uint8_t, 4>& Pillars() const { return pillars_; }
  int LuckStartYear() const { return luckStartYear_; }
  int LuckStartAge() const { return luckStartAge_; }

  // The flow months window of the last chart; the reverse search dialog.
  void SbtoBzLiuClick();
  void SbtoFanTuiClick();

  RichTextView* Redtbazi = nullptr;
  QToolButton* SbtoBzLiu = nullptr;
  QToolButton* SbtoFanTui = nullptr;

 private:
  ChartTabHost& host_;
  std::array<std::uint8_t, 4> pillars_{};
  int luckStartYear_ = 0;
  int luckStartAge_ = 0;
  CalendarMode calendar_ = CalendarMode::Computed;
  QPointer<TFrmBzLiu> bzliu_;
};

}  // namespace lumora
