#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TAcceptanceIndex;
class TQuery;

// The generator's two candidate queries: the first (the dictionary module's
// queKandidati) serves down words, the second (queKandidati2) across words.
enum TCandidateQuery : uint8_t { cqDown = 0, cqAcross = 1 };

// One acceptable candidate row: the term id (column "ID"), the category
// ("KATEGORIA") and the word in cell codes as ReadLetterColumns reads it.
// The word stays valid until the next call on the same query.
struct TCandidateRow {
  int32_t TermId = -1;
  int32_t Category = 0;
  std::string_view Word;
};

// What the generator asked of its candidate source in a run.
struct TCandidateCounters {
  int64_t QueriesOpened = 0;  // opens that succeeded
  int64_t RowsRead = 0;       // acceptable rows handed out
};

// Where the letter generator's candidate words come from: the words of the
// run's difficulty that fit the model's current slot pattern (Kriz->Pattern,
// as TKriz::PrepareSlot and any relaxation left it), in the order of their
// ids, as the dictionary module's candidate query gives them. Only rows that
// pass the generator's acceptance test for the slot come out, so a source
// may test many rows at once.
class TCandidateSource {
 public:
  virtual ~TCandidateSource() = default;

  // Forgets what the source keeps between opens; a run starts with it.
  virtual void Reset() {}
  // Opens Query on the candidates of the pattern for Slot, a word of Length
  // cells, accepted by Acceptance as it stands (it must not change while the
  // rows are read). False when the query failed to open: it has no rows.
  virtual bool Open(TCandidateQuery Query, int Slot, int Length, const TAcceptanceIndex& Acceptance) = 0;
  virtual void Close(TCandidateQuery Query) = 0;
  virtual bool IsOpen(TCandidateQuery Query) const = 0;
  // Back to the first row.
  virtual void First(TCandidateQuery Query) = 0;
  // The next acceptable row; false when none is left (or the query is not open).
  virtual bool Next(TCandidateQuery Query, TCandidateRow& Row) = 0;

  // A walk over the next acceptable rows, at most Limit of them (0: all).
  struct TWalk {
    int Accepted = 0;      // rows walked
    bool Stopped = false;  // the walk reached its limit, on the last row or not
  };
  // Raises Totals[I] by one for each row whose code at word position
  // Position has the code index I (1..CellCodeCount: the letters, then the
  // digraph codes; Totals holds CellCodeCount + 1 entries).
  virtual TWalk CountLetters(TCandidateQuery Query, int Position, int Limit, int32_t* Totals);
  // Sets Flags[P][I] for each row whose code at word position P + 1 has the
  // code index I, for P from 0 to Positions - 1 (within the row's word).
  virtual TWalk MarkLetters(TCandidateQuery Query, int Positions, int Limit, bool* const* Flags);

  const TCandidateCounters& Counters() const { return counters_; }
  void ResetCounters() { counters_ = TCandidateCounters(); }

 protected:
  // The current row of a candidate or word-list query of words of Length
  // cells: the word in cell codes, the term id and the category. False when
  // the row cannot be read (damaged data), a letter column of its word
  // included (ReadLetterColumns); such a row is never acceptable.
  static bool ReadRow(TQuery& Query, int Length, std::string& Word, int32_t& TermId, int32_t& Category);

  TCandidateCounters counters_;
};
