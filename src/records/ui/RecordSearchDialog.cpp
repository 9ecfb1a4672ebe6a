#include "records/ui/RecordSearchDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <optional>

#include "chart/InputRules.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"
#include "records/Database.h"
#include "records/RecordSearch.h"

namespace lumora {
namespace {

const QString kYearMessage = QStringLiteral(
    "年份必须在-850到2100年之间，并且没有公元0年\r\n"
    "注意：公元前用负数，比如公元前120年，就输入-120");

void ShowText(QLineEdit* edit, QCheckBox* whole, TextMatch mode, const std::string& text) {
  edit->setText(mode == TextMatch::Ignore ? QString() : Q(text));
  whole->setChecked(mode == TextMatch::Equals);
}

// An empty text is not searched for; a checked "全字匹配" asks for the whole field.
TextMatch ModeOf(const QString& text, const QCheckBox* whole) {
  if (text.isEmpty()) return TextMatch::Ignore;
  return whole->isChecked() ? TextMatch::Equals : TextMatch::Contains;
}

}  // namespace

TFrmSearch::TFrmSearch(RecordSearch& criteria, const MDataBase& store, bool questionEnabled,
                       const std::vector<std::string>& categories, MessageService& messages,
                       QWidget* parent)
    : QDialog(parent),
      criteria_(criteria),
      store_(store),
      questionEnabled_(questionEnabled),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmSearch"));
  setWindowTitle(QStringLiteral("查找记录"));

