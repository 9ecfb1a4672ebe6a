#include "records/ui/RecordInfoDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <initializer_list>

#include "chart/ChartInput.h"
#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"
#include "records/ChartRecord.h"

namespace lumora {
namespace {

// The item of a list for a stored value, or item 0 when the value is not one
// of the list's (a damaged or foreign record).
int ItemOf(int value, int first, const QComboBox* list) {
  const int index = value - first;
  return index >= 0 && index < list->count() ? index : 0;
}

bool Within(float value, float limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

// Notes written elsewhere may end their lines with CR LF; the memo keeps LF.
QString MemoText(const std::string& note) {
  QString text = Q(note);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

TFrmInfo::TFrmInfo(ChartRecord& record, bool questionEnabled,
                   const std::filesystem::path& programDir,
                   const std::vector<std::string>& categories, MessageService& messages,
                   QWidget* parent)
    : QDialog(parent),
      record_(record),
      questionEnabled_(questionEnabled),
      programDir_(programDir),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmInfo"));
  setWindowTitle(QStringLiteral("记录信息"));

  Rdogl = Named(new QRadioButton(QStringLiteral("公历"), this), "Rdogl");
  Rdonl = Named(new QRadioButton(QStringLiteral("农历"), this), "Rdonl");
  auto* calendar = new QButtonGroup(this);
  calendar->addButton(Rdogl);
  calendar->addButton(Rdonl);
  Chkrun = Named(new QCheckBox(QStringLiteral("农历闰月"), this), "Chkrun");
  EdtYear = Named(new QLineEdit(this), "EdtYear");
  EdtYear->setMaxLength(4);
  EdtYear->setFixedWidth(48);
  UpDyear = Named(new UpDown(this), "UpDyear");
  UpDyear->SetRange(kMinEnteredYear + 1, kMaxYear);
  cbom = DropDownList(this, "cbom");
  cbod = DropDownList(this, "cbod");
  cbos = DropDownList(this, "cbos");
  cbomin = DropDownList(this, "cbomin");
  cbodiZ = DropDownList(this, "cbodiZ");
  cbodiC = DropDownList(this, "cbodiC");
  for (QComboBox* list : {cbom, cbod, cbos, cbomin, cbodiZ, cbodiC}) LimitDropDown(list, 18);
  Fill(cbom, MonthItems());
  Fill(cbod, DayItems());
  Fill(cbos, HourItems());
  Fill(cbomin, MinuteItems());
  {
    const QSignalBlocker block(cbodiZ);
    Fill(cbodiZ, ProvinceItems());
  }
  ledtjing = Named(new QLineEdit(this), "ledtjing");
  ledtjing->setMaxLength(7);
  ledtwei = Named(new QLineEdit(this), "ledtwei");
  ledtwei->setMaxLength(6);
  Edtname = Named(new QLineEdit(this), "Edtname");
  LimitGbkBytes(Edtname, ChartInput::kNameMax);
  Rdona = Named(new QRadioButton(QStringLiteral("男"), this), "Rdona");
  Rdonv = Named(new QRadioButton(QStringLiteral("女"), this), "Rdonv");
  auto* sex = new QButtonGroup(this);
  sex->addButton(Rdona);
  sex->addButton(Rdonv);
  LedtEvent = Named(new QLineEdit(this), "LedtEvent");
  LimitGbkBytes(LedtEvent, kQuestionMaxBytes);
  LedtEvent->setEnabled(questionEnabled_);
  CboFenLei = Named(new QComboBox(this), "CboFenLei");
  CboFenLei->setEditable(true);
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  LimitGbkBytes(CboFenLei->lineEdit(), kCategoryMaxBytes);
  Fill(CboFenLei, categories);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LimitGbkBytes(Memo1, kNoteMaxBytes);
  BtnSave = Named(new QPushButton(QStringLiteral("保存"), this), "BtnSave");
  BtnClose = Named(new QPushButton(QStringLiteral("关闭"), this), "BtnClose");

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setVerticalSpacing(4);
  const auto row = [this, grid](int r, const QString& caption,
                                std::initializer_list<QWidget*> widgets) {
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, this), r, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    line->addStretch();
    grid->addLayout(line, r, 1);
  };
  row(0, QStringLiteral("历法"), {Rdogl, Rdonl, Chkrun});
  row(1, QStringLiteral("日期"),
      {EdtYear, UpDyear, new QLabel(QStringLiteral("年"), this), cbom, cbod});
  row(2, QStringLiteral("时间"), {cbos, cbomin});
  row(3, QStringLiteral("地点"), {cbodiZ, cbodiC});
  auto* latitudeLabel = new QLabel(QStringLiteral("纬度"), this);
  latitudeLabel->setContentsMargins(12, 0, 0, 0);
  row(4, QStringLiteral("经度"), {ledtjing, latitudeLabel, ledtwei});
  row(5, QStringLiteral("姓名"), {Edtname, Rdona, Rdonv});
  grid->addWidget(new QLabel(QStringLiteral("占问事宜"), this), 6, 0);
  grid->addWidget(LedtEvent, 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("类别"), this), 7, 0);
  grid->addWidget(CboFenLei, 7, 1);
  grid->addWidget(new QLabel(QStringLiteral("附加信息"), this), 8, 0, Qt::AlignTop);
  grid->addWidget(Memo1, 8, 1);
  grid->setRowStretch(8, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnClose);
  grid->addLayout(buttons, 9, 0, 1, 2);
  for (QLineEdit* e : {ledtjing, ledtwei}) e->setFixedWidth(64);
  Edtname->setFixedWidth(100);
  cbodiZ->setMinimumWidth(100);
  cbodiC->setMinimumWidth(120);
  setFixedSize(369, 384);

