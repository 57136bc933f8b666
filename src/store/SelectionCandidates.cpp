// The candidate list of the word selection window: its query over a word
// table and its clue table, and the reading of its rows.
#include "store/SelectionCandidates.h"

#include <cstdint>
#include <exception>

#include "model/Kriz.h"
#include "platform/Rounding.h"
#include "store/Dm.h"
#include "store/LetterColumns.h"

namespace {

constexpr int MaxLength = 20;
// Position of the first letter column in the query's row.
constexpr int FirstLetterColumn = 6;

}  // namespace

void BuildSelectionQuery(TQuery& Query, const TSlotPattern& Pattern, int RangeFrom, int RangeTo) {
  Query.SQL().Clear();
  Query.Params().Clear();
  const int Len = Pattern.Len;
  if (Len < 1 || Len > MaxLength) return;

  const std::string N = std::to_string(Len);
  std::string Columns = "SELECT ID, KATEGORIA, BEZNE, OFICIALNE, ID_RIESENIE, RIESENIE";
  for (int I = 1; I <= Len; ++I) Columns += ", CHAR_" + std::to_string(I);
  std::vector<std::string> Lines{
      Columns,
      "FROM KrSlovnik" + N + ", KrRZ" + N,
      "WHERE ( ( (KATEGORIA >= ?) AND (KATEGORIA <= ?) ) OR( (KATEGORIA >= ?) AND (KATEGORIA <= ?) ) )",
  };
  // The negated range is computed wide, so no code overflows.
  std::vector<TVariant> Values{TVariant(int64_t(RangeFrom)), TVariant(int64_t(RangeTo)),
                               TVariant(-int64_t(RangeTo)), TVariant(-int64_t(RangeFrom))};
  AddKnownLetterLines(Pattern.Letters, Len, Lines, Values);
  Lines.push_back("AND (ID_RIESENIE = ID)");
  // The id settles words shown alike, so a list comes out the same each time.
  Lines.push_back("ORDER BY RIESENIE, ID");

  for (std::string& Line : Lines) Query.SQL().Add(std::move(Line));
  Query.Params().Assign(std::move(Values));
}

void ReadSelectionCandidates(TQuery& Query, int Len, std::vector<TSelectionCandidate>& Rows) {
  Rows.clear();
  const TField& Id = Query.FieldByName("ID");
  const TField& Category = Query.FieldByName("KATEGORIA");
  const TField& Common = Query.FieldByName("BEZNE");
  const TField& Official = Query.FieldByName("OFICIALNE");
  const TField& Text = Query.FieldByName("RIESENIE");
  for (Query.First(); !Query.Eof(); Query.Next()) {
    TSelectionCandidate Row;
    Row.Id = ClampToInt32(Id.AsInteger());
    Row.Category = ClampToInt32(Category.AsInteger());
    Row.Common = Common.AsBoolean();
    Row.Official = Official.AsBoolean();
    Row.Text = Text.AsString();
    Row.Placeable = ReadLetterColumns(Query, FirstLetterColumn, Len, Row.Cells);
    Rows.push_back(std::move(Row));
  }
}

bool Tdm::LoadSelectionCandidates(const TSlotPattern& Pattern, int RangeFrom, int RangeTo,
                                  std::vector<TSelectionCandidate>& Rows) {
  Rows.clear();
  TQuery Query(session_);
  Query.SetDatabaseName(DatabaseAliasName);
  BuildSelectionQuery(Query, Pattern, RangeFrom, RangeTo);
  // Every row is read at once and the query closed, so the list never holds
  // a read open across a write of the window's commands.
  try {
    Query.Open();
    ReadSelectionCandidates(Query, Pattern.Len, Rows);
    Query.Close();
    return true;
  } catch (const std::exception&) {
    Query.Close();
    Rows.clear();
    return false;
  }
}
