#include "common/ui/PictureMenu.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/FileIo.h"
#include "common/SvgCanvas.h"
#include "common/ui/MessageService.h"
#include "common/ui/OutputDialogs.h"
#include "common/ui/PictureView.h"
#include "common/ui/SaveTarget.h"
#include "common/ui/WindowHost.h"

namespace lumora {

namespace {

struct FormatInfo {
  PictureFormat format;
  const char* filter;
  const char* extension;
};

// The two formats of old first (their filter order is what users know),
// then the two lossless ones.
constexpr FormatInfo kFormats[] = {
    {PictureFormat::kBmp, "bmp格式 (*.bmp)", ".bmp"},
    {PictureFormat::kJpg, "jpg格式 (*.jpg)", ".jpg"},
    {PictureFormat::kPng, "png格式 (*.png)", ".png"},
    {PictureFormat::kSvg, "svg格式 (*.svg)", ".svg"},
};

const FormatInfo& Info(PictureFormat format) {
  for (const FormatInfo& info : kFormats)
    if (info.format == format) return info;
  return kFormats[0];
}

// Draws the picture into the print rectangle of the painter's device.
void PaintPage(QPainter& painter, const QImage& image, double ratio) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect target =
      PicturePrintRect(painter.device()->width(), painter.device()->height(), ratio);
  painter.drawImage(target, image);
}

}  // namespace

QString PictureFileName(const QString& chosen, PictureFormat format) {
  return chosen + QLatin1String(Info(format).extension);
}

QRect PicturePrintRect(int pageWidth, int pageHeight, double ratio) {
  constexpr int kSide = 8;
  constexpr int kTop = 30;
  int width = pageWidth - 2 * kSide;
  int height = static_cast<int>(std::trunc(width * ratio));
  int left = kSide;
  if (kTop + height > pageHeight - kSide && ratio > 0) {
    height = pageHeight - kSide - kTop;
    width = static_cast<int>(std::trunc(height / ratio));
    left = (pageWidth - width) / 2;
  }
  return {left, kTop, width, height};
}

PictureMenu::PictureMenu(WindowHost& host, PictureRedraw redraw, QString title,
                         const PictureMenuNames& names, double printRatio, PictureView* picture)
    : QMenu(picture),
      host_(host),
      redraw_(std::move(redraw)),
      title_(std::move(title)),
      picture_(picture),
      printRatio_(printRatio),
      ownDialogs_(std::make_unique<QtOutputDialogs>()),
      dialogs_(ownDialogs_.get()) {
  setObjectName(QLatin1String(names.menu));
  const auto item = [this](const char* name, const QString& text, void (PictureMenu::*run)()) {
    QAction* action = addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    return action;
  };
  CopyAction = item(names.copy, QStringLiteral("复制"), &PictureMenu::Copy);
  SaveAction = item(names.save, QStringLiteral("另存为..."), &PictureMenu::SaveAs);
  PrintAction = item(names.print, QStringLiteral("打印"), &PictureMenu::Print);
  addSeparator();
  PdfAction = item(names.pdf, QStringLiteral("导出PDF"), &PictureMenu::ExportPdf);

  picture_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup(picture_->mapToGlobal(at)); });
}

PictureMenu::~PictureMenu() = default;

