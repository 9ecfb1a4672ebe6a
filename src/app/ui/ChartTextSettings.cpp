#include "app/ui/ChartTextSettings.h"

#include <QApplication>

#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/TextControlActions.h"
#include "common/ui/TextDialogs.h"

namespace lumora {

namespace {

void Done(const OutputContext& context) {
  context.messages.Information(context.parent, QStringLiteral("设置完成"),
                               QApplication::applicationName());
}

}  // namespace

QFont DefaultChartFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(12);
  return font;
}

QColor DefaultChartBackground() { return {208, 204, 192}; }

void ResetChartText(const std::vector<RichTextView*>& controls, const OutputContext& context) {
  for (RichTextView* edit : controls) {
    ApplyChartFont(*edit, DefaultChartFont());
    edit->SetBackgroundColor(DefaultChartBackground());
  }
  Done(context);
}

bool ChooseChartFont(const std::vector<RichTextView*>& controls, const OutputContext& context) {
  if (controls.empty()) return false;
  const FontChoice initial{controls.front()->font(), QColor(Qt::black)};
  const std::optional<FontChoice> choice =
      context.dialogs.ChooseFont(context.parent, initial, false);
  if (!choice) return false;
  QFont font(choice->font.family());
  font.setPointSize(choice->font.pointSize() > 0 ? choice->font.pointSize()
                                                 : controls.front()->FontPointSize());
  for (RichTextView* edit : controls) ApplyChartFont(*edit, font);
  Done(context);
  return true;
}

bool ChooseChartBackground(const std::vector<RichTextView*>& controls,
                           const OutputContext& context) {
  if (controls.empty()) return false;
  const std::optional<QColor> color =
      context.dialogs.ChooseColor(context.parent, controls.front()->BackgroundColor());
  if (!color) return false;
  for (RichTextView* edit : controls) edit->SetBackgroundColor(*color);
  Done(context);
  return true;
}

}  // namespace lumora
