/*
 * TFrmInfo reuses an InputPanel in record-form style for the person, moment and place, copies the
 * panel's control pointers into its own members, and adds the question, category and note rows to
 * the panel's grid. The constructor fills every field from the referenced record through
 * ShowRecord. BtnSaveClick works on a copy and assigns it to the caller's record only after every
 * check passes, then accepts. UpDyearClick and CbodiZChange pass straight through to the panel.
 */
#include "records/ui/RecordInfoDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "chart/ChartRecord.h"
#include "chart/ui/InputPanel.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {
namespace {

// Notes written elsewhere may end their lines with CR LF; the memo keeps LF.
QString MemoText(const std::string& note) {
  QString text = Q(note);
  // "a\r\nb" becomes "a\nb"; a lone CR is left as it is.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

TFrmInfo::TFrmInfo(ChartRecord& record, bool questionEnabled,
                   const std::filesystem::path& programDir,
                   const std::vector<std::string>& categories, MessageService& messages,
                   QWidget* parent)
    : QDialog(parent), record_(record), questionEnabled_(questionEnabled), messages_(messages) {
  setObjectName(QStringLiteral("FrmInfo"));
  setWindowTitle(QStringLiteral("记录信息"));

  // The panel is built first, because its Form grid is where the dialog's rows are added below.
  panel_ = new InputPanel(programDir, InputPanel::Style::kRecordForm, this);
  Rdogl = panel_->Rdogl;
  Rdonl = panel_->Rdonl;
  Chkrun = panel_->Chkrun;
  EdtYear = panel_->EdtYear;
  UpDyear = panel_->UpDyear;
  cbom = panel_->cbom;
  cbod = panel_->cbod;
  cbos = panel_->cbos;
  cbomin = panel_->cbomin;
  cbodiZ = panel_->cbodiZ;
  cbodiC = panel_->cbodiC;
  ledtjing = panel_->ledtjing;
  ledtwei = panel_->ledtwei;
  Edtname = panel_->Edtname;
  Rdona = panel_->Rdona;
  Rdonv = panel_->Rdonv;

  LedtEvent = Named(new QLineEdit(this), "LedtEvent");
  // Each field is limited by its length in GBK bytes, using the class's byte constants.
  LimitGbkBytes(LedtEvent, kQuestionMaxBytes);
  LedtEvent->setEnabled(questionEnabled_);
  CboFenLei = Named(new QComboBox(this), "CboFenLei");
  CboFenLei->setEditable(true);
  // With NoInsert, a typed category is used only as text and is not added to the list.
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  LimitGbkBytes(CboFenLei->lineEdit(), kCategoryMaxBytes);
  Fill(CboFenLei, categories);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LimitGbkBytes(Memo1, kNoteMaxBytes);
  BtnSave = Named(new QPushButton(QStringLiteral("保存"), this), "BtnSave");
  BtnClose = Named(new QPushButton(QStringLiteral("关闭"), this), "BtnClose");

  // The dialog's own rows continue the panel's form, captions in one column.
  QGridLayout* grid = panel_->Form();
  // The dialog's rows go into rows 6 to 9 of the panel's grid, and row 8's stretch lets the note
  // take the spare height.
  grid->addWidget(new QLabel(QStringLiteral("占问事宜"), this), 6, 0);
  grid->addWidget(LedtEvent, 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("类别"), this), 7, 0);
  grid->addWidget(CboFenLei, 7, 1);
  grid->addWidget(new QLabel(QStringLiteral("附加信息"), this), 8, 0, Qt::AlignTop);
  grid->addWidget(Memo1, 8, 1);
  grid->setRowStretch(8, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnClose);
  grid->addLayout(buttons, 9, 0, 1, 2);
  auto* whole = new QVBoxLayout(this);
  // With no outer margins, the panel's own layout sets the edge.
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(panel_);
  setFixedSize(369, 384);

  connect(BtnSave, &QPushButton::clicked, this, &TFrmInfo::BtnSaveClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

  ShowRecord();
}

void TFrmInfo::ShowRecord() {
  // The panel is filled in edit mode, as opposed to the kReopen fill that RecordCommands uses.
  panel_->PutRecord(record_, InputPanel::RecordFill::kEdit);
  CboFenLei->setEditText(Q(record_.category));
  Memo1->setPlainText(MemoText(record_.note));
  // When disabled, the question field stays empty, and the record's question is kept because the
  // edited copy starts from it.
  if (questionEnabled_) LedtEvent->setText(Q(record_.question));
}

void TFrmInfo::UpDyearClick() { panel_->UpDyearClick(); }

void TFrmInfo::CbodiZChange(int index) { panel_->CbodiZChange(index); }

void TFrmInfo::BtnSaveClick() {
  // Answering No leaves the dialog open with the edits in place.
  if (!messages_.Question(this, QStringLiteral("确定要保存修改吗？"), QStringLiteral("提示"),
                          MessageIcon::kInformation)) {
    return;
  }
  float longitude = 0;
  float latitude = 0;
  // CheckInput reports its own errors and supplies the longitude and latitude that ReadInput then
  // uses.
  if (!panel_->CheckInput(messages_, this, longitude, latitude)) return;
  // The record changes only when every field has passed.
  ChartRecord edited = record_;
  CopyPanelFields(panel_->ReadInput(longitude, latitude), edited);

  // The memo is tested as it stands, so a note of blanks passes.
  if (Memo1->toPlainText().isEmpty()) {
    messages_.Error(this, QStringLiteral("附加信息不能为空"), QStringLiteral("错误"));
    return;
  }
  edited.note = S(Memo1->toPlainText());
  if (CboFenLei->currentText().isEmpty()) {
    messages_.Error(this, QStringLiteral("类别不能为空"), QStringLiteral("错误"));
    return;
  }
  edited.category = S(CboFenLei->currentText());
  if (questionEnabled_) {
    if (LedtEvent->text().isEmpty()) {
      messages_.Error(this, QStringLiteral("占问事宜不能为空"), QStringLiteral("错误"));
      return;
    }
    edited.question = S(LedtEvent->text());
  }
  // The only place the caller's record changes; any earlier return leaves it untouched and the
  // dialog open.
  record_ = std::move(edited);
  accept();
}

}  // namespace lumora
