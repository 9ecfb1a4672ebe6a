// The popup menus of the two chart pictures: copy, save in four formats
// (SVG drawn afresh by the engine), the print question and dialog, PDF
// export, and failed writes that must never report success.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <filesystem>

#include "chart/ProgramDirectory.h"
#include "common/ui/OutputDialogs.h"
#include "common/ui/PictureMenu.h"
#include "common/ui/PictureView.h"
#include "starfate/ui/StarFateTab.h"
#include "support/RecordingMessages.h"
#include "support/TestTabHost.h"
#include "ziwei/ZiweiEngine.h"
#include "ziwei/ui/ZiweiTab.h"

using namespace lumora;
using lumora::test::RecordingMessages;

namespace {

using Host = lumora::test::TestTabHost<>;

// Answers the file dialog with `save` and the print dialog by printing to
// the PDF file `printTo` (cancelled when empty).
class FakeDialogs : public OutputDialogs {
 public:
  std::optional<SaveChoice> SaveFile(QWidget*, const QString& title,
                                     const QStringList& filters) override {
    titles << title;
    lastFilters = filters;
    return save;
  }
  bool SetUpPrinter(QWidget*, QPrinter& printer) override {
    ++printDialogs;
    if (printTo.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    return true;
  }

  std::optional<SaveChoice> save;
  QString printTo;
  QStringList titles;
  QStringList lastFilters;
  int printDialogs = 0;
};

ChartInput Birth() {
  ChartInput input;
  input.name = "张三";
  input.year = 1984;
  input.month = 2;
  input.day = 2;
  input.hour = 10;
  input.minute = 30;
  input.place = "北京";
  return input;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PdfPages(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// The root element's attributes of a well-formed SVG, empty when malformed.
QXmlStreamAttributes SvgRoot(const QByteArray& svg, int* texts) {
  QXmlStreamReader reader(svg);
  QXmlStreamAttributes root;
  *texts = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QLatin1String("svg")) root = reader.attributes();
    if (reader.name() == QLatin1String("text")) ++*texts;
  }
  return reader.hasError() ? QXmlStreamAttributes() : root;
}

QStringList Texts(const RecordingMessages& messages) {
  QStringList out;
  for (const auto& m : messages.shown) out << m.caption + ":" + m.text;
  return out;
}

}  // namespace

class PictureMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::filesystem::path programDir_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<ZiweiTab> ziwei_;
  FakeDialogs dialogs_;

  QString Out(const QString& name) const { return dir_.filePath(QStringLiteral("out/") + name); }

  PictureMenu& Menu() {
    ziwei_->popimg->SetDialogs(&dialogs_);
    return *ziwei_->popimg;
  }

  void ChartZiwei() {
    ChartRecord record;
    std::string error;
    QVERIFY(ziwei_->Compute({Birth(), record, false, true}, error));
  }

 private slots:
  void initTestCase() {
    programDir_ = std::filesystem::path(dir_.path().toStdString()) / "prog";
    QVERIFY(PrepareProgramDirectory(programDir_));
  }

  void init() {
    QDir(dir_.path()).mkpath(QStringLiteral("out"));
    host_ = std::make_unique<Host>(programDir_);
    ziwei_ = std::make_unique<ZiweiTab>(*host_);
    auto* column = new QVBoxLayout(&host_->window);
    column->addWidget(ziwei_->BuildToolBar(&host_->window));
    column->addWidget(ziwei_->BuildOutput(&host_->window));
    dialogs_ = FakeDialogs();
  }

  void cleanup() {
    ziwei_.reset();
    host_.reset();
    QDir(dir_.filePath(QStringLiteral("out"))).removeRecursively();
  }

  void menusOfBothPictures() {
    const PictureMenu& z = *ziwei_->popimg;
    QCOMPARE(z.objectName(), QStringLiteral("popimg"));
    QCOMPARE(ziwei_->Imgziwei->contextMenuPolicy(), Qt::CustomContextMenu);
    const QStringList names{QStringLiteral("pimgcopy"), QStringLiteral("pimgsave"),
                            QStringLiteral("pimgprt"), QStringLiteral("pimgpdf")};
    const QStringList texts{QStringLiteral("复制"), QStringLiteral("另存为..."),
                            QStringLiteral("打印"), QStringLiteral("导出PDF")};
    const QList<QAction*> actions{z.CopyAction, z.SaveAction, z.PrintAction, z.PdfAction};
    for (int i = 0; i < actions.size(); ++i) {
      QCOMPARE(actions[i]->objectName(), names[i]);
      QCOMPARE(actions[i]->text(), texts[i]);
    }

    StarFateTab star(*host_);
    QWidget page;
    star.BuildToolBar(&page);
    star.BuildOutput(&page);
    QCOMPARE(star.PopZhangX->objectName(), QStringLiteral("PopZhangX"));
    QCOMPARE(star.PopZhangX->CopyAction->objectName(), QStringLiteral("MenuItem2"));
    QCOMPARE(star.PopZhangX->SaveAction->objectName(), QStringLiteral("MenuItem3"));
    QCOMPARE(star.PopZhangX->PrintAction->objectName(), QStringLiteral("MenuItem4"));
    QCOMPARE(star.Imgzhanxing->contextMenuPolicy(), Qt::CustomContextMenu);
  }

