#include "liuyao/ui/LiuyaoTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

#include "chart/DivinationRules.h"
#include "chart/ProgramDirectory.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"
#include "liuyao/Casting.h"
#include "liuyao/ui/CoinCastingDialog.h"
#include "liuyao/ui/HandHexagramDialog.h"
#include "liuyao/ui/TimeCastingDialog.h"

namespace lumora {

namespace {

// Left clicks on the chart text, passed on with the text line they hit.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, RichTextView* view, std::function<void(int, int)> onClick)
      : QObject(parent), view_(view), onClick_(std::move(onClick)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        const QPoint at = mouse->position().toPoint();
        onClick_(view_->cursorForPosition(at).blockNumber() + 1, at.x());
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  RichTextView* view_;
  std::function<void(int, int)> onClick_;
};

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

LiuyaoTab::LiuyaoTab(ChartTabHost& host)
    : host_(host), inputBox_([&host](const QString& title, const QString& prompt) {
        return AskText(host.HostWindow(), title, prompt);
      }) {}

LiuyaoTab::~LiuyaoTab() = default;

QWidget* LiuyaoTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  LedtEvent0 =
      QuestionEdit(bar, row, "LedtEvent0", static_cast<int>(sizeof(DivinationInput::question)) - 1);
  SbtoTong = ToolButton(bar, "SbtoTong", QStringLiteral("铜钱摇卦"));
  SbtoTime = ToolButton(bar, "SbtoTime", QStringLiteral("时间起卦"));
  SbtoNum = ToolButton(bar, "SbtoNum", QStringLiteral("数字起卦"));
  SbtoHanZi = ToolButton(bar, "SbtoHanZi", QStringLiteral("汉字起卦"));
  SbtoOther = ToolButton(bar, "SbtoOther", QStringLiteral("其它方式"));
  const std::pair<QToolButton*, DispatchCode> buttons[] = {
      {SbtoTong, DispatchCode::kLiuyaoCoins},
      {SbtoTime, DispatchCode::kLiuyaoTime},
      {SbtoNum, DispatchCode::kLiuyaoNumbers},
      {SbtoHanZi, DispatchCode::kLiuyaoCharacters},
      {SbtoOther, DispatchCode::kLiuyaoOther}};
  for (const auto& [b, code] : buttons) {
    QObject::connect(b, &QToolButton::clicked, b,
                     [this, code = code] { host_.ComputeDivination(code); });
    row->addWidget(b);
  }
  row->addStretch();
  return bar;
}

QWidget* LiuyaoTab::BuildOutput(QWidget* parent) {
  Redtliuyao = NewRichText(parent, "Redtliuyao");
  engine_ = std::make_unique<CLiuYaomp>(Redtliuyao, host_.Settings(), host_.Context());
  Redtliuyao->viewport()->installEventFilter(new ClickFilter(
      Redtliuyao, Redtliuyao, [this](int line, int x) { RedtliuyaoMouseDown(line, x); }));
  return Redtliuyao;
}

void LiuyaoTab::RedtliuyaoMouseDown(int line, int x) {
  // Only the left half of the control, where the rows' lines are drawn.
  Redtliuyao->setToolTip(x < Redtliuyao->width() / 2 ? Q(engine_->LineHint(line)) : QString());
}

bool LiuyaoTab::Compute(const ChartRun& run, std::string& error) {
  lifetimeMoment_.reset();
  panel_ = &run.input;
  // Every code but 排盘's casts first; its value is the casting's index.
  const int casting = static_cast<int>(run.code);
  if (run.code != DispatchCode::kLiuyaoLastCast && !Cast(casting)) return false;
  // The question is checked after the casting, as the user asked for it first.
  if (LedtEvent0->text().isEmpty()) {
    host_.Messages().Information(host_.HostWindow(), QStringLiteral("占问事宜不能为空"),
                                 QStringLiteral("提示"));
    return false;
  }
  FillDivinationInput(input_, run.input, S(LedtEvent0->text()));
  int method = casting;
  if (run.code != DispatchCode::kLiuyaoLastCast) {
    SetGbkField(input_.mainHexagram, castMain_);
    SetGbkField(input_.changedHexagram, castChanged_);
  }
  if (lifetimeMoment_) {
    // A lifetime hexagram is charted for its birth moment, which the panel
    // then shows as a solar date.
    const YiDateTime& s = *lifetimeMoment_;
    method = 2;
    input_.year = run.record.year = s.year;
    input_.month = run.record.month = s.month;
    input_.day = run.record.day = s.day;
    input_.hour = run.record.hour = s.hour;
    input_.minute = run.record.minute = s.minute;
    input_.lunar = input_.leap = 0;
    run.record.lunar = run.record.leap = false;
    host_.ShowMomentInPanel(s);
  }
  if (method >= 0 && method < static_cast<int>(kCastingMethodNames.size())) {
    SetGbkField(input_.castingMethod, kCastingMethodNames[static_cast<std::size_t>(method)]);
  }
  run.record.question = GbkFieldText(input_.question);
  run.record.mainHexagram = GbkFieldText(input_.mainHexagram);
  run.record.changedHexagram = GbkFieldText(input_.changedHexagram);
  run.record.castingMethod = GbkFieldText(input_.castingMethod);
  return RunEngine(run, error);
}

bool LiuyaoTab::RestoreRecord(const ChartRecord& record, std::string& refusal) {
  DivinationInput stored = input_;
  SetGbkField(stored.mainHexagram, record.mainHexagram);
  SetGbkField(stored.changedHexagram, record.changedHexagram);
  const bool knownMethod = std::find(kCastingMethodNames.begin(), kCastingMethodNames.end(),
                                     record.castingMethod) != kCastingMethodNames.end();
  if (record.mainHexagram.size() != 6 || record.changedHexagram.size() != 6 ||
      !ValidHexagramCodes(stored) || !knownMethod) {
    refusal = "这条记录保存的卦象无效（本卦" + record.mainHexagram + "，变卦" +
              record.changedHexagram + "），无法重新排盘。";
    return false;
  }
  SetGbkField(stored.castingMethod, record.castingMethod);
  input_ = stored;
  LedtEvent0->setText(Q(record.question));
  return true;
}

bool LiuyaoTab::Cast(int code) {
  QWidget* window = host_.HostWindow();
  liuyao::CastCodes codes;
  switch (code) {
    case 0: {
      TFrmGua dialog(window);
      dialog.exec();
      if (!dialog.done) return false;
      codes = dialog.codes;
      break;
    }
    case 1: {
      TFrmGTime dialog(window, host_.Messages(), *panel_);
      dialog.SetCalendar(host_.Settings().Calendar());
      dialog.SetStrokes([this]() -> const liuyao::StrokeTable& { return Strokes(); });
      if (dialog.exec() != QDialog::Accepted) return false;
      codes = dialog.codes;
      if (dialog.lifetime) lifetimeMoment_ = dialog.solar;
      break;
    }
    case 3:
      return CastByNumberLoop();
    case 4:
      return CastByCharactersLoop();
    case 5: {
      TFrmGuaOther dialog(window);
      dialog.exec();
      if (!dialog.done) return false;
      codes = dialog.codes;
      break;
    }
    default:
      return false;
  }
  castMain_ = codes.main;
  castChanged_ = codes.changed;
  return true;
}

bool LiuyaoTab::CastByNumberLoop() {
  for (;;) {
    const std::optional<QString> text =
        inputBox_(QStringLiteral("数字起卦"),
                  QStringLiteral("请输入一个数字,如:电话号码等.\n至少2位,最多20位"));
    if (!text || text->isEmpty()) return false;
    const std::string digits = S(*text);
    if (const auto refused = liuyao::CheckNumberText(digits)) {
      host_.Messages().Warning(host_.HostWindow(), Q(refused->text), Q(refused->title));
      continue;
    }
    const liuyao::CastCodes codes = liuyao::CastByNumber(digits);
    castMain_ = codes.main;
    castChanged_ = codes.changed;
    return true;
  }
}

bool LiuyaoTab::CastByCharactersLoop() {
  for (;;) {
    const std::optional<QString> text =
        inputBox_(QStringLiteral("汉字起卦"), QStringLiteral("输入2-10个汉字,笔画数以繁体字计算"));
    if (!text || text->isEmpty()) return false;
    const std::string characters = S(*text);
    if (const auto refused = liuyao::CheckCharacterText(characters)) {
      host_.Messages().Warning(host_.HostWindow(), Q(refused->text), Q(refused->title));
      continue;
    }
    liuyao::CastError error;
    const std::optional<liuyao::CastCodes> codes =
        liuyao::CastByCharacters(characters, Strokes(), error);
    if (!codes) {
      // A character without a stroke count ends the casting.
      host_.Messages().Warning(host_.HostWindow(), Q(error.text), Q(error.title));
      return false;
    }
    castMain_ = codes->main;
    castChanged_ = codes->changed;
    return true;
  }
}

const liuyao::StrokeTable& LiuyaoTab::Strokes() {
  if (!strokes_) {
    liuyao::LoadedStrokeTable loaded =
        liuyao::LoadStrokeTable(DatPath(host_.ProgramDir(), "hzlen.dat"));
    strokes_ = std::move(loaded.table);
    if (loaded.damaged) {
      host_.Messages().Warning(host_.HostWindow(),
                               QStringLiteral("笔画表 dat/hzlen.dat 不存在或已损坏，"
                                              "起卦使用程序自带的笔画数。"),
                               QStringLiteral("笔画表"));
    }
  }
  return *strokes_;
}

bool LiuyaoTab::RunEngine(const ChartRun& run, std::string& error) {
  // A new engine takes the settings as they are now; a refused chart keeps
  // the last one, whose rows the hints read.
  auto engine = std::make_unique<CLiuYaomp>(Redtliuyao, host_.Settings(), host_.Context());
  engine->SetTrueSolar(run.trueSolar);
  engine->SetWriteText(run.writeText);
  if (!engine->MakeChart(input_)) {
    error = engine->ErrorText();
    return false;
  }
  engine_ = std::move(engine);
  return true;
}

}  // namespace lumora
