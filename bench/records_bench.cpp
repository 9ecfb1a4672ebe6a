// The record store: appending, reusing deleted slots, reading and searching.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "records/Database.h"

namespace {

namespace fs = std::filesystem;
using lumora::ChartRecord;
using lumora::MDataBase;

class ScratchArchive {
 public:
  explicit ScratchArchive(int records) {
    std::string pattern = (fs::temp_directory_path() / "lumora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_.Open(dir_, 3);
    for (int i = 0; i < records; ++i) {
      ChartRecord r = Sample(i);
      store_.Add(r);
    }
  }
  ~ScratchArchive() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  ScratchArchive(const ScratchArchive&) = delete;
  ScratchArchive& operator=(const ScratchArchive&) = delete;

  static ChartRecord Sample(int i) {
    ChartRecord r;
    r.name = (i % 7 == 0 ? "张三" : "李四") + std::to_string(i % 1000);
    r.category = i % 3 == 0 ? "客户" : "朋友";
    r.question = "问财运";
    r.year = static_cast<std::int16_t>(1950 + i % 70);
    r.male = i % 2 == 0;
    r.note = std::string(200, 'n');
    r.place = "北京-北京";
    return r;
  }
  MDataBase& Store() { return store_; }

 private:
  fs::path dir_;
  MDataBase store_;
};

// One archive of 100,000 records shared by the read and search benchmarks.
ScratchArchive& Large() {
  static const std::unique_ptr<ScratchArchive> archive = std::make_unique<ScratchArchive>(100000);
  return *archive;
}

// Appends as the program saves them, each record flushed to disk before the
// header counts it (flushed/1), and the same without the flushes (flushed/0):
// the difference is what the durability costs per add, in wall time since a
// flush mostly waits for the disk.
void BM_AddAppend(benchmark::State& state) {
  ScratchArchive archive(0);
  archive.Store().SetSyncWrites(state.range(0) != 0);
  ChartRecord r = ScratchArchive::Sample(1);
  for (auto _ : state) benchmark::DoNotOptimize(archive.Store().Add(r));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddAppend)->ArgName("flushed")->Arg(1)->Arg(0)->UseRealTime();

// Reuse keeps 30 deleted slots at the end of the store, so each Add scans the
// whole store before it finds the lowest one; the record is deleted again.
void BM_AddReuse(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  ScratchArchive archive(size);
  MDataBase& store = archive.Store();
  for (int n = size - 30; n < size; ++n) store.Delete(n);
  ChartRecord r = ScratchArchive::Sample(2);
  for (auto _ : state) {
    const auto n = store.Add(r);
    store.Delete(n);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddReuse)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  MDataBase& store = Large().Store();
  ChartRecord r;
  std::int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.Read(n, r));
    n = (n + 7919) % 100000;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read);

void BM_Search(benchmark::State& state) {
  MDataBase& store = Large().Store();
  lumora::RecordSearch criteria;
  criteria.name = "张三";
  criteria.nameMode = lumora::TextMatch::Contains;
  criteria.useYears = true;
  criteria.yearFrom = 1960;
  criteria.yearTo = 2000;
  std::size_t found = 0;
  for (auto _ : state) found = store.Search(criteria).size();
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

}  // namespace
