#include "calendar/ui/PerpetualCalendarWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "common/ui/MessageService.h"
#include "common/ui/PictureView.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2050;
const QColor kFormColour(255, 255, 200);

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
}

QFont PixelFont(const QFont& base, int pixels, bool bold) {
  QFont f = base;
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, const QColor& colour) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetTextColour(memo, colour);
  return memo;
}

}  // namespace

TFrmWnl::TFrmWnl(MessageService& messages, std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("FrmWnl"));
  setWindowTitle(QStringLiteral("Lumora万年历"));
  setFixedSize(526, 367);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kFormColour);
  setPalette(palette);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  setFont(font);

  BitBtn2 = ToolButton(this, "BitBtn2", QStringLiteral("◀"), QStringLiteral("上一月"));
  labtitle = Named(new QLabel(this), "labtitle");
  BitBtn1 = ToolButton(this, "BitBtn1", QStringLiteral("▶"), QStringLiteral("下一月"));
  sbtnnow = ToolButton(this, "sbtnnow", QStringLiteral("今"), QStringLiteral("当前时间"));
  sbtnnow->setAutoRaise(true);
  labxiao = Named(new QLabel(this), "labxiao");
  labtitle->setFont(PixelFont(font, 16, true));
  labxiao->setFont(PixelFont(font, 16, true));
  SetTextColour(labxiao, QColor(0, 0, 128));
  labtitle->setAlignment(Qt::AlignCenter);
  BitBtn2->setGeometry(150, 5, 26, 24);
  labtitle->setGeometry(180, 5, 110, 24);
  BitBtn1->setGeometry(294, 5, 26, 24);
  sbtnnow->setGeometry(330, 5, 26, 24);
  labxiao->setGeometry(30, 5, 100, 24);

  Img1 = Named(new PictureView(450, 330, this), "Img1");
  Img1->move(4, 33);
  Img1->setCursor(Qt::PointingHandCursor);
  Img1->installEventFilter(this);

  const int x = 460;
  const int w = 62;
  EdtYear = Named(new QLineEdit(this), "EdtYear");
  EdtYear->setMaxLength(4);
  EdtYear->setFont(PixelFont(font, 13, true));
  EdtYear->setGeometry(x, 33, 44, 22);
  UdYear = Named(new UpDown(this), "UdYear");
  UdYear->SetRange(0, kLastYear - kFirstYear);
  UdYear->setGeometry(x + 44, 33, 18, 22);
  const auto list = [&](const char* name, int first, int last, const char* unit, int y) {
    QComboBox* box = DropDownList(this, name);
    for (int i = first; i <= last; ++i) box->addItem(QString::number(i) + QString::fromUtf8(unit));
    box->setMaxVisibleItems(15);
    box->setFont(PixelFont(font, 13, true));
    box->setGeometry(x, y, w, 22);
    return box;
  };
  cbom = list("cbom", 1, 12, "月", 58);
  cbod = list("cbod", 1, 31, "日", 82);
  cbos = list("cbos", 0, 23, "时", 106);
  cbomin = list("cbomin", 0, 59, "分", 130);
  chkjq = Named(new QCheckBox(QStringLiteral("节气换月"), this), "chkjq");
  chkjq->setGeometry(x - 2, 155, w + 4, 20);
  memjie1 = Memo(this, "memjie1", Qt::red);
  memjie1->setGeometry(x, 177, w, 40);
  memjie2 = Memo(this, "memjie2", Qt::red);
  memjie2->setGeometry(x, 219, w, 40);
  memgz = Memo(this, "memgz", Qt::blue);
  memgz->setFont(PixelFont(font, 15, false));
  memgz->setGeometry(x, 261, w, 102);
  memgz->document()->setDocumentMargin(2);

  connect(BitBtn2, &QToolButton::clicked, this, &TFrmWnl::PrevMonthClick);
  connect(BitBtn1, &QToolButton::clicked, this, &TFrmWnl::NextMonthClick);
  connect(sbtnnow, &QToolButton::clicked, this, &TFrmWnl::NowClick);
  connect(EdtYear, &QLineEdit::returnPressed, this, &TFrmWnl::YearEnter);
  connect(UdYear, &UpDown::Clicked, this, [this] {
    EdtYear->setText(QString::number(UdYear->Position() + kFirstYear));
    Redraw();
  });
  for (QComboBox* box : {cbom, cbod, cbos, cbomin}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  }
  connect(chkjq, &QCheckBox::toggled, this, [this] { Redraw(); });

  SetMoment(clock_());
}

