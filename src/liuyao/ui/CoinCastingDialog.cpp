#include "liuyao/ui/CoinCastingDialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/EmbeddedResources.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

const QPixmap& CoinPicture(int side) {
  static const auto load = [](const char* path) {
    QPixmap p;
    const std::string_view data = EmbeddedResource(path);
    p.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<uint>(data.size()),
                   "PNG");
    return p;
  };
  static const QPixmap inscribed = load("coins/coin_inscribed.png");
  static const QPixmap plain = load("coins/coin_plain.png");
  return side == 1 ? plain : inscribed;
}

}  // namespace

TFrmGua::TFrmGua(QWidget* parent)
    : TFrmGua(parent, static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())) {}

TFrmGua::TFrmGua(QWidget* parent, std::uint32_t seed) : QDialog(parent), tosser_(seed) {
  setObjectName(QStringLiteral("FrmGua"));
  setWindowTitle(QStringLiteral("八卦预测"));
  auto* layout = new QHBoxLayout(this);

  auto* handBox = Named(new QGroupBox(QStringLiteral("手工选定"), this), "GroupBox1");
  auto* handLayout = new QVBoxLayout(handBox);
  static const char* kCaptions[6] = {"上爻", "五爻", "四爻", "三爻", "二爻", "初爻"};
  static const char* kItems[4] = {"一个背", "两个背", "三个背", "三个面"};
  for (int g = 0; g < 6; ++g) {
    const std::string name = "RdoBox" + std::to_string(g);
    RdoBox[g] = Named(new QGroupBox(QString::fromUtf8(kCaptions[g]), handBox), name.c_str());
    auto* row = new QHBoxLayout(RdoBox[g]);
    row->setContentsMargins(6, 2, 6, 2);
    groups_[g] = new QButtonGroup(RdoBox[g]);
    for (int k = 0; k < 4; ++k) {
      auto* b = new QRadioButton(QString::fromUtf8(kItems[k]), RdoBox[g]);
      groups_[g]->addButton(b, k);
      row->addWidget(b);
    }
    groups_[g]->button(0)->setChecked(true);
    handLayout->addWidget(RdoBox[g]);
  }
  Btnsok = Named(new QPushButton(QStringLiteral("布卦"), handBox), "Btnsok");
  Btnsok->setDefault(true);
  handLayout->addWidget(Btnsok);
  layout->addWidget(handBox);

  auto* tossBox = Named(new QGroupBox(QStringLiteral("电脑模拟"), this), "GroupBox2");
  auto* tossLayout = new QVBoxLayout(tossBox);
  auto* coinRow = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "imgtu" + std::to_string(i);
    imgtu[i] = Named(new QLabel(tossBox), name.c_str());
    imgtu[i]->setFixedSize(64, 64);
    ShowCoin(i, 0);
    coinRow->addWidget(imgtu[i]);
  }
  tossLayout->addLayout(coinRow);
  Btosat = Named(new QPushButton(QStringLiteral("第1次摇"), tossBox), "Btosat");
  Btostop = Named(new QPushButton(QStringLiteral("停止"), tossBox), "Btostop");
  Btnresture = Named(new QPushButton(QStringLiteral("重来"), tossBox), "Btnresture");
  Btostop->setEnabled(false);
  for (QPushButton* b : {Btosat, Btostop, Btnresture}) tossLayout->addWidget(b);
  tossLayout->addStretch();
  BitBtn1 = Named(new QPushButton(QStringLiteral("取消"), tossBox), "BitBtn1");
  tossLayout->addWidget(BitBtn1);
  layout->addWidget(tossBox);

  // The coins must spin evenly, so the timer keeps exact time.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(16);

  connect(Btnsok, &QPushButton::clicked, this, &TFrmGua::BtnsokClick);
  connect(Btosat, &QPushButton::clicked, this, &TFrmGua::BtosatClick);
  connect(Btostop, &QPushButton::clicked, this, &TFrmGua::BtostopClick);
  connect(Btnresture, &QPushButton::clicked, this, &TFrmGua::BtnrestureClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Timer1, &QTimer::timeout, this, &TFrmGua::Timer1Timer);
}

int TFrmGua::Item(int group) const { return groups_.at(group)->checkedId(); }

void TFrmGua::SetItem(int group, int item) { groups_.at(group)->button(item)->setChecked(true); }

void TFrmGua::ShowCoin(int coin, int side) { imgtu[coin]->setPixmap(CoinPicture(side)); }

void TFrmGua::BtnsokClick() {
  std::array<int, 6> items{};
  for (int g = 0; g < 6; ++g) items[g] = Item(g);
  codes = liuyao::CastOfCoinItems(items);
  done = true;
  Timer1->stop();
  accept();
}

void TFrmGua::BtosatClick() {
  if (tossCount_ == 6) {
    BtnsokClick();
    return;
  }
  ++tossCount_;
  Btosat->setEnabled(false);
  Btnresture->setEnabled(false);
  Btostop->setEnabled(true);
  Timer1->start();
}

void TFrmGua::Timer1Timer() {
  coins_ = tosser_.Toss();
  for (int i = 0; i < 3; ++i) ShowCoin(i, coins_[i]);
}

void TFrmGua::BtostopClick() {
  Timer1->stop();
  if (tossCount_ < 1) return;
  const int item = liuyao::CoinItemOfPlainCount(coins_[0] + coins_[1] + coins_[2]);
  // Toss t sets line t counted from the bottom.
  SetItem(6 - tossCount_, item);
  Btosat->setText(tossCount_ >= 6 ? QStringLiteral("布卦")
                                  : QStringLiteral("第%1次摇").arg(tossCount_ + 1));
  Btostop->setEnabled(false);
  Btosat->setEnabled(true);
  Btnresture->setEnabled(true);
}

void TFrmGua::BtnrestureClick() {
  tossCount_ = 0;
  Btosat->setText(QStringLiteral("第1次摇"));
  Btosat->setEnabled(true);
  Btostop->setEnabled(false);
}

}  // namespace lumora
