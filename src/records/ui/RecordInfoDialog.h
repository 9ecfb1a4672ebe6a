#pragma once
// TFrmInfo (记录信息): edits the person, moment, place, category, note and
// question of a saved record. On Accepted, the record holds the edits; until
// then it is left as it was.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lumora {

class InputPanel;
class MessageService;
class UpDown;
struct ChartRecord;

class TFrmInfo : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kNoteMaxBytes = 1000;
  static constexpr int kCategoryMaxBytes = 13;
  static constexpr int kQuestionMaxBytes = 40;

  TFrmInfo(ChartRecord& record, bool questionEnabled, const std::filesystem::path& programDir,
           const std::vector<std::string>& categories, MessageService& messages,
           QWidget* parent = nullptr);

  // 保存: asks, checks every field and closes confirmed with the record changed.
  void BtnSaveClick();
  void CbodiZChange(int index);
  void UpDyearClick();

  // The input panel's controls (see InputPanel), then the dialog's own.
  QRadioButton* Rdogl = nullptr;
  QRadioButton* Rdonl = nullptr;
  QCheckBox* Chkrun = nullptr;
  QLineEdit* EdtYear = nullptr;
  UpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QComboBox* cbodiZ = nullptr;
  QComboBox* cbodiC = nullptr;
  QLineEdit* ledtjing = nullptr;
  QLineEdit* ledtwei = nullptr;
  QLineEdit* Edtname = nullptr;
  QRadioButton* Rdona = nullptr;
  QRadioButton* Rdonv = nullptr;
  QLineEdit* LedtEvent = nullptr;
  QComboBox* CboFenLei = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnClose = nullptr;

 private:
  void ShowRecord();

  ChartRecord& record_;
  bool questionEnabled_;
  MessageService& messages_;
  InputPanel* panel_ = nullptr;
};

}  // namespace lumora
