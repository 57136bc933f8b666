#pragma once

#include <array>
#include <memory>
#include <string>

#include "store/Dm.h"

// The clues of many words in a row, as Tdm::GetClues gives them, with one
// prepared lookup per length for the lookup's lifetime instead of a clue
// table opened (and its rows listed) for every word: the crossword's clue
// reload at file open and after a generation run.
class TClueLookup {
 public:
  // The lookups run on the module's session and alias.
  explicit TClueLookup(Tdm& Module);
  ~TClueLookup();
  TClueLookup(const TClueLookup&) = delete;
  TClueLookup& operator=(const TClueLookup&) = delete;

  // As Tdm::GetClues: Clue is "???" without a row or without a clue table of
  // that length, and OtherClue is then left as it was. An error while
  // reading a row reaches the caller.
  void GetClues(int Id, int Len, bool PreferDictionary, std::string& Clue, std::string& OtherClue);

 private:
  Tdm& module_;
  // Per length: the query, or none before its first use; a table that
  // failed to open stays failed for the lookup's lifetime.
  std::array<std::unique_ptr<TQuery>, 21> queries_;
  std::array<bool, 21> failed_{};
};
