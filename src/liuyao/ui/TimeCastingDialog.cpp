/*
 * A modal dialog that turns an entered or current moment into hexagram codes. The constructor
 * builds the date row and two pages, fills them from the panel's moment and only then connects the
 * signals. Both 布卦 buttons go through Numbers(), which checks the moment and takes its numbers,
 * showing any refusal and keeping the dialog open. On success the button's handler stores codes,
 * lifetime and solar, then accepts; the caller reads those fields only after an accepted close.
 */
#include "liuyao/ui/TimeCastingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calendar/GanZhiNames.h"
#include "common/GbkText.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

// The hour's branch name: odd hours belong to the next even one, 23 to 子.
QString HourItem(int h) {
  // An odd hour is moved up to the next even one before halving, so h = 1 gives even 2 and index
  // 2, h = 0 gives 1, and h = 23 gives 24 and (12 + 1) % 12 = 1, the same as hour 0.
  const int even = h % 2 == 1 ? h + 1 : h;
  return QStringLiteral("%1时").arg(h) + Q(BranchName((even / 2 + 1) % 12));
}

}  // namespace

TFrmGTime::TFrmGTime(QWidget* parent, MessageService& messages, const ChartInput& panel,
                     std::function<QDateTime()> clock)
    : QDialog(parent), messages_(messages), clock_(std::move(clock)) {
  setObjectName(QStringLiteral("FrmGTime"));
  setWindowTitle(QStringLiteral("时间起卦法"));
  auto* layout = new QVBoxLayout(this);

  auto* timeBox = Named(new QGroupBox(QStringLiteral("时间"), this), "GroupBox1");
  auto* grid = new QGridLayout(timeBox);
  Rdogl = Named(new QRadioButton(QStringLiteral("公历"), timeBox), "Rdogl");
  Rdonl = Named(new QRadioButton(QStringLiteral("农历"), timeBox), "Rdonl");
  Chkrun = Named(new QCheckBox(QStringLiteral("农历闰月"), timeBox), "Chkrun");
  SpeedButton1 = Named(new QPushButton(QStringLiteral("现在时间"), timeBox), "SpeedButton1");
  grid->addWidget(Rdogl, 0, 0);
  grid->addWidget(Rdonl, 0, 1);
  grid->addWidget(Chkrun, 0, 2);
  grid->addWidget(SpeedButton1, 0, 3);
  auto* dateRow = new QHBoxLayout;
  Edtyear = Named(new QLineEdit(timeBox), "Edtyear");
  Edtyear->setMaximumWidth(60);
  Updyear = Named(new QSpinBox(timeBox), "Updyear");
  // The spin holds an offset from 1900, so 0..200 covers the years 1900..2100, and its handler
  // writes offset + 1900 into the year box.
  Updyear->setRange(0, 200);
  Updyear->setMaximumWidth(18);
  cbom = Named(new QComboBox(timeBox), "cbom");
  cbod = Named(new QComboBox(timeBox), "cbod");
  cbos = Named(new QComboBox(timeBox), "cbos");
  cbomin = Named(new QComboBox(timeBox), "cbomin");
  for (int m = 1; m <= 12; ++m) cbom->addItem(QStringLiteral("%1月").arg(m));
  for (int d = 1; d <= 31; ++d) cbod->addItem(QStringLiteral("%1日").arg(d));
  for (int h = 0; h < 24; ++h) cbos->addItem(HourItem(h));
  for (int m = 0; m < 60; ++m) cbomin->addItem(QStringLiteral("%1分").arg(m));
  dateRow->addWidget(Edtyear);
  dateRow->addWidget(Updyear);
  dateRow->addWidget(new QLabel(QStringLiteral("年"), timeBox));
  for (QComboBox* box : {cbom, cbod, cbos, cbomin}) dateRow->addWidget(box);
  grid->addLayout(dateRow, 1, 0, 1, 4);
  layout->addWidget(timeBox);

  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  auto* timePage = Named(new QWidget(PageControl1), "TabSheet1");
  auto* timeGrid = new QGridLayout(timePage);
  Rdonoadd = Named(new QRadioButton(QStringLiteral("不加数"), timePage), "Rdonoadd");
  Rdohz = Named(new QRadioButton(QStringLiteral("加汉字"), timePage), "Rdohz");
  ledthz = Named(new QLineEdit(QStringLiteral("爻"), timePage), "ledthz");
  ledthz->setMaxLength(2);
  Rdonum = Named(new QRadioButton(QStringLiteral("加数字"), timePage), "Rdonum");
  ledtnum = Named(new QLineEdit(QStringLiteral("1"), timePage), "ledtnum");
  ledtnum->setMaxLength(3);
  Btnok = Named(new QPushButton(QStringLiteral("布卦"), timePage), "Btnok");
  Rdonoadd->setChecked(true);
  timeGrid->addWidget(Rdonoadd, 0, 0);
  timeGrid->addWidget(Rdohz, 1, 0);
  timeGrid->addWidget(ledthz, 1, 1);
  timeGrid->addWidget(Rdonum, 2, 0);
  timeGrid->addWidget(ledtnum, 2, 1);
  timeGrid->addWidget(Btnok, 3, 1);
  PageControl1->addTab(timePage, QStringLiteral("时间起卦"));
  auto* lifePage = Named(new QWidget(PageControl1), "TabSheet2");
  auto* lifeLayout = new QVBoxLayout(lifePage);
  RdoGan = Named(new QRadioButton(QStringLiteral("以天干起"), lifePage), "RdoGan");
  RdoZhi = Named(new QRadioButton(QStringLiteral("以地支起"), lifePage), "RdoZhi");
  BitBtn1 = Named(new QPushButton(QStringLiteral("布卦"), lifePage), "BitBtn1");
  RdoGan->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(RdoGan), static_cast<QWidget*>(RdoZhi),
                     static_cast<QWidget*>(BitBtn1)}) {
    lifeLayout->addWidget(w);
  }
  PageControl1->addTab(lifePage, QStringLiteral("终身卦"));
  layout->addWidget(PageControl1);
  BitBtn2 = Named(new QPushButton(QStringLiteral("取消"), this), "BitBtn2");
  layout->addWidget(BitBtn2, 0, Qt::AlignRight);

  // The panel's moment.
  (panel.lunar ? Rdonl : Rdogl)->setChecked(true);
  Chkrun->setChecked(panel.leap);
  Edtyear->setText(QString::number(panel.year));
  // A year outside 1900..2100 leaves the spin at 0 but keeps its own text in the year box. The
  // spin is set before its valueChanged handler is connected, so this never rewrites the year box.
  if (panel.year >= 1900 && panel.year <= 2100) Updyear->setValue(panel.year - 1900);
  cbom->setCurrentIndex(panel.month - 1);
  cbod->setCurrentIndex(panel.day - 1);
  cbos->setCurrentIndex(panel.hour);
  cbomin->setCurrentIndex(panel.minute);
  // Called directly because the radio buttons' toggled signals are not connected yet, so the
  // enabled state must match the checked 不加数 here.
  UpdateEdits();

  connect(Updyear, &QSpinBox::valueChanged, this,
          [this](int v) { Edtyear->setText(QString::number(v + 1900)); });
  for (QRadioButton* b : {Rdonoadd, Rdohz, Rdonum}) {
    connect(b, &QRadioButton::toggled, this, &TFrmGTime::UpdateEdits);
  }
  connect(SpeedButton1, &QPushButton::clicked, this, &TFrmGTime::SpeedButton1Click);
  connect(Btnok, &QPushButton::clicked, this, &TFrmGTime::BtnokClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmGTime::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the chosen kind of addition can be typed.
void TFrmGTime::UpdateEdits() {
  ledthz->setEnabled(Rdohz->isChecked());
  ledtnum->setEnabled(Rdonum->isChecked());
}

void TFrmGTime::SpeedButton1Click() {
  const QDateTime now = clock_();
  Rdogl->setChecked(true);
  Chkrun->setChecked(false);
  // Years past 2100 are capped. A year before 1900 is written as it is, but the spin keeps its old
  // offset. Setting the spin fires its handler, which writes the same year again.
  const int year = std::min(now.date().year(), 2100);
  Edtyear->setText(QString::number(year));
  if (year >= 1900) Updyear->setValue(year - 1900);
  cbom->setCurrentIndex(now.date().month() - 1);
  cbod->setCurrentIndex(now.date().day() - 1);
  cbos->setCurrentIndex(now.time().hour());
  cbomin->setCurrentIndex(now.time().minute());
}

void TFrmGTime::Refuse(const liuyao::CastError& error) {
  messages_.Warning(this, Q(error.text), Q(error.title));
}

std::optional<liuyao::TimeNumbers> TFrmGTime::Numbers() {
  bool ok = false;
  // Text that is not a number gives year 0, and TimeCastingMoment is left to refuse it.
  const int year = Edtyear->text().trimmed().toInt(&ok);
  const YiDateTime entered{static_cast<std::int16_t>(ok ? year : 0),
                           static_cast<std::int16_t>(cbom->currentIndex() + 1),
                           static_cast<std::int16_t>(cbod->currentIndex() + 1),
                           static_cast<std::int16_t>(cbos->currentIndex()),
                           static_cast<std::int16_t>(cbomin->currentIndex())};
  liuyao::CastError error;
  const std::optional<YiDateTime> moment =
      liuyao::TimeCastingMoment(entered, Rdonl->isChecked(), Chkrun->isChecked(), error, calendar_);
  if (!moment) {
    Refuse(error);
    // Only a refusal titled 时间错误 moves the focus to the year box. Other refusals only show their
    // message.
    if (error.title == "时间错误") Edtyear->setFocus();
    return std::nullopt;
  }
  const std::optional<liuyao::TimeNumbers> numbers =
      liuyao::TimeNumbersOf(*moment, error, calendar_);
  if (!numbers) {
    Refuse(error);
    return std::nullopt;
  }
  // solar changes only after both steps succeed, so a refused attempt leaves the last accepted
  // moment in place.
  solar = *moment;
  return numbers;
}

void TFrmGTime::BtnokClick() {
  const std::optional<liuyao::TimeNumbers> numbers = Numbers();
  if (!numbers) return;
  // With 不加数 checked, extra stays 0.
  std::int64_t extra = 0;
  if (Rdonum->isChecked()) {
    bool ok = false;
    const int value = ledtnum->text().trimmed().toInt(&ok);
    // The box takes at most 3 characters, so an accepted value lies in 1..999. Zero, a negative
    // number or text that is not a number clears the box.
    if (!ok || value <= 0) {
      messages_.Information(this, QStringLiteral("请输入1至999之间的数"), QStringLiteral("提示"));
      ledtnum->clear();
      return;
    }
    extra = value;
  } else if (Rdohz->isChecked()) {
    const std::string text = S(ledthz->text());
    // A single double-byte character converts to exactly 2 GBK bytes. Empty text, an ASCII letter
    // or two characters give another length and are refused without clearing the box.
    const std::string gbk = GbkText::ToGbkCut(text, 64);
    if (gbk.size() != 2) {
      messages_.Information(this, QStringLiteral("请输入一个汉字。"), QStringLiteral("提示"));
      return;
    }
    if (!GbkText::IsLeadByte(static_cast<unsigned char>(gbk[0])) ||
        !GbkText::IsTrailByte(static_cast<unsigned char>(gbk[1]))) {
      messages_.Warning(this, QStringLiteral("请输入一个汉字。"), QStringLiteral("无效"));
      ledthz->clear();
      return;
    }
    // The stroke source is called only here, when a character is added. Without one the built-in
    // table answers. A count of 0 means the character is not in the table.
    extra = strokes_ ? strokes_().Count(gbk) : liuyao::StrokeTable::BuiltIn().Count(gbk);
    if (extra == 0) {
      messages_.Warning(
          this, QStringLiteral("找不到“") + ledthz->text() + QStringLiteral("”这个汉字的笔划"),
          QStringLiteral("找不到"));
      return;
    }
  }
  // The same numbers from Numbers() plus the added count give the codes. lifetime is reset because
  // the dialog's fields may hold an earlier casting.
  codes = liuyao::CastByTime(*numbers, extra);
  lifetime = false;
  accept();
}

void TFrmGTime::BitBtn1Click() {
  const std::optional<liuyao::TimeNumbers> numbers = Numbers();
  if (!numbers) return;
  // The 终身卦 ignores any added number or character. Only the 天干 or 地支 choice, read from RdoZhi, is
  // passed on.
  codes = liuyao::CastLifetime(*numbers, RdoZhi->isChecked());
  lifetime = true;
  accept();
}

}  // namespace lumora
