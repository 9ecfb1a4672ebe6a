#include "common/ui/TextControlActions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <system_error>
#include <variant>
#include <vector>

#include "common/FileIo.h"
#include "common/RtfWriter.h"
#include "common/TextFiles.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/RtfDocument.h"
#include "common/ui/SaveTarget.h"
#include "common/ui/TextDialogs.h"

namespace lumora {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

QString Saved() { return QStringLiteral("已保存！"); }

// Plain messages carry the program's title, as the program's other notices do.
QString ProgramTitle() { return QApplication::applicationName(); }

bool MayReplace(const OutputContext& context, const QString& chosen, const QString& target,
                const QString& caption) {
  return MayReplaceCompletedName(context.parent, context.messages, chosen, target, caption);
}

bool WriteReported(const OutputContext& context, const QString& target, std::string_view bytes,
                   const QString& caption) {
  std::string error;
  if (!WriteFileAtomically(LocalPath(target), bytes, &error)) {
    context.messages.Error(
        context.parent, QStringLiteral("保存失败：%1\n%2").arg(target, FromUtf8(error)), caption);
    return false;
  }
  context.messages.Information(context.parent, Saved(), ProgramTitle());
  return true;
}

QTextCharFormat PlainFormat(const RichTextView& edit) {
  QTextCharFormat format;
  format.setFontFamilies({edit.font().family()});
  format.setFontPointSize(edit.FontPointSize());
  format.setForeground(QColor(Qt::black));
  format.setFontWeight(QFont::Normal);
  format.setFontItalic(false);
  format.setFontUnderline(false);
  format.setFontStrikeOut(false);
  return format;
}

void ShowImported(RichTextView& edit, const ImportedText& imported) {
  QTextDocument& document = *edit.document();
  if (const auto* styled = std::get_if<StyledDocument>(&imported)) {
    SetStyledDocument(document, *styled);
    // Every run carries its own size; the control keeps its own default.
    document.setDefaultFont(edit.font());
  } else {
    edit.clear();
    QTextCursor cursor(&document);
    const QTextCharFormat format = PlainFormat(edit);
    cursor.setCharFormat(format);
    cursor.insertText(FromUtf8(std::get<std::string>(imported)), format);
  }
  QTextCursor start(&document);
  edit.setTextCursor(start);
  document.clearUndoRedoStacks();
  document.setModified(true);
}

}  // namespace

void SetSelectionFont(RichTextView& edit, const OutputContext& context) {
  QTextCursor cursor = edit.textCursor();
  if (!cursor.hasSelection()) return;
  // The format of the selection's first character.
  QTextCursor first(edit.document());
  first.setPosition(cursor.selectionStart() + 1);
  const QTextCharFormat current = first.charFormat();
  FontChoice initial{current.font().resolve(edit.document()->defaultFont()), QColor(Qt::black)};
  if (current.foreground().style() != Qt::NoBrush) initial.color = current.foreground().color();

  const std::optional<FontChoice> choice =
      context.dialogs.ChooseFont(context.parent, initial, true);
  if (!choice) return;
  QTextCharFormat format;
  format.setFontFamilies({choice->font.family()});
  if (choice->font.pointSizeF() > 0) format.setFontPointSize(choice->font.pointSizeF());
  format.setFontWeight(choice->font.weight());
  format.setFontItalic(choice->font.italic());
  format.setFontUnderline(choice->font.underline());
  format.setFontStrikeOut(choice->font.strikeOut());
  if (choice->color.isValid()) format.setForeground(choice->color);
  cursor.mergeCharFormat(format);
}

bool ImportTextFile(RichTextView& edit, const OutputContext& context) {
  const std::optional<QString> chosen = context.dialogs.OpenFile(
      context.parent, QStringLiteral("导入文本文件"),
      {QStringLiteral("All.rtf (*.rtf)"), QStringLiteral("All.txt (*.txt)")});
  if (!chosen) return false;
  const QString caption = QStringLiteral("导入文本文件");
  const std::filesystem::path path = LocalPath(*chosen);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxImportBytes) {
    context.messages.Warning(context.parent, QStringLiteral("文件大于10MB，不能导入。"), caption);
    return false;
  }
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxImportBytes);
  if (!bytes) {
    context.messages.Information(context.parent, QStringLiteral("导入文件出错,请重试一次"),
                                 QStringLiteral("重试一次"));
    return false;
  }
  const bool namedRtf = chosen->endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive);
  const ImportedText imported = DecodeImportedFile(*bytes, namedRtf);
  if (const auto* refusal = std::get_if<ImportRefusal>(&imported)) {
    QString text;
    switch (*refusal) {
      case ImportRefusal::kTooLarge:
        text = QStringLiteral("文件大于10MB，不能导入。");
        break;
      case ImportRefusal::kNotRtf:
        text = QStringLiteral("这个文件不是有效的RTF文件，没有导入。");
        break;
      case ImportRefusal::kNotText:
        text = QStringLiteral(
            "这个文件不是文本文件，没有导入。\n只能导入RTF文件和GBK或UTF-8编码的文本文件。");
        break;
    }
    context.messages.Warning(context.parent, text, caption);
    return false;
  }
  ShowImported(edit, imported);
  return true;
}

