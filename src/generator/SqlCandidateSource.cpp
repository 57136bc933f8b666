/*
 * Walks the dictionary's two candidate queries row by row and hands on the rows that the
 * acceptance index passes. Open stores slot, length and index in the query's own cursor and Next
 * filters by them, so Open must come first.
 */
#include "generator/SqlCandidateSource.h"

#include <exception>

#include "generator/AcceptanceIndex.h"
#include "platform/Query.h"
#include "store/Dm.h"

TQuery* TSqlCandidateSource::QueryOf(TCandidateQuery Query) {
  if (!dm) return nullptr;
  return Query == cqDown ? &dm->queKandidati : &dm->queKandidati2;
}

bool TSqlCandidateSource::Open(TCandidateQuery Query, int Slot, int Length, const TAcceptanceIndex& Acceptance) {
  TQuery* Q = QueryOf(Query);
  if (!Q) return false;
  Q->Close();
  // The cursor keeps just the address of Acceptance, so the index must outlive the reading.
  cursors_[Query] = TCursor{Slot, Length, &Acceptance, {}};
  dm->BuildCandidateQuery(*Q, Length);
  dm->ReopenQuery(*Q);
  if (!Q->Active()) return false;
  ++counters_.QueriesOpened;
  return true;
}

void TSqlCandidateSource::Close(TCandidateQuery Query) {
  if (TQuery* Q = QueryOf(Query)) Q->Close();
}

bool TSqlCandidateSource::IsOpen(TCandidateQuery Query) const {
  const TQuery* Q = QueryOf(Query);
  return Q && Q->Active();
}

void TSqlCandidateSource::First(TCandidateQuery Query) {
  TQuery* Q = QueryOf(Query);
  try {
    if (Q && Q->Active()) Q->First();
  } catch (const std::exception&) {
  }
}

bool TSqlCandidateSource::Next(TCandidateQuery Query, TCandidateRow& Row) {
  TQuery* Q = QueryOf(Query);
  TCursor& C = cursors_[Query];
  if (!Q || !C.Acceptance) return false;
  try {
    while (Q->Active() && !Q->Eof()) {
      const bool Read = ReadRow(*Q, C.Length, C.Word, Row.TermId, Row.Category);
      // Stepping on before the test keeps a rejected row from holding up the loop and leaves the
      // next call at a new row.
      Q->Next();
      if (Read && C.Acceptance->IsAcceptable(C.Slot, Row.TermId, C.Length, C.Word, Row.Category)) {
        // Word is set for an accepted row only; TermId and Category may change even when the
        // answer is false.
        Row.Word = C.Word;
        ++counters_.RowsRead;
        return true;
      }
    }
  } catch (const std::exception&) {
    // A damaged table ends the rows like their end.
  }
  return false;
}
