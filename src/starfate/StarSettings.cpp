#include "starfate/StarSettings.h"

namespace lumora {

StarSettings StarSettingsOf(const ChartSettings& s) {
  return {s.guidao, s.bkcolor, s.luoji, s.mGong, s.Calendar()};
}

}  // namespace lumora
