#pragma once
// TFrmMain: the main window, a frame that dispatches. One tab per method of
// the registry (each a ChartTab of its method folder) above one input panel;
// the panel is read into a ChartInput for every chart. The menus live in
// MainMenus.cpp, the stored window state in WindowState.
#include <QDateTime>
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/ChartInput.h"
#include "chart/ChartRecord.h"
#include "chart/MethodRegistry.h"
#include "chart/ui/ChartTab.h"
#include "chart/ui/InputPanel.h"
#include "common/ui/RichTextView.h"
#include "records/ui/RecordHost.h"
#include "records/ui/TabRecordState.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace lumora {

class MessageService;
class RecordCommands;
class TextOutputCommands;
class UpDown;
class WindowState;

class TFrmMain : public QMainWindow, public ChartTabHost, public RecordHost {
  Q_OBJECT
 public:
  explicit TFrmMain(std::filesystem::path programDir, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // Message boxes go to `service` (not owned) instead of real boxes.
  void SetMessageService(MessageService* service);
  // The source of "now" for the date and time controls.
  void SetClock(std::function<QDateTime()> clock);

  const std::filesystem::path& ProgramDir() const override { return programDir_; }
  const ChartSettings& Settings() const override { return settings_; }
  const ChartContext& Context() const override { return context_; }
  // Reads dat/set.ini and the trailer again, after a dialog changed them.
  void ReloadChartSettings();
  MessageService& Messages() override { return *messages_; }
  QWidget* HostWindow() override { return this; }

  // Fills the input lists, sets the input to now and applies dat/pinit.ini;
  // runs once, when the window is first shown.
  void FormShow();
  // Writes the window settings to dat/pinit.ini; runs once, on closing.
  void FormClose();

  void BtnpaiClick();
  void ComputeBirthChart();
  // Validates the input, builds the input record of tab 3-6 and runs its engine.
  // The code names the method's tab (see the method registry).
  void ComputeDivination(DispatchCode code) override;
  void ShowMomentInPanel(const YiDateTime& moment) override;
  void SbtoNowClick();
  void UpDyearClick();
  // Opens the chart settings dialog modally on `page`.
  void ShowSetcan(SettingsPage page);
  // Parses ledtjing and ledtwei; on failure the message has been shown.
  bool ReadLongLat(float& longitude, float& latitude);

  bool ChartValid(Method method) const override { return chartValid_.at(MethodIndex(method)); }
  void ChartMoment(Method method, const YiDateTime& moment, bool male) override;
  // The method tabs in tab order, and each one's rich-text control.
  ChartTab& Tab(int tab) { return *tabs_.at(tab); }
  RichTextView* TextControl(int tab) const { return tabs_.at(tab)->TextControl(); }
  // The input of the last birth chart that passed validation.
  const ChartInput& LastChartInput() const override { return chartInput_; }
  // The record snapshot of a tab, filled at every chart started on it.
  const ChartRecord& CurrentRecord(Method method) const override {
    return records_.at(MethodIndex(method));
  }
  TabRecordState& RecordState(Method method) override {
    return recordStates_.at(MethodIndex(method));
  }
  // The record lists, PmenuRecord, 保存记录 and the history commands.
  RecordCommands& Records() { return *recordCommands_; }
  // Replaces the rows of a tab's record list with these records.
  void FillRecordList(Method tab, const std::vector<std::int32_t>& numbers);
  std::optional<Method> ActiveMethod() const override;
  QTreeWidget* RecordList(Method method) const override {
    return ListViews.at(MethodIndex(method));
  }
  InputPanel& Panel() override;
  bool RestoreTabRecord(Method method, const ChartRecord& record, std::string& refusal) override;
  bool DispatchRecord(Method method, bool writeText) override;
  void EndProgram() override;
  // The popup menu of the text controls and the 命稿设置 commands.
  TextOutputCommands& TextOutput() { return *textOutput_; }
  // Longitude and latitude of the cities of the chosen province.
  const std::vector<float>& CityLongitudes() const;
  const std::vector<float>& CityLatitudes() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildTab(Method method, ChartTab& tab);
  InputPanel* BuildPanel();

  // The steps shared by every dispatch: validity reset, name, year,
  // coordinates, then the record snapshot of the tab. False when refused.
  bool CommonInputSteps(Method tab, float& longitude, float& latitude);
  ChartInput ReadChartInput(float longitude, float latitude) const;
  // Fills the tab's record snapshot from the panel, runs the tab's chart and,
  // on success, marks it valid with its text unmodified.
  void RunTab(Method method, const ChartInput& input, DispatchCode code);

  std::filesystem::path programDir_;
  ChartSettings settings_;
  ChartContext context_;
  std::unique_ptr<MessageService> ownMessages_;
  MessageService* messages_ = nullptr;
  std::function<QDateTime()> clock_;
  bool shown_ = false;
  bool closed_ = false;

  std::vector<std::unique_ptr<ChartTab>> tabs_;
  std::unique_ptr<TextOutputCommands> textOutput_;
  std::array<bool, kMethodCount> chartValid_{};
  std::array<ChartRecord, kMethodCount> records_{};
  std::array<TabRecordState, kMethodCount> recordStates_{};
  std::unique_ptr<RecordCommands> recordCommands_;
  // Set while a re-opened record is charted: its save question was asked.
  bool reopening_ = false;
  ChartInput chartInput_;
  bool writeText_ = true;
  InputPanel* panel_ = nullptr;
  WindowState* windowState_ = nullptr;

 public:
  // Controls, named as their objectName.
  QTabWidget* PagePan = nullptr;
  std::array<QTreeWidget*, kMethodCount> ListViews{};

  // The input panel and its controls (see InputPanel); Btnpai and SbtoSave are the frame's.
  InputPanel* Panel2 = nullptr;
  QLineEdit* EdtYear = nullptr;
  UpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QToolButton* SbtoNow = nullptr;
  QRadioButton* Rdogl = nullptr;
  QRadioButton* Rdonl = nullptr;
  QCheckBox* Chkrun = nullptr;
  QCheckBox* ChkSun = nullptr;
  QComboBox* cbodiZ = nullptr;
  QComboBox* cbodiC = nullptr;
  QLineEdit* ledtjing = nullptr;
  QLineEdit* ledtwei = nullptr;
  QLineEdit* Edtname = nullptr;
  QRadioButton* Rdona = nullptr;
  QRadioButton* Rdonv = nullptr;
  QPushButton* Btnpai = nullptr;
  QToolButton* SbtoSave = nullptr;

  QAction* mnuF_save = nullptr;
  QAction* N1 = nullptr;
  QAction* N7 = nullptr;
  QAction* N2 = nullptr;
  QAction* N6 = nullptr;
  QAction* mnuT_zhouyi = nullptr;
  QAction* mnuT_ganzhi = nullptr;
  QAction* mnuT_dili = nullptr;
  QAction* mnuT_wnl = nullptr;
  QAction* Osetmo = nullptr;
  QAction* Omnusetfont = nullptr;
  QAction* Omnusetcolor = nullptr;
  std::array<QAction*, kSettingsPageCount> mnuSetcan{};  // 排盘设置: one per dialog page
  QAction* N8 = nullptr;
  QAction* mnuH_help = nullptr;
};

}  // namespace lumora
