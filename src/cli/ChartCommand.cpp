#include "cli/ChartCommand.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string_view>

#include "cli/BatchLines.h"
#include "cli/ChartMethods.h"
#include "cli/CliArgs.h"
#include "common/GbkText.h"
#include "common/ShellWords.h"

namespace lumora::cli {

namespace {

std::string Joined(const std::vector<std::string_view>& words, std::string_view separator) {
  std::string text;
  for (const auto& w : words) {
    if (!text.empty()) text += separator;
    text += w;
  }
  return text;
}

void ListMethods(std::ostream& out) {
  out << "usage: lumora-cli chart METHOD [options] [--batch]\n"
         "       lumora-cli chart METHOD --help\n"
         "methods:\n";
  for (const ChartMethod& m : ChartMethods()) {
    out << "  " << m.name << std::string(8 - std::min<std::size_t>(m.name.size(), 7), ' ')
        << GbkText::PadRight(m.title, 10) << "(--format " << Joined(m.formats, "|") << ")\n";
  }
  out << "--batch reads one request per line from standard input (the same options,\n"
         "shell-quoted; options on the command line apply to every line) and writes one\n"
         "answer per request: with --format json one JSON object per line, otherwise the\n"
         "charts separated by a form feed line; ERR <message> for a refused request.\n";
}

void MethodUsage(const ChartMethod& m, std::ostream& out) {
  out << "usage: lumora-cli chart " << m.name << " [options] [--batch]\n" << kPanelUsage;
  for (const auto& s : m.switches) out << "  [--" << s << "]";
  for (const auto& v : m.valued) out << "  [--" << v << " VALUE]";
  if (!m.switches.empty() || !m.valued.empty()) out << '\n';
  out << "Formats: " << Joined(m.formats, "|") << " (default " << m.formats.front() << ").\n"
      << m.optionsUsage;
}

ChartAnswer Answer(const ChartMethod& method, const std::vector<std::string>& words,
                   ChartSettingsSource& settings) {
  std::vector<std::string_view> switches = kPanelSwitches;
  switches.insert(switches.end(), method.switches.begin(), method.switches.end());
  std::vector<std::string_view> valued = kPanelValued;
  valued.insert(valued.end(), method.valued.begin(), method.valued.end());
  std::string error;
  auto parsed = ParseArgs(words, switches, valued, error);
  if (!parsed) return ChartAnswer::Malformed(error);
  if (parsed->positional.size() > (method.takesArgument ? 1U : 0U)) {
    return ChartAnswer::Malformed("unexpected argument: " + parsed->positional.front());
  }
  if (!parsed->Has("format")) parsed->flags.emplace_back("format", method.formats.front());
  auto request = ReadChartRequest(std::move(*parsed), settings, error);
  if (!request) return ChartAnswer::Malformed(error);
  if (std::find(method.formats.begin(), method.formats.end(), request->format) ==
      method.formats.end()) {
    return ChartAnswer::Malformed("unknown format: " + request->format);
  }
  return method.run(*request);
}

void PrintWarnings(ChartSettingsSource& settings, std::ostream& err) {
  for (const std::string& warning : settings.TakeWarnings()) err << warning << '\n';
}

int RunBatch(const ChartMethod& method, const std::vector<std::string>& common,
             const std::filesystem::path& programDir, std::istream& in, std::ostream& out,
             std::ostream& err) {
  std::string format;
  if (const auto it = std::find(common.begin(), common.end(), "--format");
      it != common.end() && it + 1 != common.end()) {
    format = *(it + 1);
  }
  const bool oneLine = format == "json";
  bool first = true;
  bool allDone = true;
  ChartSettingsSource settings(programDir);
  std::string line;
  for (LineRead read; (read = ReadRequestLine(in, line)) != LineRead::kEnd;) {
    if (read == LineRead::kLine && line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string error;
    ChartAnswer answer;
    if (read == LineRead::kTooLong) {
      answer = ChartAnswer::Malformed(kLineTooLong);
    } else if (auto words = SplitShellWords(line, error)) {
      std::vector<std::string> request = common;
      request.insert(request.end(), words->begin(), words->end());
      answer = Answer(method, request, settings);
      PrintWarnings(settings, err);
    } else {
      answer = ChartAnswer::Malformed(error);
    }
    if (!oneLine && !first) out << "\f\n";
    first = false;
    if (answer.exitCode == 0) {
      out << answer.output;
      if (!answer.output.empty() && answer.output.back() != '\n') out << '\n';
    } else {
      allDone = false;
      out << ErrorLine(answer.error);
    }
  }
  return allDone ? 0 : 1;
}

}  // namespace

int RunChartCommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                    std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    ListMethods(err);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "help") {
    ListMethods(out);
    return 0;
  }
  const ChartMethod* method = FindChartMethod(args[0]);
  if (method == nullptr) {
    err << "unknown chart: " << args[0] << '\n';
    ListMethods(err);
    return 2;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
    MethodUsage(*method, out);
    return 0;
  }
  if (const auto batch = std::find(rest.begin(), rest.end(), "--batch"); batch != rest.end()) {
    rest.erase(batch);
    return RunBatch(*method, rest, programDir, in, out, err);
  }
  ChartSettingsSource settings(programDir);
  const ChartAnswer answer = Answer(*method, rest, settings);
  PrintWarnings(settings, err);
  out << answer.output;
  if (answer.exitCode == 2) {
    err << answer.error << '\n';
    MethodUsage(*method, err);
  } else if (answer.exitCode != 0) {
    err << answer.error << '\n';
  }
  return answer.exitCode;
}

}  // namespace lumora::cli
