#include "common/RtfReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "common/GbkText.h"
#include "common/TextConverter.h"
#include "common/Utf8.h"

namespace lumora {

namespace {

constexpr int kGbkCodePage = 936;
constexpr int kDefaultHalfPoints = 24;  // RTF's default size, 12 points
constexpr std::size_t kMaxColors = 32768;
constexpr std::size_t kMaxFonts = 4096;
constexpr std::size_t kMaxCodePages = 16;
constexpr std::size_t kMaxWordLength = 32;  // longer control words are unknown
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsDoubleByteCodePage(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
         codePage == 1361;
}

// The code page a font's \fcharset selects; 0 for the document's own.
int CharsetCodePage(int charset) {
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;
  }
}

// Decodes \'hh bytes in a code page through iconv, one open converter per code
// page; bytes that do not decode become U+FFFD.
class CodePageDecoder {
 public:
  void Decode(std::string_view bytes, int codePage, std::string& out) {
    TextConverter* converter = Converter(codePage);
    if (converter == nullptr) converter = Converter(kGbkCodePage);
    if (converter == nullptr) {
      for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) {
          out += c;
        } else {
          out += kReplacement;
        }
      }
      return;
    }
    converter->ConvertLenient(bytes, out, IsDoubleByteCodePage(codePage));
  }

 private:
  static std::string IconvName(int codePage) {
    switch (codePage) {
      case 936:
        return "GBK";
      case 54936:
        return "GB18030";
      case 10000:
        return "MACINTOSH";
      case 65001:
        return "UTF-8";
      default:
        return "CP" + std::to_string(codePage);
    }
  }

  // nullptr when iconv does not know the code page, or too many were named.
  TextConverter* Converter(int codePage) {
    auto it = converters_.find(codePage);
    if (it == converters_.end()) {
      if (converters_.size() >= kMaxCodePages) return nullptr;
      it = converters_
               .emplace(codePage,
                        std::make_unique<TextConverter>("UTF-8", IconvName(codePage).c_str()))
               .first;
    }
    return it->second->Ok() ? it->second.get() : nullptr;
  }

  std::map<int, std::unique_ptr<TextConverter>> converters_;
};

enum class Destination { kText, kSkip, kFontTable, kColorTable };

// Character formatting and destination, saved and restored by groups.
struct GroupState {
  Destination destination = Destination::kText;
  bool bold = false;
  bool hidden = false;
  int halfPoints = kDefaultHalfPoints;
  int color = 0;  // colour table index
  int font = -1;  // -1: the document's default font
  int unicodeSkip = 1;
  // Text marked double-byte (\dbch) may carry its own bold and size as
  // "associated" properties (\ab, \afs) set while \dbch is in effect, as
  // some word processors write East Asian runs. Associated properties after
  // \rtlch are for right-to-left scripts and are left alone.
  bool rightToLeft = false;
  bool doubleByte = false;
  std::optional<bool> eastBold;
  std::optional<int> eastHalfPoints;
};