  RdoSex = Named(new QGroupBox(QStringLiteral("性别"), this), "RdoSex");
  RdoSexAny = Named(new QRadioButton(QStringLiteral("不分"), RdoSex), "RdoSexAny");
  RdoSexMale = Named(new QRadioButton(QStringLiteral("男"), RdoSex), "RdoSexMale");
  RdoSexFemale = Named(new QRadioButton(QStringLiteral("女"), RdoSex), "RdoSexFemale");
  auto* sexRow = new QHBoxLayout(RdoSex);
  sexRow->setContentsMargins(6, 0, 6, 0);
  auto* sex = new QButtonGroup(RdoSex);
  for (QRadioButton* b : {RdoSexAny, RdoSexMale, RdoSexFemale}) {
    sex->addButton(b);
    sexRow->addWidget(b);
  }
  cbodiZ = DropDownList(this, "cbodiZ");
  LimitDropDown(cbodiZ, 18);
  cbodiZ->addItem(QString());
  for (const std::string& p : ProvinceItems()) cbodiZ->addItem(Q(p));
  LedtY1 = Named(new QLineEdit(this), "LedtY1");
  LedtY2 = Named(new QLineEdit(this), "LedtY2");
  for (QLineEdit* e : {LedtY1, LedtY2}) {
    e->setMaxLength(4);
    e->setFixedWidth(44);
  }
  CboFenLei = Named(new QComboBox(this), "CboFenLei");
  CboFenLei->setEditable(true);
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  LimitGbkBytes(CboFenLei->lineEdit(), kCategoryMaxBytes);
  Fill(CboFenLei, categories);
  ChkClass = Named(new QCheckBox(QStringLiteral("全字匹配"), this), "ChkClass");
  Edtname = Named(new QLineEdit(this), "Edtname");
  LimitGbkBytes(Edtname, kNameMaxBytes);
  ChkName = Named(new QCheckBox(QStringLiteral("全字匹配"), this), "ChkName");
  LedtEvent = Named(new QLineEdit(this), "LedtEvent");
  LimitGbkBytes(LedtEvent, kQuestionMaxBytes);
  ChkEvent = Named(new QCheckBox(QStringLiteral("全字匹配"), this), "ChkEvent");
  LedtEvent->setEnabled(questionEnabled_);
  ChkEvent->setEnabled(questionEnabled_);
  BtoAll = Named(new QPushButton(QStringLiteral("全部"), this), "BtoAll");
  BtnSearch = Named(new QPushButton(QStringLiteral("查找"), this), "BtnSearch");
  BtnSearch->setDefault(true);
  BtnClose = Named(new QPushButton(QStringLiteral("关闭"), this), "BtnClose");
  Animate1 = Named(new QProgressBar(this), "Animate1");
  Animate1->setRange(0, 0);  // a busy indicator
  Animate1->setTextVisible(false);
  Animate1->setFixedHeight(8);
  Animate1->hide();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(RdoSex, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("地区"), this), 1, 0);
  grid->addWidget(cbodiZ, 1, 1, 1, 2);
  auto* years = new QHBoxLayout;
  years->addWidget(LedtY1);
  years->addWidget(new QLabel(QStringLiteral("到"), this));
  years->addWidget(LedtY2);
  years->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("记录年从"), this), 2, 0);
  grid->addLayout(years, 2, 1, 1, 2);
  const auto textRow = [this, grid](int r, const QString& caption, QWidget* edit, QCheckBox* box) {
    grid->addWidget(new QLabel(caption, this), r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(box, r, 2);
  };
  textRow(3, QStringLiteral("类别"), CboFenLei, ChkClass);
  textRow(4, QStringLiteral("姓名"), Edtname, ChkName);
  textRow(5, QStringLiteral("占问事宜"), LedtEvent, ChkEvent);
  grid->addWidget(Animate1, 6, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  for (QPushButton* b : {BtoAll, BtnSearch, BtnClose}) {
    b->setFixedWidth(64);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 7, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  setFixedSize(238, 233);

  connect(BtnSearch, &QPushButton::clicked, this, &TFrmSearch::BtnSearchClick);
  connect(BtoAll, &QPushButton::clicked, this, &TFrmSearch::BtoAllClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

  ShowCriteria();
}

void TFrmSearch::ShowCriteria() {
  const RecordSearch& c = criteria_;
  cbodiZ->setCurrentIndex(c.province >= 0 && c.province < kProvinceCount ? c.province + 1 : 0);
  (!c.useSex ? RdoSexAny : c.male ? RdoSexMale : RdoSexFemale)->setChecked(true);
  LedtY1->setText(c.useYears ? QString::number(DisplayYear(c.yearFrom)) : QString());
  LedtY2->setText(c.useYears ? QString::number(DisplayYear(c.yearTo)) : QString());
  CboFenLei->setEditText(c.categoryMode == TextMatch::Ignore ? QString() : Q(c.category));
  ChkClass->setChecked(c.categoryMode == TextMatch::Equals);
  ShowText(Edtname, ChkName, c.nameMode, c.name);
  ShowText(LedtEvent, ChkEvent, c.questionMode, c.question);
}

void TFrmSearch::ResetCriteria() {
  RdoSexAny->setChecked(true);
  LedtY1->clear();
  LedtY2->clear();
  CboFenLei->setEditText(QString());
  Edtname->clear();
  LedtEvent->clear();
  for (QCheckBox* box : {ChkClass, ChkName, ChkEvent}) box->setChecked(false);
  cbodiZ->setCurrentIndex(0);
  if (!questionEnabled_) {
    criteria_.question.clear();
    criteria_.questionMode = TextMatch::Ignore;
  }
}

bool TFrmSearch::Run() {
  found_.clear();
  RecordSearch c = criteria_;
  c.useSex = !RdoSexAny->isChecked();
  c.male = RdoSexMale->isChecked();
  c.province =
      static_cast<std::int16_t>(cbodiZ->currentIndex() <= 0 ? -1 : cbodiZ->currentIndex() - 1);
  c.useYears = !LedtY1->text().isEmpty() || !LedtY2->text().isEmpty();
  if (c.useYears) {
    const std::optional<int> from = ParseEnteredYear(S(LedtY1->text()));
    const std::optional<int> to = ParseEnteredYear(S(LedtY2->text()));
    if (!from || !to) {
      messages_.Warning(this, kYearMessage, QStringLiteral("年份错误"));
      return false;
    }
    if (*to < *from) {
      messages_.Warning(this, QStringLiteral("结束年必须大于或等于起始年"),
                        QStringLiteral("年份错误"));
      return false;
    }
    c.yearFrom = static_cast<std::int16_t>(AstronomicalYear(*from));
    c.yearTo = static_cast<std::int16_t>(AstronomicalYear(*to));
  }
  c.name = S(Edtname->text());
  c.nameMode = ModeOf(Edtname->text(), ChkName);
  c.category = S(CboFenLei->currentText());
  c.categoryMode = ModeOf(CboFenLei->currentText(), ChkClass);
  // A birth-chart list has no question: the kept one waits for the next
  // search of a divination list.
  if (questionEnabled_) {
    c.question = S(LedtEvent->text());
    c.questionMode = ModeOf(LedtEvent->text(), ChkEvent);
  }
  criteria_ = c;

  if (store_.Count() == 0) {
    messages_.Information(this, QStringLiteral("没有记录，无从查找。"),
                          QCoreApplication::applicationName());
    return false;
  }
  setEnabled(false);
  Animate1->show();
  if (!questionEnabled_) c.questionMode = TextMatch::Ignore;
  std::vector<std::int32_t> found = store_.Search(c);
  Animate1->hide();
  setEnabled(true);
  if (found.empty()) {
    messages_.Information(this, QStringLiteral("没有找到符合条件的记录。"), QStringLiteral("信息"));
    return false;
  }
  if (!messages_.Question(
          this, QStringLiteral("共找到%1条记录，要显示到记录列表中吗？").arg(found.size()),
          QStringLiteral("提示"), MessageIcon::kInformation)) {
    return false;
  }
  found_ = std::move(found);
  return true;
}

void TFrmSearch::BtnSearchClick() {
  if (Run()) accept();
}

void TFrmSearch::BtoAllClick() {
  if (!messages_.Question(this,
                          QStringLiteral("这将清除所有输入的条件参数，以便搜索所有记录，确定吗？"),
                          QStringLiteral("提示"), MessageIcon::kInformation)) {
    return;
  }
  ResetCriteria();
  if (Run()) accept();
}

}  // namespace lumora
