#pragma once

#include <string>

#include "generator/CandidateSource.h"

class TQuery;

// The candidates straight from the dictionary module's two SQL queries
// (queKandidati, queKandidati2), testing each row as it is read. It is the
// reference the in-memory candidate index is tested against.
class TSqlCandidateSource final : public TCandidateSource {
 public:
  bool Open(TCandidateQuery Query, int Slot, int Length, const TAcceptanceIndex& Acceptance) override;
  void Close(TCandidateQuery Query) override;
  bool IsOpen(TCandidateQuery Query) const override;
  void First(TCandidateQuery Query) override;
  bool Next(TCandidateQuery Query, TCandidateRow& Row) override;

 private:
  struct TCursor {
    int Slot = -1;
    int Length = 0;
    const TAcceptanceIndex* Acceptance = nullptr;
    std::string Word;
  };
  // The module's query for Query; nullptr without a dictionary module.
  static TQuery* QueryOf(TCandidateQuery Query);

  TCursor cursors_[2];
};
