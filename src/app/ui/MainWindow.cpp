#include "app/ui/MainWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/ui/ChartTabs.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/LumoraApplication.h"
#include "app/ui/TextOutputCommands.h"
#include "app/ui/PlaceListEditor.h"
#include "app/ui/SettingsDialog.h"
#include "common/ui/UpDown.h"
#include "calendar/ui/GanZhiFinderDialog.h"
#include "calendar/ui/PerpetualCalendarWindow.h"
#include "chart/ChartSettings.h"
#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"
#include "liuyao/ui/IChingViewer.h"
#include "records/ui/RecordCommands.h"

namespace lumora {
namespace {

constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 460;
constexpr int kMinimumHeight = 300;
constexpr int kDefaultBackground = 12635344;  // 0x00BBGGRR: red 208, green 204, blue 192

QColor FromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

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

  recordCommands_ = std::make_unique<RecordCommands>(*this);
  recordCommands_->SetUpLists();
  RecordCommands* records = recordCommands_.get();
  const auto wire = [this](QAction* action, auto command) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, command);
  };
  wire(mnuF_save, [this, records] { records->SaveChart(ActiveTab()); });
  wire(N1, [records] { records->ImportRecords(); });
  wire(N7, [records] { records->ExportRecords(); });
  wire(N2, [records] { records->ClearRecords(); });
  SbtoSave->setEnabled(true);
  connect(SbtoSave, &QToolButton::clicked, this,
          [this, records] { records->SaveChart(ActiveTab()); });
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

void TFrmMain::BuildMenus() {
  const auto item = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // Off until the feature behind it exists.
    action->setEnabled(false);
    return action;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  mnuF_save = item(file, "mnuF_save", QStringLiteral("保存记录"));
  file->addSeparator();
  N1 = item(file, "N1", QStringLiteral("导入历史记录"));
  N7 = item(file, "N7", QStringLiteral("导出历史记录"));
  N2 = item(file, "N2", QStringLiteral("清除历史记录"));
  file->addSeparator();
  N6 = item(file, "N6", QStringLiteral("退出程序"));
  N6->setEnabled(true);
  connect(N6, &QAction::triggered, this, &QWidget::close);

  QMenu* tools = menuBar()->addMenu(QStringLiteral("辅助工具(&T)"));
  mnuT_zhouyi = item(tools, "mnuT_zhouyi", QStringLiteral("易经卦爻辞"));
  mnuT_ganzhi = item(tools, "mnuT_ganzhi", QStringLiteral("求干支"));
  mnuT_dili = item(tools, "mnuT_dili", QStringLiteral("经纬度设置"));
  mnuT_wnl = item(tools, "mnuT_wnl", QStringLiteral("万年历"));
  mnuT_zhouyi->setEnabled(true);
  connect(mnuT_zhouyi, &QAction::triggered, this, [this] { TFrmZhouYi::ShowFor(this); });
  mnuT_dili->setEnabled(true);
  connect(mnuT_dili, &QAction::triggered, this, [this] {
    TFrmDiLi dialog(programDir_, *messages_, this);
    dialog.exec();
  });
  mnuT_ganzhi->setEnabled(true);
  connect(mnuT_ganzhi, &QAction::triggered, this, [this] { TFrmGanZhi(*messages_, this).exec(); });
  mnuT_wnl->setEnabled(true);
  connect(mnuT_wnl, &QAction::triggered, this, [this] {
    // One calendar at a time; closing it destroys it, so the next choice makes a new one.
    auto* wnl = findChild<TFrmWnl*>(QString(), Qt::FindDirectChildrenOnly);
    if (wnl == nullptr) {
      wnl = new TFrmWnl(*messages_, clock_, this);
      wnl->SetCalendarSource([this] { return settings_.Calendar(); });
      wnl->setAttribute(Qt::WA_DeleteOnClose);
    }
    wnl->show();
    wnl->raise();
  });

  QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
  QMenu* chartText = options->addMenu(QStringLiteral("命稿设置"));
  Osetmo = item(chartText, "Osetmo", QStringLiteral("默认"));
  Omnusetfont = item(chartText, "Omnusetfont", QStringLiteral("字体设置"));
  Omnusetcolor = item(chartText, "Omnusetcolor", QStringLiteral("背景色设置"));
  QMenu* chartSettings = options->addMenu(QStringLiteral("排盘设置"));
  for (int i = 0; i < kSettingsPageCount; ++i) {
    const auto page = static_cast<SettingsPage>(i);
    const std::string name = "mnuSetcan" + std::to_string(i);
    QAction*& action = mnuSetcan.at(static_cast<std::size_t>(i));
    action = item(chartSettings, name.c_str(), Q(SettingsPageText(page)));
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, page] { ShowSetcan(page); });
  }
  N8 = item(options, "N8", QStringLiteral("命稿结尾信息"));

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  mnuH_help = item(help, "mnuH_help", QStringLiteral("软件帮助"));
  mnuH_help->setEnabled(true);
  connect(mnuH_help, &QAction::triggered, this, [this] { HelpWindow::ShowFor(this); });
}

