#include "cli/ChartRequest.h"

#include <filesystem>
#include <utility>

#include "common/GbkText.h"

namespace lumora::cli {

const std::vector<std::string_view> kPanelSwitches = {"lunar", "leap", "female", "true-solar"};
const std::vector<std::string_view> kPanelValued = {"date",      "time",     "name",   "place",
                                                    "longitude", "latitude", "format", "settings"};
const char kPanelUsage[] =
    "  --date Y-M-D --time H:M [--lunar] [--leap] [--female] [--name NAME] [--place TEXT]\n"
    "  [--longitude L --latitude B] [--true-solar] [--settings FILE] [--format F]\n"
    "Years are astronomical (1 BC = 0, so -119-3-1 is 120 BC). Longitude and latitude are\n"
    "degrees, as a decimal number or D:M. Options come from dat/set.ini unless --settings\n"
    "names another file.\n";

namespace {

// Splits "a<sep>b<sep>c" where the first number may carry a minus sign.
std::optional<std::vector<long>> Numbers(std::string_view text, char sep, std::size_t count) {
  std::vector<long> values;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      const auto v = ParseInteger(text.substr(start, i - start));
      if (!v || *v < -32768 || *v > 32767) return std::nullopt;
      values.push_back(*v);
      start = i + 1;
    }
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// Degrees as "120.5" or degrees and minutes as "120:30" (the panel's form).
std::optional<double> Degrees(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return ParseNumber(text);
  const auto degrees = ParseInteger(text.substr(0, colon));
  const auto minutes = ParseInteger(text.substr(colon + 1));
  if (!degrees || !minutes || *minutes < 0 || *minutes >= 60) return std::nullopt;
  const double sign = text.starts_with('-') ? -1.0 : 1.0;
  return static_cast<double>(*degrees) + sign * static_cast<double>(*minutes) / 60.0;
}

}  // namespace

std::optional<ChartRequest> ReadChartRequest(ParsedArgs args, ChartSettingsSource& settings,
                                             std::string& error) {
  const auto date = args.Value("date");
  const auto time = args.Value("time");
  if (!date || !time) {
    error = "--date and --time are required";
    return std::nullopt;
  }
  const auto ymd = Numbers(*date, '-', 3);
  if (!ymd) {
    error = "bad --date: " + *date;
    return std::nullopt;
  }
  const auto hm = Numbers(*time, ':', 2);
  if (!hm) {
    error = "bad --time: " + *time;
    return std::nullopt;
  }

  ChartRequest request;
  ChartInput& input = request.input;
  input.name = GbkText::CutToWidth(args.Value("name").value_or(""), ChartInput::kNameMax);
  input.place = GbkText::CutToWidth(args.Value("place").value_or("未知"), ChartInput::kPlaceMax);
  input.year = static_cast<std::int16_t>((*ymd)[0]);
  input.month = static_cast<std::int16_t>((*ymd)[1]);
  input.day = static_cast<std::int16_t>((*ymd)[2]);
  input.hour = static_cast<std::int16_t>((*hm)[0]);
  input.minute = static_cast<std::int16_t>((*hm)[1]);
  input.lunar = args.Has("lunar");
  input.leap = args.Has("leap");
  input.male = !args.Has("female");
  if (const auto lon = args.Value("longitude")) {
    const auto v = Degrees(*lon);
    if (!v || *v < -180 || *v > 180) {
      error = "bad --longitude: " + *lon;
      return std::nullopt;
    }
    input.longitude = static_cast<float>(*v);
  }
  if (const auto lat = args.Value("latitude")) {
    const auto v = Degrees(*lat);
    if (!v || *v < -90 || *v > 90) {
      error = "bad --latitude: " + *lat;
      return std::nullopt;
    }
    input.latitude = static_cast<float>(*v);
  }
  request.trueSolar = args.Has("true-solar");
  request.settingsFile = args.Value("settings");
  if (!CheckSettingsFile(request.settingsFile, error)) return std::nullopt;
  request.settings = settings.Settings(request.settingsFile);
  request.context = settings.Context();
  request.format = args.Value("format").value_or("text");
  request.programDir = settings.ProgramDir();
  request.source = &settings;
  request.args = std::move(args);
  return request;
}

}  // namespace lumora::cli
