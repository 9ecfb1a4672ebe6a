#pragma once
// TFrmFenLei (分类保存): asks for the category and the note of a chart that is
// about to be saved as a record.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class MessageService;

class TFrmFenLei : public QDialog {
  Q_OBJECT
 public:
  // GBK bytes the two texts may hold.
  static constexpr int kNoteMaxBytes = 801;
  static constexpr int kCategoryMaxBytes = 13;

  TFrmFenLei(const std::vector<std::string>& categories, MessageService& messages,
             QWidget* parent = nullptr);

  std::string Category() const;
  // Lines are separated by "\n".
  std::string Note() const;

  // 确定: closes confirmed when both texts are given.
  void BtnOkClick();

  QPlainTextEdit* Memo1 = nullptr;
  QComboBox* CboFenLei = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  MessageService& messages_;
};

}  // namespace lumora
