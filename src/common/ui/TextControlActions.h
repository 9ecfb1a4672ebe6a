#pragma once
// The commands of a chart text control's popup menu that go beyond editing:
// the font of the selection, importing a file, saving as RTF or plain text,
// printing and exporting a PDF. Dialogs and message boxes come from the
// caller, so tests answer them.
#include <QFont>
#include <QString>
#include <filesystem>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace lumora {

class MessageService;
class TextDialogs;
class RichTextView;

struct OutputContext {
  QWidget* parent = nullptr;
  MessageService& messages;
  TextDialogs& dialogs;
};

// With a non-empty selection: the font dialog starts with the selection's
// font and colour, and what it gives (family, size, style, colour) becomes
// the selection's. Without a selection nothing happens.
void SetSelectionFont(RichTextView& edit, const OutputContext& context);

// Replaces the content with an RTF or plain-text file (UTF-8 or GBK): new
// text in black, regular, at the control's size where the file sets none.
// A file too large, not RTF though named .rtf, or not text is refused with a
// message and the control keeps its content. True when the file was loaded.
bool ImportTextFile(RichTextView& edit, const OutputContext& context);

// Saves the content as RTF or as GBK plain text with CR LF line ends; the
// extension of the chosen filter is appended to the chosen name. The file is
// replaced atomically; a failed write is reported, never "已保存！".
bool SaveTextAs(RichTextView& edit, const OutputContext& context);

// Asks, then prints the content on the printer the print dialog sets up.
bool PrintText(RichTextView& edit, const OutputContext& context);

// Saves the content as a PDF (".pdf" added when the name lacks it).
bool ExportTextPdf(RichTextView& edit, const OutputContext& context);

// Lays `document` out on the pages of `device` with 2 cm margins and paints
// it; false when the device could not be painted on or a page not started.
bool PrintDocument(const QTextDocument& document, QPagedPaintDevice& device);

// Gives every character of the control the family of `font` and moves its
// size by the change from the control's old size to the new, so that larger
// and smaller text keeps its difference; the font becomes the control's own.
// The text's modified flag stays as it was.
void ApplyChartFont(RichTextView& edit, const QFont& font);

}  // namespace lumora
