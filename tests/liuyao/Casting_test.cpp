// The casting methods on fixed inputs, each expected code worked out by hand
// from the rules (trigrams 1 乾 2 兑 3 离 4 震 5 巽 6 坎 7 艮 8/0 坤; moving line
// n mod 6, 0 read as 6; codes top line first).
#include "liuyao/Casting.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora::liuyao {
namespace {

TEST(Casting, NumberCasting) {
  struct Case {
    const char* digits;
    const char* main;
    const char* changed;
  } cases[] = {
      {"12", "111411", "111111"},    // 乾 over 兑, 3 moves 三爻
      {"8080", "224222", "221222"},  // 坤 over 坤, 16 moves 四爻
      {"123", "311112", "211112"},   // 1 over 2+3: 乾 over 巽, 6 moves 上爻
      {"00", "422222", "122222"},    // sums of 0: 坤 over 坤, 0 moves 上爻
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(CastByNumber(c.digits), (CastCodes{c.main, c.changed}));
  }
}

TEST(Casting, NumberInputChecks) {
  const CastError count{"数字个数为 2至 20个！", "个数不对"};
  const CastError digits{"应该输入数字！", "数字"};
  EXPECT_EQ(CheckNumberText("1"), count);
  EXPECT_EQ(CheckNumberText(std::string(21, '9')), count);
  EXPECT_EQ(CheckNumberText("12a"), digits);
  EXPECT_EQ(CheckNumberText("-12"), digits);
  EXPECT_EQ(CheckNumberText(std::string(20, '9')), std::nullopt);
  EXPECT_EQ(CheckNumberText("07"), std::nullopt);
}

// Counts of the traditional forms, as the embedded file holds them.
TEST(Casting, StrokeCounts) {
  const StrokeTable table = StrokeTable::BuiltIn();
  const auto StrokeCount = [&table](std::string_view gbk) { return table.Count(gbk); };
  const auto StrokeCountOf = [&table](std::string_view utf8) {
    return liuyao::StrokeCountOf(utf8, table);
  };
  EXPECT_EQ(StrokeCountOf("爻"), 4);
  EXPECT_EQ(StrokeCountOf("一"), 1);
  EXPECT_EQ(StrokeCountOf("龙"), 16);      // 龍
  EXPECT_EQ(StrokeCountOf("学"), 16);      // 學
  EXPECT_EQ(StrokeCount("\xB0\xA1"), 10);  // 啊, the first record
  // A GBK extension character whose lead byte lies in the hanzi rows would
  // otherwise land on another character's record.
  EXPECT_EQ(StrokeCount("\xB0\x80"), 0);
  EXPECT_EQ(StrokeCount("\xB0\xA0"), 0);
  EXPECT_EQ(StrokeCount("\x81\x40"), 0);  // 丂
  EXPECT_EQ(StrokeCount("\xA1\xA1"), 0);  // full-width blank
  EXPECT_EQ(StrokeCount("\xD7\xFA"), 0);  // unassigned cell: a zero record
  EXPECT_EQ(StrokeCount("\xF7\xFE"), StrokeCountOf("齄"));
  EXPECT_GT(StrokeCount("\xF7\xFE"), 0);
  EXPECT_EQ(StrokeCount("\xB0"), 0);
  EXPECT_EQ(StrokeCount("ab"), 0);
  EXPECT_EQ(StrokeCountOf("a"), 0);
}

TEST(Casting, CharacterCasting) {
  struct Case {
    const char* text;
    const char* main;
    const char* changed;
  } cases[] = {
      // 天 4 over 地 6 + 人 2 = 8: 震 over 坤, 12 moves 上爻.
      {"天地人", "421222", "121222"},
      // 天 4 over 地 6: 震 over 坎, 10 moves 四爻.
      {"天地", "223212", "222212"},
      // 一 1 + 一 1 over 天 4 + 人 2: 兑 over 坎, 8 moves 二爻.
      {"一一天人", "211232", "211222"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CastError error;
    EXPECT_EQ(CastByCharacters(c.text, StrokeTable::BuiltIn(), error),
              (CastCodes{c.main, c.changed}));
  }
}

TEST(Casting, CharacterInputChecks) {
  const CastError notHanzi{"必须输入汉字", "错误"};
  const CastError count{"汉字个数为2-10个", "错误"};
  EXPECT_EQ(CheckCharacterText("ab"), notHanzi);
  EXPECT_EQ(CheckCharacterText("天a地"), notHanzi);
  EXPECT_EQ(CheckCharacterText("天"), count);
  EXPECT_EQ(CheckCharacterText("一二三四五六七八九十百"), count);
  EXPECT_EQ(CheckCharacterText("一二三四五六七八九十"), std::nullopt);
  EXPECT_EQ(CheckCharacterText("丂丂"), std::nullopt);  // double-byte, checked later
  CastError error;
  EXPECT_EQ(CastByCharacters("天丂", StrokeTable::BuiltIn(), error), std::nullopt);
  EXPECT_EQ(error, (CastError{"找不到“丂”这个汉字的笔划数", "找不到"}));
  EXPECT_EQ(CastByCharacters("a", StrokeTable::BuiltIn(), error), std::nullopt);
  EXPECT_EQ(error, notHanzi);
}

TEST(Casting, CoinsByHandAndByTosses) {
  EXPECT_EQ(CoinItemOfPlainCount(0), 3);  // all inscribed: 三个面, old yin
  EXPECT_EQ(CoinItemOfPlainCount(1), 0);
  EXPECT_EQ(CoinItemOfPlainCount(2), 1);
  EXPECT_EQ(CoinItemOfPlainCount(3), 2);
  EXPECT_EQ(CastOfCoinItems({0, 1, 2, 3, 0, 1}), (CastCodes{"123412", "122112"}));
  // Seed 7 gives the coin bits 101 011 110 101 010 000 (init_genrand of the
  // Mersenne Twister, worked out apart from the library): two plain sides on
  // the first four tosses, one on the fifth, none on the sixth.
  CoinTosser tosser(7);
  EXPECT_EQ(CastByCoins(tosser), (CastCodes{"412222", "112222"}));
  CoinTosser again(7);
  EXPECT_EQ(CastByCoins(again), (CastCodes{"412222", "112222"}));
}

TEST(Casting, TimeNumbers) {
  CastError error;
  struct Case {
    YiDateTime s;
    int year, month, day, hour;
  } cases[] = {
      // 23:30 counts the next day's lunar day (廿六) and the hour 子.
      {{2000, 1, 1, 23, 30}, 16, 11, 26, 1},
      // 立春 2000 fell on 4 February at about 20:40: before it the year is
      // still 己卯 (16) and the month 丑 (12), after it 庚辰 (17) and 寅 (1);
      // 20:00 is in the hour 戌 (11), 21:00 in 亥 (12).
      {{2000, 2, 4, 20, 0}, 16, 12, 29, 11},
      {{2000, 2, 4, 21, 0}, 17, 1, 29, 12},
  };
  for (const Case& c : cases) {
    const auto t = TimeNumbersOf(c.s, error);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, c.year);
    EXPECT_EQ(t->month, c.month);
    EXPECT_EQ(t->day, c.day);
    EXPECT_EQ(t->hour, c.hour);
  }
  EXPECT_FALSE(TimeNumbersOf({2100, 12, 31, 23, 30}, error));
  EXPECT_EQ(error, (CastError{"时间越界，年份在1900-2100之间", "错误"}));
}

TEST(Casting, TimeAndLifetimeCasting) {
  // 己卯 year (branch 卯 4, stem 己 6), 子 month 11, lunar day 26, hour 子 1.
  const TimeNumbers t{16, 11, 26, 1};
  // 4 + 11 + 26 = 41 → 乾; 42 → 兑 and 上爻 moves.
  EXPECT_EQ(CastByTime(t, 0), (CastCodes{"311211", "211211"}));
  // With 爻 (4 strokes): 46 → 坎 and 四爻 moves.
  EXPECT_EQ(CastByTime(t, 4), (CastCodes{"113212", "112212"}));
  EXPECT_EQ(CastLifetime(t, true), (CastCodes{"311211", "211211"}));
  // By the stem: 6 + 11 + 26 = 43 → 离; 44 → 震 and 二爻 moves.
  EXPECT_EQ(CastLifetime(t, false), (CastCodes{"121241", "121211"}));
  // A 癸 year counts 10 and a 亥 year 12, never 0.
  const TimeNumbers guiHai{0, 1, 1, 1};
  EXPECT_EQ(CastLifetime(guiHai, false), CastOfTrigrams(3, 4, 1));  // 12 → 震, 13 → 巽, 初爻
  EXPECT_EQ(CastLifetime(guiHai, true), CastOfTrigrams(5, 6, 3));  // 14 → 坎, 15 → 艮, 三爻
}

TEST(Casting, TimeCastingMomentChecks) {
  CastError error;
  EXPECT_FALSE(TimeCastingMoment({1899, 5, 1, 0, 0}, false, false, error));
  EXPECT_EQ(error, (CastError{"起卦年份在 1900-2100之间,请重新输入！", "时间错误"}));
  EXPECT_FALSE(TimeCastingMoment({2001, 2, 29, 0, 0}, false, false, error));
  EXPECT_EQ(error, (CastError{"不存在这个日期", "错误"}));
  EXPECT_FALSE(TimeCastingMoment({2001, 5, 1, 0, 0}, true, true, error));  // 2001 leaps in 4
  EXPECT_EQ(error.title, "错误");
  const auto lunar = TimeCastingMoment({2000, 1, 10, 8, 15}, true, false, error);
  ASSERT_TRUE(lunar);
  EXPECT_EQ(*lunar, (YiDateTime{2000, 2, 14, 8, 15}));
}

TEST(Casting, TrigramsByHand) {
  // 离 over 坎 with 初爻 and 上爻 moving.
  EXPECT_EQ(CastOfTrigramsAndLines(2, 5, 0b100001), (CastCodes{"321214", "221211"}));
  EXPECT_EQ(CastOfTrigramsAndLines(0, 7, 0), (CastCodes{"111222", "111222"}));
}

}  // namespace
}  // namespace lumora::liuyao
