#include "cli/ChartRtf.h"

#include "chart/ProgramDirectory.h"
#include "common/IniFile.h"
#include "common/RtfWriter.h"

namespace lumora::cli {

std::string ChartRtf(const ChartDocument& chart, const std::filesystem::path& programDir) {
  const IniFile pinit(DatPath(programDir, "pinit.ini"));
  std::string font = pinit.ReadString("minggao", "fname", "宋体");
  if (font.empty()) font = "宋体";
  int size = pinit.ReadInteger("minggao", "fsize", 12);
  if (size <= 0) size = 12;
  return WriteRtf(chart, size, font);
}

}  // namespace lumora::cli
