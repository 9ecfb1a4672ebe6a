#include "common/RtfWriter.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "common/GbkText.h"
#include "common/Utf8.h"

namespace lumora {

namespace {

void AppendHexByte(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

// Decodes one UTF-8 character at `pos`; a malformed sequence is one byte that
// stands for U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t pos, std::size_t* length) {
  char32_t cp = 0xFFFD;
  const std::size_t len = Utf8CharLength(s, pos, &cp);
  *length = len == 0 ? 1 : len;
  return len == 0 ? 0xFFFD : cp;
}

// \uN takes a signed 16-bit value; characters beyond the BMP go as a
// surrogate pair. The '?' is what readers without Unicode show (\uc1).
void AppendUnicode(std::string& out, char32_t cp) {
  const auto unit = [&](unsigned u) {
    out +=
        "\\u" + std::to_string(u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u));
    out += '?';
  };
  if (cp >= 0x10000) {
    cp -= 0x10000;
    unit(0xD800 + (cp >> 10));
    unit(0xDC00 + (cp & 0x3FF));
  } else {
    unit(cp);
  }
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  // Control words before text end with a space so the text cannot extend them.
  void ControlWord(std::string_view word) {
    out_ += word;
    pendingDelimiter_ = true;
  }

  void Text(std::string_view utf8) {
    // Whole runs convert at once; a run holding a character GBK lacks goes
    // character by character.
    if (const auto gbk = GbkText::ToGbk(utf8)) {
      GbkBytes(*gbk);
      return;
    }
    for (std::size_t pos = 0; pos < utf8.size();) {
      std::size_t len = 0;
      const char32_t cp = DecodeUtf8(utf8, pos, &len);
      const auto ch = cp == 0xFFFD ? std::nullopt : GbkText::ToGbk(utf8.substr(pos, len));
      if (ch) {
        GbkBytes(*ch);
      } else {
        Delimit();
        AppendUnicode(out_, cp);
        lastWasCr_ = false;
      }
      pos += len;
    }
  }

 private:
  void Delimit() {
    if (pendingDelimiter_) out_ += ' ';
    pendingDelimiter_ = false;
  }

  void GbkBytes(std::string_view gbk) {
    for (std::size_t i = 0; i < gbk.size(); ++i) {
      const auto b = static_cast<unsigned char>(gbk[i]);
      if (b >= 0x80) {
        // A lead byte takes its trail byte along; the trail may be an ASCII
        // value such as '\' or '{', which must stay escaped too.
        Delimit();
        AppendHexByte(out_, b);
        if (GbkText::IsLeadByte(b) && i + 1 < gbk.size()) {
          AppendHexByte(out_, static_cast<unsigned char>(gbk[++i]));
        }
        lastWasCr_ = false;
        continue;
      }
      if (b == '\n' && lastWasCr_) {  // the LF of CR LF: already a paragraph
        lastWasCr_ = false;
        continue;
      }
      lastWasCr_ = b == '\r';
      if (b == '\r' || b == '\n') {
        out_ += "\\par\r\n";
        pendingDelimiter_ = false;
      } else if (b == '\t') {
        ControlWord("\\tab");
      } else if (b < 0x20) {
        // Other control characters have no place in a chart's text.
      } else {
        Delimit();
        if (b == '\\' || b == '{' || b == '}') out_ += '\\';
        out_ += static_cast<char>(b);
      }
    }
  }

  std::string& out_;
  bool pendingDelimiter_ = false;
  bool lastWasCr_ = false;
};

std::uint32_t Key(const Rgb& c) { return (c.r << 16) | (c.g << 8) | c.b; }

std::string ColorWords(const Rgb& c) {
  return "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" +
         std::to_string(c.b) + ";";
}

}  // namespace

std::string WriteRtf(const ChartDocument& document, int pointSize, std::string_view fontName) {
  const std::vector<StyledRun> runs = ResolveRuns(document, pointSize);
  const int baseSize = std::clamp(pointSize, kMinPointSize, kMaxPointSize);

  // Index 0 is the reader's automatic colour; black is written out as 1 so
  // that every reader shows it black.
  std::vector<Rgb> colors{kBlack};
  std::map<std::uint32_t, int> colorIndex{{Key(kBlack), 1}};
  for (const StyledRun& run : runs) {
    if (colorIndex.emplace(Key(run.style.color), static_cast<int>(colors.size()) + 1).second) {
      colors.push_back(run.style.color);
    }
  }

  std::string out;
  out.reserve(document.Text().size() * 2 + 256);
  out += "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052";
  out += "{\\fonttbl{\\f0\\fnil\\fcharset134 ";
  {
    // ';' would end the font's entry; line ends and controls do not belong.
    std::string name;
    for (const char c : fontName) {
      if (c != ';' && static_cast<unsigned char>(c) >= 0x20) name += c;
    }
    Writer(out).Text(name);
  }
  out += ";}}\r\n{\\colortbl ;";
  for (const Rgb& c : colors) out += ColorWords(c);
  out += "}\r\n";

  Writer writer(out);
  TextStyle current{kBlack, false, baseSize};
  writer.ControlWord("\\viewkind4\\uc1\\pard\\plain\\f0\\cf1\\fs" + std::to_string(baseSize * 2));
  for (const StyledRun& run : runs) {
    const TextStyle& s = run.style;
    if (s.color != current.color)
      writer.ControlWord("\\cf" + std::to_string(colorIndex[Key(s.color)]));
    if (s.bold != current.bold) writer.ControlWord(s.bold ? "\\b" : "\\b0");
    if (s.pointSize != current.pointSize)
      writer.ControlWord("\\fs" + std::to_string(s.pointSize * 2));
    current = s;
    writer.Text(run.text);
  }
  out += "\r\n}\r\n";
  return out;
}

std::string WriteRtf(const StyledDocument& styled, std::string_view fontName) {
  return WriteRtf(styled.document, styled.pointSize, fontName);
}

}  // namespace lumora
