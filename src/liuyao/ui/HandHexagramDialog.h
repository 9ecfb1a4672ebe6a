#pragma once
// TFrmGuaOther (其它起卦法): a hexagram chosen by hand, trigram by trigram, with
// any moving lines.
#include <QDialog>
#include <array>

#include "liuyao/Casting.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace lumora {

class TFrmGuaOther : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmGuaOther(QWidget* parent = nullptr);

  bool done = false;
  liuyao::CastCodes codes;

  void BtnokClick();

  QListWidget* ListBox1 = nullptr;  // 上卦
  QListWidget* ListBox2 = nullptr;  // 下卦
  std::array<QCheckBox*, 6> Chk{};  // Chk[k] moves line k + 1 (Chk0 初爻 .. Chk5 上爻)
  QPushButton* Btnok = nullptr;
  QPushButton* Btncan = nullptr;
};

}  // namespace lumora
