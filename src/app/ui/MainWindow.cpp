#include "app/ui/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/ui/ChartTabs.h"
#include "app/ui/LumoraApplication.h"
#include "app/ui/TextOutputCommands.h"
#include "app/ui/WindowState.h"
#include "chart/ChartSettings.h"
#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/IniFile.h"
#include "common/ui/MessageService.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"
#include "records/ui/RecordCommands.h"

namespace lumora {
namespace {

constexpr int kMinimumHeight = 300;

}  // namespace

TFrmMain::TFrmMain(std::filesystem::path programDir, QWidget* parent)
    : QMainWindow(parent),
      programDir_(std::move(programDir)),
      settings_(ReadChartSettings(programDir_)),
      context_(ReadChartContext(programDir_)),
      ownMessages_(std::make_unique<QtMessageService>()),
      messages_(ownMessages_.get()),
      clock_([] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QString::fromUtf16(kProgramTitle));
  QFont song(QStringLiteral("宋体"));
  song.setPixelSize(12);
  setFont(song);

  BuildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PagePan = Named(new QTabWidget(central), "PagePan");
  layout->addWidget(PagePan, 1);

  tabs_ = MakeChartTabs(*this);
  for (const MethodInfo& method : kMethods) {
    const int i = MethodIndex(method.method);
    BuildTab(method.method, *tabs_.at(i));
    recordStates_[i].textControl = tabs_[i]->TextControl();
  }

  textOutput_ = std::make_unique<TextOutputCommands>(*this);

  Panel2 = BuildPanel();
  layout->addWidget(Panel2);
  setCentralWidget(central);
  std::vector<QTreeWidget*> lists(ListViews.begin(), ListViews.end());
  std::vector<RichTextView*> texts;
  for (const TabRecordState& state : recordStates_) texts.push_back(state.textControl);
  windowState_ = new WindowState(*this, *PagePan, std::move(lists), std::move(texts));

  recordCommands_ = std::make_unique<RecordCommands>(*this);
  recordCommands_->SetUpLists();
  RecordCommands* records = recordCommands_.get();
  const auto wire = [this](QAction* action, auto command) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, command);
  };
  const auto saveChart = [this, records] {
    if (const std::optional<Method> method = ActiveMethod()) records->SaveChart(*method);
  };
  wire(mnuF_save, saveChart);
  wire(N1, [records] { records->ImportRecords(); });
  wire(N7, [records] { records->ExportRecords(); });
  wire(N2, [records] { records->ClearRecords(); });
  SbtoSave->setEnabled(true);
  connect(SbtoSave, &QToolButton::clicked, this, saveChart);
  // Never smaller than what keeps the input panel's two rows whole; a stored
  // smaller size is raised to this by the window itself.
  setMinimumSize(std::max(Panel2->sizeHint().width(), Panel2->minimumSizeHint().width()),
                 kMinimumHeight);
  resize(kDesignWidth, kDesignHeight);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::SetMessageService(MessageService* service) {
  messages_ = service != nullptr ? service : ownMessages_.get();
}

void TFrmMain::SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

void TFrmMain::ReloadChartSettings() {
  settings_ = ReadChartSettings(programDir_);
  context_ = ReadChartContext(programDir_);
}

void TFrmMain::BuildTab(Method which, ChartTab& method) {
  const int index = MethodIndex(which);
  auto* tab = new QWidget(PagePan);
  tab->setObjectName(Q(Info(which).pageName));
  auto* layout = new QHBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, tab);

  // Its columns and menu come with the record commands.
  auto* list = new QTreeWidget(splitter);
  list->setObjectName(QStringLiteral("ListView%1").arg(index));
  list->resize(180, list->height());
  ListViews.at(index) = list;

  auto* right = new QWidget(splitter);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(method.BuildToolBar(right));
  column->addWidget(method.BuildOutput(right), 1);
  splitter->addWidget(list);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({180, 600});
  layout->addWidget(splitter);
  PagePan->addTab(tab, ChartTabIcon(which), Q(Info(which).caption));
}

