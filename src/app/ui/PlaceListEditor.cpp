#include "app/ui/PlaceListEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

#include "app/ui/LumoraApplication.h"
#include "chart/InputRules.h"
#include "chart/ProgramDirectory.h"
#include "common/IniFile.h"
#include "common/ui/GbkLengthValidator.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {
namespace {

// An INI key must survive a round trip through the file: no characters that
// the file format gives a meaning, no blanks that reading would trim away.
bool UsableCityName(const QString& name) {
  if (name.trimmed() != name) return false;
  for (const QChar c : name) {
    if (c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'\r' || c == u'\n') return false;
  }
  return true;
}

// "lon:min*lat:min" split into its four parts as they are stored, empty
// where a part is missing, so that a damaged entry shows what it holds.
QStringList StoredParts(const std::string& value) {
  const QString stored = Q(value);
  const qsizetype star = stored.indexOf(u'*');
  QStringList parts;
  for (const QString& half : {stored.left(star), star < 0 ? QString() : stored.mid(star + 1)}) {
    const qsizetype colon = half.indexOf(u':');
    parts << half.left(colon) << (colon < 0 ? QString() : half.mid(colon + 1));
  }
  return parts;
}

}  // namespace

TFrmDiLi::TFrmDiLi(std::filesystem::path programDir, MessageService& messages, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), messages_(messages) {
  setObjectName(QStringLiteral("FrmDiLi"));
  setWindowTitle(QStringLiteral("经纬度设置"));
  auto* grid = new QGridLayout(this);
  const auto edit = [this](const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
  };
  CboSheng = new QComboBox(this);
  CboSheng->setObjectName(QStringLiteral("CboSheng"));
  CboShi = new QComboBox(this);
  CboShi->setObjectName(QStringLiteral("CboShi"));
  for (QComboBox* box : {CboSheng, CboShi}) LimitDropDown(box, 18);
  // Room for the sign of western and southern places.
  LedtJingDu = edit("LedtJingDu", 4);
  LedtJingDu->setText(QStringLiteral("120"));
  LedtJingFen = edit("LedtJingFen", 2);
  LedtWeiDu = edit("LedtWeiDu", 3);
  LedtWeiFen = edit("LedtWeiFen", 2);
  LedtShiName = edit("LedtShiName", 10);
  LedtShiName->setText(QStringLiteral("市县名"));
  // Ten characters of a Chinese name: twenty GBK bytes.
  LimitGbkBytes(LedtShiName, 20);
  BtoAdd = new QPushButton(QStringLiteral("增加"), this);
  BtoAdd->setObjectName(QStringLiteral("BtoAdd"));
  BtoEdit = new QPushButton(QStringLiteral("修改"), this);
  BtoEdit->setObjectName(QStringLiteral("BtoEdit"));
  BtoDel = new QPushButton(QStringLiteral("删除"), this);
  BtoDel->setObjectName(QStringLiteral("BtoDel"));

  grid->addWidget(CboSheng, 0, 0, 1, 3);
  grid->addWidget(CboShi, 0, 3, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("经度"), this), 1, 0);
  grid->addWidget(LedtJingDu, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("度"), this), 1, 2);
  grid->addWidget(LedtJingFen, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("分"), this), 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("纬度"), this), 2, 0);
  grid->addWidget(LedtWeiDu, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("度"), this), 2, 2);
  grid->addWidget(LedtWeiFen, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("分"), this), 2, 4);
  grid->addWidget(new QLabel(QStringLiteral("新市或县名"), this), 3, 0);
  grid->addWidget(LedtShiName, 3, 1, 1, 4);
  grid->addWidget(BtoAdd, 1, 5, Qt::AlignRight);
  grid->addWidget(BtoEdit, 2, 5, Qt::AlignRight);
  grid->addWidget(BtoDel, 3, 5, Qt::AlignRight);
  // The compact fixed dialog of 300 × 114: narrow number fields, small buttons.
  grid->setContentsMargins(5, 5, 5, 5);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  for (QLineEdit* e : {LedtJingDu, LedtWeiDu}) e->setFixedWidth(44);
  for (QLineEdit* e : {LedtJingFen, LedtWeiFen}) e->setFixedWidth(32);
  for (QPushButton* b : {BtoAdd, BtoEdit, BtoDel}) b->setFixedSize(56, 24);
  for (QWidget* w : std::initializer_list<QWidget*>{CboSheng, CboShi, LedtJingDu, LedtJingFen,
                                                    LedtWeiDu, LedtWeiFen, LedtShiName}) {
    w->setFixedHeight(22);
  }
  grid->setColumnStretch(5, 1);
  setFixedSize(300, 114);

  connect(CboSheng, &QComboBox::currentIndexChanged, this, &TFrmDiLi::CboShengChange);
  connect(CboShi, &QComboBox::currentIndexChanged, this, &TFrmDiLi::CboShiChange);
  connect(BtoAdd, &QPushButton::clicked, this, &TFrmDiLi::BtoAddClick);
  connect(BtoEdit, &QPushButton::clicked, this, &TFrmDiLi::BtoEditClick);
  connect(BtoDel, &QPushButton::clicked, this, &TFrmDiLi::BtoDelClick);

  dili_ = std::make_unique<IniFile>(DatPath(programDir_, "dili.ini"));
  {
    const QSignalBlocker block(CboSheng);
    std::vector<std::string> provinces = ProvinceItems();
    provinces.pop_back();  // "未知地" is no section
    for (const auto& p : provinces) CboSheng->addItem(Q(p));
  }
  CboSheng->setCurrentIndex(0);
  CboShengChange(0);
}

