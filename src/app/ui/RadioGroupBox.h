#pragma once
// A captioned group of radio buttons with one selected item index, the usual
// way option lists are shown in our dialogs.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace lumora {

class RadioGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int ItemIndex() const;
  // An index outside the items selects the first one.
  void SetItemIndex(int index);
  int Count() const;

 private:
  QButtonGroup* buttons_;
};

}  // namespace lumora
