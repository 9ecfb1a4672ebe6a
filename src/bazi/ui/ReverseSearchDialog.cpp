/*
 * Provides a fixed-size dialog that turns four chosen stem and branch pairs back into birth
 * moments. The combos start at the pillars of the last chart. Each button first checks its input
 * through ReadStartYear and ReadPillars, which show their own message and stop the action on
 * failure. 反推 appends the first match after the start year to the memo, keeps it in found_ and
 * enables 排八字. 全部列出 fills the list with every match over the whole range, each item carrying its
 * moment. Either 排八字 or a double click on a list item accepts the dialog, after which the caller
 * reads FoundMoment and Male.
 */
#include "bazi/ui/ReverseSearchDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "bazi/BaziReverse.h"
#include "calendar/GanZhiNames.h"
#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

// Combo items follow the order of these tables, so a combo's current index is the stem or branch
// index that ReadPillars reads.
constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};

QLabel* BlueLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(p);
  label->setGeometry(x, y, 40, 20);
  return label;
}

}  // namespace

TFrmFanTui::TFrmFanTui(MessageService& messages, const std::array<std::uint8_t, 4>& pillars,
                       bool male, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmFanTui"));
  setWindowTitle(QStringLiteral("从八字反求出生日期"));
  // The list of "全部列出" sits under the dialog's original 414 × 193.
  setFixedSize(414, 313);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setGeometry(6, 6, 402, 62);
  const char* words[4] = {"年柱", "月柱", "日柱", "时柱"};
  const char* stemNames[4] = {"cbotian0", "cbotian1", "cbotian2", "cbotian3"};
  const char* branchNames[4] = {"cbodi0", "cbodi1", "cbodi2", "cbodi3"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Each pillar takes an 84-pixel column, with the stem combo at x and the branch combo 41
    // pixels to its right.
    const int x = 6 + static_cast<int>(i) * 84;
    BlueLabel(panel, QString::fromUtf8(words[i]), x + 24, 4);
    cbotian[i] = DropDownList(panel, stemNames[i]);
    cbodi[i] = DropDownList(panel, branchNames[i]);
    for (const char* s : kStems) cbotian[i]->addItem(QString::fromUtf8(s));
    for (const char* b : kBranches) cbodi[i]->addItem(QString::fromUtf8(b));
    cbotian[i]->setMaxVisibleItems(10);
    cbodi[i]->setMaxVisibleItems(12);
    cbotian[i]->setGeometry(x, 28, 40, 24);
    cbodi[i]->setGeometry(x + 41, 28, 40, 24);
    const GanZhi g = pillars[i];
    // The combos open on the pillars passed in, converted through StemIndexOf and BranchIndexOf.
    cbotian[i]->setCurrentIndex(StemIndexOf(g));
    cbodi[i]->setCurrentIndex(BranchIndexOf(g));
  }
  BlueLabel(panel, QStringLiteral("性别"), 350, 4);
  Rdona1 = Named(new QRadioButton(QStringLiteral("男"), panel), "Rdona1");
  Rdonv1 = Named(new QRadioButton(QStringLiteral("女"), panel), "Rdonv1");
  Rdona1->setGeometry(348, 22, 44, 18);
  Rdonv1->setGeometry(348, 40, 44, 18);
  (male ? Rdona1 : Rdonv1)->setChecked(true);

  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont memoFont = Memo1->font();
  memoFont.setPixelSize(14);
  Memo1->setFont(memoFont);
  QPalette mp = Memo1->palette();
  mp.setColor(QPalette::Text, QColor(128, 128, 0));
  Memo1->setPalette(mp);
  Memo1->setGeometry(6, 74, 270, 113);

  auto* startLabel = new QLabel(QStringLiteral("起始年"), this);
  QPalette rp = startLabel->palette();
  rp.setColor(QPalette::WindowText, Qt::red);
  startLabel->setPalette(rp);
  startLabel->setGeometry(286, 78, 44, 22);
  // The text and the up-down both start at 1950.
  Edtyear = Named(new QLineEdit(QStringLiteral("1950"), this), "Edtyear");
  Edtyear->setMaxLength(4);
  QFont bold = Edtyear->font();
  bold.setBold(true);
  Edtyear->setFont(bold);
  Edtyear->setGeometry(330, 78, 56, 22);
  Upyear = Named(new UpDown(this), "Upyear");
  Upyear->SetRange(kReverseFirstYear, kReverseLastYear);
  Upyear->SetPosition(1950);
  Upyear->setGeometry(386, 78, 18, 22);
  connect(Upyear, &UpDown::Clicked, this, [this] {
    const int p = Upyear->Position();
    // The up-down counts astronomical years, while the text shows displayed years, which have no
    // year 0: position 0 shows -1 and position -1 shows -2.
    Edtyear->setText(QString::number(p <= 0 ? p - 1 : p));
  });
  Btncha = Named(new QPushButton(QStringLiteral("反推"), this), "Btncha");
  Btncha->setDefault(true);
  Btncha->setGeometry(286, 108, 58, 26);
  BtnAll = Named(new QPushButton(QStringLiteral("全部列出"), this), "BtnAll");
  BtnAll->setGeometry(348, 108, 60, 26);
  Btnpai = Named(new QPushButton(QStringLiteral("排八字"), this), "Btnpai");
  Btnpai->setGeometry(286, 150, 122, 30);
  Btnpai->setEnabled(false);

  LstAll = Named(new QListWidget(this), "LstAll");
  LstAll->setGeometry(6, 193, 402, 114);

  connect(Btncha, &QPushButton::clicked, this, &TFrmFanTui::BtnchaClick);
  connect(BtnAll, &QPushButton::clicked, this, &TFrmFanTui::BtnAllClick);
  // 排八字 accepts with the found_ of the last successful 反推, and it stays disabled until one
  // succeeds.
  connect(Btnpai, &QPushButton::clicked, this, &QDialog::accept);
  connect(LstAll, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The five values are year, month, day, hour and minute, in the order BtnAllClick stored them.
    const QList<QVariant> v = item->data(Qt::UserRole).toList();
    found_ = {static_cast<std::int16_t>(v[0].toInt()), static_cast<std::int16_t>(v[1].toInt()),
              static_cast<std::int16_t>(v[2].toInt()), static_cast<std::int16_t>(v[3].toInt()),
              static_cast<std::int16_t>(v[4].toInt())};
    accept();
  });
}

