/*
 * Gives the tools tests their means of checking files and a small WordNet source to build from.
 * Query reads a SQLite file into plain texts, and WaveProblem takes a sound file apart with
 * FileBytes and LittleEndian. WriteSmallWordNet turns the two tables SmallSynsets and
 * SmallIndexLines into the eight data and index files. The tables are tied together by synset
 * keys, which become byte offsets only while the files are written.
 */
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

using TRows = std::vector<std::vector<std::string>>;

// Every row of a query as texts ("NULL" for a null value); a failed query gives one row with the error.
inline TRows Query(const std::filesystem::path& file, const std::string& sql) {
  TRows rows;
  sqlite3* db = nullptr;
  // Read-only mode neither creates a missing file nor changes one under test.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(db);
    return {{"cannot open " + file.string()}};
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // SQLite converts numbers to text here. The pointer holds only until the next step, so the
        // text is copied into the row at once.
        const unsigned char* text = sqlite3_column_text(statement, i);
        row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(row);
    }
  }
  // The statement must be finalized first, or sqlite3_close would refuse to close the connection.
  // After a failed prepare it is null, which finalize accepts.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Reads the file unchanged in binary mode. A file that cannot be opened gives an empty string,
// which WaveProblem then reports as too short.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Builds the number from its last byte to its first, so the bytes 44 AC 00 00 give 0xAC44 = 44100.
// The caller must make sure that at + count stays within bytes, and count may be at most 4.
inline uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  // Without the cast, a byte from 0x80 up could be negative as a char and set all the higher bits.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Empty when the file is a 16-bit mono PCM RIFF/WAVE file of 0.05 to 1.5 s that is not silent, else what is wrong.
inline std::string WaveProblem(const std::filesystem::path& file) {
  std::string bytes = FileBytes(file);
  // Everything below reads fixed positions inside the first 44 bytes, so this check has to come
  // first.
  if (bytes.size() < 44) return "shorter than a header";
  if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return "no RIFF/WAVE signature";
  // The RIFF size leaves out the 8 bytes of the signature and the size field itself.
  if (LittleEndian(bytes, 4, 4) != bytes.size() - 8) return "RIFF size does not match the file";
  if (bytes.compare(12, 4, "fmt ") != 0 || LittleEndian(bytes, 16, 4) != 16) return "no 16-byte fmt chunk first";
  if (LittleEndian(bytes, 20, 2) != 1 || LittleEndian(bytes, 22, 2) != 1 || LittleEndian(bytes, 34, 2) != 16) {
    return "not 16-bit mono PCM";
  }
  uint32_t rate = LittleEndian(bytes, 24, 4);
  // One mono 16-bit sample takes 2 bytes, hence a byte rate of twice the sample rate. Rejecting a
  // rate of 0 here also protects the division below.
  if (rate == 0 || LittleEndian(bytes, 28, 4) != rate * 2 || LittleEndian(bytes, 32, 2) != 2) return "bad rates";
  // The fmt chunk ends at 12 + 8 + 16 = 36, so the data chunk must follow directly, with its
  // samples running from 44 to the end of the file.
  if (bytes.compare(36, 4, "data") != 0 || LittleEndian(bytes, 40, 4) != bytes.size() - 44) return "bad data chunk";
  // At a rate of 22050, for example, 22050 data bytes are 11025 samples and last 0.5 s.
  double seconds = (bytes.size() - 44) / 2.0 / rate;
  if (seconds < 0.05 || seconds > 1.5) return "lasts " + std::to_string(seconds) + " s";
  uint32_t peak = 0;
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    // The cast brings back the sign: FF FF reads as 65535 and becomes -1.
    int16_t sample = static_cast<int16_t>(LittleEndian(bytes, at, 2));
    // The negation is done in int, so even -32768 has a positive counterpart.
    peak = std::max<uint32_t>(peak, sample < 0 ? -sample : sample);
  }
  if (peak < 1000) return "silent";
  return {};
}

// A tiny WordNet 3.0 source. Each synset gets its byte offset as the data
// files are laid out, and the index lines point at them by key.
struct TSmallSynset {
  const char* key;
  int part;  // 0 noun, 1 verb, 2 adjective, 3 adverb
  int lexFile;
  const char* gloss;
};

// One line of an index file: a lemma in one part of speech with the synsets it can mean.
struct TSmallIndexLine {
  int part;
  const char* lemma;
  // Written as the index line's count of senses that occur in tagged texts; 0 means none.
  int tagged;
  std::vector<const char*> senses;  // synset keys, most frequent first
};

