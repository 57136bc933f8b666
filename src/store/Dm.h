#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DatabaseSession.h"
#include "platform/Query.h"
#include "platform/ShortString.h"
#include "platform/Table.h"
#include "store/SelectionCandidates.h"

struct TSlotPattern;

// The alias through which every table of the program is opened; it names the
// "db" folder beside the program.
inline constexpr const char* DatabaseAliasName = "Tavelmirenox_DB";

// Index names of the dictionary tables: "" is a table's primary index.
inline constexpr const char* PrimaryIndexName = "";
inline constexpr const char* CategoryIndexName = "idx_kod";

// The text shown for a word whose clues are all missing.
inline constexpr const char* ClueNotAvailableText = "<not available>";

// Appends a line to Lines for each known letter of Letters[1..Count] ("."
// is an open cell) that matches the rows whose letter column reads as that
// code (LetterColumnTexts): "AND (CHAR_<i> IN (?, ?))" with "K" and "k"
// bound for K, "AND (CHAR_<i> = ?)" with "@" bound for CH. Letters are
// always bound, never written into the text; one that is no cell code is
// bound as NULL, which equals nothing.
void AddKnownLetterLines(const TShortString<1>* Letters, int Count, std::vector<std::string>& Lines,
                         std::vector<TVariant>& Values);

// The dictionary module: the database session set-up, the components through
// which the program reaches the dictionary tables, the candidate queries of
// the generator and every write to the dictionary. One instance, dm.
//
// Texts: letter columns and Word arguments are cell codes ("A".."Z", "@",
// "#", "$"); clue texts are UTF-8 as the tables hold them.
//
// Errors: the operations catch what they are described to catch (failed
// opens, a failed date stamp, a failed candidate query); any other
// EDatabaseError reaches the caller after the clean-up (index restored,
// tables closed, cursor restored).
class Tdm {
 public:
  explicit Tdm(TDatabaseSession& Session = TDatabaseSession::Default());
  ~Tdm();
  Tdm(const Tdm&) = delete;
  Tdm& operator=(const Tdm&) = delete;

  // The components, all on the alias.
  TQuery queKandidati;   // first candidate query of the generator
  TQuery queKandidati2;  // second candidate query of the generator
  TTable tKrSlovnikxy;   // word table of the length last opened by OpenSlovnik
  TTable tKrRZxy;        // clue table of the length last opened by OpenRZ
  TTable tKategorie;     // "Kategorie.DB"; the model also reads it after OpenKategorie

  // The module's two calls into the model after a category switch. The model
  // wires them to TKriz::LoadDisabledCategories and
  // TKriz::ClearDisabledCategories; left empty they do nothing, so the
  // module works (and is tested) without a model.
  std::function<void(int Schema)> LoadDisabledCategoriesHook;
  std::function<void()> ClearDisabledCategoriesHook;

  // Registers the two installation passwords (from the db folder's
  // installation settings) and the alias on the session; opens no table.
  // An error reaches the caller.
  void SetupSession();

  // Table of one length, n in 1..20; false for any other n or any error.
  bool OpenSlovnik(int n);
  bool OpenRZ(int n);
  // "Kategorie.DB" on "idx_kod"; false when it cannot be opened.
  bool OpenKategorie();
  // Closes queKandidati, tKrRZxy and tKategorie (not tKrSlovnikxy, not
  // queKandidati2).
  void CloseTables();

  // Builds Query's SQL for the model's current slot pattern (Kriz->Pattern)
  // and Settings.WordDifficulty. The known letters are "?" parameters bound
  // in order. A Len outside 1..20 leaves a query with no SQL at all, which
  // cannot open, so ReopenQuery leaves it closed: no candidates.
  void BuildCandidateQuery(TQuery& Query, int Len);
  // Builds Query's SQL for every word of length Len at the difficulty: the
  // candidate query of a pattern without known letters. Both give their rows
  // in id order.
  void BuildWordListQuery(TQuery& Query, int Len);
  // Closes DataSet when open and opens it; a failed open leaves it closed
  // and is swallowed.
  void ReopenQuery(TDataSet& DataSet);
  // The word of the current candidate row in cell codes, read by
  // ReadLetterColumns from position 4 on: at most Len codes, "?" for a
  // column that holds no cell code; empty without a row.
  std::string GetWord(TDataSet& DataSet, int Len);

