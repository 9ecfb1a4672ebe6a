#include "common/ui/MessageService.h"

#include <QMessageBox>

namespace lumora {
namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageService::Show(QWidget* parent, const QString& text, const QString& caption,
                            MessageIcon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Ok, parent);
  box.exec();
}

bool QtMessageService::Ask(QWidget* parent, const QString& text, const QString& caption,
                           MessageIcon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

bool QtMessageService::AskDefaultNo(QWidget* parent, const QString& text, const QString& caption,
                                    MessageIcon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace lumora
