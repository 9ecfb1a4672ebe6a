#pragma once
// PictureMenu: the popup menu of a chart picture. 复制 puts the bitmap on the
// clipboard; "另存为..." writes it as BMP or JPEG, or as PNG, or as SVG drawn
// afresh by the chart's renderer; 打印 stretches it over the page's width; 导出PDF
// writes that page to a PDF file. Every file is written whole to a temporary
// file and renamed over the target.
#include <QMenu>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace lumora {

class Canvas;
class OutputDialogs;
class PictureView;
class WindowHost;

// What a picture's menu draws afresh for a vector copy: the chart drawn onto
// the canvas, or false (drawing nothing) when no chart is shown.
using PictureRedraw = std::function<bool(Canvas&)>;

// The control names of a picture's menu and its items.
struct PictureMenuNames {
  const char* menu;
  const char* copy;
  const char* save;
  const char* print;
  const char* pdf;
};

// The formats of "另存为...", in the order of the dialog's filters.
enum class PictureFormat { kBmp, kJpg, kPng, kSvg };

// The name a picture is saved under: the extension of the chosen filter is
// appended whatever the name ends in (a.bmp becomes a.bmp.bmp).
QString PictureFileName(const QString& chosen, PictureFormat format);

// Where a picture goes on a page `pageWidth` × `pageHeight` device units:
// 8 units in from the sides and 30 from the top, as wide as that leaves and
// trunc(width × ratio) high; shrunk about the page's centre line when it
// would run off the bottom (a landscape page).
QRect PicturePrintRect(int pageWidth, int pageHeight, double ratio);

class PictureMenu : public QMenu {
  Q_OBJECT
 public:
  // The menu of the picture `picture`, which it becomes the context menu of;
  // `redraw` draws the chart for SVG, `title` names the PDF document, and
  // `printRatio` is the printed height per unit of printed width.
  PictureMenu(WindowHost& host, PictureRedraw redraw, QString title, const PictureMenuNames& names,
              double printRatio, PictureView* picture);
  ~PictureMenu() override;

  // The dialogs to ask through; null for the real ones.
  void SetDialogs(OutputDialogs* dialogs);

  // 复制, 另存为..., 打印, 导出PDF.
  void Copy();
  void SaveAs();
  void Print();
  void ExportPdf();

  // The picture as SVG: the chart drawn afresh, or the blank picture.
  std::string Svg() const;

  QAction* CopyAction = nullptr;
  QAction* SaveAction = nullptr;
  QAction* PrintAction = nullptr;
  QAction* PdfAction = nullptr;

 private:
  OutputDialogs& Dialogs();
  bool WriteFile(const QString& fileName, PictureFormat format) const;
  // "已保存！", or the failure.
  void Saved(const QString& fileName, bool ok);

  WindowHost& host_;
  PictureRedraw redraw_;
  QString title_;
  PictureView* picture_;
  double printRatio_;
  std::unique_ptr<OutputDialogs> ownDialogs_;
  OutputDialogs* dialogs_ = nullptr;
};

}  // namespace lumora
