#include "records/Database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/TempDir.h"
#include "RecordFixture.h"
#include "chart/ProgramDirectory.h"
#include "common/FileIo.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::SampleRecord;
using test::TempDir;

class RecordsStore : public ::testing::Test {
 protected:
  void OpenMethod(int method) { ASSERT_TRUE(store_.Open(dir_.Path(), method)); }
  RecordFileHeader Header() const { return store_.ReadHeader().value(); }
  void SetHeader(const RecordFileHeader& h) {
    const auto bytes = EncodeRecordFileHeader(h);
    std::fstream f(store_.DataFilePath(0), std::ios::in | std::ios::out | std::ios::binary);
    f.write(bytes.data(), bytes.size());
  }
  std::int32_t AddNamed(const std::string& name) {
    ChartRecord r = SampleRecord(name);
    return store_.Add(r);
  }

  TempDir dir_;
  MDataBase store_;
};

TEST_F(RecordsStore, FirstOpenWritesFreshHeaderOfTwentyBytes) {
  OpenMethod(4);
  const auto bytes = ReadFileBytes(dir_ / "dat/qimen0.dat").value();
  EXPECT_EQ(bytes, std::string("\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\0\0", 20));
  EXPECT_EQ(store_.Count(), 0);
  EXPECT_FALSE(store_.Open(dir_.Path(), 7));
}

// Temporary files of writers killed mid-write are removed on opening; files
// of other names, of live writers or outside the archive's folders stay.
TEST_F(RecordsStore, OpeningRemovesTemporaryFilesOfDeadWriters) {
  ASSERT_TRUE(PrepareProgramDirectory(dir_.Path()));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());
  const struct {
    std::string path;
    bool stays;
  } kCases[] = {
      {"dat/.bazi0.dat.tmp" + dead + "-0", false},   {"dat/.pinit.ini.tmp" + dead + "-3", false},
      {"bazi_f/.1064.rtf.tmp" + dead + "-0", false}, {"qimen_f/.7.rtf.tmp" + dead, false},
      {"bazi_f/.5.rtf.tmp" + alive + "-0", true},    {"bazi_f/5.rtf.tmp" + dead + "-0", true},
      {"bazi_f/.5.rtf.tmp" + dead + "-x", true},     {"dat/.tmp" + dead, true},
      {".pinit.ini.tmp" + dead + "-0", true},
  };
  for (const auto& c : kCases) test::WriteBytes(dir_ / c.path, "x");
  OpenMethod(0);
  for (const auto& c : kCases) EXPECT_EQ(fs::exists(dir_ / c.path), c.stays) << c.path;
}

TEST_F(RecordsStore, RecordsLieAtTheirOffsetsAcrossFiles) {
  OpenMethod(0);
  ChartRecord first = SampleRecord("甲");
  first.number = 77;
  first.deleted = true;
  ASSERT_EQ(store_.Add(first), 0);
  EXPECT_EQ(first.number, 0);
  EXPECT_FALSE(first.deleted);
  const auto file0 = ReadFileBytes(dir_ / "dat/bazi0.dat").value();
  ASSERT_EQ(file0.size(), 20u + 1212u);
  const auto encoded = EncodeChartRecord(first);
  EXPECT_EQ(file0.substr(20), std::string(encoded.data(), encoded.size()));

  // Fill file 0 up to 50000 records by hand, then the next one opens file 1.
  {
    std::ofstream f(store_.DataFilePath(0), std::ios::binary | std::ios::app);
    const std::string zeros(49999 * 1212, '\0');
    f.write(zeros.data(), static_cast<long>(zeros.size()));
  }
  RecordFileHeader h = Header();
  h.count = 50000;
  SetHeader(h);
  ChartRecord r = SampleRecord("乙");
  ASSERT_EQ(store_.Add(r), 50000);
  EXPECT_EQ(Header().files, 2);
  EXPECT_EQ(Header().count, 50001);
  EXPECT_EQ(fs::file_size(dir_ / "dat/bazi1.dat"), 1212u);
  ChartRecord back;
  ASSERT_TRUE(store_.Read(50000, back));
  EXPECT_EQ(back, r);
  ASSERT_TRUE(store_.Read(0, back));
  EXPECT_EQ(back.name, "甲");
}

// The bulk read of the record lists gives exactly what Read gives, in the
// order asked, across data files, skipping deleted and out-of-range numbers.
TEST_F(RecordsStore, ReadEachAgreesWithRead) {
  OpenMethod(2);
  for (const char* name : {"甲", "乙", "丙", "丁"}) AddNamed(name);
  ASSERT_TRUE(store_.Delete(2));
  {
    std::ofstream f(store_.DataFilePath(0), std::ios::binary | std::ios::app);
    const std::string zeros((50000 - 4) * 1212, '\0');
    f.write(zeros.data(), static_cast<long>(zeros.size()));
  }
  RecordFileHeader h = Header();
  h.count = 50000;
  SetHeader(h);
  ASSERT_EQ(AddNamed("戊"), 50000);
  const std::vector<std::int32_t> numbers = {50000, 0, 3, -1, 50001, 2, 0, 49999, 1};
  std::vector<ChartRecord> expected;
  for (const std::int32_t n : numbers) {
    ChartRecord r;
    if (store_.Read(n, r)) expected.push_back(r);
  }
  std::vector<ChartRecord> got;
  store_.ReadEach(numbers, [&got](const ChartRecord& r) { got.push_back(r); });
  EXPECT_EQ(got, expected);
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].name, "戊");
  EXPECT_EQ(got[2].name, "丁");
}