TFrmDiLi::~TFrmDiLi() = default;

void TFrmDiLi::CboShengChange(int index) {
  const QSignalBlocker block(CboShi);
  CboShi->clear();
  if (index < 0) return;
  for (const std::string& city : dili_->ReadSection(S(CboSheng->itemText(index)))) {
    CboShi->addItem(Q(city));
  }
  if (CboShi->count() > 0) {
    CboShi->setCurrentIndex(0);
    CboShiChange(0);
  }
}

void TFrmDiLi::CboShiChange(int index) {
  if (index < 0) return;
  const QStringList parts = StoredParts(
      dili_->ReadString(S(CboSheng->currentText()), S(CboShi->itemText(index)), "120:0*30:0"));
  LedtJingDu->setText(parts.value(0));
  LedtJingFen->setText(parts.value(1));
  LedtWeiDu->setText(parts.value(2));
  LedtWeiFen->setText(parts.value(3));
}

std::string TFrmDiLi::ValidatedValue() {
  const auto in = [](const QLineEdit* e, int low, int high) {
    const std::optional<int> v = ParseInteger(S(e->text()));
    return v && *v >= low && *v <= high;
  };
  if (!in(LedtJingDu, -179, 179) || !in(LedtJingFen, 0, 59)) {
    messages_.Warning(this, QStringLiteral("经度在-180到180之间，分数在0-60之间"),
                      QStringLiteral("输入错误"));
    return {};
  }
  if (!in(LedtWeiDu, -89, 89) || !in(LedtWeiFen, 0, 59)) {
    messages_.Warning(this, QStringLiteral("纬度在-90到90之间，分数在0-60之间"),
                      QStringLiteral("输入错误"));
    return {};
  }
  const auto number = [](const QLineEdit* e) {
    return std::to_string(*ParseInteger(S(e->text())));
  };
  return number(LedtJingDu) + ":" + number(LedtJingFen) + "*" + number(LedtWeiDu) + ":" +
         number(LedtWeiFen);
}

bool TFrmDiLi::Write(const std::string& city, const std::string& value) {
  if (dili_->WriteString(S(CboSheng->currentText()), city, value)) return true;
  messages_.Error(this, QStringLiteral("无法写入地理数据文件"), QStringLiteral("错误"));
  return false;
}

void TFrmDiLi::Done() {
  messages_.Information(this, QStringLiteral("完成"), QString::fromUtf16(kProgramTitle));
}

void TFrmDiLi::BtoEditClick() {
  if (CboShi->currentIndex() < 0) return;
  const std::string value = ValidatedValue();
  if (value.empty() || !Write(S(CboShi->currentText()), value)) return;
  Done();
}

void TFrmDiLi::BtoDelClick() {
  const int index = CboShi->currentIndex();
  if (index < 0) return;
  const QString question = QStringLiteral("确定要删除\"") + CboSheng->currentText() +
                           CboShi->currentText() + QStringLiteral("\"吗？");
  if (!messages_.Question(this, question, QStringLiteral("注意"), MessageIcon::kWarning)) return;
  if (!dili_->DeleteKey(S(CboSheng->currentText()), S(CboShi->currentText()))) {
    messages_.Error(this, QStringLiteral("无法写入地理数据文件"), QStringLiteral("错误"));
    return;
  }
  CboShi->removeItem(index);
  Done();
}

void TFrmDiLi::BtoAddClick() {
  const QString name = LedtShiName->text();
  if (name.isEmpty()) return;
  if (!UsableCityName(name)) {
    messages_.Warning(this, QStringLiteral("市县名不能含有 = [ ] ; 或换行，首尾也不能有空格"),
                      QStringLiteral("输入错误"));
    return;
  }
  const std::string province = S(CboSheng->currentText());
  const bool exists = dili_->ValueExists(province, S(name));
  if (exists && !messages_.Question(this, QStringLiteral("已有这个地方的地理数据，要覆盖吗？"),
                                    QStringLiteral("注意"), MessageIcon::kWarning)) {
    return;
  }
  const std::string value = ValidatedValue();
  if (value.empty() || !Write(S(name), value)) return;
  if (!exists) CboShi->addItem(name);
  Done();
}

}  // namespace lumora
