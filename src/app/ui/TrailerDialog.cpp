/*
 * A modal editor for the chart trailer text and its on/off switch, both stored under the program
 * directory it is given. The constructor builds a fixed-size layout and ends by calling FormShow,
 * so the memo and check box are filled before exec. BtnOKClick checks the text and writes in a
 * fixed order. It calls accept only when every step succeeds; any failure shows a message and
 * keeps the dialog open.
 */
#include "app/ui/TrailerDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "chart/ChartSettings.h"
#include "chart/Trailer.h"
#include "common/TextFiles.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

TFrmEndfo::TFrmEndfo(std::filesystem::path programDir, MessageService& messages, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), messages_(messages) {
  setObjectName(QStringLiteral("FrmEndfo"));
  setWindowTitle(QStringLiteral("编辑尾部信息"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(457, 261);

  auto* layout = new QVBoxLayout(this);
  LabInfo = Named(new QLabel(QStringLiteral("命稿尾部信息"), this), "LabInfo");
  QFont labelFont = LabInfo->font();
  labelFont.setPixelSize(14);
  LabInfo->setFont(labelFont);
  LabInfo->setStyleSheet(QStringLiteral("color: blue;"));
  layout->addWidget(LabInfo);

  MemoInfo = Named(new QPlainTextEdit(this), "MemoInfo");
  MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(MemoInfo, 1);

  auto* row = new QHBoxLayout;
  ChkAuto = Named(new QCheckBox(QStringLiteral("加入到命稿尾部"), this), "ChkAuto");
  BtnOK = Named(new QPushButton(QStringLiteral("确定"), this), "BtnOK");
  BtnCancel = Named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
  row->addWidget(ChkAuto);
  row->addStretch();
  row->addWidget(BtnOK);
  row->addWidget(BtnCancel);
  layout->addLayout(row);

  // Enter in the memo starts a new line; it never presses 确定.
  BtnOK->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  connect(BtnOK, &QPushButton::clicked, this, &TFrmEndfo::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormShow();
}

void TFrmEndfo::FormShow() {
  if (std::optional<std::string> text = ReadTrailerText(programDir_)) {
    // Every line ends in "\n"; the memo shows the lines without a last empty one.
    if (!text->empty() && text->back() == '\n') text->pop_back();
    MemoInfo->setPlainText(Q(*text));
  } else {
    // When no trailer text is returned, the memo is cleared rather than left with earlier content.
    MemoInfo->clear();
  }
  ChkAuto->setChecked(ReadEndInfo(programDir_));
}

void TFrmEndfo::BtnOKClick() {
  const QString text = MemoInfo->toPlainText();
  if (text.isEmpty()) {
    messages_.Information(this, QStringLiteral("输入不能为空"), QStringLiteral("信息"));
    MemoInfo->setFocus();
    return;
  }
  std::string unencodable;
  // The encoding check runs before anything is written, so refused text leaves both the trailer
  // and the switch unchanged. The characters that cannot be stored come back in unencodable for
  // the message.
  if (!EncodePlainTextFile(S(text), &unencodable)) {
    messages_.Error(
        this,
        QStringLiteral("“%1”不能存入GBK编码的尾部信息文件，请改用别的字。").arg(Q(unencodable)),
        windowTitle());
    MemoInfo->setFocus();
    return;
  }
  std::string error;
  if (!WriteTrailerText(programDir_, S(text), &error)) {
    messages_.Error(this, QStringLiteral("尾部信息没有保存：%1").arg(Q(error)), windowTitle());
    return;
  }
  // The switch is written only after the trailer. If this write fails, the new trailer is already
  // saved while the switch is not, which the message states.
  if (!WriteEndInfo(programDir_, ChkAuto->isChecked())) {
    messages_.Error(this, QStringLiteral("尾部信息已保存，但开关没有写入 dat/set.ini。"),
                    windowTitle());
    return;
  }
  accept();
}

}  // namespace lumora
