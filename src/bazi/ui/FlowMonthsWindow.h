#pragma once
// TFrmBzLiu (八字流月、流日速查): the flow years of a Bazi chart in a list and,
// for the chosen year, its twelve solar months with their days in a tree.
#include <QWidget>

#include "calendar/CalendarTypes.h"

class QListWidget;
class QTreeWidget;

namespace lumora {

class MessageService;

class TFrmBzLiu : public QWidget {
  Q_OBJECT
 public:
  TFrmBzLiu(MessageService& messages, QWidget* parent = nullptr);

  // Lists luckAge + 79 years from the birth year and shows the first.
  void Initialise(int birthYear, int luckAge, CalendarMode mode = CalendarMode::Computed);
  // Fills the tree for a row of the list (its year: birth year + row).
  void LstYearClick(int row);

  QListWidget* LstYear = nullptr;
  QTreeWidget* Treemd = nullptr;

 private:
  MessageService& messages_;
  int birthYear_ = 0;
  CalendarMode calendar_ = CalendarMode::Computed;
};

}  // namespace lumora
