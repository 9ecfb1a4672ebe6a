#pragma once
// The fixed tables of the Ziwei chart: star, palace, bureau and god names, the
// brightness digits, the four transformations by stem, and the flow-star codes.
// Branch numbers are those of the calendar core (子 1 … 戌 11, 亥 0), stem
// numbers likewise (甲 1 … 壬 9, 癸 0).
#include <array>
#include <string_view>

namespace lumora::ziwei {

inline constexpr int kStarCount = 61;
// Stars 1-32 carry a brightness, 1-53 a reading; 1-25 are drawn red, the rest purple.
inline constexpr int kBrightStars = 32;
inline constexpr int kRedStars = 25;

// The stars by the numbers tables, records and readings store (entry 0 of a
// star table holds none). Where two names share a spelling without tones the
// second says which: 天钺 kTianyue / 天月 kTianyueMonth, 天府 kTianfu / 天福
// kTianfuBlessing.
enum class Star : int {
  kZiwei = 1,       // 紫微
  kTianji,          // 天机
  kTaiyang,         // 太阳
  kWuqu,            // 武曲
  kTiantong,        // 天同
  kLianzhen,        // 廉贞
  kTianfu,          // 天府
  kTaiyin,          // 太阴
  kTanlang,         // 贪狼
  kJumen,           // 巨门
  kTianxiang,       // 天相
  kTianliang,       // 天梁
  kQisha,           // 七杀
  kPojun,           // 破军
  kLucun,           // 禄存
  kQingyang,        // 擎羊
  kTuoluo,          // 陀罗
  kHuoxing,         // 火星
  kLingxing,        // 铃星
  kZuofu,           // 左辅
  kYoubi,           // 右弼
  kWenchang,        // 文昌
  kWenqu,           // 文曲
  kTiankui,         // 天魁
  kTianyue,         // 天钺
  kTianma,          // 天马
  kDijie,           // 地劫
  kDikong,          // 地空
  kHongluan,        // 红鸾
  kTianyao,         // 天姚
  kTianku,          // 天哭
  kTianxu,          // 天虚
  kTianxi,          // 天喜
  kTaifu,           // 台辅
  kFenggao,         // 封诰
  kJieshen,         // 解神
  kTianwu,          // 天巫
  kTianyueMonth,    // 天月
  kYinsha,          // 阴煞
  kSantai,          // 三台
  kBazuo,           // 八座
  kEnguang,         // 恩光
  kTiangui,         // 天贵
  kTianguan,        // 天官
  kTianfuBlessing,  // 天福
  kLongchi,         // 龙池
  kFengge,          // 凤阁
  kGuchen,          // 孤辰
  kGuasu,           // 寡宿
  kFeilian,         // 蜚廉
  kPosui,           // 破碎
  kTiancai,         // 天才
  kTianshou,        // 天寿
  kJiekong,         // 截空
  kTianshang,       // 天伤
  kTianshi,         // 天使
  kXunkong,         // 旬空
  kTianxing,        // 天刑
  kDahao,           // 大耗
  kTiankong,        // 天空
  kTianchu,         // 天厨
};
constexpr int StarNumber(Star star) { return static_cast<int>(star); }
static_assert(StarNumber(Star::kTianchu) == kStarCount);
static_assert(StarNumber(Star::kTianxu) == kBrightStars);
static_assert(StarNumber(Star::kTianyue) == kRedStars);

// Index = star number; entry 0 holds no star.
inline constexpr std::array<std::string_view, kStarCount + 1> kStarNames = {
    "",     "紫微", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴", "贪狼", "巨门",
    "天相", "天梁", "七杀", "破军", "禄存", "擎羊", "陀罗", "火星", "铃星", "左辅", "右弼",
    "文昌", "文曲", "天魁", "天钺", "天马", "地劫", "地空", "红鸾", "天姚", "天哭", "天虚",
    "天喜", "台辅", "封诰", "解神", "天巫", "天月", "阴煞", "三台", "八座", "恩光", "天贵",
    "天官", "天福", "龙池", "凤阁", "孤辰", "寡宿", "蜚廉", "破碎", "天才", "天寿", "截空",
    "天伤", "天使", "旬空", "天刑", "大耗", "天空", "天厨"};

constexpr std::string_view StarName(Star star) {
  return kStarNames[static_cast<std::size_t>(StarNumber(star))];
}

// By slot: slot 0 is the life palace, slot i lies i branches backward from it.
inline constexpr std::array<std::string_view, 12> kPalaceNames = {
    "命宫", "兄弟", "夫妻", "子女", "财帛", "疾厄", "迁移", "仆役", "官禄", "田宅", "福德", "父母"};

struct BureauEntry {
  std::string_view name;
  int number;
};
inline constexpr std::array<BureauEntry, 5> kBureaus = {
    {{"金四局", 4}, {"水二局", 2}, {"火六局", 6}, {"土五局", 5}, {"木三局", 3}}};

// Per star 1-32, one digit per branch in the order 子 丑 … 戌 亥:
// 0 nothing, 1 庙, 2 旺, 3 闲, 4 平, 5 陷.
inline constexpr std::array<std::string_view, kBrightStars + 1> kBrightness = {"",
                                                                               "411252112432",
                                                                               "152214154214",
                                                                               "552114143355",
                                                                               "213514214214",
                                                                               "253141552441",
                                                                               "421325411425",
                                                                               "111414214512",
                                                                               "113535544221",
                                                                               "214215211415",
                                                                               "221144251122",
                                                                               "111524231534",
                                                                               "121125125225",
                                                                               "211524221314",
                                                                               "125223115524",
                                                                               "201201201201",
                                                                               "510510410510",
                                                                               "015015015015",
                                                                               "421432135514",
                                                                               "551122122511",
                                                                               "211514214513",
                                                                               "112514213514",
                                                                               "215425142154",
                                                                               "114211524152",
                                                                               "220100100002",
                                                                               "002002021100",
                                                                               "002004002004",
                                                                               "455451141155",
                                                                               "554453141442",
                                                                               "152112251251",
                                                                               "542154425115",
                                                                               "414142541344",
                                                                               "512152451254"};
inline constexpr std::array<std::string_view, 6> kBrightnessWords = {"",   "庙", "旺",
                                                                     "闲", "平", "陷"};

// 1 禄, 2 权, 3 科, 4 忌.
inline constexpr std::array<std::string_view, 5> kHuaNames = {"", "禄", "权", "科", "忌"};

inline constexpr std::array<std::string_view, 12> kStageNames = {
    "长生", "沐浴", "冠带", "临官", "帝旺", "衰", "病", "死", "墓", "绝", "胎", "养"};

inline constexpr std::array<std::string_view, 12> kBoshiRing = {
    "博士", "力士", "青龙", "小耗", "将军", "奏书", "飞廉", "喜神", "病符", "大耗", "伏兵", "官府"};
inline constexpr std::array<std::string_view, 12> kJiangqianRing = {
    "将星", "攀鞍", "岁驿", "息神", "华盖", "劫煞", "灾煞", "天煞", "指背", "咸池", "月煞", "亡神"};
inline constexpr std::array<std::string_view, 12> kSuiqianRing = {
    "岁建", "晦气", "丧门", "贯索", "官符", "小耗", "大耗", "龙德", "白虎", "天德", "吊客", "病符"};

// Flow-star codes 1-9; a decade list stores its codes plus 50.
inline constexpr std::array<std::string_view, 10> kFlowStarNames = {"",   "魁", "钺", "禄", "羊",
                                                                    "陀", "昌", "曲", "鸾", "喜"};
inline constexpr int kDecadeCodeOffset = 50;

// Month names of the flow year, 0 = the first month.
inline constexpr std::array<std::string_view, 12> kFlowMonthNames = {
    "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一", "十二"};

// 命主 by the life branch, 身主 by the year branch (index = branch number).
inline constexpr std::array<std::string_view, 12> kLifeLords = {
    "巨门", "贪狼", "巨门", "禄存", "文曲", "廉贞", "武曲", "破军", "武曲", "廉贞", "文曲", "禄存"};
inline constexpr std::array<std::string_view, 12> kBodyLords = {
    "天机", "火星", "天相", "天梁", "天同", "文昌", "天机", "火星", "天相", "天梁", "天同", "文昌"};

}  // namespace lumora::ziwei
