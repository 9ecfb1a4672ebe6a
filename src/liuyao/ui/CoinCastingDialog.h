#pragma once
// TFrmGua (八卦预测): coin casting, either by choosing each line's coins by hand
// or by tossing three coins six times with the animation.
#include <QDialog>
#include <array>
#include <cstdint>

#include "liuyao/Casting.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace lumora {

class TFrmGua : public QDialog {
  Q_OBJECT
 public:
  // The tosses come from a generator seeded with `seed` (the clock by default).
  explicit TFrmGua(QWidget* parent = nullptr);
  TFrmGua(QWidget* parent, std::uint32_t seed);

  bool done = false;
  liuyao::CastCodes codes;

  // The chosen item (0 一个背 .. 3 三个面) of group g (0 = 上爻 .. 5 = 初爻).
  int Item(int group) const;
  void SetItem(int group, int item);
  int TossCount() const { return tossCount_; }

  void BtnsokClick();
  void BtosatClick();
  void BtostopClick();
  void BtnrestureClick();
  void Timer1Timer();

  std::array<QGroupBox*, 6> RdoBox{};
  std::array<QLabel*, 3> imgtu{};
  QPushButton* Btnsok = nullptr;
  QPushButton* Btosat = nullptr;
  QPushButton* Btostop = nullptr;
  QPushButton* Btnresture = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  void ShowCoin(int coin, int side);

  std::array<QButtonGroup*, 6> groups_{};
  liuyao::CoinTosser tosser_;
  std::array<int, 3> coins_{};
  int tossCount_ = 0;
};

}  // namespace lumora
