#include "chart/ChartContext.h"

#include "chart/Trailer.h"

namespace lumora {

ChartContext ReadChartContext(const std::filesystem::path& programDir) {
  return ChartContext{ReadTrailerText(programDir)};
}

void AppendTrailer(const ChartContext& context, bool endinfo, std::string& chartText) {
  if (endinfo && context.trailer) chartText += *context.trailer;
}

}  // namespace lumora
