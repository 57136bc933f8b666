/*
 * Turns the WordNet index and data files of four parts of speech into dictionary entries with
 * clues and a category tree. Import first reads all eight files, while ReadIndex merges the index
 * lines into one map keyed by the upper-case word. For each word it then follows the byte offsets
 * of its senses into the data text, taking the category from the leading sense and the clue from
 * the first sense whose definition does not give the word away. Finally it orders the entries by
 * length and builds the categories with their word counts. A failed read ends the import with an
 * error text and no entries.
 */
#include "installdata/WordNetImporter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

namespace {

constexpr int kMaxWordLength = 20;

// These values index kFileSuffix, kFallbackCode, the data texts and TWord::parts, so all of them
// must keep this order.
enum TPartOfSpeech { kNoun, kVerb, kAdjective, kAdverb, kPartCount };
const char* const kFileSuffix[kPartCount] = {"noun", "verb", "adj", "adv"};

// The 45 standard lexicographer files by number, with the subcategory each feeds.
struct TLexFile {
  const char* file;
  // A data line refers to a row of kLexFiles by its position, not by this code: number 5 is the
  // sixth row, noun.animal, with code 103. Rows must therefore stay in file-number order.
  int code;
  const char* name;
};

// clang-format off
constexpr TLexFile kLexFiles[] = {
    {"adj.all", 301, "Descriptive adjectives"},
    {"adj.pert", 302, "Relational adjectives"},
    {"adv.all", 401, "All adverbs"},
    {"noun.Tops", 101, "Basic concepts"},
    {"noun.act", 102, "Acts and actions"},
    {"noun.animal", 103, "Animals"},
    {"noun.artifact", 104, "Man-made things"},
    {"noun.attribute", 105, "Attributes and qualities"},
    {"noun.body", 106, "Body"},
    {"noun.cognition", 107, "Knowledge and thought"},
    {"noun.communication", 108, "Communication"},
    {"noun.event", 109, "Events"},
    {"noun.feeling", 110, "Feelings"},
    {"noun.food", 111, "Food"},
    {"noun.group", 112, "Groups"},
    {"noun.location", 113, "Places"},
    {"noun.motive", 114, "Motives"},
    {"noun.object", 115, "Natural objects"},
    {"noun.person", 116, "People"},
    {"noun.phenomenon", 117, "Phenomena"},
    {"noun.plant", 118, "Plants"},
    {"noun.possession", 119, "Possession"},
    {"noun.process", 120, "Processes"},
    {"noun.quantity", 121, "Quantities and units"},
    {"noun.relation", 122, "Relations"},
    {"noun.shape", 123, "Shapes"},
    {"noun.state", 124, "States and conditions"},
    {"noun.substance", 125, "Substances"},
    {"noun.time", 126, "Time"},
    {"verb.body", 201, "Body care and functions"},
    {"verb.change", 202, "Change"},
    {"verb.cognition", 203, "Thinking"},
    {"verb.communication", 204, "Telling and asking"},
    {"verb.competition", 205, "Fighting and sports"},
    {"verb.consumption", 206, "Eating and drinking"},
    {"verb.contact", 207, "Touching and handling"},
    {"verb.creation", 208, "Making"},
    {"verb.emotion", 209, "Emotions"},
    {"verb.motion", 210, "Motion"},
    {"verb.perception", 211, "Perception"},
    {"verb.possession", 212, "Having and giving"},
    {"verb.social", 213, "Social life"},
    {"verb.stative", 214, "Being and staying"},
    {"verb.weather", 215, "Weather"},
    {"adj.ppl", 303, "Participles"},
};
// clang-format on
constexpr int kLexFileCount = sizeof kLexFiles / sizeof kLexFiles[0];

struct TMainCategory {
  int code;
  const char* name;
  int codeFrom;
  int codeTo;
};
// Import hangs each subcategory under the main category whose range holds its code. A subcategory
// outside these ranges would be missing from the result.
constexpr TMainCategory kMainCategories[] = {{1, "Own words", 10, 99},
                                             {100, "Nouns", 101, 199},
                                             {200, "Verbs", 201, 299},
                                             {300, "Adjectives", 301, 399},
                                             {400, "Adverbs", 401, 499}};

// The category of a part of speech's sense whose lexicographer file is unknown.
constexpr int kFallbackCode[kPartCount] = {101, 201, 301, 401};

struct TPartSenses {
  // Set once an index line was accepted, even if none of its offsets could be parsed.
  bool present = false;
  int tagged = 0;
  // Byte positions in the data file of the same part of speech, in index order; the first one
  // counts as the leading sense.
  std::vector<long> offsets;
};

struct TWord {
  std::array<TPartSenses, kPartCount> parts;
};

bool ReadFile(const std::filesystem::path& file, std::string& text) {
  // Binary mode keeps the byte positions intact. Translated line ends would shift the text and the
  // synset offsets would miss their lines.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

// Accepts plain a to z only, since each letter must fill one cell. Phrases such as "ice_cream",
// hyphens, digits and accents drop out here.
bool IsLemma(std::string_view lemma) {
  if (lemma.empty() || lemma.size() > kMaxWordLength) return false;
  return std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The tokens are views into the caller's text and are valid only as long as it lives. Treating the
// carriage return as a blank lets files with Windows line ends through.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (at < line.size()) {
    size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    tokens.push_back(line.substr(start, end - start));
    at = end;
  }
  return tokens;
}

// A non-negative decimal number, -1 when the token is none.
long Number(std::string_view token) {
  // Nine digits at most keep the value below one billion, which fits even a 32-bit long. Leading
  // zeros are fine: "00001740" gives 1740.
  if (token.empty() || token.size() > 9) return -1;
  long value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// index line: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
void ReadIndex(const std::string& text, TPartOfSpeech part, std::map<std::string, TWord>& words) {
  std::string_view all(text);
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == ' ') continue;  // licence header
    std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.size() < 4 || !IsLemma(tokens[0])) continue;
    long synsets = Number(tokens[2]);
    long pointers = Number(tokens[3]);
    if (synsets < 1 || pointers < 0) continue;
    // Skips the four fixed fields, the pointer symbols and the sense count. With 5 pointers the
    // tag count is token 10 and the offsets start at token 11.
    size_t tagIndex = 4 + pointers + 1;
    // Makes sure every announced offset is present, so the indexing below stays in range; a line
    // that is too short is skipped.
    if (tokens.size() < tagIndex + 1 + synsets) continue;
    long tagged = Number(tokens[tagIndex]);
    if (tagged < 0) continue;
    TPartSenses senses;
    senses.present = true;
    senses.tagged = static_cast<int>(tagged);
    for (long i = 0; i < synsets; ++i) {
      long offset = Number(tokens[tagIndex + 1 + i]);
      if (offset >= 0) senses.offsets.push_back(offset);
    }
    std::string word(tokens[0]);
    // IsLemma let only a to z through, so this shift is exact. The upper-case form is the shared
    // key that brings the four parts of speech together.
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    words[word].parts[part] = std::move(senses);
  }
}

