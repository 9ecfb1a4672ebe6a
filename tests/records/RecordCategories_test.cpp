// The category list in dat/pinit.ini: reading with the caller's default, the
// cap on "count", and writing one section while the rest of the file stays.
#include "records/RecordCategories.h"

#include <gtest/gtest.h>

#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "support/TempDir.h"

namespace lumora {
namespace {

IniFile Ini(const std::string& utf8) { return IniFile::Parse(*GbkText::ToGbk(utf8)); }

TEST(RecordCategories, ReadsCountKeysWithTheCallersDefault) {
  const IniFile pinit = Ini("[classes]\r\ncount=3\r\n1=朋友\r\n3=客户\r\n4=多余\r\n");
  EXPECT_EQ(ReadCategories(pinit, "临时保存"),
            (std::vector<std::string>{"朋友", "临时保存", "客户"}));
  EXPECT_EQ(ReadCategories(pinit, ""), (std::vector<std::string>{"朋友", "", "客户"}));
  EXPECT_TRUE(ReadCategories(Ini(""), "临时保存").empty());
}

TEST(RecordCategories, CountIsCappedAndNeverNegative) {
  const struct {
    const char* count;
    std::size_t expected;
  } cases[] = {{"1000", 1000}, {"1001", 1000}, {"2147483647", 1000}, {"-5", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    const auto names = ReadCategories(Ini(std::string("[classes]\r\ncount=") + c.count), "x");
    EXPECT_EQ(names.size(), c.expected) << c.count;
  }
}

TEST(RecordCategories, WritesOnlyItsSection) {
  test::TempDir dir;
  const auto path = dir / "pinit.ini";
  test::WriteBytes(
      path, *GbkText::ToGbk("[winpos]\r\nleft=10\r\n[classes]\r\ncount=4\r\n1=旧一\r\n2=旧二\r\n"
                            "3=旧三\r\n4=旧四\r\nother=kept\r\n[minggao]\r\nfsize=12\r\n"));
  ASSERT_TRUE(WriteCategories(path, {"朋友", "客户"}));
  const IniFile pinit(path);
  EXPECT_EQ(ReadCategories(pinit, ""), (std::vector<std::string>{"朋友", "客户"}));
  // Keys beyond the new count stay in the file but are no longer read.
  EXPECT_EQ(pinit.ReadString("classes", "3", ""), "旧三");
  EXPECT_EQ(pinit.ReadString("classes", "other", ""), "kept");
  EXPECT_EQ(pinit.ReadInteger("winpos", "left", 0), 10);
  EXPECT_EQ(pinit.ReadInteger("minggao", "fsize", 0), 12);
}

TEST(RecordCategories, WriteCreatesTheFileAndReportsFailure) {
  test::TempDir dir;
  ASSERT_TRUE(WriteCategories(dir / "pinit.ini", {"甲"}));
  EXPECT_EQ(ReadCategories(IniFile(dir / "pinit.ini"), ""), std::vector<std::string>{"甲"});
  std::string error;
  EXPECT_FALSE(WriteCategories(dir / "missing" / "pinit.ini", {"甲"}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lumora