TEST_F(RecordsStore, DeletedSlotsAreReusedAfterThirtyDeletionsLowestFirst) {
  OpenMethod(3);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(AddNamed("r" + std::to_string(i)), i);
  // Delete 29 numbers in a scrambled order: new records still append.
  std::vector<int> doomed;
  for (int i = 0; i < 30; ++i) doomed.push_back((i * 7) % 40);
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(store_.Delete(doomed[i]));
  EXPECT_FALSE(Header().reuse);
  ASSERT_EQ(AddNamed("appended"), 40);
  ASSERT_TRUE(store_.Delete(doomed[29]));
  EXPECT_TRUE(Header().reuse);
  EXPECT_EQ(Header().deleted, 30);

  std::sort(doomed.begin(), doomed.end());
  for (int i = 0; i < 30; ++i) {
    ChartRecord r = SampleRecord("new" + std::to_string(i));
    ASSERT_EQ(store_.Add(r), doomed[i]);
    ChartRecord back;
    ASSERT_TRUE(store_.Read(doomed[i], back));
    EXPECT_EQ(back.name, r.name);
  }
  EXPECT_EQ(Header().deleted, 0);
  EXPECT_FALSE(Header().reuse);
  EXPECT_EQ(AddNamed("again"), 41);
  EXPECT_EQ(store_.Count(), 42);
}

TEST_F(RecordsStore, ReadRefusesDeletedOutOfRangeAndShortRecords) {
  OpenMethod(1);
  for (int i = 0; i < 3; ++i) AddNamed("n" + std::to_string(i));
  ASSERT_TRUE(store_.Delete(1));
  ChartRecord r;
  EXPECT_FALSE(store_.Read(1, r));
  EXPECT_EQ(r.name, "n1");  // a deleted record still shows what it held
  for (int n : {-1, 3, 1 << 30}) EXPECT_FALSE(store_.Read(n, r)) << n;

  // A damaged file that ends inside record 2: no stale data comes back.
  fs::resize_file(store_.DataFilePath(0), 20 + 2 * 1212 + 600);
  ChartRecord untouched = SampleRecord("keep");
  EXPECT_FALSE(store_.Read(2, untouched));
  EXPECT_EQ(untouched.name, "keep");
  EXPECT_TRUE(store_.Read(0, r));
}

TEST_F(RecordsStore, DeleteOfMissingOrDeletedRecordChangesNothing) {
  OpenMethod(2);
  AddNamed("a");
  AddNamed("b");
  ASSERT_TRUE(store_.Delete(0));
  const auto before = ReadFileBytes(store_.DataFilePath(0));
  for (int n : {0, -1, 2, 50000}) EXPECT_FALSE(store_.Delete(n)) << n;
  EXPECT_EQ(ReadFileBytes(store_.DataFilePath(0)), before);
  EXPECT_EQ(Header().deleted, 1);
}

TEST_F(RecordsStore, ReuseWithoutDeletedSlotAppendsAndResetsHeader) {
  OpenMethod(5);
  for (int i = 0; i < 4; ++i) AddNamed("live" + std::to_string(i));
  RecordFileHeader h = Header();
  h.reuse = true;
  h.deleted = 3;  // a wrong header: nothing is deleted
  SetHeader(h);
  ASSERT_EQ(AddNamed("fifth"), 4);
  EXPECT_EQ(Header().deleted, 0);
  EXPECT_FALSE(Header().reuse);
  for (int i = 0; i < 4; ++i) {
    ChartRecord r;
    ASSERT_TRUE(store_.Read(i, r));
    EXPECT_EQ(r.name, "live" + std::to_string(i));
  }
}

TEST_F(RecordsStore, WriteOverwritesInPlaceWithinRange) {
  OpenMethod(6);
  AddNamed("old");
  ChartRecord r = SampleRecord("edited");
  EXPECT_TRUE(store_.Write(0, r));
  ChartRecord back;
  ASSERT_TRUE(store_.Read(0, back));
  EXPECT_EQ(back.name, "edited");
  EXPECT_FALSE(store_.Write(1, r));
  EXPECT_FALSE(store_.Write(-1, r));
  EXPECT_EQ(store_.Count(), 1);
}

