#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installdata/InstallDataWriter.h"

// Turns WordNet 3.0 data files (index.noun/verb/adj/adv and data.noun/verb/
// adj/adv, as Debian's wordnet-base installs them) into dictionary words and
// the category tree.
//
// Words: every index lemma made only of the letters a-z (lemmas with '_', '-',
// digits, apostrophes or dots are skipped), 1 to 20 letters long, upper-cased;
// a lemma found in several parts of speech gives one word.
//
// Senses: each part of speech lists its senses by frequency. The parts of
// speech of a word are ranked by their number of tagged senses (tagsense_cnt),
// ties in the order noun, verb, adjective, adverb; the word's senses are those
// of the first part of speech in index order, then those of the next, and so
// on. The first of them is the main sense.
//
// Clue: the definition part of the gloss (the gloss without its quoted
// examples), cut to at most 125 characters at a blank. A clue that shows the
// word itself (case-insensitively, where a word of the clue starts with it:
// "dogs" shows DOG, "hearing" does not show EAR) is passed over for the next
// sense's; when no sense is left the clue is "???".
//
// Flags: BEZNE (common) when any part of speech has tagged senses; OFICIALNE
// (official) when the word has a noun sense.
//
// Categories, two levels, codes 1..9999, in code order with every main
// category directly followed by its subcategories: 1 "Own words" (10..99) with
// 10 "User's own words"; 100 "Nouns" with one subcategory per noun
// lexicographer file (101..126); 200 "Verbs" (201..215); 300 "Adjectives"
// (301 adj.all, 302 adj.pert, 303 adj.ppl); 400 "Adverbs" (401). A word's
// category is the subcategory of its main sense's lexicographer file. A
// subcategory counts its words, a main category the sum of its subcategories.
// Every category is enabled in all ten schemas.
class TWordNetImporter {
 public:
  // Reads the folder's files; false with Error() when one is missing or unreadable.
  // Lines that do not follow the file format are skipped.
  bool Import(const std::filesystem::path& folder);

  // Ordered by length, then alphabetically.
  const std::vector<TDictionaryEntry>& Entries() const { return entries_; }
  const std::vector<TCategoryRow>& Categories() const { return categories_; }
  const std::string& Error() const { return error_; }

  static constexpr int kMaxClueLength = 125;

  // The definition part of a gloss: its ';'-separated parts without the quoted examples.
  static std::string Definition(const std::string& gloss);
  // Cut at the last blank that keeps at most kMaxClueLength characters.
  static std::string Shortened(const std::string& text);
  // Whether a word of the text starts with the word (case-insensitive).
  static bool ShowsWord(const std::string& text, const std::string& word);

 private:
  std::vector<TDictionaryEntry> entries_;
  std::vector<TCategoryRow> categories_;
  std::string error_;
};
