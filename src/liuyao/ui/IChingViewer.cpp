#include "liuyao/ui/IChingViewer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "common/ui/WidgetHelpers.h"
#include "liuyao/IChingTexts.h"

namespace lumora {
namespace {

const QColor kMaroon(128, 0, 0);

QFont Song(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

TFrmZhouYi::TFrmZhouYi(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FrmZhouYi"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("易经卦爻辞"));
  setFont(Song(12));

  cbogong = DropDownList(this, "cbogong");
  cboming = DropDownList(this, "cboming");
  cboming->setMinimumContentsLength(5);
  auto* choice = new QHBoxLayout;
  choice->addWidget(new QLabel(QStringLiteral("卦宫"), this));
  choice->addWidget(cbogong);
  choice->addSpacing(12);
  choice->addWidget(new QLabel(QStringLiteral("卦名"), this));
  choice->addWidget(cboming);
  choice->addStretch(1);

  lab0 = Named(new QLabel(this), "lab0");
  lab0->setFont(Song(16, true));
  QPalette maroon = lab0->palette();
  maroon.setColor(QPalette::WindowText, kMaroon);
  lab0->setPalette(maroon);
  auto* figure = new QVBoxLayout;
  figure->addWidget(lab0);
  figure->addSpacing(6);
  const std::array<const char*, 6> names = {"lab1", "lab2", "lab3", "lab4", "lab5", "lab6"};
  const std::array<QLabel**, 6> lines = {&lab1, &lab2, &lab3, &lab4, &lab5, &lab6};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    *lines[i] = Named(new QLabel(this), names[i]);
    // Large and bold, so that the six glyphs read as the figure of the hexagram.
    (*lines[i])->setFont(Song(20, true));
    figure->addWidget(*lines[i]);
  }
  figure->addStretch(1);

  memgua = Named(new QPlainTextEdit(this), "memgua");
  memgua->setReadOnly(true);
  memgua->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memgua->setFont(Song(14));

  BitBtn1 = Named(new QPushButton(QStringLiteral("关闭"), this), "BitBtn1");
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);

  auto* body = new QHBoxLayout;
  body->addLayout(figure);
  body->addWidget(memgua, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(620, 480);

  // Chosen by the user, also when the choice is the current one: choosing a
  // palace again starts again from its pure hexagram.
  connect(cbogong, &QComboBox::activated, this, &TFrmZhouYi::CbogongChange);
  connect(cboming, &QComboBox::activated, this, &TFrmZhouYi::CbomingChange);
  for (const std::string_view palace : liuyao::kPalaceNames) cbogong->addItem(Q(palace));
  CbogongChange(0);
}

TFrmZhouYi* TFrmZhouYi::ShowFor(QWidget* owner) {
  auto* viewer = owner->findChild<TFrmZhouYi*>(QString(), Qt::FindDirectChildrenOnly);
  if (viewer == nullptr) {
    viewer = new TFrmZhouYi(owner);
    viewer->move(owner->frameGeometry().center() - viewer->rect().center());
  }
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

void TFrmZhouYi::CbogongChange(int palace) {
  if (palace < 0 || palace >= static_cast<int>(liuyao::kPalaceNames.size())) return;
  cbogong->setCurrentIndex(palace);
  cboming->clear();
  for (int k = 0; k < 8; ++k) cboming->addItem(Q(liuyao::HexagramNames()[palace * 8 + k]));
  cboming->setCurrentIndex(0);
  CbomingChange(0);
}

void TFrmZhouYi::CbomingChange(int item) {
  const int palace = cbogong->currentIndex();
  if (palace < 0 || item < 0 || item >= 8) return;
  const int h = palace * 8 + item;
  lab0->setText(Q(liuyao::HexagramNames()[h]));
  const std::string code = liuyao::HexagramCode(h);
  const std::array<QLabel*, 6> lines = {lab1, lab2, lab3, lab4, lab5, lab6};
  for (std::size_t i = 0; i < lines.size() && i < code.size(); ++i) {
    lines[i]->setText(Q(liuyao::LineGlyph(code[i])));
  }
  memgua->setPlainText(Q(liuyao::ZhouYiText(h)));
}

}  // namespace lumora
