#pragma once
// `--format rtf` of the chart methods: the chart text with its colours, bold
// and sizes as RTF, in the chart font the program's window uses.
#include <filesystem>
#include <string>

#include "common/ChartDocument.h"

namespace lumora::cli {

// The font name and size come from [minggao] fname and fsize of
// dat/pinit.ini in `programDir` (宋体, 12 points when unset).
std::string ChartRtf(const ChartDocument& chart, const std::filesystem::path& programDir);

}  // namespace lumora::cli
