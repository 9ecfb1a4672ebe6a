#include "cli/PlanetsCommand.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <string_view>

#include "calendar/CalendarCore.h"
#include "cli/ChartSettingsSource.h"
#include "cli/CliArgs.h"
#include "starfate/PlanetPositions.h"
#include "starfate/StarSettings.h"
#include "starfate/StarfateTexts.h"

namespace lumora::cli {

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli planets Y M D h m [--settings FILE]\n"
    "       lumora-cli planets --batch [--settings FILE]   (argument lines on standard input)\n"
    "Prints the fourteen bodies of the star-fate chart for the moment (Beijing time,\n"
    "astronomical years 1900-2100), one line each: name, geocentric ecliptic longitude\n"
    "and latitude in degrees. 罗喉 and 计都 follow the node setting (xming luoji) of\n"
    "dat/set.ini, or of FILE. --batch answers each input line with its block of 14\n"
    "lines, or one line ERR <message>.\n";

struct Answer {
  bool ok = true;
  bool usage = false;
  std::string text;
};

Answer Compute(const std::vector<std::string>& words, bool luohouAscending) {
  if (words.size() != 5) return {false, true, "expected Y M D h m"};
  long v[5];
  for (int i = 0; i < 5; ++i) {
    const auto n = ParseInteger(words[static_cast<std::size_t>(i)]);
    if (!n || *n < -32768 || *n > 32767) return {false, true, "not a number: " + words[i]};
    v[i] = *n;
  }
  if (v[0] < 1900 || v[0] > 2100) return {false, false, kStarYearRangeError};
  const YiDateTime date{static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]),
                        static_cast<std::int16_t>(v[2]), static_cast<std::int16_t>(v[3]),
                        static_cast<std::int16_t>(v[4])};
  if (!CYiDate().IsValidSolarDate(date) || v[3] < 0 || v[3] > 23 || v[4] < 0 || v[4] > 59) {
    return {false, false, kStarNoSuchDate};
  }
  const CXingPos pos(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                     static_cast<int>(v[3]), static_cast<int>(v[4]));
  const BodyPositions bodies = ComputeBodies(pos, luohouAscending);
  std::string text;
  for (int b = 0; b < kBodyCount; ++b) {
    char line[64];
    std::snprintf(line, sizeof line, " %.4f %.4f", bodies[static_cast<std::size_t>(b)].longitude,
                  bodies[static_cast<std::size_t>(b)].latitude);
    if (b > 0) text += '\n';
    text += BodyName(b);
    text += line;
  }
  return {true, false, text};
}

}  // namespace

int RunPlanetsCommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                      std::istream& in, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseArgs(args, {"batch"}, {"settings"}, error);
  if (!parsed) {
    err << error << '\n' << kUsage;
    return 2;
  }
  const auto settingsFile = parsed->Value("settings");
  if (!CheckSettingsFile(settingsFile, error)) {
    err << error << '\n';
    return 2;
  }
  ChartSettingsSource source(programDir);
  const StarSettings settings = StarSettingsOf(source.Settings(settingsFile));
  const bool ascending = settings.luoji == 1;

  if (!parsed->Has("batch")) {
    const Answer answer = Compute(parsed->positional, ascending);
    if (answer.ok) {
      out << answer.text << '\n';
      return 0;
    }
    err << answer.text << '\n';
    if (answer.usage) err << kUsage;
    return answer.usage ? 2 : 1;
  }
  if (!parsed->positional.empty()) {
    err << "--batch takes its moments from standard input\n" << kUsage;
    return 2;
  }
  std::string line;
  std::string buffer;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    const Answer answer = Compute(words, ascending);
    buffer += answer.ok ? answer.text : "ERR " + answer.text;
    buffer += '\n';
    if (buffer.size() > (1u << 16)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
  return 0;
}

}  // namespace lumora::cli
