#pragma once

#include <string>
#include <vector>

#include "model/KrizRecords.h"
#include "platform/Query.h"

// One row of the word selection window's candidate list.
struct TSelectionCandidate {
  int Id = -1;            // ID
  int Category = 0;       // KATEGORIA; negative for a word blocked from generation
  bool Common = false;    // BEZNE
  bool Official = false;  // OFICIALNE
  std::string Text;       // RIESENIE: the word as shown (UTF-8), digraphs written out
  // The letter columns read by ReadLetterColumns: one cell code per cell,
  // "?" for a column that holds none.
  std::string Cells;
  // Every letter column holds a cell code: the word can be placed.
  bool Placeable = false;
};

// The word selection window's query: the words of the pattern's length with
// its known letters (Pattern.Letters) whose category lies in From..To or in
// -To..-From (the blocked words of the range), joined with their clue rows
// and ordered by the shown word. Every value is bound; a pattern letter that
// is no cell code is bound as NULL and matches nothing. A length outside
// 1..20 leaves a query without SQL, which cannot open.
void BuildSelectionQuery(TQuery& Query, const TSlotPattern& Pattern, int RangeFrom, int RangeTo);

// Reads every row of the open query (Len letter columns each) into Rows.
void ReadSelectionCandidates(TQuery& Query, int Len, std::vector<TSelectionCandidate>& Rows);
