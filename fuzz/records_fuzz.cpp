// libFuzzer target for the record store: header and record decoding, search
// matching on arbitrary records, and import from a folder of arbitrary files
// followed by every store operation on what was imported.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "records/Database.h"
#include "records/RecordArchive.h"
#include "records/RecordEncoding.h"
#include "records/RecordFileHeader.h"
#include "records/RecordSearch.h"

namespace fs = std::filesystem;
using namespace lumora;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void FuzzDecoding(FuzzedDataProvider& in) {
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  if (const auto header = DecodeRecordFileHeader(bytes)) {
    const auto encoded = EncodeRecordFileHeader(*header);
    Check(DecodeRecordFileHeader(std::string_view(encoded.data(), encoded.size())) == header);
    IsConsistentHeader(*header, header->method);
  }
  if (const auto record = DecodeChartRecord(bytes)) {
    // Decoding is lenient, so a second round trip must be stable.
    const auto once = EncodeChartRecord(*record);
    const auto again = DecodeChartRecord(std::string_view(once.data(), once.size()));
    Check(again.has_value());
    const auto twice = EncodeChartRecord(*again);
    Check(once == twice);
    RecordDateText(*record);
    RecordSearch criteria;
    criteria.name = record->name;
    criteria.nameMode = TextMatch::Equals;
    criteria.question = record->category;
    criteria.questionMode = TextMatch::Contains;
    RecordMatcher(criteria, true).Matches(bytes.data());
  }
  const std::size_t half = bytes.size() / 2;
  GbkContains(std::string_view(bytes).substr(0, half), std::string_view(bytes).substr(half));
}

struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "lumora-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

const char* const kNames[] = {
    "bazi0.dat",     "bazi1.dat",    "ziwei0.dat",     "xming0.dat",  "liuyao0.dat",
    "liuyao1.dat",   "qimen0.dat",   "jkj0.dat",       "liuren0.dat", "bazi_f/0.rtf",
    "bazi_f/12.rtf", "bazi_f/x.rtf", "liuren_f/3.rtf", "liuren_f",    "jkj_f",
};

void FuzzImport(FuzzedDataProvider& in) {
  const Scratch scratch;
  const fs::path program = scratch.root / "program";
  const fs::path source = scratch.root / "source";
  std::error_code ec;
  fs::create_directories(source, ec);
  MDataBase store;
  // Some existing history to be replaced (or kept when the import is refused).
  store.Open(program, 0);
  ChartRecord kept;
  kept.name = "旧";
  store.Add(kept);

  const int files = in.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < files; ++i) {
    const fs::path path =
        source / kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
    fs::create_directories(path.parent_path(), ec);
    if (in.ConsumeBool()) {
      // A header-shaped start makes consistent headers reachable.
      RecordFileHeader h;
      h.method = in.ConsumeIntegral<std::uint8_t>() % 8;
      h.count = in.ConsumeIntegralInRange(-2, 120000);
      h.deleted = in.ConsumeIntegralInRange(-1, 40);
      h.reuse = in.ConsumeBool();
      h.files = static_cast<std::int16_t>(in.ConsumeIntegralInRange(0, 3));
      const auto bytes = EncodeRecordFileHeader(h);
      std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    }
    const std::string body = in.ConsumeRandomLengthString(4 * record_layout::kSize);
    const int repeat = in.ConsumeIntegralInRange(1, 4);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int r = 0; r < repeat; ++r) out.write(body.data(), static_cast<long>(body.size()));
  }

  const bool imported = ImportAllRecords(program, source);
  for (int m = 0; m < kMethodCount; ++m) {
    if (!store.Open(program, m)) continue;
    const std::int32_t count = store.Count();
    ChartRecord r;
    for (std::int32_t n = 0; n < std::min(count, 64); ++n) store.Read(n, r);
    store.Read(count, r);
    store.Search(RecordSearch{});
    if (!imported && m == 0) {
      Check(store.Read(0, r) && r.name == "旧");
    }
    ChartRecord added;
    added.name = "新";
    const auto n = store.Add(added);
    if (n >= 0) {
      Check(store.Read(n, r) && r.name == "新");
      Check(store.Delete(n));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    FuzzDecoding(in);
  } else {
    FuzzImport(in);
  }
  return 0;
}