void TFrmMain::ShowSetcan(SettingsPage page) {
  TFrmSetcan dialog(programDir_, this);
  dialog.Open(page);
  // Centred on the screen, not over the main window.
  dialog.adjustSize();
  if (const QScreen* screen = this->screen()) {
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  dialog.exec();
  ReloadChartSettings();
}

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

QWidget* TFrmMain::BuildPanel() {
  auto* panel = Named(new QWidget(this), "Panel2");
  panel->setFixedHeight(56);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);
  auto* top = new QHBoxLayout;
  auto* bottom = new QHBoxLayout;
  rows->addLayout(top);
  rows->addLayout(bottom);

  EdtYear = Named(new QLineEdit(panel), "EdtYear");
  EdtYear->setMaxLength(4);
  QFont bold = EdtYear->font();
  bold.setBold(true);
  EdtYear->setFont(bold);
  EdtYear->setFixedWidth(48);
  UpDyear = Named(new UpDown(panel), "UpDyear");
  UpDyear->SetRange(kMinEnteredYear + 1, kMaxYear);
  connect(UpDyear, &UpDown::Clicked, this, &TFrmMain::UpDyearClick);
  cbom = DropDownList(panel, "cbom");
  cbod = DropDownList(panel, "cbod");
  cbos = DropDownList(panel, "cbos");
  cbomin = DropDownList(panel, "cbomin");
  SbtoNow = ToolButton(panel, "SbtoNow", QStringLiteral("今"), QStringLiteral("现在时间"));
  connect(SbtoNow, &QToolButton::clicked, this, &TFrmMain::SbtoNowClick);
  Rdogl = Named(new QRadioButton(QStringLiteral("公历"), panel), "Rdogl");
  Rdonl = Named(new QRadioButton(QStringLiteral("农历"), panel), "Rdonl");
  auto* calendar = new QButtonGroup(panel);
  calendar->addButton(Rdogl);
  calendar->addButton(Rdonl);
  Rdogl->setChecked(true);
  Chkrun = Named(new QCheckBox(QStringLiteral("农历闰月"), panel), "Chkrun");
  ChkSun = Named(new QCheckBox(QStringLiteral("使用真太阳时"), panel), "ChkSun");
  for (QWidget* w : std::initializer_list<QWidget*>{EdtYear, UpDyear, cbom, cbod, cbos, cbomin,
                                                    SbtoNow, Rdogl, Rdonl, Chkrun, ChkSun}) {
    top->addWidget(w);
  }
  top->addStretch();

  cbodiZ = DropDownList(panel, "cbodiZ");
  cbodiC = DropDownList(panel, "cbodiC");
  cbodiC->setToolTip(QStringLiteral("选择邻近城市"));
  bottom->addWidget(cbodiZ);
  bottom->addWidget(cbodiC);
  ledtjing = LabelledEdit(panel, bottom, "ledtjing", QStringLiteral("经度"));
  ledtjing->setMaxLength(7);
  ledtjing->setFixedWidth(60);
  ledtwei = LabelledEdit(panel, bottom, "ledtwei", QStringLiteral("纬度"));
  ledtwei->setMaxLength(6);
  ledtwei->setFixedWidth(52);
  Edtname = LabelledEdit(panel, bottom, "Edtname", QStringLiteral("姓名"));
  Edtname->setMaxLength(ChartInput::kNameMax);
  LimitGbkBytes(Edtname, ChartInput::kNameMax);
  Edtname->setText(QStringLiteral("某人"));
  Edtname->setFixedWidth(90);
  Rdona = Named(new QRadioButton(QStringLiteral("男"), panel), "Rdona");
  Rdonv = Named(new QRadioButton(QStringLiteral("女"), panel), "Rdonv");
  auto* sex = new QButtonGroup(panel);
  sex->addButton(Rdona);
  sex->addButton(Rdonv);
  Rdona->setChecked(true);
  bottom->addWidget(Rdona);
  bottom->addWidget(Rdonv);
  Btnpai = Named(new QPushButton(QStringLiteral("排盘"), panel), "Btnpai");
  connect(Btnpai, &QPushButton::clicked, this, &TFrmMain::BtnpaiClick);
  SbtoSave = ToolButton(panel, "SbtoSave", QStringLiteral("存"), QStringLiteral("保存记录"));
  bottom->addWidget(Btnpai);
  bottom->addWidget(SbtoSave);
  bottom->addStretch();

  // Long lists open 18 rows high and scroll.
  for (QComboBox* list : {cbom, cbod, cbos, cbomin, cbodiZ, cbodiC}) LimitDropDown(list, 18);
  connect(cbodiZ, &QComboBox::currentIndexChanged, this, &TFrmMain::CbodiZChange);
  connect(cbodiC, &QComboBox::currentIndexChanged, this, &TFrmMain::CbodiCChange);
  return panel;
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
  Fill(cbom, MonthItems());
  Fill(cbod, DayItems());
  Fill(cbos, HourItems());
  Fill(cbomin, MinuteItems());
  {
    const QSignalBlocker block(cbodiZ);
    Fill(cbodiZ, ProvinceItems());
    cbodiZ->setCurrentIndex(-1);
  }

  SetInputTime(clock_());

  cbodiZ->setCurrentIndex(kUnknownProvince);
  ledtjing->setText(QStringLiteral("120:30"));
  ledtwei->setText(QStringLiteral("30:00"));
  for (const auto& tab : tabs_) tab->FormShow(cbos->currentIndex());

  ApplyWindowSettings(IniFile(DatPath(programDir_, "pinit.ini")));
  recordCommands_->FillAllLists();
}

