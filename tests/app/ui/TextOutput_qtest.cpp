// The text output commands of the main window: the popup menu of the seven
// chart text controls (editing, the font of the selection, import, save,
// print, PDF), the 命稿设置 items and their pinit.ini round trip.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/ui/MainWindow.h"
#include "app/ui/TextOutputCommands.h"
#include "chart/ProgramDirectory.h"
#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/RtfReader.h"
#include "common/RtfWriter.h"
#include "common/TextFiles.h"
#include "common/ui/RichTextView.h"
#include "common/ui/SaveTarget.h"
#include "support/FakeTextDialogs.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

using namespace lumora;
using lumora::test::FakeTextDialogs;
using lumora::test::RecordingMessages;

namespace {

// 甲子 red and bold, 丙寅 blue and 4 points larger.
ChartDocument StyledChart() {
  // Three lines; 甲 is at offset 0, and 丙 at offset 8 once the two newlines are counted.
  ChartDocument chart("甲子年\n乙丑月\n丙寅日");
  // The third style field is a size step: later checks find 丙 at the base size plus 4, for example
  // 16 + 4 = 20.
  chart.AddSpan(0, 4, {kRed, true, std::nullopt});
  chart.AddSpan(chart.Find("丙寅"), 4, {kBlue, std::nullopt, 4});
  return chart;
}

// The resolved look of one character, as StyleAt reports it.
struct CharStyle {
  QColor color;
  bool bold;
  qreal size;
  QString family;
};

// A cursor's charFormat describes the character before it, so the cursor sits at position + 1 to
// read the character at position. The font is resolved against the document default so that unset
// size and family are filled in, no brush counts as black, and DemiBold or heavier counts as bold.
CharStyle StyleAt(const RichTextView& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position + 1);
  const QTextCharFormat f = cursor.charFormat();
  const QFont font = f.font().resolve(edit.document()->defaultFont());
  return {f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color(),
          f.fontWeight() >= QFont::DemiBold, font.pointSizeF(), font.family()};
}

// The anchor stays at from and the cursor moves to to, and the result becomes the control's
// visible selection.
void Select(RichTextView* edit, int from, int to) {
  QTextCursor cursor(edit->document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
}

// Gives "<missing>" when the read yields nothing, so a file that is absent never equals expected
// content.
std::string Bytes(const QString& path) {
  return ReadFileBytes(LocalPath(path), 64u << 20).value_or("<missing>");
}

}  // namespace

