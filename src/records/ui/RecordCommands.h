#pragma once
// The record commands of the main window: the record lists and their popup
// menu PmenuRecord (查看, 编辑记录, 删除记录, 编辑类别, 查找记录), 保存记录, the
// file menu's import, export and clearing of the history, and the questions
// that offer to save an edited re-opened record.
#include <cstdint>
#include <vector>

#include "records/RecordSearch.h"
#include "records/ui/RecordDialogs.h"
#include "records/ui/RecordHost.h"
#include "records/ui/RecordListView.h"

class QAction;
class QMenu;
class QPoint;

namespace lumora {

class MDataBase;

// Records 0 .. 99 of each method are listed when the window opens; later
// ones come through a search or by being saved.
constexpr std::int32_t kStartListCount = 100;

class RecordCommands {
 public:
  explicit RecordCommands(RecordHost& host);

  // The dialogs the commands open (tests answer them).
  void SetDialogs(RecordDialogs dialogs) { dialogs_ = std::move(dialogs); }
  RecordDialogs& Dialogs() { return dialogs_; }

  // Columns, popup menu and double-click of every tab's list.
  void SetUpLists();
  // Replaces the rows of a tab's list with these records (see RecordListView.h).
  void FillRecordList(Method tab, const std::vector<std::int32_t>& numbers);
  // Each list with its method's records 0 .. 99.
  void FillAllLists();

  // 保存记录 on a tab: the text of a re-opened record back to its note file,
  // or the tab's chart as a new record with a category and a note.
  void SaveChart(Method tab);
  // The commands of PmenuRecord, on the active tab's list and selected row.
  void Reopen();
  void EditRecord();
  void DeleteRecord();
  void EditCategories();
  void SearchRecords();
  // The file menu: 导入, 导出 and 清除历史记录.
  void ImportRecords();
  void ExportRecords();
  void ClearRecords();

  // Before a chart replaces a re-opened record whose text was edited: asks
  // whether to save it first, and does so on Yes.
  void AskSaveChangedRecord(Method tab);
  // On closing: the same question for every tab, saving to the note file.
  void SaveChangedNotesOnClose();

  const RecordSearch& Criteria() const { return criteria_; }

  QMenu* PmenuRecord = nullptr;
  QAction* pmenu_r_pai = nullptr;
  QAction* pmenu_r_edit = nullptr;
  QAction* pmenu_r_del = nullptr;
  QAction* pmenu_c_edit = nullptr;
  QAction* pmenu_r_serach = nullptr;

 private:
  static bool Birth(Method tab) { return Info(tab).kind == MethodKind::kBirth; }
  // The selected row's record number; -1 after telling the user to choose one
  // (`told` then true), or for a row whose ID is not a number.
  std::int32_t SelectedNumber(Method tab, bool& told);
  // The active tab's selected record read from `store`, opened on that tab;
  // false when there is none to read (the user has been told to choose one).
  bool ReadSelected(MDataBase& store, Method& tab, std::int32_t& number, ChartRecord& record);
  bool SaveNoteOf(Method tab, const std::filesystem::path& path);
  void ShowPlain(const QString& text);
  void ShowWarning(const std::string& text);
  void ShowError(const std::string& text);
  // Import and clear end the program; no re-opened record may then be saved
  // over the new history when the window closes.
  void ForgetReopenedRecords();

  RecordHost& host_;
  RecordDialogs dialogs_;
  RecordIcons icons_;
  RecordSearch criteria_;
};

}  // namespace lumora