  connect(UpDyear, &UpDown::Clicked, this, &TFrmInfo::UpDyearClick);
  connect(EdtYear, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<int> y = ParseEnteredYear(S(text))) {
      UpDyear->SetPosition(AstronomicalYear(*y));
    }
  });
  connect(cbodiZ, &QComboBox::currentIndexChanged, this, &TFrmInfo::CbodiZChange);
  connect(BtnSave, &QPushButton::clicked, this, &TFrmInfo::BtnSaveClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

  ShowRecord();
}

void TFrmInfo::ShowRecord() {
  const ChartRecord& r = record_;
  // A year outside the accepted range is not shown as if it were one: the
  // field stays empty and saving asks for a year.
  const bool yearOk = r.year >= kMinEnteredYear + 1 && r.year <= kMaxYear;
  UpDyear->SetPosition(r.year);
  EdtYear->setText(yearOk ? QString::number(DisplayYear(r.year)) : QString());
  cbom->setCurrentIndex(ItemOf(r.month, 1, cbom));
  cbod->setCurrentIndex(ItemOf(r.day, 1, cbod));
  cbos->setCurrentIndex(ItemOf(r.hour, 0, cbos));
  cbomin->setCurrentIndex(ItemOf(r.minute, 0, cbomin));
  (r.lunar ? Rdonl : Rdogl)->setChecked(true);
  Chkrun->setChecked(r.leap);
  (r.male ? Rdona : Rdonv)->setChecked(true);
  Edtname->setText(Q(r.name));

  const int province =
      r.province >= 0 && r.province < kProvinceCount ? r.province : kUnknownProvince;
  {
    const QSignalBlocker block(cbodiZ);
    cbodiZ->setCurrentIndex(province);
  }
  CbodiZChange(province);
  cbodiC->setCurrentIndex(r.city >= 0 && r.city < cbodiC->count() ? r.city : 0);
  if (province != kUnknownProvince && Within(r.longitude, 180) && Within(r.latitude, 90)) {
    ledtjing->setText(Q(FormatDegrees(r.longitude)));
    ledtwei->setText(Q(FormatDegrees(r.latitude)));
  } else {
    ledtjing->setText(QStringLiteral("120:00"));
    ledtwei->setText(QStringLiteral("30:00"));
  }

  CboFenLei->setEditText(Q(r.category));
  Memo1->setPlainText(MemoText(r.note));
  if (questionEnabled_) LedtEvent->setText(Q(r.question));
}

