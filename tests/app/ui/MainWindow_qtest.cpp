// The main window: its controls and defaults, the input panel helpers, the
// place list, the checks of 排盘 and the window settings of dat/pinit.ini.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>

#include "app/ui/MainWindow.h"
#include "app/ui/PlaceListEditor.h"
#include "app/ui/TextOutputCommands.h"
#include "app/ui/ToolTipRefresher.h"
#include "bazi/ui/BaziTab.h"
#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/ui/MessageService.h"
#include "common/ui/PictureMenu.h"
#include "common/ui/PictureView.h"
#include "common/ui/UpDown.h"
#include "records/ui/RecordCommands.h"
#include "support/RecordingMessages.h"

using namespace lumora;

namespace {

using lumora::test::RecordingMessages;
using lumora::test::Shown;

// Converts UTF-8 to GBK and writes it in binary, so CRLF line ends stay as given. The optional
// returned by ToGbk is dereferenced without a check, so the text must be convertible.
void WriteGbk(const std::filesystem::path& path, const std::string& utf8) {
  std::ofstream(path, std::ios::binary) << *GbkText::ToGbk(utf8);
}

// A control whose hint depends on where the pointer is, answered on request.
class HintedWidget : public QWidget {
 public:
  QString hint;

 protected:
  // Every ToolTip event is answered with the current hint at the pointer's global position, and
  // returning true marks it handled. All other events take the default path.
  bool event(QEvent* e) override {
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), hint, this);
    return true;
  }
};

