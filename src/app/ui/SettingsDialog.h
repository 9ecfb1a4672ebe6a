#pragma once
// TFrmSetcan (排盘设置): the chart options of dat/set.ini, one page per method.
// Nothing is written until 确认; 取消 and closing the window write nothing.
#include <QColor>
#include <QDialog>
#include <filesystem>

#include "chart/MethodRegistry.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace lumora {

class RadioGroupBox;
struct ChartSettings;

class TFrmSetcan : public QDialog {
  Q_OBJECT
 public:
  TFrmSetcan(std::filesystem::path programDir, QWidget* parent = nullptr);

  // Shows `page` and loads every option from dat/set.ini (defaults when missing).
  void Open(SettingsPage page);

  QColor SwatchColor() const { return swatch_; }
  void SetSwatchColor(const QColor& color);

  QTabWidget* PageSet;
  RadioGroupBox* Rdobz_zishi;
  RadioGroupBox* Rdobz_pai;
  QPushButton* Btobazi;
  RadioGroupBox* Rdozw_5;
  RadioGroupBox* Rdozw_7;
  RadioGroupBox* Rdozw_9;
  RadioGroupBox* Rdozw_tm;
  RadioGroupBox* Rdozw_run;
  QPushButton* Btoziwei;
  RadioGroupBox* Rdozx_style;
  QLabel* Labzx_Color;
  QPushButton* Button1;
  RadioGroupBox* Rdozx_luoji;
  RadioGroupBox* Rdozx_mGong;
  QPushButton* Button2;
  RadioGroupBox* RdoQiMen;
  QPushButton* Button4;
  RadioGroupBox* RJinYueJiang;
  RadioGroupBox* RGrpGui;
  RadioGroupBox* RGrpYueJiang;
  QPushButton* Button3;
  RadioGroupBox* Rdo_lifa;
  QLabel* Lab_lifa;
  QPushButton* Btolifa;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void BuildPages();
  ChartSettings Collect() const;
  void Button1Click();
  void BitBtn1Click();

  std::filesystem::path programDir_;
  QColor swatch_;
};

}  // namespace lumora