  // The two clues of a word. Clue is "???" without a row or without a clue
  // table of that length; OtherClue is then left as it was. Leaves the clue
  // table open on the index it had.
  void GetClues(int Id, int Len, bool PreferDictionary, std::string& Clue, std::string& OtherClue);
  // The two clues from a clue row's ZADANIE and ZADANIE_2, as GetClues
  // gives them.
  static void ChooseClues(std::string_view DictionaryClue, std::string_view UserClue, bool PreferDictionary,
                          std::string& Clue, std::string& OtherClue);
  // On the open clue table: stores the user clue (empty removes it), stamps
  // the row and marks the crossword modified; false without a row or with
  // the clue table closed. A failed post reaches the caller.
  bool SetClue2(int Id, int Len, const std::string& Clue);
  // On the open clue table: stamps DAT_MOD with today; false without a row
  // or with the clue table closed.
  bool TouchRZ(int Id, int Len);
  // The clue to show: the user clue, else the dictionary clue, else
  // "<not available>". Closes the tables.
  std::string GetClueText(int Id, int Len);

  // Adds a user word (cell codes, 1..20 cells; "a".."z" are taken in upper
  // case, any other character refuses the word) with its clue; the new ID,
  // or -1. All or nothing: on any failure no row stays and no count moves.
  int AddWord(const std::string& Word, const std::string& Clue, int Category);
  // Deletes a user word and its clue row and lowers the count of code 10
  // when a word was deleted. All or nothing.
  bool DeleteWord(int Id, int Len);
  // Changes a word's KATEGORIA; false without a row or without a word table
  // of that length (never the table of another length left open). The
  // caller moves the counts.
  bool SetWordCategory(int Id, int Len, int Category);
  // Moves a word from category From to To (SetWordCategory) and, when it
  // moved, the counts of the categories it leaves and joins. A blocked word
  // counts with its category, so the counts move by the codes' magnitudes.
  // All or nothing: false, with nothing changed, when the word did not move.
  bool MoveWordCategory(int Id, int Len, int From, int To);
  // Adds Delta to the count of Code and of every ancestor, all in one
  // transaction (a cycle in the parents stops at the first category met
  // twice); false, with no count moved, when the category table cannot be
  // opened; true also when Code is not found. Closes the category table.
  bool AddToCategoryCount(int Code, int Delta);
  // Switches one category in schema 0..9, with its subcategories (a main
  // category) or its parent (a subcategory), marks the crossword modified
  // and calls LoadDisabledCategoriesHook. Another schema, or a category
  // table that cannot be opened, changes nothing. Closes the category table.
  void SetCategoryEnabled(int Code, bool Enabled, int Schema);
  // Switches every category in schema 0..9, marks the crossword modified and
  // calls ClearDisabledCategoriesHook (enabled) or LoadDisabledCategoriesHook
  // (disabled). False when nothing was switched: another schema, or a
  // category table that cannot be opened.
  bool SetAllCategoriesEnabled(bool Enabled, int Schema);
  // Blocks (negative KATEGORIA) or re-admits a word and stamps its clue row.
  // False, with nothing changed, without a word table of that length, without
  // the row or when the row cannot be written; a failed stamp still answers
  // true.
  bool SetWordBlocked(int Id, int Len, bool Blocked);
  // The word selection window's candidates for Pattern in the category range
  // From..To and its negation, every row read (BuildSelectionQuery); false,
  // with Rows empty, when the query failed.
  bool LoadSelectionCandidates(const TSlotPattern& Pattern, int RangeFrom, int RangeTo,
                               std::vector<TSelectionCandidate>& Rows);
  // The words of the subcategories enabled in schema 0..9; 0 for another
  // schema or a table that cannot be opened.
  int CountEnabledWords(int Schema);

  // Closes both candidate queries and the clue table when open.
  void CloseAndFree();

 private:
  void BuildWordQuery(TQuery& Query, int Len, const TSlotPattern* Pattern);
  // Runs Switch on the open category table in one transaction with the
  // hourglass, and closes the table; false, without running it, for a
  // schema outside 0..9 or a table that cannot be opened.
  bool SwitchCategories(int Schema, const std::function<void(const std::string& Column)>& Switch);

  TDatabaseSession& session_;
};

// The program's dictionary module; nullptr outside CreateDm .. FreeDm.
extern Tdm* dm;
// Creates dm and runs SetupSession; an error reaches the caller (and dm is
// left nullptr).
void CreateDm();
void FreeDm();