void TFrmMain::ApplyWindowSettings(const IniFile& pinit) {
  int left = pinit.ReadInteger("winpos", "left", 10);
  int top = pinit.ReadInteger("winpos", "top", 10);
  // Without a stored size the window opens at its designed 780 × 460: a smaller
  // one would cut the input panel, which needs most of that width.
  int width = pinit.ReadInteger("winpos", "width", kDesignWidth);
  int height = pinit.ReadInteger("winpos", "height", kDesignHeight);
  // A placement from another screen layout must not hide the window, and a
  // damaged one must not overflow: the overlap is computed in 64 bits, and the
  // size is kept within the screen that shows the window.
  const auto overlap = [&](const QRect& area) {
    const auto span = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
      return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    return std::pair(span(left, std::int64_t{left} + width, area.left(),
                          std::int64_t{area.left()} + area.width()),
                     span(top, std::int64_t{top} + height, area.top(),
                          std::int64_t{area.top()} + area.height()));
  };
  const QScreen* shown = nullptr;
  if (width > 0 && height > 0) {
    for (const QScreen* screen : QGuiApplication::screens()) {
      const auto [w, h] = overlap(screen->availableGeometry());
      if (w >= 40 && h >= 40) {
        shown = screen;
        break;
      }
    }
  }
  if (shown == nullptr) {
    left = 10;
    top = 10;
    width = kDesignWidth;
    height = kDesignHeight;
  } else {
    const QRect area = shown->availableGeometry();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
  }
  move(left, top);
  resize(width, height);
  const int state = pinit.ReadInteger("winpos", "state", 0);
  if (state == 1) {
    setWindowState(Qt::WindowMinimized);
  } else if (state == 2) {
    setWindowState(Qt::WindowMaximized);
  }

  const QString family = Q(pinit.ReadString("minggao", "fname", "宋体"));
  int size = pinit.ReadInteger("minggao", "fsize", 12);
  if (size <= 0) size = 12;
  int bgr = pinit.ReadInteger("minggao", "bcolor", kDefaultBackground);
  if (bgr < 0 || bgr > 0xFFFFFF) bgr = kDefaultBackground;
  for (const TabRecordState& state : recordStates_) {
    RichTextView* edit = state.textControl;
    QFont font(family.isEmpty() ? QStringLiteral("宋体") : family);
    font.setPointSize(size);
    edit->SetChartFont(font);
    edit->SetBackgroundColor(FromBgr(bgr));
  }

  for (int i = 0; i < kMethodCount; ++i) {
    const int w = pinit.ReadInteger("winpos", "list" + std::to_string(i) + "wid", 180);
    listWidths_[i] = w > 0 ? w : 180;
  }
  const int current = PagePan->currentIndex();
  QTimer::singleShot(0, this, [this, current] { ApplyListWidth(current); });
  connect(PagePan, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab >= 0 && !listWidthApplied_.at(tab)) {
      QTimer::singleShot(0, this, [this, tab] { ApplyListWidth(tab); });
    }
  });
}

