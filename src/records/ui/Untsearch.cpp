#include "records/ui/Untsearch.h"

#include "common/ui/MessageService.h"
#include "records/Database.h"

namespace lumora {

TFrmSearch::TFrmSearch(RecordSearch& criteria, const MDataBase& store, bool questionEnabled,
                       const std::vector<std::string>& /*categories*/, MessageService& messages,
                       QWidget* parent)
    : QDialog(parent),
      criteria_(criteria),
      store_(store),
      questionEnabled_(questionEnabled),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmSearch"));
  setWindowTitle(QStringLiteral("查找记录"));
  setFixedSize(238, 233);
}

void TFrmSearch::ShowCriteria() {}
void TFrmSearch::ResetCriteria() {}
bool TFrmSearch::Run() { return false; }
void TFrmSearch::BtnSearchClick() {}
void TFrmSearch::BtoAllClick() {}

}  // namespace lumora