void PictureMenu::SetDialogs(OutputDialogs* dialogs) {
  dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

OutputDialogs& PictureMenu::Dialogs() { return *dialogs_; }

void PictureMenu::Copy() { QGuiApplication::clipboard()->setImage(picture_->Image()); }

std::string PictureMenu::Svg() const {
  const QImage& image = picture_->Image();
  SvgCanvas canvas(image.width(), image.height());
  if (!redraw_ || !redraw_(canvas)) {
    // The blank picture: one white rectangle with a black outline.
    canvas.Clear({255, 255, 255});
    canvas.SetPen({0, 0, 0}, 1, PenStyle::Solid);
    canvas.SetBrush({255, 255, 255}, BrushStyle::Solid);
    canvas.Rectangle(0, 0, image.width(), image.height());
  }
  return canvas.Svg();
}

bool PictureMenu::WriteFile(const QString& fileName, PictureFormat format) const {
  std::string bytes;
  if (format == PictureFormat::kSvg) {
    bytes = Svg();
  } else {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // JPEG at the encoder's default quality.
    QImageWriter writer(&buffer, format == PictureFormat::kBmp   ? "BMP"
                                 : format == PictureFormat::kJpg ? "JPG"
                                                                 : "PNG");
    if (!writer.write(picture_->Image())) return false;
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  }
  return WriteFileAtomically(LocalPath(fileName), bytes);
}

void PictureMenu::Saved(const QString& fileName, bool ok) {
  QWidget* window = host_.HostWindow();
  if (ok) {
    host_.Messages().Information(window, QStringLiteral("已保存！"),
                                 QCoreApplication::applicationName());
    return;
  }
  // The file layer's reason is technical English; the user is told what to check.
  host_.Messages().Error(window,
                         QStringLiteral("文件未能保存：%1\n请检查文件夹是否存在、能否写入，"
                                        "以及磁盘空间是否足够。")
                             .arg(fileName),
                         QStringLiteral("保存错误"));
}

void PictureMenu::SaveAs() {
  QStringList filters;
  for (const FormatInfo& info : kFormats) filters << QString::fromUtf8(info.filter);
  const std::optional<SaveChoice> choice =
      Dialogs().SaveFile(host_.HostWindow(), QStringLiteral("另存为Bmp图片"), filters);
  if (!choice || choice->fileName.isEmpty()) return;
  const int index =
      choice->filterIndex >= 0 && choice->filterIndex < filters.size() ? choice->filterIndex : 0;
  const PictureFormat format = kFormats[index].format;
  const QString fileName = PictureFileName(choice->fileName, format);
  if (!MayReplaceCompletedName(host_.HostWindow(), host_.Messages(), choice->fileName, fileName,
                               QStringLiteral("另存为Bmp图片"))) {
    return;
  }
  Saved(fileName, WriteFile(fileName, format));
}

void PictureMenu::Print() {
  MessageService& messages = host_.Messages();
  QWidget* window = host_.HostWindow();
  if (!messages.Question(window, QStringLiteral("准备开始打印吗?"), QStringLiteral("打印"),
                         MessageIcon::kInformation)) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString());
  if (!Dialogs().SetUpPrinter(window, printer)) return;
  // Printing to a file goes to a temporary file beside it, renamed over it
  // once the page is complete.
  const QString target = printer.outputFileName();
  QTemporaryFile temp(QFileInfo(target).dir().filePath(QStringLiteral(".print-XXXXXX.pdf")));
  bool ok = printer.isValid();
  if (ok && !target.isEmpty()) {
    ok = temp.open();
    temp.close();
    printer.setOutputFileName(temp.fileName());
  }
  QPainter painter;
  ok = ok && painter.begin(&printer);
  if (ok) {
    PaintPage(painter, picture_->Image(), printRatio_);
    ok = painter.end() && printer.printerState() != QPrinter::Error;
  }
  if (ok && !target.isEmpty()) {
    // A temporary file is private; the print keeps the old file's
    // permissions, or those of an ordinary new file.
    QFile::setPermissions(temp.fileName(), QFileInfo::exists(target)
                                               ? QFile::permissions(target)
                                               : QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadOther);
    ok = std::rename(QFile::encodeName(temp.fileName()).constData(),
                     QFile::encodeName(target).constData()) == 0;
    temp.setAutoRemove(!ok);
  }
  if (!ok) {
    messages.Error(window, QStringLiteral("请检查打印机能否正常工作！"),
                   QStringLiteral("打印错误"));
  }
}

void PictureMenu::ExportPdf() {
  const std::optional<SaveChoice> choice = Dialogs().SaveFile(
      host_.HostWindow(), QStringLiteral("导出PDF"), {QStringLiteral("PDF文件 (*.pdf)")});
  if (!choice || choice->fileName.isEmpty()) return;
  QString fileName = choice->fileName;
  if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) fileName += ".pdf";
  if (!MayReplaceCompletedName(host_.HostWindow(), host_.Messages(), choice->fileName, fileName,
                               QStringLiteral("导出PDF"))) {
    return;
  }

  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  bool ok = false;
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title_);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    ok = painter.begin(&writer);
    if (ok) {
      PaintPage(painter, picture_->Image(), printRatio_);
      ok = painter.end();
    }
  }
  if (ok) {
    ok = WriteFileAtomically(
        LocalPath(fileName),
        std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
  }
  Saved(fileName, ok);
}

}  // namespace lumora
