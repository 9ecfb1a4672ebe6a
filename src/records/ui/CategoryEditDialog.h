#pragma once
// TFrmClassEdit (类别编辑): the category list of dat/pinit.ini as one name per
// line.
#include <QDialog>
#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace lumora {

class MessageService;

class TFrmClassEdit : public QDialog {
  Q_OBJECT
 public:
  TFrmClassEdit(const std::filesystem::path& pinitPath, MessageService& messages,
                QWidget* parent = nullptr);

  // 保存: checks every line, writes the list and closes; a bad line is named
  // and nothing is written.
  void BtnSaveClick();

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  // A message box without a caption of its own (the program's title).
  void Plain(const QString& text);

  std::filesystem::path pinitPath_;
  MessageService& messages_;
};

}  // namespace lumora
