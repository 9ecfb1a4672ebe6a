#include "liuren/ui/OtherStartsDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

// The boxes list branches from 子 and days from 甲子: item i is branch i + 1
// and GanZhi i + 1.
int BranchItem(int branch) { return branch > 11 ? -1 : static_cast<int>(Mod(branch + 11, 12)); }
int DayItem(int ganzhi) { return ganzhi > 59 ? -1 : static_cast<int>(Mod(ganzhi + 59, 60)); }
std::uint8_t ItemBranch(int item) { return static_cast<std::uint8_t>(Mod(item + 1, 12)); }
std::uint8_t ItemDay(int item) { return static_cast<std::uint8_t>(Mod(item + 1, 60)); }

std::vector<std::string> BranchItems(std::string_view suffix) {
  std::vector<std::string> items;
  for (int i = 0; i < 12; ++i)
    items.push_back(std::string(BranchName(i + 1)) + std::string(suffix));
  return items;
}

std::vector<std::string> DayItems() {
  std::vector<std::string> items;
  for (int i = 0; i < 60; ++i) items.push_back(GanZhiName(i + 1) + "日");
  return items;
}

QComboBox* Box(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* box = Named(new QComboBox(parent), name);
  Fill(box, items);
  box->setMaxVisibleItems(12);
  return box;
}

}  // namespace

TFrmOtherQi::TFrmOtherQi(LiurenInput& input, MessageService& messages, QWidget* parent)
    : QDialog(parent), input_(input), messages_(messages) {
  setObjectName(QStringLiteral("FrmOtherQi"));
  setWindowTitle(QStringLiteral("其它起课法"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  PageSel = Named(new QTabWidget(this), "PageSel");
  PageSel->addTab(BuildPage("TabRiShi", CboRi1, "CboRi1", CboShi1, "CboShi1",
                            QStringLiteral("占时"), CboYueJiang1, "CboYueJiang1"),
                  QStringLiteral("日、时起课"));
  PageSel->addTab(BuildPage("TabGanShen", CboRi2, "CboRi2", CboGanShen, "CboGanShen",
                            QStringLiteral("干上神"), CboYueJiang2, "CboYueJiang2"),
                  QStringLiteral("干上神起课"));
  Fill(CboShi1, BranchItems("时"));
  Fill(CboGanShen, BranchItems(""));

  BtnOk = Named(new QPushButton(QStringLiteral("起课"), this), "BtnOk");
  BtnCancel = Named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
  BtnOk->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOk);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageSel);
  layout->addLayout(buttons);

  connect(BtnOk, &QPushButton::clicked, this, &TFrmOtherQi::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  Load();
  setFixedSize(sizeHint());
}

QWidget* TFrmOtherQi::BuildPage(const char* name, QComboBox*& day, const char* dayName,
                                QComboBox*& second, const char* secondName,
                                const QString& secondLabel, QComboBox*& general,
                                const char* generalName) {
  auto* page = Named(new QWidget(PageSel), name);
  day = Box(page, dayName, DayItems());
  second = Box(page, secondName, {});
  general = Box(page, generalName, BranchItems("将"));
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("占日"), day);
  form->addRow(secondLabel, second);
  form->addRow(QStringLiteral("月将"), general);
  return page;
}

void TFrmOtherQi::Load() {
  const std::uint8_t* a1 = input_.otherLessonArgs1;
  const std::uint8_t* a2 = input_.otherLessonArgs2;
  CboRi1->setCurrentIndex(DayItem(a1[0]));
  CboShi1->setCurrentIndex(BranchItem(a1[1]));
  CboYueJiang1->setCurrentIndex(BranchItem(a1[2]));
  CboRi2->setCurrentIndex(DayItem(a2[0]));
  CboGanShen->setCurrentIndex(BranchItem(a2[1]));
  CboYueJiang2->setCurrentIndex(BranchItem(a2[2]));
  PageSel->setCurrentIndex(input_.otherLessonCode == 2 ? 1 : 0);
}

void TFrmOtherQi::BtnOkClick() {
  const int page = PageSel->currentIndex();
  const struct {
    QComboBox* box;
    const char16_t* label;
  } boxes[2][3] = {{{CboRi1, u"占日"}, {CboShi1, u"占时"}, {CboYueJiang1, u"月将"}},
                   {{CboRi2, u"占日"}, {CboGanShen, u"干上神"}, {CboYueJiang2, u"月将"}}};
  for (const auto& [box, label] : boxes[page]) {
    if (box->currentIndex() < 0) {
      messages_.Information(this, QStringLiteral("请选择%1。").arg(QString::fromUtf16(label)),
                            QStringLiteral("提示"));
      box->setFocus();
      return;
    }
  }
  std::uint8_t* args = page == 0 ? input_.otherLessonArgs1 : input_.otherLessonArgs2;
  args[0] = ItemDay(boxes[page][0].box->currentIndex());
  args[1] = ItemBranch(boxes[page][1].box->currentIndex());
  args[2] = ItemBranch(boxes[page][2].box->currentIndex());
  input_.otherLessonCode = static_cast<std::uint8_t>(page + 1);
  accept();
}

}  // namespace lumora
