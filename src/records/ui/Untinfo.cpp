#include "records/ui/Untinfo.h"

#include "common/ui/MessageService.h"
#include "records/ChartRecord.h"

namespace lumora {

TFrmInfo::TFrmInfo(ChartRecord& record, bool questionEnabled,
                   const std::filesystem::path& programDir,
                   const std::vector<std::string>& /*categories*/, MessageService& messages,
                   QWidget* parent)
    : QDialog(parent),
      record_(record),
      questionEnabled_(questionEnabled),
      programDir_(programDir),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmInfo"));
  setWindowTitle(QStringLiteral("记录信息"));
  setFixedSize(369, 384);
}

void TFrmInfo::ShowRecord() {}
void TFrmInfo::BtnSaveClick() {}
void TFrmInfo::CbodiZChange(int) {}
void TFrmInfo::UpDyearClick() {}

}  // namespace lumora
