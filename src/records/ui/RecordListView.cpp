#include "records/ui/RecordListView.h"

#include <QPixmap>
#include <QTreeWidget>
#include <charconv>
#include <string_view>

#include "common/EmbeddedResources.h"
#include "common/ui/WidgetHelpers.h"
#include "records/Database.h"

namespace lumora {

namespace {

QIcon EmbeddedIcon(std::string_view path) {
  const std::string_view bytes = EmbeddedResource(path);
  QPixmap picture;
  if (bytes.empty() || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<uint>(bytes.size()), "PNG")) {
    return {};
  }
  return QIcon(picture);
}

}  // namespace

RecordIcons LoadRecordIcons() {
  return {EmbeddedIcon("icons/records/female.png"), EmbeddedIcon("icons/records/male.png")};
}

void SetUpRecordList(QTreeWidget* list, bool birth) {
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformRowHeights(true);
  const QStringList headers =
      birth ? QStringList{QStringLiteral("姓名"), QStringLiteral("生日"), QStringLiteral("类别"),
                          QStringLiteral("ID")}
            : QStringList{QStringLiteral("求测人"), QStringLiteral("日期"), QStringLiteral("类别"),
                          QStringLiteral("占问事宜"), QStringLiteral("ID")};
  const std::vector<int> widths =
      birth ? std::vector<int>{80, 85, 85, 10} : std::vector<int>{80, 80, 60, 80, 10};
  list->setHeaderLabels(headers);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    list->setColumnWidth(static_cast<int>(c), widths[c]);
  }
}

void SetRecordRow(QTreeWidgetItem* row, const ChartRecord& record, bool birth,
                  const RecordIcons& icons) {
  int column = 0;
  row->setText(column, Q(record.name));
  if (birth) row->setIcon(column, record.male ? icons.male : icons.female);
  row->setText(++column, Q(RecordDateText(record)));
  row->setText(++column, Q(record.category));
  if (!birth) row->setText(++column, Q(record.question));
  row->setText(++column, QString::number(record.number));
}

QTreeWidgetItem* NewRecordRow(const ChartRecord& record, bool birth, const RecordIcons& icons) {
  auto* row = new QTreeWidgetItem;
  SetRecordRow(row, record, birth, icons);
  return row;
}

std::int32_t RowRecordNumber(const QTreeWidgetItem* row) {
  if (row == nullptr || row->columnCount() == 0) return -1;
  const std::string text = S(row->text(row->columnCount() - 1));
  std::int32_t number = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || number < 0) {
    return -1;
  }
  return number;
}

int FillRecordList(QTreeWidget* list, const std::filesystem::path& programDir, int method,
                   const std::vector<std::int32_t>& numbers, bool birth, const RecordIcons& icons) {
  list->clear();
  MDataBase store;
  if (!store.Open(programDir, method)) return 0;
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(numbers.size()));
  store.ReadEach(
      numbers, [&](const ChartRecord& record) { rows.append(NewRecordRow(record, birth, icons)); });
  // One batch: the view lays itself out once.
  list->addTopLevelItems(rows);
  return static_cast<int>(rows.size());
}

}  // namespace lumora
