#pragma once
// TFrmZhouYi (易经卦爻辞): browses the I Ching texts of any hexagram by palace
// and name. Modeless and on top; the main window keeps at most one open.
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class TFrmZhouYi : public QWidget {
  Q_OBJECT
 public:
  explicit TFrmZhouYi(QWidget* owner = nullptr);

  // Opens the owner's viewer, or brings the open one to the front.
  static TFrmZhouYi* ShowFor(QWidget* owner);

  void CbogongChange(int palace);
  void CbomingChange(int item);

  QLabel* lab0 = nullptr;
  QLabel* lab1 = nullptr;
  QLabel* lab2 = nullptr;
  QLabel* lab3 = nullptr;
  QLabel* lab4 = nullptr;
  QLabel* lab5 = nullptr;
  QLabel* lab6 = nullptr;
  QComboBox* cbogong = nullptr;
  QComboBox* cboming = nullptr;
  QPlainTextEdit* memgua = nullptr;
  QPushButton* BitBtn1 = nullptr;
};

}  // namespace lumora
