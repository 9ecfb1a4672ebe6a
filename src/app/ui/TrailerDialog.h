#pragma once
// TFrmEndfo (编辑尾部信息): edits the chart trailer, dat/EndInfo.txt, and the
// switch that appends it to text charts ([global] endinfo of dat/set.ini).
#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class MessageService;

class TFrmEndfo : public QDialog {
  Q_OBJECT
 public:
  TFrmEndfo(std::filesystem::path programDir, MessageService& messages, QWidget* parent = nullptr);

  // The memo gets the trailer's lines (when the file exists) and ChkAuto the switch.
  void FormShow();
  // Refuses an empty memo; otherwise saves the trailer and the switch and
  // closes. A failed write is reported and the dialog stays open.
  void BtnOKClick();

  QLabel* LabInfo = nullptr;
  QPlainTextEdit* MemoInfo = nullptr;
  QCheckBox* ChkAuto = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  std::filesystem::path programDir_;
  MessageService& messages_;
};

}  // namespace lumora