struct TSynset {
  int lexFile = -1;
  std::string gloss;
};

// data line: synset_offset lex_filenum ss_type ... | gloss
bool ReadSynset(const std::string& data, long offset, TSynset& synset) {
  if (offset < 0 || static_cast<size_t>(offset) >= data.size()) return false;
  if (offset > 0 && data[offset - 1] != '\n') return false;  // not the start of a line
  std::string_view all(data);
  size_t end = all.find('\n', offset);
  if (end == std::string_view::npos) end = all.size();
  std::string_view line = all.substr(offset, end - offset);
  std::vector<std::string_view> tokens = Tokens(line.substr(0, line.find(" | ")));
  // The line must repeat its own offset as the first field. This catches an index and a data file
  // that do not belong together.
  if (tokens.size() < 3 || Number(tokens[0]) != offset) return false;
  long lexFile = Number(tokens[1]);
  // An unknown file number does not reject the synset: its gloss can still give a clue, and the
  // caller keeps the fallback category.
  synset.lexFile = lexFile >= 0 && lexFile < kLexFileCount ? static_cast<int>(lexFile) : -1;
  size_t bar = line.find(" | ");
  synset.gloss = bar == std::string_view::npos ? std::string() : std::string(line.substr(bar + 3));
  return true;
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Splits the gloss at semicolons outside quotation marks and drops the pieces that begin with a
// quotation mark, which are usage examples. From: a big cat; "it ran; it hid"; lives in groups,
// remains: a big cat; lives in groups.
std::string TWordNetImporter::Definition(const std::string& gloss) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  for (char c : gloss) {
    // The mark toggles the state but stays in the piece, because the filter below recognises
    // examples by it.
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      parts.push_back(Trimmed(part));
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(Trimmed(part));
  std::string definition;
  for (std::string piece : parts) {
    if (piece.empty() || piece[0] == '"') continue;
    // A few glosses bring their example after a colon: "...has power: "the range of a jet"".
    size_t example = piece.find(": \"");
    if (example != std::string::npos) piece = Trimmed(std::string_view(piece).substr(0, example));
    if (piece.empty()) continue;
    if (!definition.empty()) definition += "; ";
    definition += piece;
  }
  return definition;
}

std::string TWordNetImporter::Shortened(const std::string& text) {
  if (text.size() <= static_cast<size_t>(kMaxClueLength)) return text;
  // The search includes the position right after the limit, so a word ending exactly there is kept
  // whole. With a limit of 10, "a very large animal" is cut at the blank in position 6 and becomes
  // "a very".
  size_t blank = text.rfind(' ', kMaxClueLength);
  size_t cut = kMaxClueLength;
  if (blank != std::string::npos && blank > 0) {
    cut = blank;
  } else {
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  }
  std::string shortened = text.substr(0, cut);
  // Removes separators and an opened bracket left hanging by the cut. The result can become empty,
  // which Import treats as no clue.
  while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == ',' || shortened.back() == ';' ||
                                shortened.back() == ':' || shortened.back() == '(')) {
    shortened.pop_back();
  }
  return shortened;
}

