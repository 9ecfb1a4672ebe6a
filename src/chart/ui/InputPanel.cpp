#include "chart/ui/InputPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {
namespace {

// Item `index` when the box has it, else item 0.
void SelectChecked(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

}  // namespace

InputPanel::InputPanel(std::filesystem::path programDir, Style style, QWidget* parent)
    : QWidget(parent), programDir_(std::move(programDir)), style_(style) {
  if (style_ == Style::kMainRows) {
    BuildMainRows();
  } else {
    BuildRecordForm();
  }
  ConnectControls();
}

void InputPanel::CreateCalendarChoice() {
  Rdogl = Named(new QRadioButton(QStringLiteral("公历"), this), "Rdogl");
  Rdonl = Named(new QRadioButton(QStringLiteral("农历"), this), "Rdonl");
  auto* calendar = new QButtonGroup(this);
  calendar->addButton(Rdogl);
  calendar->addButton(Rdonl);
}

void InputPanel::CreateDateControls(bool boldYear) {
  EdtYear = Named(new QLineEdit(this), "EdtYear");
  EdtYear->setMaxLength(4);
  if (boldYear) {
    QFont bold = EdtYear->font();
    bold.setBold(true);
    EdtYear->setFont(bold);
  }
  EdtYear->setFixedWidth(48);
  UpDyear = Named(new UpDown(this), "UpDyear");
  UpDyear->SetRange(kMinEnteredYear + 1, kMaxYear);
  cbom = DropDownList(this, "cbom");
  cbod = DropDownList(this, "cbod");
  cbos = DropDownList(this, "cbos");
  cbomin = DropDownList(this, "cbomin");
}

void InputPanel::CreatePersonControls() {
  Rdona = Named(new QRadioButton(QStringLiteral("男"), this), "Rdona");
  Rdonv = Named(new QRadioButton(QStringLiteral("女"), this), "Rdonv");
  auto* sex = new QButtonGroup(this);
  sex->addButton(Rdona);
  sex->addButton(Rdonv);
}

void InputPanel::BuildMainRows() {
  setObjectName(QStringLiteral("Panel2"));
  setFixedHeight(56);
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);
  auto* top = new QHBoxLayout;
  bottomRow_ = new QHBoxLayout;
  rows->addLayout(top);
  rows->addLayout(bottomRow_);

  CreateDateControls(true);
  SbtoNow = ToolButton(this, "SbtoNow", QStringLiteral("今"), QStringLiteral("现在时间"));
  CreateCalendarChoice();
  Rdogl->setChecked(true);
  Chkrun = Named(new QCheckBox(QStringLiteral("农历闰月"), this), "Chkrun");
  ChkSun = Named(new QCheckBox(QStringLiteral("使用真太阳时"), this), "ChkSun");
  for (QWidget* w : std::initializer_list<QWidget*>{EdtYear, UpDyear, cbom, cbod, cbos, cbomin,
                                                    SbtoNow, Rdogl, Rdonl, Chkrun, ChkSun}) {
    top->addWidget(w);
  }
  top->addStretch();

  cbodiZ = DropDownList(this, "cbodiZ");
  cbodiC = DropDownList(this, "cbodiC");
  cbodiC->setToolTip(QStringLiteral("选择邻近城市"));
  bottomRow_->addWidget(cbodiZ);
  bottomRow_->addWidget(cbodiC);
  ledtjing = LabelledEdit(this, bottomRow_, "ledtjing", QStringLiteral("经度"));
  ledtjing->setMaxLength(7);
  ledtjing->setFixedWidth(60);
  ledtwei = LabelledEdit(this, bottomRow_, "ledtwei", QStringLiteral("纬度"));
  ledtwei->setMaxLength(6);
  ledtwei->setFixedWidth(52);
  Edtname = LabelledEdit(this, bottomRow_, "Edtname", QStringLiteral("姓名"));
  Edtname->setMaxLength(ChartInput::kNameMax);
  LimitGbkBytes(Edtname, ChartInput::kNameMax);
  Edtname->setText(QStringLiteral("某人"));
  Edtname->setFixedWidth(90);
  CreatePersonControls();
  Rdona->setChecked(true);
  bottomRow_->addWidget(Rdona);
  bottomRow_->addWidget(Rdonv);
}