TEST_F(RecordsStore, UnreadableHeaderLeavesEverythingAlone) {
  OpenMethod(0);
  AddNamed("a");
  fs::resize_file(store_.DataFilePath(0), 10);
  ChartRecord r = SampleRecord("x");
  EXPECT_EQ(store_.Add(r), -1);
  EXPECT_EQ(store_.Count(), 0);
  EXPECT_TRUE(store_.Search({}).empty());
  EXPECT_EQ(fs::file_size(store_.DataFilePath(0)), 10u);
}

TEST_F(RecordsStore, SearchModes) {
  struct Row {
    const char* name;
    const char* category;
    const char* question;
    std::int16_t year;
    bool male;
    std::int16_t province;
  } rows[] = {
      {"张三", "朋友", "问财运", 1980, true, 3},  {"张三丰", "客户", "问婚姻", 1990, false, 5},
      {"李四", "朋友", "财", 2000, true, 3},      {"Zhang", "同事", "", 1985, false, 0},
      {"zhang", "朋友", "问财运", 1995, true, 3},
  };
  for (int method : {0, 4}) {
    store_.Open(dir_.Path(), method);
    for (const Row& row : rows) {
      ChartRecord r = SampleRecord(row.name, row.year, row.male);
      r.category = row.category;
      r.question = row.question;
      r.province = row.province;
      store_.Add(r);
    }
    store_.Delete(2);
  }
  const auto with = [](auto change) {
    RecordSearch s;
    change(s);
    return s;
  };
  using V = std::vector<std::int32_t>;
  struct Case {
    const char* what;
    RecordSearch criteria;
    V birthChart, divination;
  } cases[] = {
      {"everything", {}, {0, 1, 3, 4}, {0, 1, 3, 4}},
      {"name contains",
       with([](RecordSearch& s) { s.name = "张三", s.nameMode = TextMatch::Contains; }),
       {0, 1},
       {0, 1}},
      {"name equals",
       with([](RecordSearch& s) { s.name = "张三", s.nameMode = TextMatch::Equals; }),
       {0},
       {0}},
      {"case-sensitive",
       with([](RecordSearch& s) { s.name = "zhang", s.nameMode = TextMatch::Equals; }),
       {4},
       {4}},
      {"empty contains",
       with([](RecordSearch& s) { s.nameMode = TextMatch::Contains; }),
       {0, 1, 3, 4},
       {0, 1, 3, 4}},
      {"byte pair across characters",
       with([](RecordSearch& s) { s.name = "湃", s.nameMode = TextMatch::Contains; }),
       {},
       {}},
      {"category",
       with([](RecordSearch& s) { s.category = "朋友", s.categoryMode = TextMatch::Equals; }),
       {0, 4},
       {0, 4}},
      {"question",
       with([](RecordSearch& s) { s.question = "财", s.questionMode = TextMatch::Contains; }),
       {0, 1, 3, 4},
       {0, 4}},
      {"sex", with([](RecordSearch& s) { s.useSex = true, s.male = false; }), {1, 3}, {1, 3}},
      {"years",
       with([](RecordSearch& s) { s.useYears = true, s.yearFrom = 1985, s.yearTo = 1990; }),
       {1, 3},
       {1, 3}},
      {"province", with([](RecordSearch& s) { s.province = 3; }), {0, 4}, {0, 4}},
      {"combined",
       with([](RecordSearch& s) {
         s.province = 3, s.useSex = true, s.male = true, s.name = "张",
         s.nameMode = TextMatch::Contains;
       }),
       {0},
       {0}},
  };
  for (const Case& c : cases) {
    store_.Open(dir_.Path(), 0);
    EXPECT_EQ(store_.Search(c.criteria), c.birthChart) << c.what;
    store_.Open(dir_.Path(), 4);
    EXPECT_EQ(store_.Search(c.criteria), c.divination) << c.what;
  }
}

TEST_F(RecordsStore, ClearRemovesDataAndNotesOfItsMethodOnly) {
  OpenMethod(0);
  for (int i = 0; i < 3; ++i) AddNamed("x");
  test::WriteBytes(store_.NoteFilePath(0), "{\\rtf1 a}");
  test::WriteBytes(store_.NoteFilePath(2), "{\\rtf1 b}");
  test::WriteBytes(dir_ / "dat/bazi1.dat", "stale");
  MDataBase other;
  ASSERT_TRUE(other.Open(dir_.Path(), 1));
  ChartRecord r = SampleRecord("keep");
  other.Add(r);
  test::WriteBytes(other.NoteFilePath(0), "{\\rtf1 keep}");

  ASSERT_TRUE(store_.Clear());
  EXPECT_FALSE(fs::exists(dir_ / "dat/bazi0.dat"));
  EXPECT_FALSE(fs::exists(dir_ / "dat/bazi1.dat"));
  EXPECT_TRUE(fs::is_empty(dir_ / "bazi_f"));
  EXPECT_EQ(other.Count(), 1);
  EXPECT_TRUE(fs::exists(other.NoteFilePath(0)));
  OpenMethod(0);
  EXPECT_EQ(store_.Count(), 0);
  EXPECT_EQ(fs::file_size(dir_ / "dat/bazi0.dat"), 20u);
}

}  // namespace
}  // namespace lumora
