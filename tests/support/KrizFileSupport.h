#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Bytes of crossword files for tests: reading and writing whole files,
// hexadecimal texts, little-endian fields and the map of a file's records.

inline std::string ReadBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// "01 2A ff" (blanks anywhere) to bytes.
inline std::string Hex(const std::string& Text) {
  std::string Bytes;
  std::string Digits;
  for (char C : Text) {
    if (C == ' ') continue;
    Digits += C;
    if (Digits.size() == 2) {
      Bytes += static_cast<char>(std::stoi(Digits, nullptr, 16));
      Digits.clear();
    }
  }
  return Bytes;
}

// Bytes as "01 2A FF".
inline std::string ToHex(const std::string& Bytes) {
  std::string Text;
  char Buffer[4];
  for (unsigned char C : Bytes) {
    std::snprintf(Buffer, sizeof Buffer, "%02X", C);
    if (!Text.empty()) Text += ' ';
    Text += Buffer;
  }
  return Text;
}

inline int32_t ReadInt(const std::string& Bytes, size_t At) {
  int32_t Value = 0;
  if (At + 4 <= Bytes.size()) std::memcpy(&Value, Bytes.data() + At, 4);
  return Value;
}

inline void PutInt(std::string& Bytes, size_t At, int32_t Value) { std::memcpy(Bytes.data() + At, &Value, 4); }

inline void PutShort(std::string& Bytes, size_t At, int16_t Value) { std::memcpy(Bytes.data() + At, &Value, 2); }

// Where the records of a well-formed file start: the cell records in file
// order, the clue texts record after a cell (0 for none) and the category
// flags. Files of versions 1.0 to 1.2 hold 256-byte clue texts records.
struct TFileMap {
  std::vector<size_t> Cells;
  std::vector<size_t> Texts;
  size_t FlagsOffset = 0;
};

inline bool IsOldForm(const std::string& File) {
  int16_t Major = 0;
  int16_t Minor = 0;
  std::memcpy(&Major, File.data() + 51, 2);
  std::memcpy(&Minor, File.data() + 53, 2);
  return Major == 1 && Minor < 3;
}

inline TFileMap MapFile(const std::string& File) {
  TFileMap Map;
  if (File.size() < 118) return Map;
  const bool Old = IsOldForm(File);
  const int Count = ReadInt(File, 55) * ReadInt(File, 59);
  size_t At = 118;
  for (int I = 0; I < Count && At + 72 <= File.size(); ++I) {
    Map.Cells.push_back(At);
    const bool Clue = File[At + 9] == 2;
    const bool HasText = Clue && (File[At + 12 + 17] == 1 || File[At + 42 + 17] == 1);
    At += 72;
    Map.Texts.push_back(HasText ? At : 0);
    if (!HasText) continue;
    if (Old) {
      At += 256;
    } else {
      At += 4;
      for (int Text = 0; Text < 2; ++Text) At += 4 + 1 + static_cast<size_t>(ReadInt(File, At));
    }
  }
  Map.FlagsOffset = At;
  return Map;
}

// The same file as an early version wrote it: version Major.Minor and every
// clue texts record in the 256-byte form.
inline std::string ToOldClueTexts(const std::string& File, int16_t Major, int16_t Minor) {
  const TFileMap Map = MapFile(File);
  std::string Old = File.substr(0, 118);
  PutShort(Old, 51, Major);
  PutShort(Old, 53, Minor);
  for (size_t I = 0; I < Map.Cells.size(); ++I) {
    Old += File.substr(Map.Cells[I], 72);
    if (Map.Texts[I] == 0) continue;
    size_t At = Map.Texts[I];
    Old += File.substr(At, 4);
    At += 4;
    for (int Text = 0; Text < 2; ++Text) {
      const size_t Length = static_cast<size_t>(ReadInt(File, At));
      std::string Field = File.substr(At + 4, 1 + Length);
      Field.resize(126, '\0');
      Old += Field;
      At += 4 + 1 + Length;
    }
  }
  return Old + File.substr(Map.FlagsOffset);
}
