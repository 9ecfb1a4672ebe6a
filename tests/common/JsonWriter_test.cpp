// JsonWriter lives in common/; its test sits here with its first user, the
// Bazi command-line output.
#include "common/JsonWriter.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(JsonWriterTest, CommasAndNesting) {
  JsonWriter json;
  json.BeginObject()
      .Key("a")
      .Int(-5)
      .Key("b")
      .BeginArray()
      .Bool(true)
      .Null()
      .BeginObject()
      .EndObject()
      .BeginArray()
      .EndArray()
      .EndArray()
      .Key("c")
      .String("乾造")
      .EndObject();
  EXPECT_EQ(json.Text(), R"({"a":-5,"b":[true,null,{},[]],"c":"乾造"})");
}

TEST(JsonWriterTest, EscapesAndMalformedUtf8) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {"quote \" backslash \\", R"("quote \" backslash \\")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
      {"𣷉 ok /", "\"𣷉 ok /\""},  // four-byte UTF-8 passes through
      {"a\xff"
       "b",
       R"("a\ufffdb")"},                            // stray byte
      {"\xe4\xb8", R"("\ufffd\ufffd")"},            // cut sequence
      {"\xc0\xaf", R"("\ufffd\ufffd")"},            // overlong '/'
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},  // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(JsonWriter::Quote(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace lumora
