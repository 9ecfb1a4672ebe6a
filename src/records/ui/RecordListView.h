#pragma once
// The record list of a tab (ListView0 .. ListView6): its columns, one row per
// record, and the record number read back from a row's last column ("ID").
#include <QIcon>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "records/RecordEncoding.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

// The pictures before the names of the birth-chart lists.
struct RecordIcons {
  QIcon female;
  QIcon male;
};
// The two embedded pictures; a missing one is an empty icon.
RecordIcons LoadRecordIcons();

// Columns of the list: 姓名, 生日, 类别, ID for the birth charts; 求测人, 日期,
// 类别, 占问事宜, ID for the divination charts.
void SetUpRecordList(QTreeWidget* list, bool birth);

// Writes the record into `row` (caption, picture, date text, category,
// question, number).
void SetRecordRow(QTreeWidgetItem* row, const ChartRecord& record, bool birth,
                  const RecordIcons& icons);
QTreeWidgetItem* NewRecordRow(const ChartRecord& record, bool birth, const RecordIcons& icons);

// The number in the row's ID column; -1 when it is not a number.
std::int32_t RowRecordNumber(const QTreeWidgetItem* row);

// Replaces the rows of `list` with the records of `method` numbered
// `numbers`, in that order; numbers that do not read back (deleted, out of
// range) are skipped. Returns the number of rows.
int FillRecordList(QTreeWidget* list, const std::filesystem::path& programDir, int method,
                   const std::vector<std::int32_t>& numbers, bool birth, const RecordIcons& icons);

}  // namespace lumora
