#include "app/ui/RadioGroupBox.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  SetItemIndex(0);
}

int RadioGroupBox::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroupBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = 0;
  if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

int RadioGroupBox::Count() const { return static_cast<int>(buttons_->buttons().size()); }

}  // namespace lumora
