#include "app/ui/SettingsDialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/ui/RadioGroupBox.h"
#include "chart/ChartSettings.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

// Colour values are 0x00BBGGRR, red in the low byte.
// The platform style with less room around tab captions.
class NarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 6;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QColor FromBgr(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ToBgr(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

RadioGroupBox* Group(QWidget* page, const char* name, const QString& caption,
                     const QStringList& items) {
  auto* group = new RadioGroupBox(caption, items, page);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Pages are added in the registry's page order, captioned as the menu names them.
QWidget* AddPage(QTabWidget* tabs, SettingsPage which) {
  Q_ASSERT(tabs->count() == static_cast<int>(which));
  auto* page = new QWidget(tabs);
  tabs->addTab(page, Q(SettingsPageText(which)));
  return page;
}

// Lays a page's groups out in a grid, its 默认值 button (if any) at the bottom right.
void Arrange(QWidget* page, const std::vector<std::pair<QWidget*, int>>& cells, QPushButton* reset,
             int columns) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  int i = 0;
  for (const auto& [widget, span] : cells) {
    layout->addWidget(widget, i / columns, i % columns, 1, span);
    i += span;
  }
  // The 默认值 button takes the last free cell, or a row of its own.
  if (reset != nullptr) {
    const bool freeCell = i % columns != 0;
    const int row = freeCell ? i / columns : i / columns + 1;
    layout->addWidget(reset, row, columns - 1, Qt::AlignRight | Qt::AlignBottom);
    layout->setRowStretch(row + 1, 1);
  } else {
    layout->setRowStretch((i + columns - 1) / columns, 1);
  }
}

}  // namespace

TFrmSetcan::TFrmSetcan(std::filesystem::path programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), swatch_(Qt::white) {
  setObjectName(QStringLiteral("FrmSetcan"));
  setWindowTitle(QStringLiteral("排盘设置"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildPages();
  setFixedSize(349, 258);

  connect(Btobazi, &QPushButton::clicked, this, [this] {
    Rdobz_zishi->SetItemIndex(0);
    Rdobz_pai->SetItemIndex(0);
  });
  connect(Btoziwei, &QPushButton::clicked, this, [this] {
    for (RadioGroupBox* g : {Rdozw_5, Rdozw_7, Rdozw_9, Rdozw_tm, Rdozw_run}) g->SetItemIndex(0);
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    Rdozx_style->SetItemIndex(0);
    Rdozx_luoji->SetItemIndex(0);
    Rdozx_mGong->SetItemIndex(0);
    SetSwatchColor(Qt::white);
  });
  connect(Button4, &QPushButton::clicked, this, [this] { RdoQiMen->SetItemIndex(0); });
  connect(Button3, &QPushButton::clicked, this, [this] {
    RGrpGui->SetItemIndex(0);
    RGrpYueJiang->SetItemIndex(0);
  });
  connect(Btolifa, &QPushButton::clicked, this, [this] { Rdo_lifa->SetItemIndex(0); });
  connect(Button1, &QPushButton::clicked, this, &TFrmSetcan::Button1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmSetcan::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSetcan::BuildPages() {
  PageSet = new QTabWidget(this);
  PageSet->setObjectName(QStringLiteral("PageSet"));
  // Seven tabs must fit the dialog's 349 pixels without scroll arrows.
  auto* narrowTabs = new NarrowTabStyle;
  narrowTabs->setParent(PageSet);
  PageSet->tabBar()->setStyle(narrowTabs);
  PageSet->setUsesScrollButtons(false);

  QWidget* bazi = AddPage(PageSet, SettingsPage::kBazi);
  Rdobz_zishi = Group(bazi, "Rdobz_zishi", QStringLiteral("夜、早子时"),
                      {QStringLiteral("不区分"), QStringLiteral("区分")});
  Rdobz_pai = Group(bazi, "Rdobz_pai", QStringLiteral("八字版式"),
                    {QStringLiteral("八字横排"), QStringLiteral("八字竖排")});
  Btobazi = Button(bazi, "Btobazi", QStringLiteral("默认值"));
  Arrange(bazi, {{Rdobz_zishi, 1}, {Rdobz_pai, 1}}, Btobazi, 2);

  QWidget* ziwei = AddPage(PageSet, SettingsPage::kZiwei);
  Rdozw_5 = Group(ziwei, "Rdozw_5", QStringLiteral("戊干四化"),
                  {QStringLiteral("贪阴弼机"), QStringLiteral("贪阴阳机")});
  Rdozw_7 =
      Group(ziwei, "Rdozw_7", QStringLiteral("庚干四化"),
            {QStringLiteral("阳武同阴"), QStringLiteral("阳武阴同"), QStringLiteral("阳武府同")});
  Rdozw_9 = Group(ziwei, "Rdozw_9", QStringLiteral("壬干四化"),
                  {QStringLiteral("梁紫左武"), QStringLiteral("梁紫府武")});
  Rdozw_tm = Group(ziwei, "Rdozw_tm", QStringLiteral("天马"),
                   {QStringLiteral("按生月起"), QStringLiteral("按生年起")});
  Rdozw_run =
      Group(ziwei, "Rdozw_run", QStringLiteral("闰月"),
            {QStringLiteral("当做下月"), QStringLiteral("当做上月"), QStringLiteral("月中分界")});
  Btoziwei = Button(ziwei, "Btoziwei", QStringLiteral("默认值"));
  Arrange(ziwei, {{Rdozw_5, 1}, {Rdozw_7, 1}, {Rdozw_9, 1}, {Rdozw_tm, 1}, {Rdozw_run, 1}},
          Btoziwei, 3);

  QWidget* star = AddPage(PageSet, SettingsPage::kStarFate);
  Rdozx_style = Group(star, "Rdozx_style", QStringLiteral("星盘制式"),
                      {QStringLiteral("黄道制"), QStringLiteral("赤道制")});
  auto* colorBox = new QGroupBox(QStringLiteral("背景色"), star);
  colorBox->setObjectName(QStringLiteral("GroupBoxColor"));
  Labzx_Color = new QLabel(colorBox);
  Labzx_Color->setObjectName(QStringLiteral("Labzx_Color"));
  Labzx_Color->setFixedSize(49, 49);
  Labzx_Color->setFrameShape(QFrame::Box);
  Labzx_Color->setAutoFillBackground(true);
  Button1 = Button(colorBox, "Button1", QStringLiteral("设置"));
  auto* colorLayout = new QHBoxLayout(colorBox);
  colorLayout->setContentsMargins(6, 2, 6, 4);
  colorLayout->addWidget(Labzx_Color);
  colorLayout->addWidget(Button1, 0, Qt::AlignBottom);
  colorLayout->addStretch(1);
  Rdozx_luoji = Group(star, "Rdozx_luoji", QStringLiteral("罗喉、计都"),
                      {QStringLiteral("罗南计北"), QStringLiteral("罗北计南")});
  Rdozx_mGong = Group(star, "Rdozx_mGong", QStringLiteral("命宫求法"),
                      {QStringLiteral("按弧角计算"), QStringLiteral("按时支计算")});
  Button2 = Button(star, "Button2", QStringLiteral("默认值"));
  Arrange(star, {{Rdozx_style, 1}, {Rdozx_luoji, 1}, {Rdozx_mGong, 1}, {colorBox, 2}}, Button2, 3);

  QWidget* qimen = AddPage(PageSet, SettingsPage::kQimen);
  RdoQiMen = Group(qimen, "RdoQiMen", QStringLiteral("起局方式"),
                   {QStringLiteral("拆补法"), QStringLiteral("超接置闰法")});
  Button4 = Button(qimen, "Button4", QStringLiteral("默认值"));
  Arrange(qimen, {{RdoQiMen, 1}, {new QWidget(qimen), 1}}, Button4, 2);

  QWidget* jkj = AddPage(PageSet, SettingsPage::kJinkoujue);
  RJinYueJiang = Group(jkj, "RJinYueJiang", QStringLiteral("月将"),
                       {QStringLiteral("以节入定"), QStringLiteral("以中气定")});
  Arrange(jkj, {{RJinYueJiang, 1}, {new QWidget(jkj), 1}}, nullptr, 2);

  QWidget* liuren = AddPage(PageSet, SettingsPage::kLiuren);
  RGrpGui = Group(liuren, "RGrpGui", QStringLiteral("贵人"),
                  {QStringLiteral("甲戊庚牛羊"), QStringLiteral("甲羊戊庚牛")});
  RGrpYueJiang = Group(liuren, "RGrpYueJiang", QStringLiteral("月将"),
                       {QStringLiteral("以中气定"), QStringLiteral("以节入定")});
  Button3 = Button(liuren, "Button3", QStringLiteral("默认值"));
  Arrange(liuren, {{RGrpGui, 1}, {RGrpYueJiang, 1}}, Button3, 2);

  QWidget* calendar = AddPage(PageSet, SettingsPage::kCalendar);
  Rdo_lifa = Group(calendar, "Rdo_lifa", QStringLiteral("历法"),
                   {QStringLiteral("内置公式"), QStringLiteral("历史历书与精确节气")});
  Lab_lifa = new QLabel(QStringLiteral("此项只改变1900年以前和2050年以后的结果。"), calendar);
  Lab_lifa->setObjectName(QStringLiteral("Lab_lifa"));
  Btolifa = Button(calendar, "Btolifa", QStringLiteral("默认值"));
  Arrange(calendar, {{Rdo_lifa, 2}, {Lab_lifa, 2}}, Btolifa, 2);

  BitBtn1 = Button(this, "BitBtn1", QStringLiteral("确认"));
  BitBtn2 = Button(this, "BitBtn2", QStringLiteral("取消"));
  BitBtn1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  layout->addWidget(PageSet, 1);
  layout->addLayout(buttons);
  SetSwatchColor(Qt::white);
}

void TFrmSetcan::Open(SettingsPage page) {
  PageSet->setCurrentIndex(static_cast<int>(page));
  const ChartSettings s = ReadChartSettings(programDir_);
  Rdobz_zishi->SetItemIndex(s.zishi);
  Rdobz_pai->SetItemIndex(s.pai);
  Rdozw_5->SetItemIndex(s.tg5);
  Rdozw_7->SetItemIndex(s.tg7);
  Rdozw_9->SetItemIndex(s.tg9);
  Rdozw_tm->SetItemIndex(s.tm);
  Rdozw_run->SetItemIndex(s.run);
  Rdozx_style->SetItemIndex(s.guidao);
  SetSwatchColor(FromBgr(s.bkcolor));
  Rdozx_luoji->SetItemIndex(s.luoji);
  Rdozx_mGong->SetItemIndex(s.mGong);
  RdoQiMen->SetItemIndex(s.qiju);
  RJinYueJiang->SetItemIndex(s.jkjYuejiang);
  RGrpGui->SetItemIndex(s.gui157);
  RGrpYueJiang->SetItemIndex(s.dlrYuejiang);
  Rdo_lifa->SetItemIndex(s.lifa);
}

void TFrmSetcan::SetSwatchColor(const QColor& color) {
  swatch_ = color;
  QPalette palette = Labzx_Color->palette();
  palette.setColor(QPalette::Window, color);
  Labzx_Color->setPalette(palette);
}

ChartSettings TFrmSetcan::Collect() const {
  ChartSettings s;
  s.zishi = Rdobz_zishi->ItemIndex();
  s.pai = Rdobz_pai->ItemIndex();
  s.tg5 = Rdozw_5->ItemIndex();
  s.tg7 = Rdozw_7->ItemIndex();
  s.tg9 = Rdozw_9->ItemIndex();
  s.tm = Rdozw_tm->ItemIndex();
  s.run = Rdozw_run->ItemIndex();
  s.guidao = Rdozx_style->ItemIndex();
  s.bkcolor = ToBgr(swatch_);
  s.luoji = Rdozx_luoji->ItemIndex();
  s.mGong = Rdozx_mGong->ItemIndex();
  s.qiju = RdoQiMen->ItemIndex();
  s.jkjYuejiang = RJinYueJiang->ItemIndex();
  s.gui157 = RGrpGui->ItemIndex();
  s.dlrYuejiang = RGrpYueJiang->ItemIndex();
  s.lifa = Rdo_lifa->ItemIndex();
  return s;
}

void TFrmSetcan::Button1Click() {
  QColorDialog dialog(swatch_, this);
  dialog.setObjectName(QStringLiteral("DlgColor"));
  if (dialog.exec() == QDialog::Accepted) SetSwatchColor(dialog.selectedColor());
}

void TFrmSetcan::BitBtn1Click() {
  // A failed write (read-only folder) is not reported; the dialog closes anyway.
  WriteChartSettings(programDir_, Collect());
  accept();
}

}  // namespace lumora