void TFrmMain::ApplyListWidth(int tab) {
  auto* splitter = qobject_cast<QSplitter*>(ListViews.at(tab)->parentWidget());
  if (splitter == nullptr || listWidthApplied_.at(tab)) return;
  listWidthApplied_[tab] = true;
  const QList<int> sizes = splitter->sizes();
  int total = 0;
  for (const int s : sizes) total += s;
  const int w = listWidths_[tab];
  splitter->setSizes({w, std::max(total - w, 1)});
}

void TFrmMain::FormClose() {
  recordCommands_->SaveChangedNotesOnClose();
  std::vector<IniValue> values;
  const auto put = [&values](const char* section, const std::string& key, int value) {
    values.push_back({section, key, std::to_string(value)});
  };
  const bool minimized = isMinimized();
  const bool maximized = isMaximized();
  if (!minimized && !maximized) {
    put("winpos", "left", x());
    put("winpos", "top", y());
    put("winpos", "width", width());
    put("winpos", "height", height());
  }
  put("winpos", "state", minimized ? 1 : maximized ? 2 : 0);
  // Every chart text control shares one font and background; the first tab's stands for all.
  const RichTextView* chartText = TextControl(0);
  values.push_back({"minggao", "fname", S(chartText->font().family())});
  put("minggao", "fsize", chartText->font().pointSize());
  put("minggao", "bcolor", ToBgr(chartText->palette().color(QPalette::Base)));
  for (int i = 0; i < kMethodCount; ++i) {
    // A tab never shown keeps the width it was given.
    const int w = listWidthApplied_[i] ? ListViews[i]->width() : listWidths_[i];
    put("winpos", "list" + std::to_string(i) + "wid", w);
  }
  IniFile pinit(DatPath(programDir_, "pinit.ini"));
  pinit.WriteValues(values);
}

void TFrmMain::SetInputTime(const QDateTime& now) {
  const QDate date = now.date();
  const QTime time = now.time();
  const int year = std::min(date.year(), kMaxYear);
  UpDyear->SetPosition(year);
  EdtYear->setText(QString::number(DisplayYear(year)));
  cbom->setCurrentIndex(date.month() - 1);
  cbod->setCurrentIndex(date.day() - 1);
  cbos->setCurrentIndex(time.hour());
  cbomin->setCurrentIndex(time.minute());
}

void TFrmMain::ShowMomentInPanel(const YiDateTime& moment) {
  Rdogl->setChecked(true);
  Rdonl->setChecked(false);
  Chkrun->setChecked(false);
  SetInputTime(QDateTime(QDate(moment.year, moment.month, moment.day),
                         QTime(moment.hour, moment.minute)));
}

void TFrmMain::SbtoNowClick() {
  Rdogl->setChecked(true);
  Rdonl->setChecked(false);
  Chkrun->setChecked(false);
  SetInputTime(clock_());
}

void TFrmMain::UpDyearClick() {
  EdtYear->setText(QString::number(DisplayYear(UpDyear->Position())));
}

void TFrmMain::CbodiZChange(int index) {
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
    CbodiCChange(0);
  }
}