InputPanel* TFrmMain::BuildPanel() {
  panel_ = new InputPanel(programDir_, InputPanel::Style::kMainRows, this);
  InputPanel& p = *panel_;
  EdtYear = p.EdtYear;
  UpDyear = p.UpDyear;
  cbom = p.cbom;
  cbod = p.cbod;
  cbos = p.cbos;
  cbomin = p.cbomin;
  SbtoNow = p.SbtoNow;
  Rdogl = p.Rdogl;
  Rdonl = p.Rdonl;
  Chkrun = p.Chkrun;
  ChkSun = p.ChkSun;
  cbodiZ = p.cbodiZ;
  cbodiC = p.cbodiC;
  ledtjing = p.ledtjing;
  ledtwei = p.ledtwei;
  Edtname = p.Edtname;
  Rdona = p.Rdona;
  Rdonv = p.Rdonv;
  connect(SbtoNow, &QToolButton::clicked, this, &TFrmMain::SbtoNowClick);
  // The frame's own buttons end the panel's second row.
  Btnpai = Named(new QPushButton(QStringLiteral("排盘"), &p), "Btnpai");
  connect(Btnpai, &QPushButton::clicked, this, &TFrmMain::BtnpaiClick);
  SbtoSave = ToolButton(&p, "SbtoSave", QStringLiteral("存"), QStringLiteral("保存记录"));
  p.BottomRow()->addWidget(Btnpai);
  p.BottomRow()->addWidget(SbtoSave);
  p.BottomRow()->addStretch();
  return &p;
}

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TFrmMain::FormShow() {
  panel_->FillLists();
  panel_->SetMoment(clock_());
  cbodiZ->setCurrentIndex(kUnknownProvince);
  ledtjing->setText(QStringLiteral("120:30"));
  ledtwei->setText(QStringLiteral("30:00"));
  for (const auto& tab : tabs_) tab->FormShow(cbos->currentIndex());

  windowState_->Restore(IniFile(DatPath(programDir_, "pinit.ini")));
  recordCommands_->FillAllLists();
}

void TFrmMain::FormClose() {
  recordCommands_->SaveChangedNotesOnClose();
  IniFile pinit(DatPath(programDir_, "pinit.ini"));
  pinit.WriteValues(windowState_->Values());
}

void TFrmMain::ShowMomentInPanel(const YiDateTime& moment) {
  panel_->ShowSolarMoment(
      QDateTime(QDate(moment.year, moment.month, moment.day), QTime(moment.hour, moment.minute)));
}

void TFrmMain::SbtoNowClick() { panel_->ShowSolarMoment(clock_()); }

void TFrmMain::UpDyearClick() { panel_->UpDyearClick(); }

bool TFrmMain::ReadLongLat(float& longitude, float& latitude) {
  return panel_->ReadLongLat(*messages_, this, longitude, latitude);
}

const std::vector<float>& TFrmMain::CityLongitudes() const { return panel_->CityLongitudes(); }
const std::vector<float>& TFrmMain::CityLatitudes() const { return panel_->CityLatitudes(); }

bool TFrmMain::CommonInputSteps(Method tab, float& longitude, float& latitude) {
  chartValid_.at(MethodIndex(tab)) = false;
  if (!panel_->CheckInput(*messages_, this, longitude, latitude)) return false;
  if (!reopening_) recordCommands_->AskSaveChangedRecord(tab);
  UpDyear->SetPosition(AstronomicalYear(*ParseEnteredYear(S(EdtYear->text()))));
  return true;
}

ChartInput TFrmMain::ReadChartInput(float longitude, float latitude) const {
  ChartInput in = panel_->ReadInput(longitude, latitude);
  for (const auto& tab : tabs_) tab->ContributeInput(in);
  return in;
}

void TFrmMain::BtnpaiClick() {
  writeText_ = true;
  const std::optional<Method> method = MethodAt(PagePan->currentIndex());
  if (!method) return;
  if (Info(*method).kind == MethodKind::kBirth) {
    ComputeBirthChart();
  } else {
    ComputeDivination(*Info(*method).chartCode);
  }
}

