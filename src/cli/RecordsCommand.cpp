#include "cli/RecordsCommand.h"

#include <algorithm>
#include <ostream>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "cli/CliArgs.h"
#include "records/Database.h"
#include "records/RecordArchive.h"

namespace lumora::cli {

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli [--data-dir DIR] records SUBCOMMAND\n"
    "  list METHOD                 every record: number, name, date, category, question\n"
    "  search METHOD [--name T] [--name-exact] [--category T] [--question T]\n"
    "                [--sex male|female] [--years A B] [--province N]\n"
    "                              years as written by users (-120 = 120 BC)\n"
    "  export DIR                  copy the records of all methods into DIR\n"
    "  import DIR                  replace all records with those in DIR\n"
    "METHOD: bazi ziwei xming liuyao qimen jkj liuren\n";

int MethodOf(const std::string& stem) {
  const std::optional<Method> method = MethodOfStem(stem);
  return method ? MethodIndex(*method) : -1;
}

// A historical year (no year 0) as the astronomical year the records hold.
std::optional<std::int16_t> AstronomicalYear(const std::string& text) {
  const auto year = ParseInteger(text);
  if (!year || *year == 0 || *year < -32767 || *year > 32767) return std::nullopt;
  return static_cast<std::int16_t>(*year < 0 ? *year + 1 : *year);
}

void PrintRow(std::ostream& out, const ChartRecord& r) {
  out << r.number << '\t' << r.name << '\t' << RecordDateText(r) << '\t' << r.category << '\t'
      << r.question << '\n';
}

int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << problem << '\n';
  err << kUsage;
  return 2;
}

// Prints rows as they are read, so a huge store shows progress; a store that
// cannot be read, or holds fewer records than its header says, is an error.
int PrintRecords(const std::filesystem::path& programDir, int method, const RecordSearch* criteria,
                 std::ostream& out, std::ostream& err) {
  MDataBase store;
  if (!store.Open(programDir, method)) {
    err << "cannot open the records of " << MethodFileName(method) << " in "
        << (programDir / "dat").string() << '\n';
    return 1;
  }
  const ScanResult result =
      store.ForEach(criteria, [&](const ChartRecord& r) { PrintRow(out, r); });
  if (!result.error.empty()) {
    err << result.error << '\n';
    return 1;
  }
  return 0;
}

int Search(std::vector<std::string> words, const std::filesystem::path& programDir,
           std::ostream& out, std::ostream& err) {
  RecordSearch criteria;
  // --years takes two values, which the shared parser does not know.
  if (auto it = std::find(words.begin(), words.end(), "--years"); it != words.end()) {
    if (words.end() - it < 3) return Usage(err, "--years needs two years");
    const auto from = AstronomicalYear(it[1]);
    const auto to = AstronomicalYear(it[2]);
    if (!from || !to) return Usage(err, "bad year after --years");
    criteria.useYears = true;
    criteria.yearFrom = std::min(*from, *to);
    criteria.yearTo = std::max(*from, *to);
    words.erase(it, it + 3);
  }
  std::string error;
  const auto args =
      ParseArgs(words, {"name-exact"}, {"name", "category", "question", "sex", "province"}, error);
  if (!args) return Usage(err, error);
  if (args->positional.size() != 1) return Usage(err, "search needs one METHOD");
  const int method = MethodOf(args->positional[0]);
  if (method < 0) return Usage(err, "unknown method: " + args->positional[0]);
  if (auto name = args->Value("name")) {
    criteria.name = *name;
    criteria.nameMode = args->Has("name-exact") ? TextMatch::Equals : TextMatch::Contains;
  } else if (args->Has("name-exact")) {
    return Usage(err, "--name-exact needs --name");
  }
  if (auto category = args->Value("category")) {
    criteria.category = *category;
    criteria.categoryMode = TextMatch::Contains;
  }
  if (auto question = args->Value("question")) {
    criteria.question = *question;
    criteria.questionMode = TextMatch::Contains;
  }
  if (auto sex = args->Value("sex")) {
    if (*sex != "male" && *sex != "female") return Usage(err, "--sex is male or female");
    criteria.useSex = true;
    criteria.male = *sex == "male";
  }
  if (auto province = args->Value("province")) {
    const auto index = ParseInteger(*province);
    if (!index || *index < 0 || *index > 32767) return Usage(err, "bad --province index");
    criteria.province = static_cast<std::int16_t>(*index);
  }
  return PrintRecords(programDir, method, &criteria, out, err);
}

int RunSubcommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                  std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "");
  const std::string& sub = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (sub == "search") return Search(rest, programDir, out, err);
  if (rest.size() != 1) return Usage(err, sub + " needs one argument");
  if (sub == "list") {
    const int method = MethodOf(rest[0]);
    if (method < 0) return Usage(err, "unknown method: " + rest[0]);
    return PrintRecords(programDir, method, nullptr, out, err);
  }
  if ((sub == "export" || sub == "import") && rest[0].empty()) {
    return Usage(err, sub + " needs a folder, not an empty path");
  }
  std::string error;
  if (sub == "export") {
    if (!ExportAllRecords(programDir, rest[0], &error)) {
      err << "export failed: " << error << '\n';
      return 1;
    }
    out << "exported to " << rest[0] << '\n';
    return 0;
  }
  if (sub == "import") {
    if (!ImportAllRecords(programDir, rest[0], &error)) {
      err << "import failed: " << error << '\n';
      return 1;
    }
    out << "imported from " << rest[0] << '\n';
    return 0;
  }
  return Usage(err, "unknown subcommand: " + sub);
}

}  // namespace

int RunRecordsCommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                      std::ostream& out, std::ostream& err) {
  // Whether the output could be written is checked for every command in main.
  return RunSubcommand(args, programDir, out, err);
}

}  // namespace lumora::cli