void TFrmMain::CbodiCChange(int index) {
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

bool TFrmMain::ReadLongLat(float& longitude, float& latitude) {
  const std::optional<LongLatError> error =
      ParseLongLat(S(ledtjing->text()), S(ledtwei->text()), longitude, latitude);
  if (error) messages_->Error(this, Q(error->text), Q(error->caption));
  return !error;
}

bool TFrmMain::CommonInputSteps(int tab, float& longitude, float& latitude) {
  chartValid_.at(tab) = false;
  if (Edtname->text().isEmpty()) {
    messages_->Information(this, QStringLiteral("姓名不能为空"), QStringLiteral("提示"));
    return false;
  }
  const std::optional<int> entered = ParseEnteredYear(S(EdtYear->text()));
  if (!entered) {
    messages_->Warning(this,
                       QStringLiteral("年份必须在-850到2100年之间，并且没有公元0年\r\n"
                                      "注意：公元前用负数，比如公元前120年，就输入-120"),
                       QStringLiteral("年份错误"));
    EdtYear->setFocus();
    return false;
  }
  if (!ReadLongLat(longitude, latitude)) return false;
  if (!reopening_) recordCommands_->AskSaveChangedRecord(tab);
  UpDyear->SetPosition(AstronomicalYear(*entered));
  return true;
}

ChartInput TFrmMain::ReadChartInput(float longitude, float latitude) const {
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
  const int tab = PagePan->currentIndex();
  float longitude = 0;
  float latitude = 0;
  if (!CommonInputSteps(tab, longitude, latitude)) return;
  chartInput_ = ReadChartInput(longitude, latitude);
  RunTab(tab, chartInput_, DispatchCode::kLiuyaoLastCast);
}

void TFrmMain::ComputeDivination(DispatchCode code) {
  const std::optional<Method> method = MethodOfDispatchCode(code);
  if (!method) return;
  const int tab = MethodIndex(*method);
  if (!reopening_) writeText_ = true;
  float longitude = 0;
  float latitude = 0;
  if (!CommonInputSteps(tab, longitude, latitude)) return;
  RunTab(tab, ReadChartInput(longitude, latitude), code);
}

void TFrmMain::RunTab(int tab, const ChartInput& input, DispatchCode code) {
  ChartRecord& record = records_.at(tab);
  record.name = input.name;
  record.year = input.year;
  record.month = input.month;
  record.day = input.day;
  record.hour = input.hour;
  record.minute = input.minute;
  record.lunar = input.lunar;
  record.leap = input.leap;
  record.male = input.male;
  record.province = input.province;
  record.city = input.city;
  record.timeZone = input.timeZone;
  record.longitude = input.longitude;
  record.latitude = input.latitude;
  record.place = input.place;

  ChartRun run{input, record, ChkSun->isChecked(), writeText_, code};
  run.fromRecord = reopening_;
  // The unknown place's one entry holds 120, 30; a damaged entry has none, and
  // the typed coordinates stand in for it.
  const int city = cbodiC->currentIndex();
  run.cityLongitude = input.longitude;
  run.cityLatitude = input.latitude;
  if (city >= 0 && city < static_cast<int>(cityLongitudes_.size()) &&
      !std::isnan(cityLongitudes_[city])) {
    run.cityLongitude = cityLongitudes_[city];
    run.cityLatitude = cityLatitudes_[city];
  }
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

int TFrmMain::ActiveTab() const { return PagePan->currentIndex(); }

bool TFrmMain::IsBirthChartTab(int tab) const {
  return Info(MethodAt(tab).value()).kind == MethodKind::kBirth;
}

InputPanel TFrmMain::Panel() {
  return {EdtYear, UpDyear, cbom,  cbod,    cbos,   cbomin, Rdogl,    Rdonl,
          Chkrun,  Rdona,   Rdonv, Edtname, cbodiZ, cbodiC, ledtjing, ledtwei};
}

bool TFrmMain::RestoreTabRecord(int tab, const ChartRecord& record, std::string& refusal) {
  return tabs_.at(tab)->RestoreRecord(record, refusal);
}

bool TFrmMain::DispatchRecord(int tab, bool writeText) {
  PagePan->setCurrentIndex(tab);
  reopening_ = true;
  writeText_ = writeText;
  if (IsBirthChartTab(tab)) {
    ComputeBirthChart();
  } else {
    ComputeDivination(*Info(MethodAt(tab).value()).chartCode);
  }
  reopening_ = false;
  writeText_ = true;
  return chartValid_.at(tab);
}

void TFrmMain::EndProgram() { close(); }

void TFrmMain::FillRecordList(int tab, const std::vector<std::int32_t>& numbers) {
  recordCommands_->FillRecordList(tab, numbers);
}

}  // namespace lumora