void TFrmWnl::SetMoment(const QDateTime& moment) {
  const QSignalBlocker b1(cbom);
  const QSignalBlocker b2(cbod);
  const QSignalBlocker b3(cbos);
  const QSignalBlocker b4(cbomin);
  const int year = std::min(moment.date().year(), kLastYear);
  EdtYear->setText(QString::number(year));
  UdYear->SetPosition(year - kFirstYear);
  cbom->setCurrentIndex(moment.date().month() - 1);
  cbod->setCurrentIndex(moment.date().day() - 1);
  cbos->setCurrentIndex(moment.time().hour());
  cbomin->setCurrentIndex(moment.time().minute());
}

void TFrmWnl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Redraw();
}

bool TFrmWnl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Img1 && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const QPoint p = mouse->position().toPoint();
      DayClick(p.x(), p.y());
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TFrmWnl::Redraw() {
  bool numeric = false;
  const int year = EdtYear->text().toInt(&numeric);
  if (!numeric || year < kFirstYear || year > kLastYear) {
    messages_.Error(this, QStringLiteral("年份在1900-2050之间"), QStringLiteral("年份不对"));
    return false;
  }
  const int month = cbom->currentIndex() + 1;
  const int day = cbod->currentIndex() + 1;
  if (day > CYiDate::MonthLength(year, month)) {
    messages_.Error(this, QStringLiteral("不存在这个日期，请重新输入！"),
                    QStringLiteral("日期不对"));
    return false;
  }
  UdYear->SetPosition(year - kFirstYear);
  const CalendarMode mode = calendarSource_ ? calendarSource_() : CalendarMode::Computed;
  grid_ = BuildMonthGrid(year, month, mode);
  {
    const auto canvas = Img1->BeginDrawing();
    DrawMonthGrid(*canvas, grid_, day);
  }
  memjie1->setPlainText(Q(TermLine(grid_.jie)));
  memjie2->setPlainText(Q(TermLine(grid_.zhongQi)));
  labtitle->setText(QStringLiteral("%1年%2月").arg(year).arg(month));
  const YiDateTime moment{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                          static_cast<std::int16_t>(day),
                          static_cast<std::int16_t>(cbos->currentIndex()),
                          static_cast<std::int16_t>(cbomin->currentIndex())};
  const CalendarPillars p = PillarsOfMoment(moment, chkjq->isChecked(), mode);
  labxiao->setText(Q(p.animal) + QStringLiteral("年"));
  memgz->setPlainText(Q(GanZhiName(p.pillars.year)) + QStringLiteral("年\n") +
                      Q(GanZhiName(p.pillars.month)) + QStringLiteral("月\n") +
                      Q(GanZhiName(p.pillars.day)) + QStringLiteral("日\n") +
                      Q(GanZhiName(p.pillars.hour)) + QStringLiteral("时"));
  return true;
}

void TFrmWnl::PrevMonthClick() {
  const int year = EdtYear->text().toInt();
  int month = cbom->currentIndex() + 1;
  if (year <= kFirstYear && month == 1) return;
  {
    const QSignalBlocker b1(cbom);
    const QSignalBlocker b2(cbod);
    if (--month == 0) {
      month = 12;
      EdtYear->setText(QString::number(year - 1));
      UdYear->SetPosition(year - 1 - kFirstYear);
    }
    cbom->setCurrentIndex(month - 1);
    cbod->setCurrentIndex(0);
  }
  Redraw();
}

void TFrmWnl::NextMonthClick() {
  const int year = EdtYear->text().toInt();
  int month = cbom->currentIndex() + 1;
  if (year >= kLastYear && month == 12) return;
  {
    const QSignalBlocker b1(cbom);
    const QSignalBlocker b2(cbod);
    if (++month == 13) {
      month = 1;
      EdtYear->setText(QString::number(year + 1));
      UdYear->SetPosition(year + 1 - kFirstYear);
    }
    cbom->setCurrentIndex(month - 1);
    cbod->setCurrentIndex(0);
  }
  Redraw();
}

void TFrmWnl::NowClick() {
  SetMoment(clock_());
  Redraw();
}

void TFrmWnl::YearEnter() {
  bool numeric = false;
  const int year = EdtYear->text().toInt(&numeric);
  if (!numeric || year < kFirstYear || year > kLastYear) {
    messages_.Error(this, QStringLiteral("年份在1900-2050之间"), QStringLiteral("错误"));
    return;
  }
  Redraw();
}

void TFrmWnl::DayClick(int x, int y) {
  const auto day = MonthGridDayAt(grid_, Img1->width(), Img1->height(), x, y);
  if (!day) return;
  {
    const QSignalBlocker block(cbod);
    cbod->setCurrentIndex(*day - 1);
  }
  Redraw();
}

}  // namespace lumora