bool SaveTextAs(RichTextView& edit, const OutputContext& context) {
  const QString caption = QStringLiteral("另存为");
  const std::optional<SaveChoice> choice = context.dialogs.SaveFile(
      context.parent, caption,
      {QStringLiteral("Rtf格式 (*.rtf)"), QStringLiteral("Txt格式 (*.txt)")});
  if (!choice) return false;
  const bool plain = choice->filterIndex == 1;
  // The extension of the filter is appended whatever the name already ends in.
  const QString target =
      choice->fileName + (plain ? QStringLiteral(".txt") : QStringLiteral(".rtf"));
  if (!MayReplace(context, choice->fileName, target, caption)) return false;

  std::string bytes;
  if (plain) {
    QString text = edit.document()->toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    std::string unencodable;
    std::optional<std::string> gbk = EncodePlainTextFile(text.toStdString(), &unencodable);
    if (!gbk) {
      context.messages.Error(
          context.parent,
          QStringLiteral("文本中的“%1”不能存入GBK编码的文本文件，没有保存。\n请另存为Rtf格式。")
              .arg(FromUtf8(unencodable)),
          caption);
      return false;
    }
    bytes = std::move(*gbk);
  } else {
    bytes = WriteRtf(ToStyledDocument(*edit.document()), edit.font().family().toStdString());
  }
  return WriteReported(context, target, bytes, caption);
}

bool PrintText(RichTextView& edit, const OutputContext& context) {
  if (!context.messages.Question(context.parent, QStringLiteral("准备开始打印吗?"),
                                 QStringLiteral("打印"), MessageIcon::kInformation)) {
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString());
  if (!context.dialogs.SetUpPrinter(context.parent, printer)) return false;
  if (!PrintDocument(*edit.document(), printer)) {
    context.messages.Error(context.parent, QStringLiteral("打印错误，请检查打印设备！"),
                           QStringLiteral("打印错误"));
    return false;
  }
  return true;
}

bool ExportTextPdf(RichTextView& edit, const OutputContext& context) {
  const QString caption = QStringLiteral("导出PDF");
  const std::optional<SaveChoice> choice =
      context.dialogs.SaveFile(context.parent, caption, {QStringLiteral("PDF文件 (*.pdf)")});
  if (!choice) return false;
  QString target = choice->fileName;
  if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    target += QStringLiteral(".pdf");
  if (!MayReplace(context, choice->fileName, target, caption)) return false;

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  bool painted = false;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setCreator(ProgramTitle());
    painted = PrintDocument(*edit.document(), writer);
  }
  if (!painted) {
    context.messages.Error(context.parent, QStringLiteral("PDF生成失败，没有保存。"), caption);
    return false;
  }
  const QByteArray& pdf = buffer.data();
  return WriteReported(context, target, std::string_view(pdf.constData(), pdf.size()), caption);
}

bool PrintDocument(const QTextDocument& source, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const std::unique_ptr<QTextDocument> document(source.clone());
  // Lay the text out in the device's resolution, so points are points on paper.
  document->documentLayout()->setPaintDevice(&device);
  // Frame margins count in screen pixels, which the layout scales to the device.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal screenDpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 100;
  QTextFrameFormat frame = document->rootFrame()->frameFormat();
  frame.setMargin(2.0 / 2.54 * screenDpi);
  document->rootFrame()->setFrameFormat(frame);
  const QSizeF page(device.width(), device.height());
  document->setPageSize(page);
  const int pages = document->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !device.newPage()) return false;
    const QRectF view(0, i * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext paint;
    paint.clip = view;
    paint.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, paint);
    painter.restore();
  }
  return painter.end();
}

void ApplyChartFont(RichTextView& edit, const QFont& font) {
  QTextDocument& document = *edit.document();
  const bool modified = document.isModified();
  const int oldSize = edit.FontPointSize();
  const int newSize = font.pointSize() > 0 ? font.pointSize() : oldSize;
  // Collected first: merging formats joins and splits the fragments.
  struct Piece {
    int position;
    int length;
    qreal size;
  };
  std::vector<Piece> pieces;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid()) {
        pieces.push_back(
            {fragment.position(), fragment.length(), fragment.charFormat().fontPointSize()});
      }
    }
  }
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const Piece& piece : pieces) {
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    if (piece.size > 0) format.setFontPointSize(std::max(1.0, piece.size + newSize - oldSize));
    cursor.setPosition(piece.position);
    cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
  QFont own = font;
  own.setPointSize(newSize);
  edit.SetChartFont(own);
  document.setModified(modified);
}

}  // namespace lumora