  void copyPutsTheBitmapOnTheClipboard() {
    ChartZiwei();
    Menu().CopyAction->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(545, 393));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), ziwei_->Imgziwei->Image());
  }

  void saveInEachFormat_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("reader");
    QTest::newRow("bmp") << 0 << "chart"
                         << "chart.bmp" << QByteArray("bmp");
    QTest::newRow("bmp twice") << 0 << "a.bmp"
                               << "a.bmp.bmp" << QByteArray("bmp");
    QTest::newRow("jpg") << 1 << "chart"
                         << "chart.jpg" << QByteArray("jpeg");
    QTest::newRow("png") << 2 << "chart"
                         << "chart.png" << QByteArray("png");
    QTest::newRow("svg") << 3 << "chart"
                         << "chart.svg" << QByteArray("svg");
  }

  void saveInEachFormat() {
    QFETCH(int, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, reader);
    ChartZiwei();
    dialogs_.save = SaveChoice{Out(chosen), filter};
    Menu().SaveAction->trigger();

    QCOMPARE(dialogs_.titles, QStringList{QStringLiteral("另存为Bmp图片")});
    QCOMPARE(dialogs_.lastFilters,
             (QStringList{QStringLiteral("bmp格式 (*.bmp)"), QStringLiteral("jpg格式 (*.jpg)"),
                          QStringLiteral("png格式 (*.png)"), QStringLiteral("svg格式 (*.svg)")}));
    QCOMPARE(host_->messages.shown.size(), std::size_t{1});
    QCOMPARE(host_->messages.shown[0].text, QStringLiteral("已保存！"));
    QVERIFY2(QFile::exists(Out(written)), qPrintable(written));
    // Only the written file: no second name, no temporary left behind.
    QCOMPARE(QDir(dir_.filePath(QStringLiteral("out")))
                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{written});

    const QByteArray bytes = ReadAll(Out(written));
    if (reader == "svg") {
      int texts = 0;
      const QXmlStreamAttributes root = SvgRoot(bytes, &texts);
      QCOMPARE(root.value(QLatin1String("width")).toString(), QStringLiteral("545"));
      QCOMPARE(root.value(QLatin1String("height")).toString(), QStringLiteral("393"));
      QVERIFY(texts > 100);
      QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("【先天命盘】")));
      return;
    }
    QImageReader image(Out(written));
    QCOMPARE(image.format(), reader);
    const QImage read = image.read();
    QCOMPARE(read.size(), QSize(545, 393));
    if (reader != "jpeg") {  // lossless: the very pixels of the picture
      QCOMPARE(read.convertToFormat(QImage::Format_RGB32), ziwei_->Imgziwei->Image());
    }
  }

  void cancelledSaveDoesNothing() {
    Menu().SaveAction->trigger();
    Menu().PdfAction->trigger();
    QCOMPARE(dialogs_.titles.size(), 2);
    QVERIFY(host_->messages.shown.empty());
    QVERIFY(QDir(dir_.filePath(QStringLiteral("out"))).isEmpty());
  }

  // The dialog's overwrite prompt covered the typed name only; an existing
  // file under the completed name is replaced only when the user agrees.
  void completedNameOverAnExistingFileIsConfirmed() {
    const QString target = Out(QStringLiteral("chart.png"));
    for (const bool replace : {false, true}) {
      {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
      }
      host_->messages.shown.clear();
      host_->messages.answer = replace;
      dialogs_.save = SaveChoice{Out(QStringLiteral("chart")), 2};
      Menu().SaveAs();
      QVERIFY(!host_->messages.shown.empty());
      QCOMPARE(host_->messages.shown[0].text,
               QStringLiteral("%1 已存在。\n要替换它吗？").arg(target));
      QCOMPARE(ReadAll(target) == "old", !replace);
      QCOMPARE(host_->messages.shown.size(), replace ? std::size_t{2} : std::size_t{1});
    }
  }

  void failedWriteReportsFailure() {
    // A folder that does not exist, and a target that is a folder.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("out/taken.png")));
    for (const SaveChoice& choice : {SaveChoice{Out(QStringLiteral("missing/chart")), 0},
                                     SaveChoice{Out(QStringLiteral("taken")), 2}}) {
      host_->messages.shown.clear();
      dialogs_.save = choice;
      Menu().SaveAs();
      QCOMPARE(host_->messages.shown.size(), std::size_t{1});
      QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("保存错误"));
      QCOMPARE(host_->messages.shown[0].icon, MessageIcon::kError);
      QVERIFY(host_->messages.shown[0].text.startsWith(QStringLiteral("文件未能保存：")));
    }
    QVERIFY(QFileInfo(Out(QStringLiteral("taken.png"))).isDir());
    QCOMPARE(QDir(dir_.filePath(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("taken.png")});
  }

  void printQuestionAndDialog() {
    ChartZiwei();
    const QString pdf = Out(QStringLiteral("printed.pdf"));
    dialogs_.printTo = pdf;

    // No: no dialog, nothing printed.
    host_->messages.answer = false;
    Menu().PrintAction->trigger();
    QCOMPARE(Texts(host_->messages), QStringList{QStringLiteral("打印:准备开始打印吗?")});
    QCOMPARE(host_->messages.shown[0].icon, MessageIcon::kInformation);
    QCOMPARE(dialogs_.printDialogs, 0);

    // Yes, then the dialog cancelled: nothing printed, nothing said.
    host_->messages.shown.clear();
    host_->messages.answer = true;
    dialogs_.printTo.clear();
    Menu().Print();
    QCOMPARE(dialogs_.printDialogs, 1);
    QCOMPARE(host_->messages.shown.size(), std::size_t{1});
    QVERIFY(!QFile::exists(pdf));

    // Yes and confirmed: one page.
    host_->messages.shown.clear();
    dialogs_.printTo = pdf;
    Menu().Print();
    QCOMPARE(host_->messages.shown.size(), std::size_t{1});
    const QByteArray printed = ReadAll(pdf);
    QVERIFY(printed.startsWith("%PDF"));
    QCOMPARE(PdfPages(printed), 1);
    QCOMPARE(QDir(dir_.filePath(QStringLiteral("out")))
                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("printed.pdf")});

    // A printer that cannot start: the error message.
    host_->messages.shown.clear();
    dialogs_.printTo = Out(QStringLiteral("missing/printed.pdf"));
    Menu().Print();
    QCOMPARE(Texts(host_->messages),
             (QStringList{QStringLiteral("打印:准备开始打印吗?"),
                          QStringLiteral("打印错误:请检查打印机能否正常工作！")}));
    QCOMPARE(host_->messages.shown[1].icon, MessageIcon::kError);
  }

  void printRectangle_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("rect");
    // Portrait pages: the full width less 8 a side, trunc((W - 16) × f) high.
    QTest::newRow("ziwei") << 4760 << 6779 << 0.72 << QRect(8, 30, 4744, 3415);
    QTest::newRow("star-fate") << 4760 << 6779 << 0.89 << QRect(8, 30, 4744, 4222);
    QTest::newRow("small") << 1000 << 1414 << 0.72 << QRect(8, 30, 984, 708);
    // Landscape: the height decides, centred across the page.
    QTest::newRow("landscape") << 1414 << 1000 << 0.72 << QRect(39, 30, 1336, 962);
  }

  void printRectangle() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, ratio);
    QFETCH(QRect, rect);
    QCOMPARE(PicturePrintRect(width, height, ratio), rect);
  }

  void exportPdf() {
    ChartZiwei();
    dialogs_.save = SaveChoice{Out(QStringLiteral("chart")), 0};
    Menu().PdfAction->trigger();
    QCOMPARE(dialogs_.titles, QStringList{QStringLiteral("导出PDF")});
    QCOMPARE(Texts(host_->messages).size(), 1);
    QCOMPARE(host_->messages.shown[0].text, QStringLiteral("已保存！"));
    const QByteArray pdf = ReadAll(Out(QStringLiteral("chart.pdf")));
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPages(pdf), 1);

    // A name that already ends in .pdf keeps it once.
    dialogs_.save = SaveChoice{Out(QStringLiteral("again.PDF")), 0};
    Menu().ExportPdf();
    QVERIFY(QFile::exists(Out(QStringLiteral("again.PDF"))));
  }

  // The SVG follows what the picture shows: blank, natal, a palace clicked
  // for its stem's transformations, a flow year.
  void ziweiSvgFollowsThePicture() {
    int texts = 0;
    const QByteArray blank = QByteArray::fromStdString(ziwei_->popimg->Svg());
    QVERIFY(!SvgRoot(blank, &texts).isEmpty());
    QCOMPARE(texts, 0);

    ChartZiwei();
    const std::string natal = ziwei_->popimg->Svg();
    QVERIFY(QString::fromStdString(natal).contains(QStringLiteral("【先天命盘】")));

    // A click low in the 子 cell, away from stars and marks, redraws the chart.
    const CZiDoump& engine = *ziwei_->Engine();
    const CanvasPoint corner = engine.CellCorner(1);
    const QImage before = ziwei_->Imgziwei->Image().copy();
    ziwei_->ImgziweiMouseDown(Qt::LeftButton, corner.x + 60, corner.y + 90);
    QVERIFY(ziwei_->Imgziwei->Image() != before);
    const std::string clicked = ziwei_->popimg->Svg();
    QVERIFY(clicked != natal);
    // The redraw depends on the palace only, wherever in its cell the click fell.
    const CanvasPoint other = engine.CellCorner(2);
    ziwei_->ImgziweiMouseDown(Qt::LeftButton, other.x + 60, other.y + 90);
    QVERIFY(ziwei_->popimg->Svg() != clicked);
    ziwei_->ImgziweiMouseDown(Qt::LeftButton, corner.x + 100, corner.y + 85);
    QCOMPARE(ziwei_->popimg->Svg(), clicked);

    // A click on a star only brings up its reading: the picture stays.
    host_->messages.shown.clear();
    int branch = -1;
    for (int slot = 0; slot < 12 && branch < 0; ++slot) {
      const auto& stars = engine.Chart().palaces[slot].stars;
      if (!stars.empty() && stars[0] <= 53) branch = engine.Chart().BranchOfSlot(slot);
    }
    QVERIFY(branch >= 0);
    const CanvasPoint starCell = engine.CellCorner(branch);
    const QImage overlay = ziwei_->Imgziwei->Image().copy();
    ziwei_->ImgziweiMouseDown(Qt::LeftButton, starCell.x + 2 + engine.CharWidth() / 2,
                              starCell.y + 4);
    QCOMPARE(host_->messages.shown.size(), std::size_t{1});
    QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("简介"));
    QCOMPARE(ziwei_->Imgziwei->Image(), overlay);
    QCOMPARE(ziwei_->popimg->Svg(), clicked);

    ziwei_->LedtLiu->setText(QStringLiteral("30"));
    QTest::keyClick(ziwei_->LedtLiu, Qt::Key_Return);
    const QString flow = QString::fromStdString(ziwei_->popimg->Svg());
    QVERIFY(flow.contains(QStringLiteral("【30岁流年命盘】")));
    QVERIFY(!flow.contains(QStringLiteral("【先天命盘】")));  // only the layer on top

    // A refused chart leaves the picture, and so the SVG, as it was.
    ChartInput bad = Birth();
    bad.year = 3000;
    ChartRecord record;
    std::string error;
    QVERIFY(!ziwei_->Compute({bad, record, false, true}, error));
    QCOMPARE(QString::fromStdString(ziwei_->popimg->Svg()), flow);
  }

  void starFateSvgFollowsThePicture() {
    StarFateTab star(*host_);
    QWidget page;
    star.BuildToolBar(&page);
    star.BuildOutput(&page);
    star.FormShow(10);
    ChartRecord record;
    std::string error;
    QVERIFY(star.Compute({Birth(), record}, error));
    int texts = 0;
    const QByteArray natal = QByteArray::fromStdString(star.PopZhangX->Svg());
    QCOMPARE(SvgRoot(natal, &texts).value(QLatin1String("width")).toString(),
             QStringLiteral("577"));
    QVERIFY(QString::fromUtf8(natal).contains(QStringLiteral("本命盘")));
    QVERIFY(star.ShowFlowChart({2020, 6, 1, 12, 0}, 8));
    const QString flow = QString::fromStdString(star.PopZhangX->Svg());
    QVERIFY(flow.contains(QStringLiteral("流年盘")));
    QVERIFY(!flow.contains(QStringLiteral("本命盘")));

    // Print with the star-fate ratio to PDF, one page.
    star.PopZhangX->SetDialogs(&dialogs_);
    host_->messages.answer = true;
    dialogs_.printTo = Out(QStringLiteral("star.pdf"));
    star.PopZhangX->Print();
    QCOMPARE(PdfPages(ReadAll(dialogs_.printTo)), 1);
  }
};

QTEST_MAIN(PictureMenuTest)
#include "PictureMenu_qtest.moc"