bool TFrmFanTui::Male() const { return Rdona1->isChecked(); }

bool TFrmFanTui::ReadStartYear(int& year, int lowest) {
  bool numeric = false;
  year = Edtyear->text().toInt(&numeric);
  // Non-numeric text becomes -1000, which is below every lowest passed here, so it fails the range
  // check and warns.
  if (!numeric) year = -1000;
  // Year 0 is rejected because displayed years skip it.
  if (year < lowest || year > kReverseLastYear || year == 0) {
    messages_.Warning(this, Q(kReverseYearMessage), Q(kReverseYearCaption));
    Edtyear->setFocus();
    return false;
  }
  return true;
}

bool TFrmFanTui::ReadPillars(PillarSet& pillars) {
  PillarChoice choice;
  for (std::size_t i = 0; i < 4; ++i) {
    choice.stem[i] = cbotian[i]->currentIndex();
    choice.branch[i] = cbodi[i]->currentIndex();
  }
  const PillarCheck check = CheckPillars(choice);
  // A non-negative badPillar names the rejected pillar for the error message.
  if (check.badPillar >= 0) {
    messages_.Error(this, Q(BadPillarMessage(check.badPillar)), Q(kReversePillarCaption));
    return false;
  }
  pillars = check.pillars;
  return true;
}

void TFrmFanTui::BtnchaClick() {
  int year = 0;
  PillarSet pillars;
  if (!ReadStartYear(year, -999) || !ReadPillars(pillars)) return;
  // The up-down follows the entered year in astronomical form before Search reads the text again.
  Upyear->SetPosition(AstronomicalYear(year));
  Search();
}

void TFrmFanTui::Search() {
  int year = 0;
  PillarSet pillars;
  if (!ReadStartYear(year, -850) || !ReadPillars(pillars)) return;
  // 排八字 is turned off before searching, so a failed search leaves it off.
  Btnpai->setEnabled(false);
  const auto found = ReverseSearchFirst(pillars, AstronomicalYear(year), calendar_);
  if (!found) {
    // The not-found text replaces the whole memo, with CRLF converted to the editor's LF, whereas
    // a match is appended.
    Memo1->setPlainText(Q(kReverseNotFound).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return;
  }
  found_ = *found;
  // The cursor goes to the end before inserting, so the match lands after earlier ones wherever
  // the user clicked. The second move keeps the new text in view.
  Memo1->moveCursor(QTextCursor::End);
  Memo1->insertPlainText(QStringLiteral("符合命例\n") + Q(ReverseMomentText(found_)) +
                         QStringLiteral("\n\n"));
  Memo1->moveCursor(QTextCursor::End);
  Btnpai->setEnabled(true);
}

// The start year is not read here, and the whole kReverseFirstYear..kReverseLastYear range is
// searched. found_ and 排八字 are left alone until an item is double-clicked.
void TFrmFanTui::BtnAllClick() {
  PillarSet pillars;
  if (!ReadPillars(pillars)) return;
  LstAll->clear();
  for (const ReverseMatch& m :
       ReverseSearchAll(pillars, kReverseFirstYear, kReverseLastYear, calendar_)) {
    auto* item = new QListWidgetItem(Q(ReverseMatchText(m)), LstAll);
    item->setData(Qt::UserRole, QList<QVariant>{m.moment.year, m.moment.month, m.moment.day,
                                                m.moment.hour, m.moment.minute});
  }
  // An empty result also writes the not-found text to the memo.
  if (LstAll->count() == 0) {
    Memo1->setPlainText(Q(kReverseNotFound).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

}  // namespace lumora