// Finds the word at the start of any word in the text, ignoring case. CAT is thus found in "cats"
// and also in "category", but not in "concatenate", where a letter precedes it.
bool TWordNetImporter::ShowsWord(const std::string& text, const std::string& word) {
  if (word.empty() || word.size() > text.size()) return false;
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (at > 0 && IsLetter(text[at - 1])) continue;
    bool same = true;
    for (size_t i = 0; i < word.size() && same; ++i) {
      same =
          std::tolower(static_cast<unsigned char>(text[at + i])) == std::tolower(static_cast<unsigned char>(word[i]));
    }
    if (same) return true;
  }
  return false;
}

bool TWordNetImporter::Import(const std::filesystem::path& folder) {
  // Clearing first means that a failed or repeated import never leaves results of an earlier run
  // behind.
  entries_.clear();
  categories_.clear();
  error_.clear();

  // All four data texts stay in memory, because the senses of one word can lie in several of them.
  std::array<std::string, kPartCount> data;
  std::map<std::string, TWord> words;
  for (int part = 0; part < kPartCount; ++part) {
    std::string index;
    std::filesystem::path indexFile = folder / (std::string("index.") + kFileSuffix[part]);
    std::filesystem::path dataFile = folder / (std::string("data.") + kFileSuffix[part]);
    if (!ReadFile(indexFile, index)) {
      error_ = "cannot read " + indexFile.string();
      return false;
    }
    if (!ReadFile(dataFile, data[part])) {
      error_ = "cannot read " + dataFile.string();
      return false;
    }
    ReadIndex(index, static_cast<TPartOfSpeech>(part), words);
  }

  std::map<int, int> counts;
  for (const auto& [text, entryWord] : words) {
    const auto& word = entryWord;  // clang 14 cannot capture a structured binding in a lambda
    std::array<int, kPartCount> order{kNoun, kVerb, kAdjective, kAdverb};
    // The part of speech with the most tagged senses leads. The stable sort settles ties as noun,
    // verb, adjective, adverb, so with only the verb tagged the order is verb, noun, adjective,
    // adverb.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return word.parts[a].tagged > word.parts[b].tagged; });
    int mainPart = -1;
    for (int part : order) {
      if (word.parts[part].present && !word.parts[part].offsets.empty()) {
        mainPart = part;
        break;
      }
    }
    // A word without a single usable offset gets no entry.
    if (mainPart < 0) continue;

    TDictionaryEntry entry;
    entry.cells = text;
    entry.display = text;
    // Stays as the clue when no sense offers a usable definition.
    entry.clue = "???";
    // One tagged sense in any part of speech is enough to make the word common.
    entry.common = std::any_of(word.parts.begin(), word.parts.end(), [](const TPartSenses& p) { return p.tagged > 0; });
    // Having a noun entry decides this, even when another part of speech leads.
    entry.official = word.parts[kNoun].present;
    entry.category = kFallbackCode[mainPart];

    // Parts ahead of mainPart have no offsets and their inner loop does nothing, so the first
    // sense visited is the leading one. It alone sets the category; the clue may come from a later
    // sense or another part of speech.
    bool mainSense = true;
    bool clueFound = false;
    for (int part : order) {
      for (long offset : word.parts[part].offsets) {
        TSynset synset;
        bool read = ReadSynset(data[part], offset, synset);
        if (mainSense) {
          if (read && synset.lexFile >= 0) entry.category = kLexFiles[synset.lexFile].code;
          // Cleared even when the sense could not be read, so a later sense never sets the
          // category and the fallback remains.
          mainSense = false;
        }
        if (!read) continue;
        std::string clue = Shortened(Definition(synset.gloss));
        if (!clue.empty() && !ShowsWord(clue, text)) {
          entry.clue = clue;
          clueFound = true;
          break;
        }
      }
      if (clueFound) break;
    }
    // Every fallback code is also a code in kLexFiles, so each word counted here reaches a
    // subcategory row below.
    ++counts[entry.category];
    entries_.push_back(std::move(entry));
  }
  // The map delivered the words alphabetically and the stable sort keeps that order within each
  // length. Each cell is one letter here, so the string size is the word length.
  std::stable_sort(entries_.begin(), entries_.end(), [](const TDictionaryEntry& a, const TDictionaryEntry& b) {
    return a.cells.size() < b.cells.size();
  });

  std::vector<TCategoryRow> subcategories;
  TCategoryRow own;
  own.code = 10;
  own.name = "User's own words";
  subcategories.push_back(own);
  for (const TLexFile& lexFile : kLexFiles) {
    TCategoryRow row;
    row.code = lexFile.code;
    row.name = lexFile.name;
    // Indexing the map adds a zero for a category without words, so its row still appears.
    row.wordCount = counts[lexFile.code];
    subcategories.push_back(row);
  }
  // kLexFiles runs by file number, with adjectives first and code 303 at the very end; the tree
  // needs ascending codes.
  std::sort(subcategories.begin(), subcategories.end(),
            [](const TCategoryRow& a, const TCategoryRow& b) { return a.code < b.code; });
  for (const TMainCategory& main : kMainCategories) {
    TCategoryRow row;
    row.code = main.code;
    row.name = main.name;
    row.codeFrom = main.codeFrom;
    row.codeTo = main.codeTo;
    // An index rather than a reference, because adding the subcategories can move the vector's
    // storage while the main row's total is still growing.
    size_t mainIndex = categories_.size();
    categories_.push_back(row);
    for (TCategoryRow sub : subcategories) {
      if (sub.code < main.codeFrom || sub.code > main.codeTo) continue;
      sub.parent = main.code;
      // A subcategory covers just its own code, so both ends of its range are equal.
      sub.codeFrom = sub.code;
      sub.codeTo = sub.code;
      categories_[mainIndex].wordCount += sub.wordCount;
      categories_.push_back(sub);
    }
  }
  return true;
}