// QtTest uses one instance for all tests, so dir_ lives across them; init rebuilds the prog and
// files folders and a new main window each time, and cleanup destroys the window.
class TextOutputTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::filesystem::path programDir_;
  QString files_;  // where the tests' files go
  RecordingMessages messages_;
  // Fake dialogs: a test presets the answers (font, color, file, printer) and reads back what was
  // asked and how many times.
  FakeTextDialogs dialogs_;
  // Held by pointer so a test can close the window and build a new one that reads the saved
  // settings.
  std::unique_ptr<TFrmMain> window_;

  // These commands act on whichever control is active, meaning the one on the current tab.
  TextOutputCommands& Commands() { return window_->TextOutput(); }
  RichTextView* Active() { return Commands().ActiveControl(); }
  QString File(const char* name) const { return files_ + QLatin1Char('/') + QLatin1String(name); }
  // The text of every recorded message, in the order shown.
  QStringList Texts() const {
    QStringList out;
    for (const auto& m : messages_.shown) out << m.text;
    return out;
  }
  // Shows the styled chart on tab `tab` and makes that tab the active one.
  RichTextView* ChartOn(int tab) {
    // The tab is switched first so that this control becomes the active one.
    window_->PagePan->setCurrentIndex(tab);
    RichTextView* edit = window_->TextControl(tab);
    edit->Show(StyledChart());
    return edit;
  }

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    programDir_ = std::filesystem::path(dir_.path().toStdString()) / "prog";
    // The folder is left over from the previous test, so it is removed before being prepared
    // again.
    std::filesystem::remove_all(programDir_);
    QVERIFY(PrepareProgramDirectory(programDir_));
    files_ = dir_.path() + QStringLiteral("/files");
    std::filesystem::remove_all(LocalPath(files_));
    std::filesystem::create_directories(LocalPath(files_));
    // The fakes are reset before the new window receives a pointer to them.
    dialogs_ = FakeTextDialogs();
    window_ = std::make_unique<TFrmMain>(programDir_);
    window_->SetMessageService(&messages_);
    window_->TextOutput().SetDialogs(&dialogs_);
    window_->show();
    // Clears whatever startup showed, and makes every question answer no unless a test says
    // otherwise.
    messages_.shown.clear();
    messages_.answer = false;
  }
  void cleanup() { window_.reset(); }

  // Checks the popup's action order by objectName and text (separators skipped), and that every
  // text control opens that same menu from the active tab.
  void menuHasItsItemsOnEveryTextControl() {
    QMenu* menu = Commands().PopMenuEdit;
    QStringList items;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) items << a->objectName() + QLatin1Char(' ') + a->text();
    }
    QCOMPARE(items, QStringList({"ppyundo 撤销", "Rpycopy 复制", "Rpypaste 粘贴", "Rpycut 剪切",
                                 "Rpydel 删除", "Rpyselall 全选", "RdtsetF 设置选中文字",
                                 "Rdyimport 导入文本文件", "Rdysave 另存为", "RpyPdf 导出PDF",
                                 "Rpyprt 打印"}));
    for (int tab = 0; tab < kMethodCount; ++tab) {
      RichTextView* edit = window_->TextControl(tab);
      QCOMPARE(edit->contextMenuPolicy(), Qt::CustomContextMenu);
      window_->PagePan->setCurrentIndex(tab);
      // The signal is emitted directly instead of a right click; QTRY_VERIFY polls until the menu
      // becomes visible.
      emit edit->customContextMenuRequested(QPoint(5, 5));
      QTRY_VERIFY(menu->isVisible());
      menu->hide();
    }
    // The window-level 命稿设置 actions must all be enabled.
    for (QAction* a : {window_->Osetmo, window_->Omnusetfont, window_->Omnusetcolor, window_->N8}) {
      QVERIFY(a->isEnabled());
    }
  }

  // The commands must touch only the active control on tab 4, never bazi on tab 0, and enabled
  // states follow UpdateMenu.
  void editingActsOnTheActiveControlOnly() {
    RichTextView* bazi = ChartOn(0);
    RichTextView* qimen = ChartOn(4);
    qimen->setPlainText(QStringLiteral("奇门"));
    // Clears the undo stacks because setPlainText could otherwise be undone, and undo must start
    // disabled.
    qimen->document()->clearUndoRedoStacks();
    QCOMPARE(Active(), qimen);

    // With no selection copy is disabled, and with empty stacks undo is disabled.
    Commands().UpdateMenu();
    QVERIFY(!Commands().Rpycopy->isEnabled());
    QVERIFY(!Commands().ppyundo->isEnabled());
    Commands().Rpyselall->trigger();
    QCOMPARE(qimen->textCursor().selectedText(), QStringLiteral("奇门"));
    QVERIFY(!bazi->textCursor().hasSelection());
    Commands().UpdateMenu();
    QVERIFY(Commands().Rpycopy->isEnabled());
    QVERIFY(Commands().RdtsetF->isEnabled());

    Commands().Rpycopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("奇门"));
    // Everything was selected, so delete leaves the control empty.
    Commands().Rpydel->trigger();
    QCOMPARE(qimen->toPlainText(), QString());
    Commands().UpdateMenu();
    QVERIFY(Commands().ppyundo->isEnabled());
    // Paste is enabled because the clipboard now holds 奇门.
    QVERIFY(Commands().Rpypaste->isEnabled());
    Commands().ppyundo->trigger();
    QCOMPARE(qimen->toPlainText(), QStringLiteral("奇门"));
    qimen->moveCursor(QTextCursor::End);
    Commands().Rpypaste->trigger();
    QCOMPARE(qimen->toPlainText(), QStringLiteral("奇门奇门"));
    Select(qimen, 0, 1);
    // Enabled states only change when UpdateMenu runs, so cut needs this call after the new
    // selection.
    Commands().UpdateMenu();  // as the menu does when it opens
    Commands().Rpycut->trigger();
    QCOMPARE(qimen->toPlainText(), QStringLiteral("门奇门"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("奇"));
    // The edit marks qimen modified, while bazi keeps its text and stays unmodified.
    QVERIFY(qimen->Modified());
    QCOMPARE(bazi->toPlainText(), QStringLiteral("甲子年\n乙丑月\n丙寅日"));
    QVERIFY(!bazi->Modified());
  }

  // RdtsetF opens the font dialog with colour, seeded from the selection, and applies family,
  // size, weight, italics and colour to the selection only.
  void selectionFontTakesFamilySizeStyleAndColour() {
    RichTextView* edit = ChartOn(3);
    // Without a selection the dialog does not open.
    Commands().RdtsetF->trigger();
    // fontCalls counts dialog openings; with no selection it stays 0.
    QCOMPARE(dialogs_.fontCalls, 0);

    Select(edit, 0, 2);  // 甲子, red and bold
    QFont chosen(QStringLiteral("Noto Sans CJK SC"));
    chosen.setPointSize(20);
    chosen.setItalic(true);
    chosen.setWeight(QFont::Normal);
    dialogs_.font = FontChoice{chosen, QColor(0, 128, 0)};
    Commands().RdtsetF->trigger();
    QCOMPARE(dialogs_.fontCalls, 1);
    QVERIFY(dialogs_.fontWithColor);
    // The dialog starts from the look of 甲子: red, bold, at the control's point size.
    QCOMPARE(dialogs_.fontAsked.color, QColor(Qt::red));
    QVERIFY(dialogs_.fontAsked.font.bold());
    QCOMPARE(dialogs_.fontAsked.font.pointSize(), edit->FontPointSize());

    // Position 1 is 子, inside the selection 0–2.
    const CharStyle changed = StyleAt(*edit, 1);
    QCOMPARE(changed.color, QColor(0, 128, 0));
    QCOMPARE(changed.bold, false);
    QCOMPARE(changed.size, 20.0);
    QCOMPARE(changed.family, QStringLiteral("Noto Sans CJK SC"));
    QTextCursor at(edit->document());
    at.setPosition(1);
    // A cursor at 1 reads 甲, so both selected characters are checked.
    QVERIFY(at.charFormat().fontItalic());
    // The rest keeps its look.
    QCOMPARE(StyleAt(*edit, 2).color, QColor(Qt::black));
    QCOMPARE(StyleAt(*edit, 2).size, qreal(edit->FontPointSize()));

    // Cancelled: nothing changes.
    Select(edit, 2, 3);
    // An empty font answer stands for a cancelled dialog.
    dialogs_.font.reset();
    Commands().RdtsetF->trigger();
    QCOMPARE(StyleAt(*edit, 2).color, QColor(Qt::black));
  }

  void importReplacesTheContentOrRefusesWithAMessage() {
    // Files: UTF-8 and GBK text, our RTF, and the refused ones.
    const auto put = [this](const char* name, std::string_view bytes) {
      QVERIFY(WriteFileAtomically(LocalPath(File(name)), bytes));
    };
    put("utf8.txt", "甲子\r\n乙丑");
    put("gbk.txt", *GbkText::ToGbk("丙寅\r\n丁卯\r\n"));
    put("chart.rtf", WriteRtf(StyledChart(), 12));
    put("plain.rtf", "甲子");
    // Built with an explicit length of 6 so the embedded zero bytes are kept.
    put("binary.txt", std::string("PK\3\4\0\0", 6));
    // One byte over kMaxImportBytes, to hit the size refusal.
    put("huge.txt", std::string(kMaxImportBytes + 1, 'a'));

    struct Case {
      const char* file;
      QString text;     // the control's text afterwards
      QString message;  // the refusal; empty when loaded
    };
    const QString before = QStringLiteral("甲子年\n乙丑月\n丙寅日");
    // chart.rtf was written from StyledChart, so loading it yields the same text as before.
    const Case cases[] = {
        {"utf8.txt", QStringLiteral("甲子\n乙丑"), {}},
        {"gbk.txt", QStringLiteral("丙寅\n丁卯\n"), {}},
        {"chart.rtf", before, {}},
        {"plain.rtf", before, QStringLiteral("这个文件不是有效的RTF文件，没有导入。")},
        {"binary.txt", before,
         QStringLiteral(
             "这个文件不是文本文件，没有导入。\n只能导入RTF文件和GBK或UTF-8编码的文本文件。")},
        {"huge.txt", before, QStringLiteral("文件大于10MB，不能导入。")},
        {"missing.txt", before, QStringLiteral("导入文件出错,请重试一次")},
    };
    for (const Case& c : cases) {
      // Tab 5 is reset to the styled chart for each case, so before is its text whenever a file is
      // refused.
      RichTextView* edit = ChartOn(5);
      messages_.shown.clear();
      // The second SaveChoice field picks the filter; in every import here it is 0, whatever the
      // file's type.
      dialogs_.file = SaveChoice{File(c.file), 0};
      Commands().Rdyimport->trigger();
      QCOMPARE(dialogs_.titles.back(), QStringLiteral("导入文本文件"));
      QCOMPARE(dialogs_.filters, QStringList({"All.rtf (*.rtf)", "All.txt (*.txt)"}));
      QCOMPARE(edit->toPlainText(), c.text);
      if (c.message.isEmpty()) {
        QVERIFY2(messages_.shown.empty(), qPrintable(Texts().join('|')));
        QVERIFY(edit->Modified());
        // A successful import marks the control modified and leaves nothing to undo.
        QVERIFY(!edit->document()->isUndoAvailable());
      } else {
        QCOMPARE(Texts(), QStringList{c.message});
        // A refused import leaves the control unmodified.
        QVERIFY(!edit->Modified());
        // The chart keeps its colours.
        QCOMPARE(StyleAt(*edit, 0).color, QColor(Qt::red));
      }
      if (QString(c.file) == QStringLiteral("missing.txt")) {
        // The unreadable-file message is the one shown with the caption 重试一次.
        QCOMPARE(messages_.shown.front().caption, QStringLiteral("重试一次"));
      }
    }

    // Plain text comes in black, regular, at the control's size; RTF keeps its styles.
    RichTextView* edit = ChartOn(5);
    // At 15 points, imported plain text must come in black, regular and 15-point.
    edit->SetChartFont(QFont(QStringLiteral("宋体"), 15));
    dialogs_.file = SaveChoice{File("gbk.txt"), 1};
    Commands().Rdyimport->trigger();
    QCOMPARE(StyleAt(*edit, 0).color, QColor(Qt::black));
    QCOMPARE(StyleAt(*edit, 0).bold, false);
    QCOMPARE(StyleAt(*edit, 0).size, 15.0);
    dialogs_.file = SaveChoice{File("chart.rtf"), 0};
    Commands().Rdyimport->trigger();
    QCOMPARE(StyleAt(*edit, 0).color, QColor(Qt::red));
    QVERIFY(StyleAt(*edit, 0).bold);
    QCOMPARE(StyleAt(*edit, 8).color, QColor(Qt::blue));
    // chart.rtf was written at 12 points, so 丙 reads back at 12 + 4 = 16.
    QCOMPARE(StyleAt(*edit, 8).size, 16.0);

    // Cancelling the dialog ends the command without a word.
    messages_.shown.clear();
    // An empty file answer stands for a cancelled dialog.
    dialogs_.file.reset();
    Commands().Rdyimport->trigger();
    QVERIFY(messages_.shown.empty());
  }

  // Filter 0 writes RTF and filter 1 writes GBK text; the filter's extension is always appended,
  // and success shows 已保存！.
  void saveAsWritesRtfOrGbkTextWithTheFilterExtension() {
    RichTextView* edit = ChartOn(0);
    // RTF: the name gets ".rtf", and the file reads back to the control's text and styles.
    dialogs_.file = SaveChoice{File("chart"), 0};
    Commands().Rdysave->trigger();
    QCOMPARE(dialogs_.filters, QStringList({"Rtf格式 (*.rtf)", "Txt格式 (*.txt)"}));
    QCOMPARE(Texts(), QStringList{QStringLiteral("已保存！")});
    const auto styled = ReadRtf(Bytes(File("chart.rtf")));
    QVERIFY(styled.has_value());
    QCOMPARE(styled->document.Text(), std::string("甲子年\n乙丑月\n丙寅日"));
    // The styled runs read back from the file must match the chart resolved at the control's point
    // size.
    QCOMPARE(ResolveRuns(*styled), ResolveRuns(StyledChart(), edit->FontPointSize()));

    // The extension is appended even to a name that has it.
    dialogs_.file = SaveChoice{File("again.rtf"), 0};
    Commands().Rdysave->trigger();
    // again.rtf becomes again.rtf.rtf.
    QVERIFY(QFile::exists(File("again.rtf.rtf")));

    // Text: GBK, CR LF after every line; the control keeps its rich text.
    dialogs_.file = SaveChoice{File("chart"), 1};
    Commands().Rdysave->trigger();
    // The last line also ends in CR LF.
    QCOMPARE(Bytes(File("chart.txt")), *GbkText::ToGbk("甲子年\r\n乙丑月\r\n丙寅日\r\n"));
    // Saving as text leaves the control's rich styles in place.
    QCOMPARE(StyleAt(*edit, 0).color, QColor(Qt::red));

    // Cancelled: nothing written, nothing said.
    messages_.shown.clear();
    dialogs_.file.reset();
    Commands().Rdysave->trigger();
    QVERIFY(messages_.shown.empty());
  }

  // The question names the completed name, old.rtf, not the typed old. Answering no keeps "keep";
  // answering yes overwrites the file with RTF.
  void saveAsAsksBeforeReplacingTheFileItCompleted() {
    ChartOn(0);
    QVERIFY(WriteFileAtomically(LocalPath(File("old.rtf")), "keep"));
    dialogs_.file = SaveChoice{File("old"), 0};
    messages_.answer = false;
    Commands().Rdysave->trigger();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, File("old.rtf") + QStringLiteral(" 已存在。\n要替换它吗？"));
    // The question is shown with the warning icon.
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kWarning);
    QCOMPARE(Bytes(File("old.rtf")), std::string("keep"));

    messages_.shown.clear();
    messages_.answer = true;
    Commands().Rdysave->trigger();
    QCOMPARE(Texts().last(), QStringLiteral("已保存！"));
    QVERIFY(Bytes(File("old.rtf")).starts_with("{\\rtf1"));
  }

  void aFailedSaveIsReportedNeverSaved() {
    RichTextView* edit = ChartOn(0);
    // A folder that does not exist.
    dialogs_.file = SaveChoice{File("nowhere/chart"), 0};
    Commands().Rdysave->trigger();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QVERIFY(messages_.shown[0].text.startsWith(QStringLiteral("保存失败：")));
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kError);

    // A character GBK cannot hold, as text.
    messages_.shown.clear();
    edit->moveCursor(QTextCursor::End);
    // 😀 has no GBK code, so saving as text reports it and writes no .txt file.
    edit->insertPlainText(QStringLiteral("😀"));
    dialogs_.file = SaveChoice{File("emoji"), 1};
    Commands().Rdysave->trigger();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QVERIFY(messages_.shown[0].text.contains(QStringLiteral("😀")));
    QVERIFY(!QFile::exists(File("emoji.txt")));
    // As RTF it is kept.
    messages_.shown.clear();
    dialogs_.file = SaveChoice{File("emoji"), 0};
    Commands().Rdysave->trigger();
    QCOMPARE(Texts(), QStringList{QStringLiteral("已保存！")});
    // RTF round-trips the emoji through ReadRtf.
    QVERIFY(ReadRtf(Bytes(File("emoji.rtf")))->document.Text().ends_with("😀"));
    // Atomic writes leave no temporary files behind.
    QStringList names = QDir(files_).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(names, QStringList({"emoji.rtf"}));
  }

  void printAsksThenPrintsOnTheChosenPrinter() {
    ChartOn(6);
    // No: no print dialog.
    messages_.answer = false;
    // Answering no: only the question is shown, and the printer dialog never opens.
    Commands().Rpyprt->trigger();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("准备开始打印吗?"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("打印"));
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kInformation);
    QCOMPARE(dialogs_.printerCalls, 0);

    // Yes, then the print dialog cancelled.
    messages_.answer = true;
    Commands().Rpyprt->trigger();
    QCOMPARE(dialogs_.printerCalls, 1);
    // The 2 is the earlier question plus this one, so cancelling the printer dialog adds no
    // message.
    QCOMPARE(messages_.shown.size(), std::size_t{2});

    // Yes, printed to a PDF file.
    const QString pdf = File("printed.pdf");
    // Returning true accepts the dialog, and the printer writes a PDF file.
    dialogs_.printer = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    messages_.shown.clear();
    Commands().Rpyprt->trigger();
    // A successful print adds nothing beyond the question.
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QVERIFY(Bytes(pdf).starts_with("%PDF-"));

    // A printer that cannot print.
    dialogs_.printer = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      // The folder does not exist, so printing fails and a second, error message follows the
      // question.
      printer.setOutputFileName(File("nowhere/printed.pdf"));
      return true;
    };
    messages_.shown.clear();
    Commands().Rpyprt->trigger();
    QCOMPARE(messages_.shown.size(), std::size_t{2});
    QCOMPARE(messages_.shown[1].text, QStringLiteral("打印错误，请检查打印设备！"));
    QCOMPARE(messages_.shown[1].caption, QStringLiteral("打印错误"));
    QCOMPARE(messages_.shown[1].icon, MessageIcon::kError);
  }

  void exportPdfWritesAPdfFile() {
    RichTextView* edit = ChartOn(0);
    // Long enough for several pages.
    for (int i = 0; i < 120; ++i) edit->append(QStringLiteral("第%1行 甲子乙丑丙寅").arg(i));
    dialogs_.file = SaveChoice{File("chart"), 0};
    Commands().RpyPdf->trigger();
    QCOMPARE(dialogs_.filters, QStringList({"PDF文件 (*.pdf)"}));
    QCOMPARE(Texts(), QStringList{QStringLiteral("已保存！")});
    const std::string pdf = Bytes(File("chart.pdf"));
    QVERIFY(pdf.starts_with("%PDF-"));
    const std::size_t count = pdf.find("/Count ");
    QVERIFY(count != std::string::npos);
    // Reads the digits after "/Count " (7 characters); stoi stops at the first non-digit.
    QVERIFY2(std::stoi(pdf.substr(count + 7, 4)) >= 2, "the long text takes more than one page");
    // A name with the extension keeps it once.
    dialogs_.file = SaveChoice{File("named.pdf"), 0};
    Commands().RpyPdf->trigger();
    QVERIFY(QFile::exists(File("named.pdf")));
    // Unlike Save As, a name that already ends in .pdf is not extended again.
    QVERIFY(!QFile::exists(File("named.pdf.pdf")));
  }

  // The window's 命稿设置 actions apply to all seven controls: font (family and size only), background
  // colour and 默认. They are written to pinit.ini on close.
  void chartTextDefaultsApplyToAllSevenControlsAndPersist() {
    const std::vector<int> tabs = {0, 1, 2, 3, 4, 5, 6};
    RichTextView* bazi = ChartOn(0);
    // Tab 3 is current, yet the dialog is seeded from bazi's font on tab 0.
    window_->PagePan->setCurrentIndex(3);

    // 字体设置: starts with Redtbazi's font; family and size go everywhere, not the style.
    QFont chosen(QStringLiteral("Noto Serif CJK SC"));
    chosen.setPointSize(16);
    chosen.setBold(true);
    dialogs_.font = FontChoice{chosen, QColor(Qt::green)};
    const QFont before = bazi->font();
    window_->Omnusetfont->trigger();
    QCOMPARE(dialogs_.fontAsked.font, before);
    // This font dialog is opened without a colour choice.
    QVERIFY(!dialogs_.fontWithColor);
    QCOMPARE(Texts(), QStringList{QStringLiteral("设置完成")});
    for (int tab : tabs) {
      const RichTextView* edit = window_->TextControl(tab);
      QCOMPARE(edit->font().family(), QStringLiteral("Noto Serif CJK SC"));
      QCOMPARE(edit->FontPointSize(), 16);
      // The bold choice is not applied.
      QVERIFY(!edit->font().bold());
    }
    // The chart's larger text stays 4 points larger, in the new family, unmodified.
    QCOMPARE(StyleAt(*bazi, 0).size, 16.0);
    // 丙 keeps its +4 step: 16 + 4 = 20.
    QCOMPARE(StyleAt(*bazi, 8).size, 20.0);
    QCOMPARE(StyleAt(*bazi, 8).family, QStringLiteral("Noto Serif CJK SC"));
    QCOMPARE(StyleAt(*bazi, 0).color, QColor(Qt::red));
    // A font change does not mark the control modified.
    QVERIFY(!bazi->Modified());

    // 背景色设置: starts with Redtbazi's background.
    messages_.shown.clear();
    dialogs_.color = QColor(10, 20, 30);
    window_->Omnusetcolor->trigger();
    // Seeded from bazi's background, the same colour that 默认 restores below.
    QCOMPARE(dialogs_.colorAsked, QColor(208, 204, 192));
    for (int tab : tabs) QCOMPARE(window_->TextControl(tab)->BackgroundColor(), QColor(10, 20, 30));
    QCOMPARE(Texts(), QStringList{QStringLiteral("设置完成")});

    // Cancelled dialogs change nothing and say nothing.
    messages_.shown.clear();
    // Both answers empty means both dialogs are cancelled.
    dialogs_.font.reset();
    dialogs_.color.reset();
    window_->Omnusetfont->trigger();
    window_->Omnusetcolor->trigger();
    QVERIFY(messages_.shown.empty());
    QCOMPARE(bazi->FontPointSize(), 16);

    // Written to pinit.ini at close, read back at the next start.
    window_->close();
    const IniFile pinit(DatPath(programDir_, "pinit.ini"));
    QCOMPARE(pinit.ReadString("minggao", "fname", ""), std::string("Noto Serif CJK SC"));
    QCOMPARE(pinit.ReadInteger("minggao", "fsize", 0), 16);
    // 10 | 20<<8 | 30<<16 = 1971210, red in the low byte.
    QCOMPARE(pinit.ReadInteger("minggao", "bcolor", 0), 10 | (20 << 8) | (30 << 16));
    // A new window built on the same folder must read the font and colour back from pinit.ini.
    window_ = std::make_unique<TFrmMain>(programDir_);
    window_->SetMessageService(&messages_);
    window_->TextOutput().SetDialogs(&dialogs_);
    window_->show();
    for (int tab : tabs) {
      QCOMPARE(window_->TextControl(tab)->font().family(), QStringLiteral("Noto Serif CJK SC"));
      QCOMPARE(window_->TextControl(tab)->FontPointSize(), 16);
      QCOMPARE(window_->TextControl(tab)->BackgroundColor(), QColor(10, 20, 30));
    }

    // 默认: all seven, the hidden tabs too.
    messages_.shown.clear();
    bazi = ChartOn(0);
    // Osetmo resets all seven controls to 宋体, 12 points and 208,204,192.
    window_->Osetmo->trigger();
    QCOMPARE(Texts(), QStringList{QStringLiteral("设置完成")});
    for (int tab : tabs) {
      const RichTextView* edit = window_->TextControl(tab);
      QCOMPARE(edit->font().family(), QStringLiteral("宋体"));
      QCOMPARE(edit->FontPointSize(), 12);
      QCOMPARE(edit->BackgroundColor(), QColor(208, 204, 192));
    }
    // The chart's larger span follows the reset size: 12 + 4 = 16.
    QCOMPARE(StyleAt(*bazi, 8).size, qreal(12 + 4));
  }
};

// QTEST_MAIN supplies a QApplication for the window, menus and clipboard.
QTEST_MAIN(TextOutputTest)
#include "TextOutput_qtest.moc"
