#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A fixed-size string as stored records hold it: a length byte followed by
// N bytes of Windows-1250 text. The bytes after the text stay as they lie,
// because stored files carry them over byte for byte. A length byte above N
// (a damaged file) never reads past the record: the text is cut at N.
template <size_t N>
struct TShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr size_t Capacity = N;

  uint8_t Length = 0;
  char Chars[N] = {};

  size_t Size() const { return std::min<size_t>(Length, N); }
  bool Empty() const { return Size() == 0; }
  bool LengthValid() const { return Length <= N; }
  std::string_view View() const { return {Chars, Size()}; }
  std::string Str() const { return std::string(View()); }

  // Takes at most N bytes; the bytes beyond the new text are left alone.
  void Assign(std::string_view text) {
    size_t count = std::min(text.size(), N);
    std::memcpy(Chars, text.data(), count);
    Length = static_cast<uint8_t>(count);
  }
  void Clear() { Length = 0; }

  // Fills every byte after the text with one character.
  void PadWith(char filler) { std::memset(Chars + Size(), filler, N - Size()); }

  friend bool operator==(const TShortString& a, std::string_view b) { return a.View() == b; }
};

static_assert(sizeof(TShortString<47>) == 48 && sizeof(TShortString<1>) == 2 && sizeof(TShortString<125>) == 126);
