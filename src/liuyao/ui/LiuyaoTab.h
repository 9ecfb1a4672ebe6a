#pragma once
// The 八卦六爻 tab: the question, the casting buttons and the hexagram chart.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/CalendarTypes.h"
#include "chart/DivinationInput.h"
#include "chart/ui/ChartTab.h"
#include "liuyao/LiuyaoEngine.h"
#include "liuyao/StrokeTable.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumora {

class LiuyaoTab : public ChartTab {
 public:
  explicit LiuyaoTab(ChartTabHost& host);
  ~LiuyaoTab() override;

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtliuyao; }
  // Casts when the code asks for it, checks the question, fills the input and
  // the record, and runs the engine.
  bool Compute(const ChartRun& run, std::string& error) override;
  // The question, and the record's hexagram codes and casting text as the
  // kept casting state, so that 排盘 draws the record's own hexagram. Refused
  // when the codes do not form a hexagram and its change, or the casting
  // text is not one of the casting methods.
  bool RestoreRecord(const ChartRecord& record, std::string& refusal) override;

  // Kept between charts: the hexagram codes and the casting text of the last
  // casting carry over to the next 排盘.
  const DivinationInput& Input() const { return input_; }
  // The engine of the tab's last chart, which answers the line hints.
  const CLiuYaomp& Engine() const { return *engine_; }

  // The input box of number and character casting: the answer, or nullopt
  // when cancelled. Tests put their own answers here.
  using InputBox =
      std::function<std::optional<QString>(const QString& title, const QString& prompt)>;
  void SetInputBox(InputBox box) { inputBox_ = std::move(box); }
  // Sets the control's hint for a click at `x` on text line `line` (1-based).
  void RedtliuyaoMouseDown(int line, int x);

  QLineEdit* LedtEvent0 = nullptr;
  QToolButton* SbtoTong = nullptr;
  QToolButton* SbtoTime = nullptr;
  QToolButton* SbtoNum = nullptr;
  QToolButton* SbtoHanZi = nullptr;
  QToolButton* SbtoOther = nullptr;
  RichTextView* Redtliuyao = nullptr;

 private:
  // Casting codes 0-5 give the codes of the casting under way; false when the
  // casting was cancelled or refused.
  bool Cast(int code);
  bool CastByNumberLoop();
  bool CastByCharactersLoop();
  bool RunEngine(const ChartRun& run, std::string& error);
  // dat/hzlen.dat, read at its first use; a missing or damaged file gives the
  // built-in table and one warning a run.
  const liuyao::StrokeTable& Strokes();

  ChartTabHost& host_;
  DivinationInput input_;
  std::unique_ptr<CLiuYaomp> engine_;
  InputBox inputBox_;
  // The codes of the casting under way, and a lifetime hexagram's moment.
  std::string castMain_;
  std::string castChanged_;
  std::optional<YiDateTime> lifetimeMoment_;
  const ChartInput* panel_ = nullptr;  // the panel of the chart under way
  std::optional<liuyao::StrokeTable> strokes_;
};

}  // namespace lumora
