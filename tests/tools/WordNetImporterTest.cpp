/*
 * Checks the word importer from the inside out: first the text helpers, which drop examples from a
 * gloss, shorten a clue and find the word in a clue, then whole imports of a small word source in
 * a temporary folder. The import tests start from that same source and remove a file, append bad
 * index lines or leave it alone. Import has to run before the entries, categories or error are
 * read.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "ToolsTestSupport.h"
#include "installdata/WordNetImporter.h"

// A quoted example goes together with the semicolon or colon in front of it, while semicolons
// between unquoted parts stay. A quotation inside parentheses belongs to the definition, and a
// gloss that is nothing but an example leaves an empty string.
TEST(WordNetImporter, DefinitionDropsQuotedExamples) {
  struct Case {
    const char* gloss;
    const char* definition;
  } cases[] = {
      {"a domestic animal; \"the dog barked\"", "a domestic animal"},
      {"first part; second part; \"one\"; \"two; with a semicolon\"", "first part; second part"},
      {"spread by scattering (\"straw\" is archaic)", "spread by scattering (\"straw\" is archaic)"},
      {"has power or control: \"the range of a jet\"", "has power or control"},
      {"\"only an example\"", ""},
      {"  padded  ", "padded"},
  };
  for (const Case& c : cases) EXPECT_EQ(TWordNetImporter::Definition(c.gloss), c.definition) << c.gloss;
}

TEST(WordNetImporter, ShortenedCutsAtABlankWithin125Characters) {
  std::string exact(125, 'a');
  EXPECT_EQ(TWordNetImporter::Shortened(exact), exact);
  std::string words;
  while (words.size() < 200) words += "abcd, ";  // blanks at 5, 11, ..., 125
  // words has 34 pieces of 6, so 204 characters. The blank at index 125 allows a cut that keeps
  // 125 characters, and dropping the comma at index 124 leaves 124.
  std::string shortened = TWordNetImporter::Shortened(words);
  EXPECT_LE(shortened.size(), 125u);
  EXPECT_EQ(shortened, words.substr(0, 124));  // the comma before the cut goes too
  // Without a blank to cut at, the cut falls at the limit itself.
  std::string unbroken(130, 'x');
  EXPECT_EQ(TWordNetImporter::Shortened(unbroken), std::string(125, 'x'));
}

// Case does not matter, nor does what follows the word, so Dogs and dog-like count. The match has
// to begin where a word begins and cannot run across a blank: hotdog, hearing and "do good" do not
// count.
TEST(WordNetImporter, ShowsWordWhereAWordOfTheTextStartsWithIt) {
  struct Case {
    const char* text;
    const char* word;
    bool shows;
  } cases[] = {
      {"the dog barked", "DOG", true},     {"two Dogs", "DOG", true}, {"a hotdog stand", "DOG", false},
      {"organ for hearing", "EAR", false}, {"dog", "DOG", true},      {"(dog-like)", "DOG", true},
      {"do good", "DOG", false},           {"", "DOG", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TWordNetImporter::ShowsWord(c.text, c.word), c.shows) << c.text;
}

TEST(WordNetImporter, MissingFileFails) {
  TTempFolder folder;
  WriteSmallWordNet(folder.Path());
  // The other files stay in place, so the failure and the name in the error come from this one
  // alone.
  std::filesystem::remove(folder.Path() / "data.adv");
  TWordNetImporter importer;
  EXPECT_FALSE(importer.Import(folder.Path()));
  EXPECT_NE(importer.Error().find("data.adv"), std::string::npos);
}

TEST(WordNetImporter, GarbageLinesAreSkipped) {
  TTempFolder folder;
  WriteSmallWordNet(folder.Path());
  // The stream is a temporary: it is closed at the end of this statement, so the lines are in the
  // file before Import reads it.
  std::ofstream(folder.Path() / "index.noun", std::ios::app)
      << "cat n 5 0 1 1 00000000\n"   // more synsets than offsets
      << "cow n 1 9\n"                // pointers missing
      << "eel n 1 0 1 0 99999999\n"   // offset beyond the data file
      << "owl n 1 0 1 0 00000001\n";  // offset inside a line
  TWordNetImporter importer;
  ASSERT_TRUE(importer.Import(folder.Path()));
  std::map<std::string, const TDictionaryEntry*> words;
  for (const TDictionaryEntry& entry : importer.Entries()) words[entry.cells] = &entry;
  EXPECT_FALSE(words.count("CAT"));
  EXPECT_FALSE(words.count("COW"));
  // A line whose fields are complete but whose offset is bad keeps its word, with the placeholder
  // clue; the lines with broken fields lose theirs.
  ASSERT_TRUE(words.count("EEL"));
  EXPECT_EQ(words["EEL"]->clue, "???");
  EXPECT_EQ(words["EEL"]->category, 101);
  EXPECT_EQ(words["OWL"]->clue, "???");
}

TEST(WordNetImporter, SmallSourceGivesWordsCluesFlagsAndCategories) {
  TTempFolder folder;
  WriteSmallWordNet(folder.Path());
  TWordNetImporter importer;
  ASSERT_TRUE(importer.Import(folder.Path())) << importer.Error();

  std::string longClue;  // 12 of the 16 ten-character pieces: 119 characters
  // A 13th piece would bring the clue to 129 characters, over the limit of 125.
  for (int i = 0; i < 12; ++i) longClue += i ? " abcdefghi" : "abcdefghi";
  struct Expected {
    const char* word;
    int category;
    bool common;
    bool official;
    std::string clue;
  } expected[] = {
      // Noun and verb; the noun has the tagged sense.
      {"DOG", 103, true, true, "a domesticated canine kept as a pet; lives with people"},
      // Noun and verb; the verb has the tagged senses.
      {"RUN", 210, true, true, "move fast by using one's feet"},
      // The first gloss shows the word ("barks"): the second sense's clue, the first sense's category.
      {"BARK", 108, false, true, "tough protective covering of the woody stems and roots of trees"},
      {"BLUE", 301, true, false, "???"},
      // The adjective's gloss shows the word: the adverb's clue.
      {"FAST", 301, true, false, "quickly or rapidly"},
      {"SNOW", 215, false, false, "fall as flakes of frozen water"},
      {"THING", 101, false, true, longClue},
      {"QUICKLY", 401, false, false, "with speed"},
      {"COUNTERREVOLUTIONARY", 116, false, true, "a radical supporter of political or social revolution"},
  };

  const std::vector<TDictionaryEntry>& entries = importer.Entries();
  ASSERT_EQ(entries.size(), std::size(expected));  // hot_dog, x-ray, rock'n'roll, 3d and the 21-letter word skipped
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].word);
    EXPECT_EQ(entries[i].cells, expected[i].word);
    EXPECT_EQ(entries[i].display, expected[i].word);
    EXPECT_EQ(entries[i].category, expected[i].category);
    EXPECT_EQ(entries[i].common, expected[i].common);
    EXPECT_EQ(entries[i].official, expected[i].official);
    EXPECT_EQ(entries[i].clue, expected[i].clue);
  }

  const std::vector<TCategoryRow>& categories = importer.Categories();
  ASSERT_EQ(categories.size(), 51u);
  std::map<int, const TCategoryRow*> byCode;
  for (const TCategoryRow& row : categories) byCode[row.code] = &row;
  EXPECT_EQ(byCode[1]->name, "Own words");
  EXPECT_EQ(byCode[1]->codeFrom, 10);
  EXPECT_EQ(byCode[1]->codeTo, 99);
  EXPECT_EQ(byCode[10]->parent, 1);
  EXPECT_EQ(byCode[103]->name, "Animals");
  EXPECT_EQ(byCode[210]->name, "Motion");
  // Main counts add up the nine words by the hundreds of their category: DOG, BARK, THING and
  // COUNTERREVOLUTIONARY make the 4 of 100.
  std::map<int, int> mainCounts = {{1, 0}, {100, 4}, {200, 2}, {300, 2}, {400, 1}};
  for (const auto& [code, count] : mainCounts) EXPECT_EQ(byCode[code]->wordCount, count) << code;
  EXPECT_EQ(byCode[301]->wordCount, 2);
  // A category without words still has its row.
  EXPECT_EQ(byCode[104]->wordCount, 0);
}
