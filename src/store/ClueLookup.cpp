#include "store/ClueLookup.h"

#include "platform/DatabaseError.h"
#include "platform/Query.h"

namespace {

constexpr const char* NoClue = "???";

}  // namespace

TClueLookup::TClueLookup(Tdm& Module) : module_(Module) {}

TClueLookup::~TClueLookup() = default;

void TClueLookup::GetClues(int Id, int Len, bool PreferDictionary, std::string& Clue, std::string& OtherClue) {
  Clue = NoClue;
  if (Len < 1 || Len >= int(queries_.size()) || failed_[size_t(Len)]) return;
  std::unique_ptr<TQuery>& Query = queries_[size_t(Len)];
  if (!Query) {
    Query = std::make_unique<TQuery>(module_.tKrRZxy.Session());
    Query->SetDatabaseName(DatabaseAliasName);
    Query->SQL().SetText("SELECT ZADANIE, ZADANIE_2 FROM KrRZ" + std::to_string(Len) + " WHERE ID_RIESENIE = ?");
  }
  // Binding the id closes the query; the statement stays prepared.
  Query->Params().Assign({TVariant(Id)});
  try {
    Query->Open();
  } catch (const EDatabaseError&) {
    // A word of a length without a clue table (a damaged crossword file)
    // has no clue, as where the clue table does not open; a table that opens
    // but cannot be searched is an error, as for its key search.
    Query.reset();
    if (module_.OpenRZ(Len)) throw;
    failed_[size_t(Len)] = true;
    return;
  }
  if (Query->Eof()) return;
  Tdm::ChooseClues(Query->Fields(0).AsString(), Query->Fields(1).AsString(), PreferDictionary, Clue, OtherClue);
}