void InputPanel::BuildRecordForm() {
  CreateCalendarChoice();
  Chkrun = Named(new QCheckBox(QStringLiteral("农历闰月"), this), "Chkrun");
  CreateDateControls(false);
  cbodiZ = DropDownList(this, "cbodiZ");
  cbodiC = DropDownList(this, "cbodiC");
  ledtjing = Named(new QLineEdit(this), "ledtjing");
  ledtjing->setMaxLength(7);
  ledtwei = Named(new QLineEdit(this), "ledtwei");
  ledtwei->setMaxLength(6);
  Edtname = Named(new QLineEdit(this), "Edtname");
  LimitGbkBytes(Edtname, ChartInput::kNameMax);
  CreatePersonControls();

  form_ = new QGridLayout(this);
  form_->setContentsMargins(8, 8, 8, 8);
  form_->setVerticalSpacing(4);
  const auto row = [this](int r, const QString& caption, std::initializer_list<QWidget*> widgets) {
    form_->addWidget(new QLabel(caption, this), r, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    line->addStretch();
    form_->addLayout(line, r, 1);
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
  for (QLineEdit* e : {ledtjing, ledtwei}) e->setFixedWidth(64);
  Edtname->setFixedWidth(100);
  cbodiZ->setMinimumWidth(100);
  cbodiC->setMinimumWidth(120);
  FillLists();
}

void InputPanel::ConnectControls() {
  // Long lists open 18 rows high and scroll.
  for (QComboBox* list : {cbom, cbod, cbos, cbomin, cbodiZ, cbodiC}) LimitDropDown(list, 18);
  connect(UpDyear, &UpDown::Clicked, this, &InputPanel::UpDyearClick);
  connect(cbodiZ, &QComboBox::currentIndexChanged, this, &InputPanel::CbodiZChange);
  if (style_ == Style::kMainRows) {
    connect(cbodiC, &QComboBox::currentIndexChanged, this, &InputPanel::CbodiCChange);
  } else {
    // A typed year moves the up-down buttons' position with it.
    connect(EdtYear, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (const std::optional<int> y = ParseEnteredYear(S(text))) {
        UpDyear->SetPosition(AstronomicalYear(*y));
      }
    });
  }
}

void InputPanel::FillLists() {
  Fill(cbom, MonthItems());
  Fill(cbod, DayItems());
  Fill(cbos, HourItems());
  Fill(cbomin, MinuteItems());
  const QSignalBlocker block(cbodiZ);
  Fill(cbodiZ, ProvinceItems());
  cbodiZ->setCurrentIndex(-1);
}

void InputPanel::SetMoment(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  const int year = std::min(date.year(), kMaxYear);
  UpDyear->SetPosition(year);
  EdtYear->setText(QString::number(DisplayYear(year)));
  cbom->setCurrentIndex(date.month() - 1);
  cbod->setCurrentIndex(date.day() - 1);
  cbos->setCurrentIndex(time.hour());
  cbomin->setCurrentIndex(time.minute());
}

void InputPanel::ShowSolarMoment(const QDateTime& moment) {
  Rdogl->setChecked(true);
  Rdonl->setChecked(false);
  Chkrun->setChecked(false);
  SetMoment(moment);
}

void InputPanel::UpDyearClick() {
  EdtYear->setText(QString::number(DisplayYear(UpDyear->Position())));
}

void InputPanel::CbodiZChange(int index) {
  const QSignalBlocker block(cbodiC);
  cbodiC->clear();
  cityLongitudes_.clear();
  cityLatitudes_.clear();
  damagedCities_.clear();
  for (const PlaceCity& city : ProvinceCities(IniFile(DatPath(programDir_, "dili.ini")), index)) {
    cbodiC->addItem(Q(city.name));
    // A damaged entry has no coordinates of its own.
    cityLongitudes_.push_back(city.damaged ? std::nanf("") : city.longitude);
    cityLatitudes_.push_back(city.damaged ? std::nanf("") : city.latitude);
    damagedCities_.push_back(
        city.damaged ? std::optional(std::pair(city.storedLongitude, city.storedLatitude))
                     : std::nullopt);
  }
  if (cbodiC->count() > 0) {
    cbodiC->setCurrentIndex(0);
    if (style_ == Style::kMainRows) CbodiCChange(0);
  }
}

void InputPanel::CbodiCChange(int index) {
  if (index < 0 || index >= static_cast<int>(cityLongitudes_.size())) return;
  if (cbodiZ->currentIndex() == kUnknownProvince) {
    ledtjing->setText(QStringLiteral("120:00"));
    ledtwei->setText(QStringLiteral("30:00"));
    return;
  }
  if (const auto& stored = damagedCities_.at(index)) {
    // What is stored, so that the coordinate checks report it at the next chart.
    ledtjing->setText(Q(stored->first));
    ledtwei->setText(Q(stored->second));
    return;
  }
  ledtjing->setText(Q(FormatDegrees(cityLongitudes_[index])));
  ledtwei->setText(Q(FormatDegrees(cityLatitudes_[index])));
}

std::optional<std::pair<float, float>> InputPanel::CityCoordinates() const {
  const int city = cbodiC->currentIndex();
  if (city < 0 || city >= static_cast<int>(cityLongitudes_.size()) ||
      std::isnan(cityLongitudes_[city])) {
    return std::nullopt;
  }
  return std::pair(cityLongitudes_[city], cityLatitudes_[city]);
}

bool InputPanel::ReadLongLat(MessageService& messages, QWidget* window, float& longitude,
                             float& latitude) {
  const std::optional<LongLatError> error =
      ParseLongLat(S(ledtjing->text()), S(ledtwei->text()), longitude, latitude);
  if (error) messages.Error(window, Q(error->text), Q(error->caption));
  return !error;
}

bool InputPanel::CheckInput(MessageService& messages, QWidget* window, float& longitude,
                            float& latitude) {
  if (Edtname->text().isEmpty()) {
    messages.Information(window, QStringLiteral("姓名不能为空"), QStringLiteral("提示"));
    return false;
  }
  if (!ParseEnteredYear(S(EdtYear->text()))) {
    messages.Warning(window,
                     QStringLiteral("年份必须在-850到2100年之间，并且没有公元0年\r\n"
                                    "注意：公元前用负数，比如公元前120年，就输入-120"),
                     QStringLiteral("年份错误"));
    EdtYear->setFocus();
    return false;
  }
  return ReadLongLat(messages, window, longitude, latitude);
}

ChartInput InputPanel::ReadInput(float longitude, float latitude) const {
  ChartInput in;
  in.name = GbkText::CutToWidth(S(Edtname->text()), ChartInput::kNameMax);
  in.place = PlaceText(cbodiZ->currentIndex(), S(cbodiZ->currentText()), S(cbodiC->currentText()),
                       ChartInput::kPlaceMax);
  in.year = static_cast<std::int16_t>(AstronomicalYear(*ParseEnteredYear(S(EdtYear->text()))));
  in.month = static_cast<std::int16_t>(cbom->currentIndex() + 1);
  in.day = static_cast<std::int16_t>(cbod->currentIndex() + 1);
  in.hour = static_cast<std::int16_t>(cbos->currentIndex());
  in.minute = static_cast<std::int16_t>(cbomin->currentIndex());
  in.lunar = Rdonl->isChecked();
  in.leap = Chkrun->isChecked();
  in.male = Rdona->isChecked();
  in.province = static_cast<std::int16_t>(cbodiZ->currentIndex());
  in.city = static_cast<std::int16_t>(std::max(cbodiC->currentIndex(), 0));
  in.longitude = longitude;
  in.latitude = latitude;
  return in;
}

void InputPanel::PutRecord(const ChartRecord& record, RecordFill fill) {
  const bool yearOk = record.year >= kMinEnteredYear + 1 && record.year <= kMaxYear;
  UpDyear->SetPosition(record.year);
  EdtYear->setText(yearOk || fill == RecordFill::kReopen ? QString::number(DisplayYear(record.year))
                                                         : QString());
  SelectChecked(cbom, record.month - 1);
  SelectChecked(cbod, record.day - 1);
  SelectChecked(cbos, record.hour);
  SelectChecked(cbomin, record.minute);
  (record.lunar ? Rdonl : Rdogl)->setChecked(true);
  Chkrun->setChecked(record.leap);
  (record.male ? Rdona : Rdonv)->setChecked(true);
  Edtname->setText(Q(record.name));
  const int province =
      record.province >= 0 && record.province < kProvinceCount ? record.province : kUnknownProvince;
  // The province's cities come with the change; choosing the same province
  // again must still refill them, since the city list may be stale.
  if (cbodiZ->currentIndex() == province) cbodiZ->setCurrentIndex(-1);
  cbodiZ->setCurrentIndex(province);
  SelectChecked(cbodiC, record.city);

  QString longitude = QStringLiteral("120:00");
  QString latitude = QStringLiteral("30:00");
  if (province != kUnknownProvince) {
    const auto within = [](float value, float limit, bool inclusive) {
      return std::isfinite(value) &&
             (inclusive ? std::fabs(value) <= limit : std::fabs(value) < limit);
    };
    if (fill == RecordFill::kReopen) {
      if (within(record.longitude, 180, false)) longitude = Q(FormatDegrees(record.longitude));
      if (within(record.latitude, 90, false)) latitude = Q(FormatDegrees(record.latitude));
    } else if (within(record.longitude, 180, true) && within(record.latitude, 90, true)) {
      longitude = Q(FormatDegrees(record.longitude));
      latitude = Q(FormatDegrees(record.latitude));
    }
  }
  ledtjing->setText(longitude);
  ledtwei->setText(latitude);
}

}  // namespace lumora
