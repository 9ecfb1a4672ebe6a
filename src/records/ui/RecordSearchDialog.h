#pragma once
// TFrmSearch (查找记录): shows the kept search criteria, lets the user change
// them, searches the store and, when the user wants the result, closes
// Accepted with the numbers found. The criteria are written back whenever a
// complete set is built.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumora {

class MDataBase;
class MessageService;
struct RecordSearch;

class TFrmSearch : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCategoryMaxBytes = 13;
  static constexpr int kNameMaxBytes = 10;
  static constexpr int kQuestionMaxBytes = 40;

  // `store` is open on the method to search.
  TFrmSearch(RecordSearch& criteria, const MDataBase& store, bool questionEnabled,
             const std::vector<std::string>& categories, MessageService& messages,
             QWidget* parent = nullptr);

  const std::vector<std::int32_t>& Found() const { return found_; }

  void BtnSearchClick();
  void BtoAllClick();

  QGroupBox* RdoSex = nullptr;  // 性别: 不分, 男, 女
  QRadioButton* RdoSexAny = nullptr;
  QRadioButton* RdoSexMale = nullptr;
  QRadioButton* RdoSexFemale = nullptr;
  QComboBox* cbodiZ = nullptr;
  QLineEdit* LedtY1 = nullptr;
  QLineEdit* LedtY2 = nullptr;
  QComboBox* CboFenLei = nullptr;
  QCheckBox* ChkClass = nullptr;
  QLineEdit* Edtname = nullptr;
  QCheckBox* ChkName = nullptr;
  QLineEdit* LedtEvent = nullptr;
  QCheckBox* ChkEvent = nullptr;
  QPushButton* BtoAll = nullptr;
  QPushButton* BtnSearch = nullptr;
  QPushButton* BtnClose = nullptr;
  QProgressBar* Animate1 = nullptr;

 private:
  void ShowCriteria();
  void ResetCriteria();
  // Builds the criteria from the controls, searches and asks; true when the
  // user wants the result shown.
  bool Run();

  RecordSearch& criteria_;
  const MDataBase& store_;
  bool questionEnabled_;
  MessageService& messages_;
  std::vector<std::int32_t> found_;
};

}  // namespace lumora
