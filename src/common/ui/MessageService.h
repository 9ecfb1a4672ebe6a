#pragma once
// MessageService: every message box of the program goes through one of these,
// so that tests can read the messages and answer the questions.
#include <QString>

class QWidget;

namespace lumora {

enum class MessageIcon { kInformation, kWarning, kError, kQuestion };

class MessageService {
 public:
  virtual ~MessageService() = default;

  // A box with one OK button.
  virtual void Show(QWidget* parent, const QString& text, const QString& caption,
                    MessageIcon icon) = 0;
  // A box with Yes and No; true for Yes.
  virtual bool Ask(QWidget* parent, const QString& text, const QString& caption,
                   MessageIcon icon) = 0;
  // The same with No as the default button, for questions before something
  // that cannot be undone (deleting, clearing).
  virtual bool AskDefaultNo(QWidget* parent, const QString& text, const QString& caption,
                            MessageIcon icon) {
    return Ask(parent, text, caption, icon);
  }

  void Information(QWidget* parent, const QString& text, const QString& caption) {
    Show(parent, text, caption, MessageIcon::kInformation);
  }
  void Warning(QWidget* parent, const QString& text, const QString& caption) {
    Show(parent, text, caption, MessageIcon::kWarning);
  }
  void Error(QWidget* parent, const QString& text, const QString& caption) {
    Show(parent, text, caption, MessageIcon::kError);
  }
  bool Question(QWidget* parent, const QString& text, const QString& caption,
                MessageIcon icon = MessageIcon::kQuestion) {
    return Ask(parent, text, caption, icon);
  }
};

// The real boxes (QMessageBox).
class QtMessageService : public MessageService {
 public:
  void Show(QWidget* parent, const QString& text, const QString& caption,
            MessageIcon icon) override;
  bool Ask(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon) override;
  bool AskDefaultNo(QWidget* parent, const QString& text, const QString& caption,
                    MessageIcon icon) override;
};

}  // namespace lumora