// The fixed clock for every window from NewWindow: 2024-03-05 at 23:41.
const QDateTime kNow(QDate(2024, 3, 5), QTime(23, 41));

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::filesystem::path programDir_;
  RecordingMessages messages_;

  // Installs the recorder and the fixed clock before show. Messages are cleared after show, so a
  // test counts only the boxes its own actions raise.
  std::unique_ptr<TFrmMain> NewWindow() {
    auto window = std::make_unique<TFrmMain>(programDir_);
    window->SetMessageService(&messages_);
    window->SetClock([] { return kNow; });
    window->show();
    messages_.shown.clear();
    return window;
  }

 private slots:
  // Runs before each test. Question boxes are answered No unless a test says otherwise. dili.ini
  // is rebuilt: 福建省 has a good city, a value "abc" that does not parse, and a west-and-south
  // place; 北京市 has one city.
  void init() {
    messages_.shown.clear();
    messages_.answer = false;
    QVERIFY(dir_.isValid());
    programDir_ = std::filesystem::path(dir_.path().toStdString()) / "prog";
    std::filesystem::remove_all(programDir_);
    QVERIFY(PrepareProgramDirectory(programDir_));
    WriteGbk(DatPath(programDir_, "dili.ini"),
             "[福建省]\r\n福州市=119:17*26:05\r\n坏值=abc\r\n西城=-5:30*-10:15\r\n"
             "[北京市]\r\n北京市=116:24*39:54\r\n");
  }

  // An entered year maps to astronomical numbering: -n becomes -(n - 1), so -120 gives -119 and -1
  // gives 0, while positive years are unchanged. Year 0, years outside -850..2100, text that is
  // not a number and empty text are refused.
  void years_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("astronomical");  // 9999: refused
    QTest::newRow("120 BC") << "-120" << -119;
    QTest::newRow("1 BC") << "-1" << 0;
    QTest::newRow("AD 1") << "1" << 1;
    QTest::newRow("lowest") << "-850" << -849;
    QTest::newRow("highest") << "2100" << 2100;
    QTest::newRow("year 0") << "0" << 9999;
    QTest::newRow("too early") << "-851" << 9999;
    QTest::newRow("too late") << "2101" << 9999;
    QTest::newRow("not a number") << "19a" << 9999;
    QTest::newRow("empty") << "" << 9999;
  }
  void years() {
    QFETCH(QString, text);
    QFETCH(int, astronomical);
    const std::optional<int> entered = ParseEnteredYear(text.toStdString());
    QCOMPARE(entered ? AstronomicalYear(*entered) : 9999, astronomical);
    // For an accepted year, DisplayYear undoes AstronomicalYear and returns the text as entered.
    if (entered) QCOMPARE(DisplayYear(AstronomicalYear(*entered)), *entered);
  }

  // Hour items are indexed by clock hour: 0 and 23 both end in 子, and 1 and 2 both end in 丑. The
  // time-zone list runs from 零时区 through the eastern zones to 中十二区 at index 12, then the western
  // zones up to 西十一区 at 23. The province list ends with 未知地.
  void listItems() {
    const std::vector<std::string> hours = HourItems();
    QCOMPARE(hours.size(), std::size_t{24});
    QCOMPARE(hours[0], std::string("0时子"));
    QCOMPARE(hours[1], std::string("1时丑"));
    QCOMPARE(hours[2], std::string("2时丑"));
    QCOMPARE(hours[3], std::string("3时寅"));
    QCOMPARE(hours[22], std::string("22时亥"));
    QCOMPARE(hours[23], std::string("23时子"));
    const std::vector<std::string> zones = TimeZoneItems();
    QCOMPARE(zones.size(), std::size_t{24});
    QCOMPARE(zones[0], std::string("零时区"));
    QCOMPARE(zones[8], std::string("东八区"));
    QCOMPARE(zones[11], std::string("东十一区"));
    QCOMPARE(zones[12], std::string("中十二区"));
    QCOMPARE(zones[23], std::string("西十一区"));
    QCOMPARE(ProvinceItems().size(), std::size_t{kProvinceCount});
    QCOMPARE(ProvinceItems().back(), std::string("未知地"));
    QCOMPARE(QiMenJuItems().size(), std::size_t{20});
    QCOMPARE(DiFenItems()[11], std::string("亥,猪,正北偏西"));
  }

  // Each value is "degrees:minutes", read as degrees plus minutes / 60 with the sign of the text.
  // For example 117:48 gives 117.8, and "-0:30" gives -0.5 even though the degrees are zero.
  // One-digit minutes are allowed: "12:3" gives 12.05. A missing colon, or nothing after it, fails
  // on format. 180 and 90 pass the checks on each part but are refused on the whole value, so both
  // ranges exclude their ends.
  void longLat_data() {
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("caption");  // empty: accepted
    QTest::addColumn<QString>("text");
    const QString format = QStringLiteral(
        "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
        "注意:东经为正，西经为负。北纬为正，南纬为负。");
    QTest::newRow("east north") << "117:48"
                                << "25:42" << 117.8 << 25.7 << ""
                                << "";
    QTest::newRow("west") << "-117:48"
                          << "25:42" << -117.8 << 25.7 << ""
                          << "";
    QTest::newRow("minus zero") << "-0:30"
                                << "-0:30" << -0.5 << -0.5 << ""
                                << "";
    QTest::newRow("3 characters") << "12:3"
                                  << "1:0" << 12.05 << 1.0 << ""
                                  << "";
    QTest::newRow("no colon") << "117"
                              << "25:42" << 0.0 << 0.0 << "格式错误" << format;
    QTest::newRow("colon last") << "117:"
                                << "25:42" << 0.0 << 0.0 << "格式错误" << format;
    QTest::newRow("lat short") << "117:48"
                               << "5:" << 0.0 << 0.0 << "格式错误" << format;
    QTest::newRow("lon degrees") << "181:00"
                                 << "25:42" << 0.0 << 0.0 << "经度错误"
                                 << "经度在-180至180之间";
    QTest::newRow("lon not a number") << "ab:00"
                                      << "25:42" << 0.0 << 0.0 << "经度错误"
                                      << "经度在-180至180之间";
    QTest::newRow("minutes 60") << "117:60"
                                << "25:42" << 0.0 << 0.0 << "格式错误"
                                << "分数在0-59";
    QTest::newRow("minutes not a number") << "117:4x"
                                          << "25:42" << 0.0 << 0.0 << "格式错误"
                                          << "分数在0-59";
    QTest::newRow("lat degrees") << "117:48"
                                 << "-91:0" << 0.0 << 0.0 << "纬度错误"
                                 << "纬度在-90至90之间";
    QTest::newRow("lat minutes") << "117:48"
                                 << "25:-1" << 0.0 << 0.0 << "格式错误"
                                 << "分数在0-59";
    QTest::newRow("180") << "180:00"
                         << "25:42" << 0.0 << 0.0 << "数据无效"
                         << "经度在-180至180之间，纬度在-90至90之间";
    QTest::newRow("90") << "117:48"
                        << "90:00" << 0.0 << 0.0 << "数据无效"
                        << "经度在-180至180之间，纬度在-90至90之间";
  }
  void longLat() {
    QFETCH(QString, lon);
    QFETCH(QString, lat);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    // Through the window, so the box, its caption and its icon are checked too.
    auto window = NewWindow();
    window->ledtjing->setText(lon);
    window->ledtwei->setText(lat);
    // Set to -1 before the call so that an accepted reading is seen to write both outputs.
    float outLon = -1;
    float outLat = -1;
    // The return value is true exactly when no caption is expected. A refusal must raise exactly
    // one box with the error icon.
    QCOMPARE(window->ReadLongLat(outLon, outLat), caption.isEmpty());
    if (caption.isEmpty()) {
      QVERIFY(messages_.shown.empty());
      QVERIFY(qAbs(outLon - longitude) < 1e-5);
      QVERIFY(qAbs(outLat - latitude) < 1e-5);
    } else {
      QCOMPARE(messages_.shown.size(), std::size_t{1});
      QCOMPARE(messages_.shown[0].caption, caption);
      QCOMPARE(messages_.shown[0].text, text);
      QVERIFY(messages_.shown[0].icon == MessageIcon::kError);
    }
  }

  // FormatDegrees writes whole minutes without padding. 116.4 gives 116 and 0.4 × 60 = 24, so
  // "116:24"; 119.999 rounds to 60 minutes, which carries into "120:0". ParsePlaceValue needs
  // "lon*lat", each part "d:m" with minutes below 60. PlaceText cuts "province-city" to 23 GBK
  // bytes. For example 黑龙江省 is 8 bytes, plus 1 for '-' makes 9, leaving 14 bytes, which is 7 city
  // characters.
  void placeValues() {
    QCOMPARE(FormatDegrees(116.4), std::string("116:24"));
    QCOMPARE(FormatDegrees(-5.5), std::string("-5:30"));
    QCOMPARE(FormatDegrees(119.0F + 59.0F / 60), std::string("119:59"));
    QCOMPARE(FormatDegrees(119.999), std::string("120:0"));
    const std::optional<PlaceCity> west = ParsePlaceValue("-5:30*-10:15");
    QVERIFY(west);
    QCOMPARE(west->longitude, -5.5F);
    QCOMPARE(west->latitude, -10.25F);
    for (const char* bad : {"abc", "117:4x*30:0", "116:24", "116*39:54", "116:24*39:60"}) {
      QVERIFY2(!ParsePlaceValue(bad), bad);
    }
    QCOMPARE(PlaceText(kUnknownProvince, "未知地", "未知地", 23), std::string("未知"));
    QCOMPARE(PlaceText(1, "北京市", "北京市", 23), std::string("北京市-北京市"));
    // 黑龙江省- is 9 bytes; 14 more bytes of the city fit, 7 characters.
    QCOMPARE(PlaceText(8, "黑龙江省", "一二三四五六七八九", 23),
             std::string("黑龙江省-一二三四五六七"));
  }

  // The opening state of a fresh window. The first three lists have 4 columns and the others 5,
  // each ending in ID. The place lists open on 未知地 (index 34 of 35). With the clock at 2024-03-05
  // 23:41, the month index is 2, the day index 4, the minute index 41, and the hour is 23时子.
  void controlsAndDefaults() {
    auto window = NewWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Lumora周易排盘V2.5"));
    const QStringList tabs = {"子平八字", "紫微斗数", "中国星命", "八卦六爻",
                              "奇门遁甲", "金口诀",   "大六壬"};
    QCOMPARE(window->PagePan->count(), 7);
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(window->PagePan->tabText(i), tabs[i]);
      auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ListView%1").arg(i));
      QVERIFY(list != nullptr);
      QCOMPARE(list->columnCount(), i < 3 ? 4 : 5);
      QCOMPARE(list->headerItem()->text(list->columnCount() - 1), QStringLiteral("ID"));
    }
    for (const char* name : {"Redtbazi", "Redtziwei", "Redtxingming", "Redtliuyao", "Redtqimen",
                             "Redtjkj", "Redtdlr"}) {
      QVERIFY2(window->findChild<QTextEdit*>(name) != nullptr, name);
    }
    QCOMPARE(window->TextControl(1)->toPlainText(), QStringLiteral("在此添加自己的断语。"));
    QCOMPARE(window->findChild<PictureView*>(QStringLiteral("Imgziwei"))->size(), QSize(545, 393));
    QCOMPARE(window->findChild<PictureView*>(QStringLiteral("Imgzhanxing"))->size(),
             QSize(577, 509));

    QCOMPARE(window->cbom->count(), 12);
    QCOMPARE(window->cbod->count(), 31);
    QCOMPARE(window->cbomin->count(), 60);
    QCOMPARE(window->cbomin->itemText(59), QStringLiteral("59分"));
    QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("Cboshiqu"))->currentIndex(), 8);
    QCOMPARE(window->cbodiZ->count(), 35);
    QCOMPARE(window->cbodiZ->currentIndex(), 34);
    QCOMPARE(window->cbodiC->count(), 1);
    QCOMPARE(window->cbodiC->currentText(), QStringLiteral("未知地"));
    QCOMPARE(window->ledtjing->text(), QStringLiteral("120:30"));
    QCOMPARE(window->ledtwei->text(), QStringLiteral("30:00"));
    QCOMPARE(window->Edtname->text(), QStringLiteral("某人"));
    QCOMPARE(window->Edtname->maxLength(), 10);
    QCOMPARE(window->EdtYear->maxLength(), 4);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("LedtEvent0"))->text(),
             QStringLiteral("关心的事情。"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("LedtYear"))->text(),
             QStringLiteral("1978"));
    QVERIFY(window->Rdogl->isChecked());
    QVERIFY(window->Rdona->isChecked());
    QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("CboQiMenCustom"))->currentIndex(), 0);

    // The clock reads 2024-03-05 23:41; 23 o'clock is a 子 hour.
    QCOMPARE(window->EdtYear->text(), QStringLiteral("2024"));
    QCOMPARE(window->UpDyear->Position(), 2024);
    QCOMPARE(window->cbom->currentIndex(), 2);
    QCOMPARE(window->cbod->currentIndex(), 4);
    QCOMPARE(window->cbos->currentText(), QStringLiteral("23时子"));
    QCOMPARE(window->cbomin->currentIndex(), 41);
    QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("CboZhanShi"))->currentText(),
             QStringLiteral("子时"));

    // Only what works is enabled.
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->objectName().isEmpty()) continue;
      // The text controls' popup menu follows the state of the control.
      if (action->parent() == window->TextOutput().PopMenuEdit) continue;
      const bool works =
          action == window->N6 || action == window->mnuT_dili || action == window->Osetmo ||
          action == window->Omnusetfont || action == window->Omnusetcolor || action == window->N8 ||
          action == window->mnuT_zhouyi || action == window->mnuT_ganzhi ||
          action == window->mnuT_wnl || action == window->mnuH_help ||
          action == window->mnuF_save || action == window->N1 || action == window->N7 ||
          action == window->N2 || action->parent() == window->Records().PmenuRecord ||
          qobject_cast<PictureMenu*>(action->parent()) != nullptr ||
          std::find(window->mnuSetcan.begin(), window->mnuSetcan.end(), action) !=
              window->mnuSetcan.end();
      QVERIFY2(action->isEnabled() == works, qPrintable(action->objectName()));
    }
    QVERIFY(window->SbtoSave->isEnabled());
  }

  // The now button resets the calendar to 公历 and clears the lunar and leap checks. It clamps the
  // clock's year 2150 to 2100, and 00:00 selects hour index 0.
  void nowAndYearArrows() {
    auto window = NewWindow();
    window->Rdonl->setChecked(true);
    window->Chkrun->setChecked(true);
    window->EdtYear->setText(QStringLiteral("-5"));
    window->SetClock([] { return QDateTime(QDate(2150, 1, 2), QTime(0, 0)); });
    window->SbtoNowClick();
    QVERIFY(window->Rdogl->isChecked());
    QVERIFY(!window->Rdonl->isChecked());
    QVERIFY(!window->Chkrun->isChecked());
    QCOMPARE(window->EdtYear->text(), QStringLiteral("2100"));
    QCOMPARE(window->cbos->currentIndex(), 0);

    // UpDyear holds astronomical years while the edit shows entered years. Stepping down from -848
    // reaches -849, shown as "-850". A further step stops there without wrapping. Stepping down
    // from 1 reaches 0, shown as "-1", and stepping up returns to "1". At 2100 a step up stays at
    // 2100.
    window->UpDyear->SetPosition(-848);
    window->UpDyear->Step(-1);
    QCOMPARE(window->EdtYear->text(), QStringLiteral("-850"));
    window->UpDyear->Step(-1);  // no wrap at the end
    QCOMPARE(window->UpDyear->Position(), -849);
    QCOMPARE(window->EdtYear->text(), QStringLiteral("-850"));
    window->UpDyear->SetPosition(1);
    window->UpDyear->Step(-1);
    QCOMPARE(window->EdtYear->text(), QStringLiteral("-1"));
    window->UpDyear->Step(1);
    QCOMPARE(window->EdtYear->text(), QStringLiteral("1"));
    window->UpDyear->SetPosition(2100);
    window->UpDyear->Step(1);
    QCOMPARE(window->UpDyear->Position(), 2100);
  }

  // Choosing a province loads its section of dili.ini into the city list and shows the first city.
  // A province without a section leaves the list empty. Index 34 (未知地) shows 120:00 / 30:00 with
  // one longitude, 120.
  void provinceAndCity() {
    auto window = NewWindow();
    window->cbodiZ->setCurrentIndex(1);  // 北京市
    QCOMPARE(window->cbodiC->count(), 1);
    QCOMPARE(window->ledtjing->text(), QStringLiteral("116:24"));
    QCOMPARE(window->ledtwei->text(), QStringLiteral("39:54"));

    window->cbodiZ->setCurrentIndex(0);  // 福建省
    QCOMPARE(window->cbodiC->count(), 3);
    QCOMPARE(window->ledtjing->text(), QStringLiteral("119:17"));
    window->cbodiC->setCurrentIndex(1);  // a value that does not parse shows as stored
    QCOMPARE(window->ledtjing->text(), QStringLiteral("abc"));
    QCOMPARE(window->ledtwei->text(), QString());
    window->cbodiC->setCurrentIndex(2);  // west and south keep their sign on the degrees
    QCOMPARE(window->ledtjing->text(), QStringLiteral("-5:30"));
    QCOMPARE(window->ledtwei->text(), QStringLiteral("-10:15"));
    float lon = 0;
    float lat = 0;
    QVERIFY(window->ReadLongLat(lon, lat));
    QCOMPARE(lon, -5.5F);
    QCOMPARE(lat, -10.25F);

    window->cbodiZ->setCurrentIndex(2);  // a province without a section
    QCOMPARE(window->cbodiC->count(), 0);
    QVERIFY(window->CityLongitudes().empty());

    window->cbodiZ->setCurrentIndex(34);
    QCOMPARE(window->ledtjing->text(), QStringLiteral("120:00"));
    QCOMPARE(window->ledtwei->text(), QStringLiteral("30:00"));
    QCOMPARE(window->CityLongitudes(), std::vector<float>{120});
  }

  // The checks run in order: name first (information box), then year (warning), then coordinates
  // (error, and the chart stays invalid). Each check stops 排盘 with a single box.
  void paipanChecks() {
    auto window = NewWindow();
    window->PagePan->setCurrentIndex(0);

    window->Edtname->clear();
    window->BtnpaiClick();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("姓名不能为空"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("提示"));
    QVERIFY(messages_.shown[0].icon == MessageIcon::kInformation);

    window->Edtname->setText(QStringLiteral("某人"));
    for (const QString& year : {QStringLiteral("0"), QStringLiteral("-851"), QStringLiteral("x")}) {
      messages_.shown.clear();
      window->EdtYear->setText(year);
      window->BtnpaiClick();
      QCOMPARE(messages_.shown.size(), std::size_t{1});
      QCOMPARE(messages_.shown[0].caption, QStringLiteral("年份错误"));
      QVERIFY(messages_.shown[0].text.startsWith(QStringLiteral("年份必须在-850到2100年之间")));
      QVERIFY(messages_.shown[0].icon == MessageIcon::kWarning);
    }

    messages_.shown.clear();
    window->EdtYear->setText(QStringLiteral("-120"));
    window->ledtjing->setText(QStringLiteral("117"));
    window->BtnpaiClick();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("格式错误"));
    QVERIFY(!window->ChartValid(Method::kBazi));

    // A valid panel reaches the chart input; the name is cut to 10 GBK bytes.
    messages_.shown.clear();
    window->ledtjing->setText(QStringLiteral("117:48"));
    window->Edtname->setText(QStringLiteral("一二三四五六七八九十"));
    window->cbodiZ->setCurrentIndex(1);
    window->Rdonv->setChecked(true);
    window->Rdonl->setChecked(true);
    window->EdtYear->setText(QStringLiteral("-120"));
    window->ledtjing->setText(QStringLiteral("117:48"));
    window->BtnpaiClick();
    QVERIFY(messages_.shown.empty());
    const ChartInput& in = window->LastChartInput();
    QCOMPARE(in.year, std::int16_t{-119});
    QCOMPARE(window->UpDyear->Position(), -119);
    QCOMPARE(in.name, std::string("一二三四五"));
    QCOMPARE(in.place, std::string("北京市-北京市"));
    QCOMPARE(in.province, std::int16_t{1});
    QCOMPARE(in.timeZone, std::int8_t{8});
    QVERIFY(in.lunar && !in.male);
    QCOMPARE(in.longitude, 117.8F);
    QCOMPARE(window->CurrentRecord(Method::kBazi).year, std::int16_t{-119});
    QCOMPARE(window->CurrentRecord(Method::kBazi).place, std::string("北京市-北京市"));
    // Each tab keeps its own snapshot.
    QCOMPARE(window->CurrentRecord(Method::kZiwei).place, std::string());
  }

  // Draws 1990-05-15 at hour index 14, minute 30. Text the user typed beforehand is replaced, and
  // the control is left unmodified.
  void baziTabShowsTheChart() {
    auto window = NewWindow();
    window->PagePan->setCurrentIndex(0);
    window->EdtYear->setText(QStringLiteral("1990"));
    window->cbom->setCurrentIndex(4);
    window->cbod->setCurrentIndex(14);
    window->cbos->setCurrentIndex(14);
    window->cbomin->setCurrentIndex(30);
    window->TextControl(0)->setPlainText(QStringLiteral("typed by the user"));
    window->BtnpaiClick();
    QVERIFY(messages_.shown.empty());
    QVERIFY(window->ChartValid(Method::kBazi));
    QVERIFY(!window->TextControl(0)->Modified());
    const QString text = window->TextControl(0)->toPlainText();
    QVERIFY(text.contains(QStringLiteral("乾造  庚午        辛巳        庚辰        癸未")));
    // The pillars line is red, the 排大运 heading blue and bold.
    QTextCursor cursor(window->TextControl(0)->document());
    // Plus 1 because a cursor reports the format of the character before its position, so this
    // reads the first character of 庚辰.
    cursor.setPosition(text.indexOf(QStringLiteral("庚辰")) + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    cursor.setPosition(text.indexOf(QStringLiteral("排大运")) + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // 庚午 辛巳 庚辰 癸未 as numbers, kept for the Bazi tools.
    const std::array<std::uint8_t, 4> pillars = {7, 18, 17, 20};
    QCOMPARE(static_cast<BaziTab&>(window->Tab(0)).Pillars(), pillars);
    QCOMPARE(static_cast<BaziTab&>(window->Tab(0)).LuckStartYear(), 1990);

    // An engine failure: its message in an error box, the chart invalid, the text kept.
    window->EdtYear->setText(QStringLiteral("1582"));
    window->cbom->setCurrentIndex(9);
    window->cbod->setCurrentIndex(9);
    window->BtnpaiClick();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("不存在1582-10-5到1582-10-14这10天时间。"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("错误"));
    QVERIFY(messages_.shown[0].icon == MessageIcon::kError);
    QVERIFY(!window->ChartValid(Method::kBazi));
    QCOMPARE(window->TextControl(0)->toPlainText(), text);
  }

  // The refresher must update a tip that is already showing when the control's hint changes under
  // a still pointer. QCursor::setPos moves the real pointer, so the test needs an exposed window
  // on screen.
  void toolTipFollowsItsControl() {
    const ToolTipRefresher refresher;
    HintedWidget widget;
    widget.resize(200, 100);
    widget.hint = QStringLiteral("一");
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCursor::setPos(widget.mapToGlobal(QPoint(100, 50)));
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("一"), 2000);
    QTest::qWait(1000);  // past Qt's own wake-up request after the pointer arrived
    // The control's hint changes with the pointer; the shown tip follows it.
    for (const QString& next : {QStringLiteral("二"), QStringLiteral("三")}) {
      widget.hint = next;
      // Each new hint must appear within two refresh intervals.
      QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), next, 2 * ToolTipRefresher::kIntervalMs);
    }
    QToolTip::hideText();
  }

  // The editor lists 34 provinces, without 未知地, and opens on the first, 福建省, with its three
  // cities. Each value is split into degree and minute fields, and a value that does not parse
  // goes whole into the longitude degrees.
  void placeEditorShowsAndEdits() {
    const std::filesystem::path path = DatPath(programDir_, "dili.ini");
    TFrmDiLi dialog(programDir_, messages_);
    QCOMPARE(dialog.CboSheng->count(), 34);
    QCOMPARE(dialog.CboSheng->currentText(), QStringLiteral("福建省"));
    QCOMPARE(dialog.CboShi->count(), 3);
    const auto fields = [&dialog] {
      return QStringList{dialog.LedtJingDu->text(), dialog.LedtJingFen->text(),
                         dialog.LedtWeiDu->text(), dialog.LedtWeiFen->text()};
    };
    QCOMPARE(fields(), (QStringList{"119", "17", "26", "05"}));
    dialog.CboShi->setCurrentIndex(1);  // does not parse: shown as stored
    QCOMPARE(fields(), (QStringList{"abc", "", "", ""}));
    dialog.CboShi->setCurrentIndex(2);
    QCOMPARE(fields(), (QStringList{"-5", "30", "-10", "15"}));

    // 修改 writes the four numbers; a western place keeps its sign on the degrees.
    dialog.CboShi->setCurrentIndex(0);
    dialog.LedtJingDu->setText(QStringLiteral("-5"));
    dialog.BtoEditClick();
    QCOMPARE(IniFile(path).ReadString("福建省", "福州市", ""), std::string("-5:17*26:5"));
    QCOMPARE(messages_.shown.back().text, QStringLiteral("完成"));
    QCOMPARE(ReadProvinceCities(IniFile(path), "福建省")[0].longitude, -5.0F - 17.0F / 60);
  }

  // Every refusal raises exactly one 输入错误 box. With No as the answer, overwriting and deleting
  // both ask first, and the file stays byte for byte as before.
  void placeEditorRefuses() {
    const std::filesystem::path path = DatPath(programDir_, "dili.ini");
    const auto bytes = [&path] {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    TFrmDiLi dialog(programDir_, messages_);
    struct Case {
      const char* field;
      const char* text;
      const char* message;
    };
    const Case cases[] = {{"LedtJingDu", "180", "经度在-180到180之间，分数在0-60之间"},
                          {"LedtJingFen", "60", "经度在-180到180之间，分数在0-60之间"},
                          {"LedtJingDu", "x", "经度在-180到180之间，分数在0-60之间"},
                          {"LedtWeiDu", "-90", "纬度在-90到90之间，分数在0-60之间"},
                          {"LedtWeiFen", "", "纬度在-90到90之间，分数在0-60之间"}};
    for (const Case& c : cases) {
      // Selecting city 0 again at the start of each case reloads its stored fields, so only one
      // field differs per case.
      dialog.CboShi->setCurrentIndex(0);
      auto* edit = dialog.findChild<QLineEdit*>(c.field);
      edit->setText(c.text);
      messages_.shown.clear();
      dialog.BtoEditClick();
      QCOMPARE(messages_.shown.size(), std::size_t{1});
      QCOMPARE(messages_.shown[0].text, QString::fromUtf8(c.message));
      QCOMPARE(messages_.shown[0].caption, QStringLiteral("输入错误"));
      dialog.CboShi->setCurrentIndex(1);  // reload the stored fields
    }
    // Names the file cannot hold as a key are refused.
    dialog.CboShi->setCurrentIndex(0);
    // Names with '=', brackets, ';', or a leading or trailing space cannot be stored as a key.
    for (const char* name : {"甲=乙", "[甲]", "甲;", " 甲", "甲 "}) {
      messages_.shown.clear();
      dialog.LedtShiName->setText(QString::fromUtf8(name));
      dialog.BtoAddClick();
      QCOMPARE(messages_.shown.size(), std::size_t{1});
      QCOMPARE(messages_.shown[0].caption, QStringLiteral("输入错误"));
    }
    // An existing name answered with No, and a deletion answered with No.
    messages_.answer = false;
    dialog.LedtShiName->setText(QStringLiteral("福州市"));
    dialog.BtoAddClick();
    QCOMPARE(messages_.shown.back().text, QStringLiteral("已有这个地方的地理数据，要覆盖吗？"));
    dialog.BtoDelClick();
    QCOMPARE(messages_.shown.back().text, QStringLiteral("确定要删除\"福建省福州市\"吗？"));
    QCOMPARE(messages_.shown.back().caption, QStringLiteral("注意"));
    QVERIFY(bytes() == before);
    QCOMPARE(dialog.CboShi->count(), 3);
  }

  // The added city goes into 北京市's section and the list grows to 2. Deleting index 0 with Yes
  // removes the 北京市 key, leaving only 延庆区.
  void placeEditorAddsAndDeletes() {
    const std::filesystem::path path = DatPath(programDir_, "dili.ini");
    TFrmDiLi dialog(programDir_, messages_);
    dialog.CboSheng->setCurrentIndex(1);  // 北京市
    dialog.LedtShiName->setText(QStringLiteral("延庆区"));
    dialog.LedtJingDu->setText(QStringLiteral("115"));
    dialog.LedtJingFen->setText(QStringLiteral("58"));
    dialog.LedtWeiDu->setText(QStringLiteral("40"));
    dialog.LedtWeiFen->setText(QStringLiteral("27"));
    dialog.BtoAddClick();
    QCOMPARE(dialog.CboShi->count(), 2);
    QCOMPARE(IniFile(path).ReadString("北京市", "延庆区", ""), std::string("115:58*40:27"));

    messages_.answer = true;
    dialog.CboShi->setCurrentIndex(0);
    dialog.BtoDelClick();
    QCOMPARE(messages_.shown.back().text, QStringLiteral("完成"));
    QCOMPARE(dialog.CboShi->count(), 1);
    QCOMPARE(dialog.CboShi->itemText(0), QStringLiteral("延庆区"));
    QVERIFY(!IniFile(path).ValueExists("北京市", "北京市"));
  }

  // Without pinit.ini the window opens at 780×460. With the file written below, left=100000 is off
  // every screen, so the window uses (10, 10). state=7 leaves it neither minimised nor maximised.
  // fsize=0 gives 12 points. bcolor=255 gives a red base.
  void windowSettings() {
    {
      auto fresh = NewWindow();  // no pinit.ini yet: the designed size
      QCOMPARE(fresh->size(), QSize(780, 460));
    }
    const std::filesystem::path pinit = DatPath(programDir_, "pinit.ini");
    // Removed first, so the file holds only the lines written below.
    std::filesystem::remove(pinit);
    WriteGbk(pinit,
             "[winpos]\r\nleft=100000\r\ntop=5\r\nstate=7\r\nlist0wid=170\r\nlist2wid=150\r\n"
             "[minggao]\r\nfname=黑体\r\nfsize=0\r\nbcolor=255\r\n");
    {
      auto window = NewWindow();
      QCOMPARE(window->pos(), QPoint(10, 10));  // off every screen: the default place
      QVERIFY(!window->isMinimized() && !window->isMaximized());
      QCOMPARE(window->TextControl(6)->font().family(), QStringLiteral("黑体"));
      QCOMPARE(window->TextControl(6)->font().pointSize(), 12);
      QCOMPARE(window->TextControl(0)->palette().color(QPalette::Base), QColor(255, 0, 0));
      // QTRY because the column widths settle after the window is laid out.
      QTRY_COMPARE(window->ListViews[0]->width(), 170);
      window->move(30, 40);
      window->close();
    }
    // On close the window writes back its position, state 0, the font size in use (12, not the 0
    // read), and the list widths. list2wid keeps 150 for a tab never shown, and list6wid is
    // written as 180 though the file had none.
    const IniFile saved(pinit);
    QCOMPARE(saved.ReadInteger("winpos", "left", -1), 30);
    QCOMPARE(saved.ReadInteger("winpos", "top", -1), 40);
    QCOMPARE(saved.ReadInteger("winpos", "state", -1), 0);
    QCOMPARE(saved.ReadString("minggao", "fname", ""), std::string("黑体"));
    QCOMPARE(saved.ReadInteger("minggao", "fsize", -1), 12);
    QCOMPARE(saved.ReadInteger("minggao", "bcolor", -1), 255);
    QCOMPARE(saved.ReadInteger("winpos", "list0wid", -1), 170);
    QCOMPARE(saved.ReadInteger("winpos", "list2wid", -1), 150);  // a tab never shown
    QCOMPARE(saved.ReadInteger("winpos", "list6wid", -1), 180);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindow_qtest.moc"
