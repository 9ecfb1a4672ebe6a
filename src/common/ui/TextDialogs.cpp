#include "common/ui/TextDialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

void PaintSwatch(QLabel* swatch, const QColor& color) {
  swatch->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(color.name()));
}

}  // namespace

std::optional<SaveChoice> QtTextDialogs::SaveFile(QWidget* parent, const QString& title,
                                                  const QStringList& filters) {
  return output_.SaveFile(parent, title, filters);
}

bool QtTextDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  return output_.SetUpPrinter(parent, printer);
}

std::optional<QString> QtTextDialogs::OpenFile(QWidget* parent, const QString& title,
                                               const QStringList& filters) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<FontChoice> QtTextDialogs::ChooseFont(QWidget* parent, const FontChoice& initial,
                                                    bool withColor) {
  if (!withColor) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial.font, parent, QStringLiteral("字体"));
    if (!ok) return std::nullopt;
    return FontChoice{font, initial.color};
  }
  // Qt's font dialog has no colour; this one adds a colour button under it.
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("字体"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* fonts = new QFontDialog(initial.font, &dialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons);
  layout->addWidget(fonts);
  QColor color = initial.color.isValid() ? initial.color : QColor(Qt::black);
  auto* row = new QHBoxLayout;
  auto* swatch = new QLabel(&dialog);
  swatch->setFixedSize(40, 20);
  PaintSwatch(swatch, color);
  auto* pick = new QPushButton(QStringLiteral("颜色..."), &dialog);
  row->addWidget(new QLabel(QStringLiteral("颜色"), &dialog));
  row->addWidget(swatch);
  row->addWidget(pick);
  row->addStretch();
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(pick, &QPushButton::clicked, &dialog, [&] {
    const QColor chosen = QColorDialog::getColor(color, &dialog, QStringLiteral("颜色"));
    if (chosen.isValid()) {
      color = chosen;
      PaintSwatch(swatch, color);
    }
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FontChoice{fonts->currentFont(), color};
}

std::optional<QColor> QtTextDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
  const QColor color = QColorDialog::getColor(initial, parent, QStringLiteral("颜色"));
  if (!color.isValid()) return std::nullopt;
  return color;
}

}  // namespace lumora
