#include "records/ui/SaveCategoryDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

TFrmFenLei::TFrmFenLei(const std::vector<std::string>& categories, MessageService& messages,
                       QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setObjectName(QStringLiteral("FrmFenLei"));
  setWindowTitle(QStringLiteral("分类保存"));
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LimitGbkBytes(Memo1, kNoteMaxBytes);
  Memo1->setPlainText(QStringLiteral("备注:"));
  Memo1->moveCursor(QTextCursor::End);
  CboFenLei = Named(new QComboBox(this), "CboFenLei");
  CboFenLei->setEditable(true);
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  LimitGbkBytes(CboFenLei->lineEdit(), kCategoryMaxBytes);
  Fill(CboFenLei, categories);
  CboFenLei->setCurrentIndex(categories.empty() ? -1 : 0);
  BtnOk = Named(new QPushButton(QStringLiteral("确定"), this), "BtnOk");
  BtnOk->setDefault(true);
  BtnCancel = Named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("附加信息"), this), 0, 0, 1, 3);
  grid->addWidget(Memo1, 1, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("保存类别"), this), 2, 0);
  grid->addWidget(CboFenLei, 2, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOk);
  buttons->addWidget(BtnCancel);
  grid->addLayout(buttons, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  setFixedSize(318, 233);

  connect(BtnOk, &QPushButton::clicked, this, &TFrmFenLei::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TFrmFenLei::Category() const { return S(CboFenLei->currentText()); }

std::string TFrmFenLei::Note() const { return S(Memo1->toPlainText()); }

void TFrmFenLei::BtnOkClick() {
  if (CboFenLei->currentText().isEmpty()) {
    messages_.Error(this, QStringLiteral("类别名不能为空"), QStringLiteral("错误"));
    return;
  }
  if (Memo1->toPlainText().isEmpty()) {
    messages_.Error(this, QStringLiteral("附加信息不能为空"), QStringLiteral("错误"));
    return;
  }
  accept();
}

}  // namespace lumora