// The glosses cover cases a clue maker meets: quoted examples, a semicolon inside the definition,
// the word within its own gloss, and a very long text. Keys must be unique across all parts,
// because the offsets are kept in one map.
inline const std::vector<TSmallSynset>& SmallSynsets() {
  static const std::vector<TSmallSynset> synsets = {
      {"dog.n", 0, 5, "a domesticated canine kept as a pet; lives with people; \"the dog barked all night\""},
      {"dog.v", 1, 38, "go after with the intent to catch; \"the police dogged the suspect\""},
      {"run.n", 0, 4, "a score in baseball made by touching all four bases"},
      {"run.v", 1, 38, "move fast by using one's feet; \"don't run--you'll slip\"; \"he ran to the store\""},
      {"bark.n1", 0, 10, "the sound made by a dog that barks"},
      {"bark.n2", 0, 20, "tough protective covering of the woody stems and roots of trees"},
      {"blue.a1", 2, 0, "of the color blue; \"blue skies\""},
      {"blue.a2", 2, 0, "feeling BLUE and low"},
      {"fast.a", 2, 0, "fast moving; \"a fast car\""},
      {"fast.r", 3, 2, "quickly or rapidly; \"she ran faster\""},
      {"quickly.r", 3, 2, "with speed; \"come as fast as you can\""},
      {"snow.v", 1, 43, "fall as flakes of frozen water; \"it snowed all night\""},
      {"thing.n", 0, 3,
       "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi "
       "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi"},
      {"cr.n", 0, 18, "a radical supporter of political or social revolution"},
      {"hotdog.n", 0, 13, "a smooth-textured sausage"},
      {"xray.n", 0, 19, "electromagnetic radiation of short wavelength"},
      {"eeg.n", 0, 10, "recordings of the electrical activity of the brain"},
  };
  return synsets;
}

// Besides plain words there are lemmas with an underscore, hyphen, apostrophes or digit, and ones
// of 20 and 21 letters. Tests count on the resulting words, so a new line changes their totals.
// Each sense must name a key from SmallSynsets; an unknown one would get offset 0.
inline const std::vector<TSmallIndexLine>& SmallIndexLines() {
  static const std::vector<TSmallIndexLine> lines = {
      {0, "bark", 0, {"bark.n1", "bark.n2"}},
      {0, "counterrevolutionary", 0, {"cr.n"}},
      {0, "dog", 1, {"dog.n"}},
      {0, "electroencephalograms", 0, {"eeg.n"}},
      {0, "hot_dog", 1, {"hotdog.n"}},
      {0, "run", 0, {"run.n"}},
      {0, "thing", 0, {"thing.n"}},
      {0, "x-ray", 0, {"xray.n"}},
      {0, "rock'n'roll", 0, {"xray.n"}},
      {0, "3d", 0, {"xray.n"}},
      {1, "dog", 0, {"dog.v"}},
      {1, "run", 2, {"run.v"}},
      {1, "snow", 0, {"snow.v"}},
      {2, "blue", 1, {"blue.a1", "blue.a2"}},
      {2, "fast", 2, {"fast.a"}},
      {3, "fast", 0, {"fast.r"}},
      {3, "quickly", 0, {"quickly.r"}},
  };
  return lines;
}

inline void WriteSmallWordNet(const std::filesystem::path& folder) {
  static const char* const kSuffix[] = {"noun", "verb", "adj", "adv"};
  static const char kType[] = {'n', 'v', 'a', 'r'};
  // Like the real files, these start with licence lines indented by two spaces. They take 61
  // bytes, so the first synset of each data file has offset 61.
  const std::string licence = "  1 This software and database is being provided to you\n  2 \n";
  std::map<std::string, long> offsets;
  // The data files come first, since the index lines need the offsets collected here.
  for (int part = 0; part < 4; ++part) {
    std::string data = licence;
    for (const TSmallSynset& synset : SmallSynsets()) {
      if (synset.part != part) continue;
      // The offset is the length before the record is appended, which is where its line begins.
      // The record repeats the same number as its first field.
      offsets[synset.key] = static_cast<long>(data.size());
      char head[64];
      std::snprintf(head, sizeof head, "%08ld %02d %c 01 %s 0 000 ", static_cast<long>(data.size()), synset.lexFile,
                    kType[part], synset.key);
      data += head;
      // Verb records have an additional list of sentence frames before the gloss: here one frame,
      // number 02, for all words of the synset.
      if (part == 1) data += "01 + 02 00 ";
      data += std::string("| ") + synset.gloss + "  \n";
    }
    // Binary mode keeps each line end at one byte, so the computed offsets match the file.
    std::ofstream(folder / (std::string("data.") + kSuffix[part]), std::ios::binary) << data;
  }
  for (int part = 0; part < 4; ++part) {
    std::string index = licence;
    for (const TSmallIndexLine& line : SmallIndexLines()) {
      if (line.part != part) continue;
      // The noun dog, with one sense and one tagged, becomes "dog n 1 1 @ 1 1 00000061". The sense
      // count appears twice, with one pointer symbol between.
      index += std::string(line.lemma) + " " + kType[part] + " " + std::to_string(line.senses.size()) + " 1 @ " +
               std::to_string(line.senses.size()) + " " + std::to_string(line.tagged);
      for (const char* key : line.senses) {
        char offset[16];
        std::snprintf(offset, sizeof offset, " %08ld", offsets[key]);
        index += offset;
      }
      index += "  \n";
    }
    std::ofstream(folder / (std::string("index.") + kSuffix[part]), std::ios::binary) << index;
  }
}
