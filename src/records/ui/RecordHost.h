#pragma once
// What the record commands need of the main window.
#include <filesystem>
#include <optional>
#include <string>

#include "chart/ChartRecord.h"
#include "chart/MethodRegistry.h"
#include "records/ui/TabRecordState.h"

class QTreeWidget;
class QWidget;

namespace lumora {

class InputPanel;
class MessageService;

class RecordHost {
 public:
  virtual ~RecordHost() = default;
  virtual const std::filesystem::path& ProgramDir() const = 0;
  virtual MessageService& Messages() = 0;
  virtual QWidget* HostWindow() = 0;
  // The method of the page control's active tab; none when no tab is shown.
  virtual std::optional<Method> ActiveMethod() const = 0;
  virtual QTreeWidget* RecordList(Method method) const = 0;
  virtual TabRecordState& RecordState(Method method) = 0;
  // The tab's record snapshot of its last chart.
  virtual const ChartRecord& CurrentRecord(Method method) const = 0;
  virtual bool ChartValid(Method method) const = 0;
  // The input panel a re-opened record is put into.
  virtual InputPanel& Panel() = 0;
  // Puts the record's own fields into the tab's controls; false with
  // `refusal` set (and nothing changed) when its stored chart cannot be drawn.
  virtual bool RestoreTabRecord(Method method, const ChartRecord& record, std::string& refusal) = 0;
  // Runs the tab's chart as 排盘 does, for a re-opened record (the panel
  // already holds it). True when the chart succeeded.
  virtual bool DispatchRecord(Method method, bool writeText) = 0;
  // Closes the main window, which ends the program.
  virtual void EndProgram() = 0;
};

}  // namespace lumora