void TFrmMain::ChartMoment(Method method, const YiDateTime& moment, bool male) {
  Rdogl->setChecked(true);
  Chkrun->setChecked(false);
  (male ? Rdona : Rdonv)->setChecked(true);
  UpDyear->SetPosition(moment.year);
  EdtYear->setText(QString::number(DisplayYear(moment.year)));
  cbom->setCurrentIndex(moment.month - 1);
  cbod->setCurrentIndex(moment.day - 1);
  cbos->setCurrentIndex(moment.hour);
  cbomin->setCurrentIndex(moment.minute);
  ChkSun->setChecked(false);
  PagePan->setCurrentIndex(MethodIndex(method));
  ComputeBirthChart();
}

void TFrmMain::ComputeBirthChart() {
  const std::optional<Method> active = ActiveMethod();
  if (!active) return;
  const Method tab = *active;
  float longitude = 0;
  float latitude = 0;
  if (!CommonInputSteps(tab, longitude, latitude)) return;
  chartInput_ = ReadChartInput(longitude, latitude);
  RunTab(tab, chartInput_, DispatchCode::kLiuyaoLastCast);
}

void TFrmMain::ComputeDivination(DispatchCode code) {
  const std::optional<Method> method = MethodOfDispatchCode(code);
  if (!method) return;
  const Method tab = *method;
  if (!reopening_) writeText_ = true;
  float longitude = 0;
  float latitude = 0;
  if (!CommonInputSteps(tab, longitude, latitude)) return;
  RunTab(tab, ReadChartInput(longitude, latitude), code);
}

void TFrmMain::RunTab(Method method, const ChartInput& input, DispatchCode code) {
  const int tab = MethodIndex(method);
  ChartRecord& record = records_.at(tab);
  CopyPanelFields(input, record);
  // The time zone comes with the tab's own input (the star-fate zone list).
  record.timeZone = input.timeZone;

  ChartRun run{input, record, ChkSun->isChecked(), writeText_, code};
  run.fromRecord = reopening_;
  // The unknown place's one entry holds 120, 30; a damaged entry has none, and
  // the typed coordinates stand in for it.
  const auto city = panel_->CityCoordinates();
  run.cityLongitude = city ? city->first : input.longitude;
  run.cityLatitude = city ? city->second : input.latitude;
  std::string error;
  if (!tabs_.at(tab)->Compute(run, error)) {
    if (!error.empty()) messages_->Error(this, Q(error), QStringLiteral("错误"));
    return;
  }
  chartValid_.at(tab) = true;
  // A fresh chart: its text is unmodified and no longer a re-opened record.
  TabRecordState& state = recordStates_.at(tab);
  state.textControl->document()->setModified(false);
  state.fromRecord = false;
}

std::optional<Method> TFrmMain::ActiveMethod() const { return MethodAt(PagePan->currentIndex()); }

InputPanel& TFrmMain::Panel() { return *panel_; }

bool TFrmMain::RestoreTabRecord(Method method, const ChartRecord& record, std::string& refusal) {
  return tabs_.at(MethodIndex(method))->RestoreRecord(record, refusal);
}

bool TFrmMain::DispatchRecord(Method method, bool writeText) {
  PagePan->setCurrentIndex(MethodIndex(method));
  reopening_ = true;
  writeText_ = writeText;
  if (Info(method).kind == MethodKind::kBirth) {
    ComputeBirthChart();
  } else {
    ComputeDivination(*Info(method).chartCode);
  }
  reopening_ = false;
  writeText_ = true;
  return chartValid_.at(MethodIndex(method));
}

void TFrmMain::EndProgram() { close(); }

void TFrmMain::FillRecordList(Method tab, const std::vector<std::int32_t>& numbers) {
  recordCommands_->FillRecordList(tab, numbers);
}

}  // namespace lumora
