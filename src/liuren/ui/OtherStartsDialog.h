#pragma once
// TFrmOtherQi (其它起课法): the two other starts of a 大六壬 lesson. "日、时起课"
// takes a day, an hour and a month general; "干上神起课" a day, the god over the
// day stem and a month general. The dialog shows the arguments kept in the
// main window's LiurenInput and, on 起课, stores the open page's choices and
// its start method back into it.
#include <QDialog>

#include "chart/DivinationInput.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace lumora {

class MessageService;

class TFrmOtherQi : public QDialog {
  Q_OBJECT
 public:
  TFrmOtherQi(LiurenInput& input, MessageService& messages, QWidget* parent = nullptr);

  // Stores the open page and closes with OK; a box left without a choice (a
  // stored value out of range selects nothing) is named and the dialog stays.
  void BtnOkClick();

  QTabWidget* PageSel = nullptr;
  QComboBox* CboRi1 = nullptr;
  QComboBox* CboShi1 = nullptr;
  QComboBox* CboYueJiang1 = nullptr;
  QComboBox* CboRi2 = nullptr;
  QComboBox* CboGanShen = nullptr;
  QComboBox* CboYueJiang2 = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  QWidget* BuildPage(const char* name, QComboBox*& day, const char* dayName, QComboBox*& second,
                     const char* secondName, const QString& secondLabel, QComboBox*& general,
                     const char* generalName);
  void Load();

  LiurenInput& input_;
  MessageService& messages_;
};

}  // namespace lumora
