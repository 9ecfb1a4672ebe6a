#include "starfate/ui/FlowYearDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastPosition = 300;  // 2200

std::vector<std::string> Numbered(int first, int last, const char* unit) {
  std::vector<std::string> items;
  for (int i = first; i <= last; ++i) items.push_back(std::to_string(i) + unit);
  return items;
}

bool GregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  if (month == 2) return GregorianLeap(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

}  // namespace

TFrmLiu::TFrmLiu(QWidget* parent, MessageService& messages, std::function<QDateTime()> now)
    : QDialog(parent), messages_(messages), now_(std::move(now)) {
  setObjectName(QStringLiteral("TFrmLiu"));
  setWindowTitle(QStringLiteral("流年时间(公历)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  EdtYear = Named(new QLineEdit(this), "EdtYear");
  EdtYear->setMaxLength(4);
  EdtYear->setFixedWidth(48);
  row->addWidget(EdtYear);

  // The up-down beside the year: arrows only, steering the edit.
  UpDyear = Named(new QWidget(this), "UpDyear");
  auto* arrows = new QVBoxLayout(UpDyear);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const int step : {1, -1}) {
    auto* arrow = new QToolButton(UpDyear);
    arrow->setObjectName(step > 0 ? QStringLiteral("UpDyearUp") : QStringLiteral("UpDyearDown"));
    arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    arrow->setFixedSize(16, 11);
    arrows->addWidget(arrow);
    connect(arrow, &QToolButton::clicked, this, [this, step] { StepUpDyear(step); });
  }
  row->addWidget(UpDyear);
  row->addWidget(new QLabel(QStringLiteral("年"), this));

  cbom = DropDownList(this, "cbom");
  Fill(cbom, Numbered(1, 12, "月"));
  cbod = DropDownList(this, "cbod");
  Fill(cbod, Numbered(1, 31, "日"));
  cbos = DropDownList(this, "cbos");
  Fill(cbos, HourItems());
  cbomin = DropDownList(this, "cbomin");
  Fill(cbomin, MinuteItems());
  for (QComboBox* box : {cbom, cbod, cbos, cbomin}) row->addWidget(box);
  SbtoNow = ToolButton(this, "SbtoNow", QStringLiteral("今"), QStringLiteral("现在时间"));
  row->addWidget(SbtoNow);
  layout->addLayout(row);

  auto* zoneRow = new QHBoxLayout();
  zoneRow->addWidget(new QLabel(QStringLiteral("时区"), this));
  Cboshiqu = DropDownList(this, "Cboshiqu");
  Fill(Cboshiqu, TimeZoneItems());
  zoneRow->addWidget(Cboshiqu);
  zoneRow->addStretch();
  Btnok = Named(new QPushButton(QStringLiteral("确定"), this), "Btnok");
  Btnok->setDefault(true);
  Btncancel = Named(new QPushButton(QStringLiteral("取消"), this), "Btncancel");
  zoneRow->addWidget(Btnok);
  zoneRow->addWidget(Btncancel);
  layout->addLayout(zoneRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(SbtoNow, &QToolButton::clicked, this, &TFrmLiu::SbtoNowClick);
  connect(Btnok, &QPushButton::clicked, this, &TFrmLiu::BtnokClick);
  connect(Btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLiu::Open(int zoneIndex, const YiDateTime& moment) {
  Cboshiqu->setCurrentIndex(std::clamp(zoneIndex, 0, 23));
  EdtYear->setText(QString::number(moment.year));
  upDyear_ = std::clamp(moment.year - kFirstYear, 0, kLastPosition);
  SetClock(moment.month, moment.day, moment.hour, moment.minute);
}

void TFrmLiu::SetClock(int month, int day, int hour, int minute) {
  cbom->setCurrentIndex(std::clamp(month - 1, 0, 11));
  cbod->setCurrentIndex(std::clamp(day - 1, 0, 30));
  cbos->setCurrentIndex(std::clamp(hour, 0, 23));
  cbomin->setCurrentIndex(std::clamp(minute, 0, 59));
}

void TFrmLiu::StepUpDyear(int steps) {
  upDyear_ = std::clamp(upDyear_ + steps, 0, kLastPosition);
  UpDyearClick();
}

void TFrmLiu::UpDyearClick() { EdtYear->setText(QString::number(upDyear_ + kFirstYear)); }

void TFrmLiu::SbtoNowClick() {
  const QDateTime now = now_();
  const int year = now.date().year();
  upDyear_ = year > kFirstYear + kLastPosition ? kLastPosition : std::max(0, year - kFirstYear);
  UpDyearClick();
  SetClock(now.date().month(), now.date().day(), now.time().hour(), now.time().minute());
}

void TFrmLiu::BtnokClick() {
  bool number = false;
  int year = EdtYear->text().trimmed().toInt(&number);
  if (!number) year = 0;
  if (year < kFirstYear || year > kFirstYear + kLastPosition) {
    messages_.Warning(this, QStringLiteral("年份最大范围1900-2200"), QStringLiteral("年份错误"));
    EdtYear->setFocus();
    return;
  }
  const int month = cbom->currentIndex() + 1;
  const int day = cbod->currentIndex() + 1;
  if (day > DaysIn(year, month)) {
    messages_.Warning(this, QStringLiteral("不存在这个日期"), QStringLiteral("日期错误"));
    return;
  }
  moment_ =
      YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                 static_cast<std::int16_t>(day), static_cast<std::int16_t>(cbos->currentIndex()),
                 static_cast<std::int16_t>(cbomin->currentIndex())};
  zone_ = Cboshiqu->currentIndex();
  accept();
}

}  // namespace lumora
