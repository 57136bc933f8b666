/*
 * Reads a dictionary row into a word, id and category, and gives the fallback walks that count or
 * mark letters through the virtual Next of the derived source. Both walks share the cursor of
 * their query, so a second walk goes on where the first stopped.
 */
#include "generator/CandidateSource.h"

#include <algorithm>
#include <exception>

#include "generator/Alg3Records.h"
#include "platform/Query.h"
#include "platform/Rounding.h"
#include "store/Dm.h"
#include "store/LetterColumns.h"

// On false the outputs may be partly written, so a caller has to drop the row.
bool TCandidateSource::ReadRow(TQuery& Query, int Length, std::string& Word, int32_t& TermId, int32_t& Category) {
  try {
    if (!ReadLetterColumns(Query, WordRowFirstLetterColumn, Length, Word)) return false;
    TermId = ClampToInt32(Query.Fields(0).AsInteger());
    Category = ClampToInt32(Query.Fields(1).AsInteger());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Row by row; a source that can test many rows at once does better.

TCandidateSource::TWalk TCandidateSource::CountLetters(TCandidateQuery Query, int Position, int Limit,
                                                       int32_t* Totals) {
  TWalk Walk;
  TCandidateRow Row;
  // The limit is tested before Next, so no row beyond it is consumed. With Limit 3 and five rows,
  // the first walk takes three and stops; the next takes two with Stopped false.
  while ((Limit <= 0 || Walk.Accepted < Limit) && Next(Query, Row)) {
    if (Position >= 1 && Position <= int(Row.Word.size())) {
      const int Index = CellCodeIndexTable[static_cast<unsigned char>(Row.Word[size_t(Position - 1)])];
      if (Index >= 1) ++Totals[Index];
    }
    ++Walk.Accepted;
  }
  Walk.Stopped = Limit > 0 && Walk.Accepted >= Limit;
  return Walk;
}

TCandidateSource::TWalk TCandidateSource::MarkLetters(TCandidateQuery Query, int Positions, int Limit,
                                                      bool* const* Flags) {
  TWalk Walk;
  TCandidateRow Row;
  while ((Limit <= 0 || Walk.Accepted < Limit) && Next(Query, Row)) {
    // A short word leaves the flags of later positions untouched.
    const int Letters = std::min<int>(Positions, int(Row.Word.size()));
    for (int P = 0; P < Letters; ++P) {
      const int Index = CellCodeIndexTable[static_cast<unsigned char>(Row.Word[size_t(P)])];
      if (Index >= 1) Flags[P][Index] = true;
    }
    ++Walk.Accepted;
  }
  Walk.Stopped = Limit > 0 && Walk.Accepted >= Limit;
  return Walk;
}
