#pragma once
// TFrmDiLi (经纬度设置): the editor of the place list dat/dili.ini, one
// section per province, one key per city, values "lon:min*lat:min".
#include <QDialog>
#include <filesystem>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumora {

class IniFile;
class MessageService;

class TFrmDiLi : public QDialog {
  Q_OBJECT
 public:
  TFrmDiLi(std::filesystem::path programDir, MessageService& messages, QWidget* parent = nullptr);
  ~TFrmDiLi() override;

  void CboShengChange(int index);
  void CboShiChange(int index);
  void BtoAddClick();
  void BtoEditClick();
  void BtoDelClick();

  QComboBox* CboSheng = nullptr;
  QComboBox* CboShi = nullptr;
  QLineEdit* LedtJingDu = nullptr;
  QLineEdit* LedtJingFen = nullptr;
  QLineEdit* LedtWeiDu = nullptr;
  QLineEdit* LedtWeiFen = nullptr;
  QLineEdit* LedtShiName = nullptr;
  QPushButton* BtoAdd = nullptr;
  QPushButton* BtoEdit = nullptr;
  QPushButton* BtoDel = nullptr;

 private:
  // The value of the four fields, or empty after the refusal was shown.
  std::string ValidatedValue();
  bool Write(const std::string& city, const std::string& value);
  void Done();

  std::filesystem::path programDir_;
  MessageService& messages_;
  std::unique_ptr<IniFile> dili_;
};

}  // namespace lumora
