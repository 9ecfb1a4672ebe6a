#include "liuyao/ui/HandHexagramDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/WidgetHelpers.h"

namespace lumora {

TFrmGuaOther::TFrmGuaOther(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmGuaOther"));
  setWindowTitle(QStringLiteral("其它起卦法"));
  auto* layout = new QHBoxLayout(this);
  static const char* kItems[8] = {"乾一", "兑二", "离三", "震四", "巽五", "坎六", "艮七", "坤八"};
  const auto list = [this, layout](const QString& caption, const char* name) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(caption, this));
    auto* box = Named(new QListWidget(this), name);
    for (const char* item : kItems) box->addItem(QString::fromUtf8(item));
    box->setCurrentRow(0);
    box->setMaximumWidth(80);
    column->addWidget(box);
    layout->addLayout(column);
    return box;
  };
  ListBox1 = list(QStringLiteral("上卦"), "ListBox1");
  ListBox2 = list(QStringLiteral("下卦"), "ListBox2");

  auto* moving = Named(new QGroupBox(QStringLiteral("动爻"), this), "GroupBox1");
  auto* column = new QVBoxLayout(moving);
  static const char* kLines[6] = {"初爻", "二爻", "三爻", "四爻", "五爻", "上爻"};
  for (int k = 5; k >= 0; --k) {
    const std::string name = "Chk" + std::to_string(k);
    Chk[k] = Named(new QCheckBox(QString::fromUtf8(kLines[k]), moving), name.c_str());
    column->addWidget(Chk[k]);
  }
  layout->addWidget(moving);

  auto* buttons = new QVBoxLayout;
  Btnok = Named(new QPushButton(QStringLiteral("布卦"), this), "Btnok");
  Btnok->setDefault(true);
  Btncan = Named(new QPushButton(QStringLiteral("取消"), this), "Btncan");
  buttons->addWidget(Btnok);
  buttons->addWidget(Btncan);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(Btnok, &QPushButton::clicked, this, &TFrmGuaOther::BtnokClick);
  connect(Btncan, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmGuaOther::BtnokClick() {
  unsigned movingLines = 0;
  for (int k = 0; k < 6; ++k) {
    if (Chk[k]->isChecked()) movingLines |= 1U << k;
  }
  codes = liuyao::CastOfTrigramsAndLines(std::max(0, ListBox1->currentRow()),
                                         std::max(0, ListBox2->currentRow()), movingLines);
  done = true;
  accept();
}

}  // namespace lumora
