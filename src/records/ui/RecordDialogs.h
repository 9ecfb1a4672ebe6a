#pragma once
// The four record dialogs as the record commands call them. The frame uses
// DefaultRecordDialogs; window tests put their own answers in, so that no
// modal dialog has to be shown.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordEncoding.h"
#include "records/RecordSearch.h"

class QWidget;

namespace lumora {

class MDataBase;
class RecordHost;

struct RecordDialogs {
  // 分类保存: the category and note of a new record; false when cancelled.
  std::function<bool(std::string& category, std::string& note)> fenLei;
  // 记录信息: edits `record` in place; false when closed without saving.
  std::function<bool(ChartRecord& record, bool questionEnabled)> info;
  // 查找记录: shows and updates `criteria`; the found numbers when the user
  // asked to list them, nullopt otherwise.
  std::function<std::optional<std::vector<std::int32_t>>(
      RecordSearch& criteria, const MDataBase& store, bool questionEnabled)>
      search;
  // 类别编辑.
  std::function<void()> classEdit;
  // The folder chooser of import and export; nullopt when cancelled.
  std::function<std::optional<std::filesystem::path>(const QString& title)> chooseFolder;
};

// The real dialogs over the host's window, with its message service, reading
// the category list from dat/pinit.ini each time one opens.
RecordDialogs DefaultRecordDialogs(RecordHost& host);

}  // namespace lumora