void TFrmInfo::UpDyearClick() {
  EdtYear->setText(QString::number(DisplayYear(UpDyear->Position())));
}

void TFrmInfo::CbodiZChange(int index) {
  const QSignalBlocker block(cbodiC);
  cbodiC->clear();
  for (const PlaceCity& city : ProvinceCities(IniFile(DatPath(programDir_, "dili.ini")), index)) {
    cbodiC->addItem(Q(city.name));
  }
  if (cbodiC->count() > 0) cbodiC->setCurrentIndex(0);
}

void TFrmInfo::BtnSaveClick() {
  if (!messages_.Question(this, QStringLiteral("确定要保存修改吗？"), QStringLiteral("提示"),
                          MessageIcon::kInformation)) {
    return;
  }
  if (Edtname->text().isEmpty()) {
    messages_.Information(this, QStringLiteral("姓名不能为空"), QStringLiteral("提示"));
    return;
  }
  const std::optional<int> entered = ParseEnteredYear(S(EdtYear->text()));
  if (!entered) {
    messages_.Warning(this,
                      QStringLiteral("年份必须在-850到2100年之间，并且没有公元0年\r\n"
                                     "注意：公元前用负数，比如公元前120年，就输入-120"),
                      QStringLiteral("年份错误"));
    EdtYear->setFocus();
    return;
  }
  // The record changes only when every field has passed.
  ChartRecord edited = record_;
  edited.year = static_cast<std::int16_t>(AstronomicalYear(*entered));
  edited.month = static_cast<std::int16_t>(cbom->currentIndex() + 1);
  edited.day = static_cast<std::int16_t>(cbod->currentIndex() + 1);
  edited.hour = static_cast<std::int16_t>(cbos->currentIndex());
  edited.minute = static_cast<std::int16_t>(cbomin->currentIndex());
  edited.lunar = Rdonl->isChecked();
  edited.leap = Chkrun->isChecked();
  edited.male = Rdona->isChecked();
  edited.province = static_cast<std::int16_t>(cbodiZ->currentIndex());
  edited.city = static_cast<std::int16_t>(std::max(cbodiC->currentIndex(), 0));
  edited.name = GbkText::CutToWidth(S(Edtname->text()), ChartInput::kNameMax);
  edited.place = PlaceText(cbodiZ->currentIndex(), S(cbodiZ->currentText()),
                           S(cbodiC->currentText()), ChartInput::kPlaceMax);

  float longitude = 0;
  float latitude = 0;
  if (const std::optional<LongLatError> error =
          ParseLongLat(S(ledtjing->text()), S(ledtwei->text()), longitude, latitude)) {
    messages_.Error(this, Q(error->text), Q(error->caption));
    return;
  }
  edited.longitude = longitude;
  edited.latitude = latitude;

  if (Memo1->toPlainText().isEmpty()) {
    messages_.Error(this, QStringLiteral("附加信息不能为空"), QStringLiteral("错误"));
    return;
  }
  edited.note = S(Memo1->toPlainText());
  if (CboFenLei->currentText().isEmpty()) {
    messages_.Error(this, QStringLiteral("类别不能为空"), QStringLiteral("错误"));
    return;
  }
  edited.category = S(CboFenLei->currentText());
  if (questionEnabled_) {
    if (LedtEvent->text().isEmpty()) {
      messages_.Error(this, QStringLiteral("占问事宜不能为空"), QStringLiteral("错误"));
      return;
    }
    edited.question = S(LedtEvent->text());
  }
  record_ = std::move(edited);
  accept();
}

}  // namespace lumora
