/*
 * Converts text between Windows-1250 bytes and UTF-8, with Unicode code points as the step
 * between. One table serves both directions: reading a byte indexes it, writing one searches it
 * for the character. Nothing is kept between calls, so they may come in any order.
 */
#include "platform/Win1250.h"

#include <array>

namespace {

// Marks both a hole in the table and a failed decode, so a genuine U+FFFD in a text is handled
// like a malformed one.
constexpr char32_t kNone = 0xFFFD;

// Bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x20AC, kNone,  0x201A, kNone,  0x201E, 0x2026, 0x2020, 0x2021,  // 80
    kNone,  0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kNone,  0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Three bytes are the longest form written here, enough because the table holds nothing above
// 0xFFFF. 0x010D becomes C4 8D: 0x010D >> 6 is 4, and the low six bits are 0x0D.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; answers kNone for a malformed one
// and always advances pos by at least one byte.
char32_t NextUtf8(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // pos + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
  // text is refused before its missing bytes are read.
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return kNone;
  }
  if (extra == 0) {
    ++pos;
    return lead;
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      // Only the lead is skipped, so a valid character right after a broken sequence is still
      // decoded.
      ++pos;
      return kNone;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, such as C0 80 for 0, along with surrogates and values past the Unicode
  // range.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kNone;
  }
  pos += extra + 1;
  return c;
}

}  // namespace

char32_t Win1250ToUnicode(unsigned char byte) { return byte < 0x80 ? byte : kUpperHalf[byte - 0x80]; }

bool UnicodeToWin1250(char32_t character, unsigned char& byte) {
  if (character < 0x80) {
    byte = static_cast<unsigned char>(character);
    return true;
  }
  // Without this test the search would stop at the first hole and answer 0x81.
  if (character == kNone) return false;
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == character) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

std::string Win1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(out, Win1250ToUnicode(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf8ToWin1250(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    unsigned char byte = 0;
    // A malformed sequence gives one replacement for each byte skipped: a text ending in E2 82
    // ends in two.
    out += UnicodeToWin1250(NextUtf8(text, pos), byte) ? static_cast<char>(byte) : replacement;
  }
  return out;
}
