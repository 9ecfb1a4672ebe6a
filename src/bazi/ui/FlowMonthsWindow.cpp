/*
 * Provides a stay-on-top window with the flow years in a list on the left and, in a tree on the
 * right, the months and days of the clicked year. Initialise must come first, because clicks read
 * the birth year and calendar it stores.
 */
#include "bazi/ui/FlowMonthsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

#include "bazi/BaziFlow.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

TFrmBzLiu::TFrmBzLiu(MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), messages_(messages) {
  setObjectName(QStringLiteral("FrmBzLiu"));
  setWindowTitle(QStringLiteral("八字流月、流日速查"));
  resize(491, 302);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  setFont(font);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  LstYear = Named(new QListWidget(this), "LstYear");
  LstYear->setFixedWidth(129);
  Treemd = Named(new QTreeWidget(this), "Treemd");
  Treemd->setHeaderHidden(true);
  Treemd->setColumnCount(1);
  // Long month lines scroll sideways instead of being cut short.
  Treemd->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Treemd->header()->setStretchLastSection(false);
  layout->addWidget(LstYear);
  layout->addWidget(Treemd, 1);
  // A row maps to a year by offset, so row 5 is birthYear_ + 5.
  connect(LstYear, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LstYearClick(LstYear->row(item)); });
}

void TFrmBzLiu::Initialise(int birthYear, int luckAge, CalendarMode mode) {
  birthYear_ = birthYear;
  calendar_ = mode;
  LstYear->clear();
  for (const std::string& row : FlowYearRows(birthYear, luckAge)) LstYear->addItem(Q(row));
  if (LstYear->count() == 0) return;
  LstYear->setCurrentRow(0);
  // setCurrentRow does not emit itemClicked, so the first year is shown by calling the handler
  // directly.
  LstYearClick(0);
}

void TFrmBzLiu::LstYearClick(int row) {
  const auto months = FlowMonths(birthYear_ + row, calendar_);
  if (!months) {
    // The message box must not hide behind the window.
    const bool visible = isVisible();
    // Changing a window flag hides the window in Qt, hence the show() after each change to restore
    // it.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible) show();
    messages_.Information(this, Q(kFlowYearMessage), QStringLiteral("无法查看"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) show();
    return;
  }
  // The tree is cleared only after FlowMonths succeeds, so a failed year leaves the previous
  // year's months in place.
  Treemd->clear();
  for (const FlowMonth& month : *months) {
    auto* node = new QTreeWidgetItem(Treemd, QStringList{Q(month.title)});
    for (const std::string& day : month.days) new QTreeWidgetItem(node, QStringList{Q(day)});
  }
}

}  // namespace lumora
