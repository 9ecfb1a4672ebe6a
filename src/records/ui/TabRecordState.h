#pragma once
// Per tab of the main window: whether the shown chart is a re-opened saved
// record, which one, and where its note file lives.
#include <cstdint>
#include <filesystem>

namespace lumora {

class RichTextView;

struct TabRecordState {
  bool fromRecord = false;
  std::int32_t recordNumber = 0;
  std::filesystem::path notePath;
  RichTextView* textControl = nullptr;
};

}  // namespace lumora