// Groups whose content is not text of the document.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "annotation",
      "atnauthor",
      "atnid",
      "author",
      "bkmkend",
      "bkmkstart",
      "buptim",
      "comment",
      "company",
      "creatim",
      "datastore",
      "doccomm",
      "fldinst",
      "footer",
      "footerf",
      "footerl",
      "footerr",
      "footnote",
      "generator",
      "header",
      "headerf",
      "headerl",
      "headerr",
      "info",
      "keywords",
      "listoverridetable",
      "listtable",
      "nonshppict",
      "object",
      "objdata",
      "operator",
      "pict",
      "pn",
      "pntxta",
      "pntxtb",
      "printim",
      "private",
      "revtbl",
      "revtim",
      "rsidtbl",
      "rxe",
      "shp",
      "shpinst",
      "sp",
      "stylesheet",
      "subject",
      "tc",
      "template",
      "title",
      "txe",
      "userprops",
      "xe",
      "xmlnstbl",
      "themedata",
      "colorschememapping",
      "latentstyles",
      "pgdsctbl",
      "filetbl",
      "mmathPr",
      "shppict",
      "shprslt",
  };
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Control words that stand for one character.
std::optional<char32_t> SymbolWord(std::string_view word) {
  static constexpr std::pair<std::string_view, char32_t> kSymbols[] = {
      {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
      {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
      {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
      {"tab", U'\t'},      {"cell", U'\t'},       {"nestcell", U'\t'},   {"par", U'\n'},
      {"line", U'\n'},     {"row", U'\n'},        {"nestrow", U'\n'},
  };
  for (const auto& [name, cp] : kSymbols) {
    if (name == word) return cp;
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view input) : in_(input) {}

  StyledDocument Run(std::size_t start) {
    pos_ = start;
    while (pos_ < in_.size() && !finished_) Step();
    Flush();
    ResolveSurrogate();
    return FromRuns(runs_, PointSize(bodyHalfPoints_));
  }

 private:
  void Step() {
    const char c = in_[pos_++];
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        Control();
        break;
      case '\r':
      case '\n':
      case '\0':
        break;  // line breaks and NULs in the file are not text
      default:
        if (IsPlain(c) && Where() == Destination::kText && skip_ == 0 && !expectTrail_) {
          // Plain text goes in as a whole stretch.
          const std::size_t begin = pos_ - 1;
          while (pos_ < in_.size() && IsPlain(in_[pos_])) ++pos_;
          Text(in_.substr(begin, pos_ - begin));
        } else {
          RawChar(static_cast<unsigned char>(c));
        }
        break;
    }
  }

  static bool IsPlain(char c) {
    return c >= 0x20 && c <= 0x7E && c != '\\' && c != '{' && c != '}';
  }

  void OpenGroup() {
    skip_ = 0;
    if (overflow_ > 0 || stack_.size() >= static_cast<std::size_t>(kMaxRtfDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
  }

  void CloseGroup() {
    skip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {
      finished_ = true;  // a stray brace after the root group ends the document
      return;
    }
    state_ = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) finished_ = true;  // the root group closed
  }

  // Where text goes now; kSkip inside a group that is over the depth cap.
  Destination Where() const { return overflow_ > 0 ? Destination::kSkip : state_.destination; }

  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      ControlWord();
      return;
    }
    ++pos_;
    if (c == '\'') {
      HexByte();
      return;
    }
    if (Where() != Destination::kText) {
      if (c == '*') state_.destination = Destination::kSkip;
      return;
    }
    if (ConsumeSkip()) return;
    switch (c) {
      case '*':
        state_.destination = Destination::kSkip;
        break;
      case '\\':
      case '{':
      case '}':
        // Possibly the trail byte of an escaped double-byte lead.
        if (expectTrail_) {
          Byte(static_cast<unsigned char>(c));
        } else {
          Text(std::string_view(&c, 1));
        }
        break;
      case '~':
        Char(0xA0);
        break;
      case '_':
        Char(0x2011);
        break;
      case '\r':
      case '\n':
        Char(U'\n');
        break;
      default:
        break;  // optional hyphens, index marks and the like show nothing
    }
  }

  void ControlWord() {
    const std::size_t begin = pos_;
    while (pos_ < in_.size() &&
           ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z'))) {
      ++pos_;
    }
    const std::string_view word = in_.substr(begin, std::min(pos_ - begin, kMaxWordLength + 1));
    std::optional<int> param;
    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    if (pos_ < in_.size() && IsDigit(in_[pos_])) {
      long long value = 0;
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), INT_MAX);
        ++pos_;
      }
      param = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    Word(word, param);
  }

  void Word(std::string_view word, std::optional<int> param) {
    if (word == "bin") {
      // Binary data, in any destination, is skipped whole; it may hold braces.
      const std::size_t length = static_cast<std::size_t>(std::max(param.value_or(0), 0));
      pos_ += std::min(length, in_.size() - pos_);
      ConsumeSkip();
      return;
    }
    const Destination where = Where();
    if (where == Destination::kSkip) return;
    if (where == Destination::kFontTable) {
      FontTableWord(word, param);
      return;
    }
    if (where == Destination::kColorTable) {
      ColorTableWord(word, param);
      return;
    }
    // Document settings, in the header before any text.
    if (word == "ansicpg") {
      if (param && *param > 0) codePage_ = *param;
      return;
    }
    if (word == "mac") codePage_ = 10000;
    if (word == "pc") codePage_ = 437;
    if (word == "pca") codePage_ = 850;
    if (word == "deff") defaultFont_ = param.value_or(0);
    if (word == "fonttbl") {
      state_.destination = Destination::kFontTable;
      return;
    }
    if (word == "colortbl") {
      state_.destination = Destination::kColorTable;
      colors_.clear();
      pendingColor_.reset();
      return;
    }
    if (IsSkippedDestination(word)) {
      state_.destination = Destination::kSkip;
      return;
    }
    if (word == "u") {
      if (ConsumeSkip()) return;
      UnicodeUnit(param.value_or(0));
      skip_ = state_.unicodeSkip;
      return;
    }
    if (ConsumeSkip()) return;
    if (const auto symbol = SymbolWord(word)) {
      // A row's last cell ends the line rather than adding a column.
      const bool rowEnd = word == "row" || word == "nestrow";
      Flush();
      if (rowEnd && lastWasCell_ && !runs_.empty() && runs_.back().text.ends_with('\t')) {
        runs_.back().text.back() = '\n';
      } else {
        Char(*symbol);
      }
      lastWasCell_ = word == "cell" || word == "nestcell";
      return;
    }
    if (word == "b") {
      state_.bold = param.value_or(1) != 0;
    } else if (word == "fs") {
      state_.halfPoints = param && *param > 0 ? *param : kDefaultHalfPoints;
      bodyHalfPoints_ = state_.halfPoints;
    } else if (word == "cf") {
      state_.color = param.value_or(0);
    } else if (word == "f") {
      state_.font = std::max(param.value_or(0), 0);
    } else if (word == "v") {
      state_.hidden = param.value_or(1) != 0;
    } else if (word == "uc") {
      state_.unicodeSkip = std::clamp(param.value_or(1), 0, 16);
    } else if (word == "plain") {
      const GroupState reset;
      state_.bold = reset.bold;
      state_.hidden = reset.hidden;
      state_.halfPoints = reset.halfPoints;
      bodyHalfPoints_ = state_.halfPoints;
      state_.color = reset.color;
      state_.font = reset.font;
      state_.rightToLeft = reset.rightToLeft;
      state_.doubleByte = reset.doubleByte;
      state_.eastBold = reset.eastBold;
      state_.eastHalfPoints = reset.eastHalfPoints;
    } else if (word == "rtlch" || word == "ltrch") {
      state_.rightToLeft = word == "rtlch";
    } else if (word == "loch" || word == "hich" || word == "dbch") {
      state_.doubleByte = word == "dbch";
    } else if (state_.doubleByte && !state_.rightToLeft) {
      if (word == "ab") {
        state_.eastBold = param.value_or(1) != 0;
      } else if (word == "afs") {
        state_.eastHalfPoints = param && *param > 0 ? *param : kDefaultHalfPoints;
      }
    }
  }

  void FontTableWord(std::string_view word, std::optional<int> param) {
    if (word == "f") {
      font_ = std::max(param.value_or(0), 0);
    } else if (word == "fcharset" && fontCodePages_.size() < kMaxFonts) {
      fontCodePages_[font_] = CharsetCodePage(param.value_or(0));
    } else if (word == "cpg" && param && *param > 0 && fontCodePages_.size() < kMaxFonts) {
      fontCodePages_[font_] = *param;
    }
  }

  void ColorTableWord(std::string_view word, std::optional<int> param) {
    const auto value = static_cast<std::uint8_t>(std::clamp(param.value_or(0), 0, 255));
    if (word == "red") {
      Component().r = value;
    } else if (word == "green") {
      Component().g = value;
    } else if (word == "blue") {
      Component().b = value;
    }
  }

  Rgb& Component() {
    if (!pendingColor_) pendingColor_ = kBlack;
    return *pendingColor_;
  }

  void RawChar(unsigned char c) {
    const Destination where = Where();
    if (where == Destination::kColorTable) {
      if (c == ';') {
        if (colors_.size() < kMaxColors) colors_.push_back(pendingColor_);
        pendingColor_.reset();
      }
      return;
    }
    if (where == Destination::kFontTable && c == ';') font_ = -1;
    if (where != Destination::kText) return;
    if (ConsumeSkip()) return;
    // A double-byte character may be written with its trail byte as plain
    // text after the escaped lead byte.
    if (c >= 0x80 || (expectTrail_ && GbkText::IsTrailByte(c))) {
      Byte(c);
    } else if (c == '\t') {
      Char(U'\t');
    } else if (c >= 0x20) {
      const char ch = static_cast<char>(c);
      Text(std::string_view(&ch, 1));
    }
  }

  void HexByte() {
    const auto hex = [](char h) -> int {
      if (h >= '0' && h <= '9') return h - '0';
      if (h >= 'a' && h <= 'f') return h - 'a' + 10;
      if (h >= 'A' && h <= 'F') return h - 'A' + 10;
      return -1;
    };
    // A bad escape is dropped; what follows it is read as usual.
    if (pos_ + 1 >= in_.size() || hex(in_[pos_]) < 0 || hex(in_[pos_ + 1]) < 0) return;
    const auto b = static_cast<unsigned char>(hex(in_[pos_]) * 16 + hex(in_[pos_ + 1]));
    pos_ += 2;
    if (Where() != Destination::kText || ConsumeSkip()) return;
    if (b >= 0x20 || expectTrail_) {
      Byte(b);
    } else if (b == '\t') {
      Char(U'\t');
    }
  }

  // \uN: a signed 16-bit unit; surrogate halves are paired here.
  void UnicodeUnit(int value) {
    const long long unit = value < 0 ? static_cast<long long>(value) + 0x10000 : value;
    if (unit < 0 || unit > 0xFFFF) {
      Char(0xFFFD);
    } else if (unit >= 0xD800 && unit < 0xDC00) {
      ResolveSurrogate();
      highSurrogate_ = static_cast<char16_t>(unit);
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      if (highSurrogate_ != 0) {
        const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        highSurrogate_ = 0;
        Char(cp);
      } else {
        Char(0xFFFD);
      }
    } else if (unit >= 0x20 || unit == '\t') {
      Char(static_cast<char32_t>(unit));
    }
  }

  // The characters after \uN that stand in for it in older readers.
  bool ConsumeSkip() {
    if (skip_ <= 0) return false;
    --skip_;
    return true;
  }

  void Char(char32_t cp) {
    std::string utf8;
    AppendUtf8(utf8, cp);
    Text(utf8);
  }

  void Text(std::string_view utf8) {
    Flush();
    ResolveSurrogate();
    lastWasCell_ = false;
    if (!state_.hidden) AppendRun(runs_, utf8, CurrentStyle());
  }

  // A high surrogate not followed by its low half is a damaged character.
  void ResolveSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    if (!state_.hidden) AppendRun(runs_, kReplacement, CurrentStyle());
  }

  void Byte(unsigned char b) {
    const int codePage = CurrentCodePage();
    const TextStyle style = CurrentStyle();
    if (!pendingBytes_.empty() && (codePage != pendingCodePage_ || style != pendingStyle_ ||
                                   state_.hidden != pendingHidden_)) {
      Flush();
    }
    ResolveSurrogate();
    lastWasCell_ = false;
    pendingBytes_ += static_cast<char>(b);
    pendingCodePage_ = codePage;
    pendingStyle_ = style;
    pendingHidden_ = state_.hidden;
    expectTrail_ = !expectTrail_ && IsDoubleByteCodePage(codePage) && GbkText::IsLeadByte(b);
  }

  void Flush() {
    expectTrail_ = false;
    if (pendingBytes_.empty()) return;
    std::string utf8;
    decoder_.Decode(pendingBytes_, pendingCodePage_, utf8);
    pendingBytes_.clear();
    // Control characters decoded from escapes are not text.
    std::string kept;
    kept.reserve(utf8.size());
    for (const char c : utf8) {
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') kept += c;
    }
    if (!pendingHidden_) AppendRun(runs_, kept, pendingStyle_);
  }

  bool East() const { return state_.doubleByte && !state_.rightToLeft; }

  int CurrentCodePage() const {
    const int font = state_.font >= 0 ? state_.font : defaultFont_;
    if (const auto it = fontCodePages_.find(font); it != fontCodePages_.end() && it->second > 0) {
      return it->second;
    }
    return codePage_;
  }

  static int PointSize(int halfPoints) {
    const long long rounded = (static_cast<long long>(halfPoints) + 1) / 2;
    return static_cast<int>(std::clamp<long long>(rounded, kMinPointSize, kMaxPointSize));
  }

  TextStyle CurrentStyle() const {
    TextStyle style;
    const bool east = East();
    style.bold = east && state_.eastBold ? *state_.eastBold : state_.bold;
    style.pointSize =
        PointSize(east && state_.eastHalfPoints ? *state_.eastHalfPoints : state_.halfPoints);
    // An empty entry (usually the first) is the automatic colour.
    if (state_.color >= 0 && static_cast<std::size_t>(state_.color) < colors_.size()) {
      if (const auto& c = colors_[static_cast<std::size_t>(state_.color)]; c) style.color = *c;
    }
    return style;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  GroupState state_;
  std::vector<GroupState> stack_;
  int overflow_ = 0;                         // open groups beyond the depth cap
  int bodyHalfPoints_ = kDefaultHalfPoints;  // the last size set: a text-less document's
  int skip_ = 0;

  // Without \ansicpg the text is taken as GBK: the files this program meets
  // come from Chinese systems.
  int codePage_ = kGbkCodePage;
  int defaultFont_ = 0;
  int font_ = -1;  // the font table entry being read
  std::map<int, int> fontCodePages_;
  std::vector<std::optional<Rgb>> colors_;
  std::optional<Rgb> pendingColor_;

  std::string pendingBytes_;
  int pendingCodePage_ = kGbkCodePage;
  TextStyle pendingStyle_;
  bool pendingHidden_ = false;
  bool expectTrail_ = false;
  char16_t highSurrogate_ = 0;
  bool lastWasCell_ = false;
  CodePageDecoder decoder_;
  std::vector<StyledRun> runs_;
};

}  // namespace

std::optional<StyledDocument> ReadRtf(std::string_view rtf, std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<StyledDocument> {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  if (rtf.size() > kMaxRtfBytes) {
    return fail("RTF larger than " + std::to_string(kMaxRtfBytes >> 20) + " MB");
  }
  std::size_t start = rtf.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < rtf.size() &&
         (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n')) {
    ++start;
  }
  if (rtf.substr(start, 5) != "{\\rtf") return fail("not RTF: it does not begin with {\\rtf");
  return Parser(rtf).Run(start);
}

}  // namespace lumora
