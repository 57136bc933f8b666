#pragma once

#include <string>
#include <string_view>

// Windows-1250, the 8-bit character set of the crossword file's texts, the
// CSV export and the Slovak key codes. The program itself works in UTF-8.

// The character of one byte; U+FFFD for the five bytes that map to nothing.
char32_t Win1250ToUnicode(unsigned char byte);

// The byte of one character; false when the character set has none.
bool UnicodeToWin1250(char32_t character, unsigned char& byte);

std::string Win1250ToUtf8(std::string_view bytes);

// Characters without a byte, and malformed UTF-8, become the replacement.
std::string Utf8ToWin1250(std::string_view text, char replacement = '?');
