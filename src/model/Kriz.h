#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CategoryTree.h"
#include "model/KrizRecords.h"

// The signature of a crossword created by this program begins with this
// text, followed by the program version.
inline constexpr std::string_view KrizSignaturePrefix = "QUIMBAROS - Plenturavisk, ver ";

// The configuration variable that allows the digraphs in one cell.
inline constexpr std::string_view DigraphsVariableName = "DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY";

// The text of the category tree's root node.
inline constexpr std::string_view CategoryRootText = "Tavelmirenox database";

// The modes of TKriz::CancelSolution.
enum TCancelMode { cmPlain = 0, cmReject = 1, cmBlock = 2 };

// The clue editor as the model opens it for a placed word: the clue cell,
// the term and its length, the clue the crossword holds, the word in cell
// codes, the category to edit in place, the direction and the mode (1 from
// the grid page, 0 otherwise). NewText comes back empty when the user
// cancelled, else the clue to store (UTF-8).
using TClueEditorFunction =
    std::function<void(const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue,
                       const std::string& Word, int& Category, int Dir, int Mode, std::string& NewText)>;

// The crossword being edited: the header that is also the file's header, the
// grid with its one-cell frame, the clue texts, the word slots and the work
// records of the model. The program holds one instance, Kriz, on the heap:
// the object is far too large for a stack.
//
// Every array is 1-based like the grid (index 0 unused); rows 1..Height and
// columns 1..Width of Cells are in use. Positions and ids given to an
// operation are checked against the framed grid before any array is touched,
// because they may come from a file. Texts handed out are UTF-8; the
// records hold Windows-1250 bytes.
class TKriz {
 public:
  TKrizHeader Header{};
  TCell Cells[MaxGridSize + 1][MaxGridSize + 1];
  TClueTexts ClueTexts[MaxGridSize + 1][MaxGridSize + 1]{};
  int32_t ZadaniaCount = 0;
  int32_t ZadaniaNevyrieseneCount = 0;
  int32_t ProtectedCount = 0;
  TSlot Slots[MaxSlots + 1]{};
  // The slots in use are 1..SlotCount(); a count read from a file is held
  // to the array.
  int SlotCount() const { return std::clamp<int>(ZadaniaCount, 0, MaxSlots); }
  bool IsSlot(int Slot) const { return Slot >= 1 && Slot <= SlotCount(); }
  int32_t SlotOrder[MaxSlots + 1]{};
  TPlacementEntry History[MaxHistory + 1]{};
  int32_t HistoryNext = 0;
  TRejectedTerm Rejected[MaxRejected + 1]{};
  int32_t RejectedCount = 0;
  // The category codes disabled in the schema loaded last, in the table's
  // index order; any number of them (index 0 is the first).
  std::vector<int32_t> DisabledCategories;
  TSlotPattern Pattern;
  TClassQuota ClassQuotas[ClassCount + 1]{};
  // Set while a cancellation has turned a needless floating clue cell back
  // into a letter cell and the slot list has not been rebuilt yet.
  uint8_t StructureChanged = 0;

  // Called for every letter cell of a word placed while the letter generator
  // is the algorithm (Settings.Algorithm 2): the generator marks the cell
  // solved. Empty: nothing to tell.
  std::function<void(int Row, int Col)> CellSolvedHook;
  // The clue editor that EditWordClue opens; empty: nothing can be edited.
  TClueEditorFunction ClueEditor;

  // Everything zero, so the state is 0 "closed"; then the disabled
  // categories of schema 0 are loaded when the dictionary module exists.
  // Calls nothing of the main window.
  TKriz();
  TKriz(const TKriz&) = delete;
  TKriz& operator=(const TKriz&) = delete;

  // State and modified flag. A state change calls UpdateControls; a drop to
  // state 2 or 3 also writes the log line of a manually removed solution.
  int GetState() const { return Header.State; }
  void SetState(int NewState);
  // "closed" .. "completed" for the states 0 to 4, empty for any other.
  std::string StateText() const;
  void SetModified();
  void ClearModified();
  bool IsModified() const { return Header.Modified == 1; }

  // A new empty crossword of Rows x Cols inner cells, with its frame, the
  // first clue row and column and letter cells elsewhere, in state 1.
  // False, with nothing changed, for sizes outside 2..40.
  bool NewCrossword(int Rows, int Cols);

  // Cells. Positions outside the framed grid change nothing.
  void InitCell(const TCellPos& Pos);
  void SetCellKind(const TCellPos& Pos, int Kind);
  // True when the next cell to the right (drAcross) or below (drDown) lies
  // in the grid and is a secret or word letter cell.
  bool LetterFollows(const TCellPos& Pos, int Dir) const;
  static void MakePos(int Row, int Col, TCellPos& Pos);

  // Marks and highlights.
  void SetAllMarks(int32_t Value);
  void SetCellHighlight(const TCellPos& Pos, uint8_t Value);
  void SetAllHighlights(uint8_t Value);

  // Positions and ids.
  bool IsValidPos(const TCellPos& Pos) const;  // a crossword exists and Pos is in its grid
  bool IsOnBorder(const TCellPos& Pos) const;
  void CellIdToPos(int Id, TCellPos& Pos) const;  // (-1, -1) outside 1..Height x Width
  static void ClearPos(TCellPos& Pos);
  int Distance(const TCellPos& A, const TCellPos& B) const;  // -1 unless both are valid
  int FindWord(int ClueId, int Dir) const;  // first slot of the clue and direction, -1 none or in state 0
  // "[row, col]" counted from 0 at the frame; 18 blanks for an invalid or
  // frame position.
  std::string PosText(const TCellPos& Pos) const;
  // "(rows x cols)" of the inner grid; empty in state 0.
  std::string SizeText() const;

  // Word slots and statistics.
  // Rebuilds the slot list, legends, counters, statistics and slot order
  // from the grid and clears StructureChanged; with Paint every inner clue
  // cell is repainted. Allocates nothing.
  void Recalculate(bool Paint);
  // The length of the word after the clue cell Pos in Dir, with its secret
  // letters and the letters of protected crossing words; 0 (both counts 0)
  // for an invalid position.
  int MeasureWord(const TCellPos& Pos, int Dir, int& SecretLetters, int& ProtectedCrossings) const;
  // The priority of a word of L letters with K fixed ones, kept within the
  // range of a 32-bit integer.
  static int WordPriority(int L, int K);
  // 3 x secret cells + letter cells from state 1 on, else -1.0.
  TReal48 ComputeComplexity() const;
  // Every slot's Text := the first 20 bytes of its letters as shown.
  void RefreshWordTexts();
  // The letters of a solved slot as the word list shows them (UTF-8): the
  // word with its digraphs written out, or "_ " per cell while the main
  // window hides the words; empty for an unsolved slot.
  std::string SlotLetters(int Slot) const;
  // The word of a slot as the grid holds it, in cell codes (empty cells are
  // skipped); empty for a slot outside the list.
  std::string SlotWord(int Slot) const;
  // Texts are UTF-8. False, with nothing changed, unless Pos is a clue cell.
  bool SetClueText(const TCellPos& Pos, int Dir, std::string_view ClueText, std::string_view Legend);
  bool ClearClueText(const TCellPos& Pos, int Dir);
  // Reloads every solved slot's clue text from the dictionary. False after a
  // dictionary failure (or without a dictionary module); the tables are
  // closed in every case.
  bool ReloadClueTexts();
  // The counters between two rebuilds; they re-enable the main window's
  // controls when its command for the unprotected words may change.
  void IncProtectedCount();
  void DecProtectedCount();
  void IncUnsolvedCount();
  void DecUnsolvedCount();
  // The backtracking limit of a run: -1 (unlimited) below state 2, while
  // backtracks are not limited or for a negative ratio; else the ratio
  // times the slots, to the nearest whole number.
  int ComputeBacktrackLimit() const;

  // Word categories.
  // Rebuilds DisabledCategories from the category table for schema 0..9;
  // without the table (or for another schema) the list stays empty.
  void LoadDisabledCategories(int Schema);
  void ClearDisabledCategories() { DisabledCategories.clear(); }
  int DisabledCategoryCount() const { return static_cast<int>(DisabledCategories.size()); }
  // True for a blocked word (negative code) or a listed code.
  bool IsCategoryDisabled(int Code) const;
  // Every category is in class 1.
  static int CategoryClass(int Code);
  // Fills Tree from the category table and answers its root node; nullptr,
  // with the tree untouched, when the table cannot be opened.
  TCategoryNode FillCategoryTree(TCategoryTree& Tree);
  // A code text left-padded with "0" to four characters; empty stays empty.
  static std::string PadCode4(std::string_view Text);
  // The class counters; no decision reads them.
  void ResetClassQuotas();
  void ComputeClassQuotas();
  void IncClassCount(int Code);
  void DecClassCount(int Code);

  // Floating clues and clue dispersion.
  // Splits long and heavily crossed words with new clue cells; answers the
  // number of clue cells inserted. The slot list is rebuilt with painting.
  int ClueDispersion(int MaxLen, int CrossLen, int MaxCross);
  bool SplitLongWord(int MaxLen);
  bool SplitCrossedWord(int CrossLen, int MaxCross);
  // The cell of the word after ClueCell in Dir that becomes a clue cell, by
  // score and chance; (-1, -1) when none.
  void ChooseSplitCell(const TCellPos& ClueCell, int Dir, TCellPos& Cell) const;
  // Turns an empty word letter cell into a clue cell and rebuilds the slot
  // list; False, with nothing changed, for any other cell.
  bool InsertClueCell(const TCellPos& Pos, bool Floating, bool Paint);
  // True when a clue cell at Pos would leave a run of exactly one letter.
  bool LeavesSingleLetter(const TCellPos& Pos) const;
  // The letter cells next to Pos on each side and their sum; -1, with the
  // outputs untouched, for an invalid position.
  int LetterRuns(const TCellPos& Pos, int& Left, int& Right, int& Up, int& Down) const;
  // The cancel count, or the slot length, of the word through the letter
  // cell Pos in Dir; -1 when there is none.
  int StornoCountAt(const TCellPos& Pos, int Dir) const;
  int WordLengthAt(const TCellPos& Pos, int Dir) const;
  static int OtherDirection(int Dir);
  // True for a floating clue cell that no longer carries or ends any word,
  // while the crossword removes such cells.
  bool IsNeedlessFloatingClue(const TCellPos& Pos) const;
  // Resets the cancel counts of the words that now run through Pos.
  void ResetNeighbourStornoCounts(const TCellPos& Pos);
  // In states 3 and 4 every floating clue cell becomes fixed.
  void FixFloatingClues();

  // Placing and cancelling words.
  // Places Word (cell codes, one character per cell) into slot Slot. False,
  // with nothing changed, for a slot outside the list or already solved, a
  // clue cell that is no longer one, or a word whose cell count differs from
  // the slot's length or from the letter cells the grid has for it.
  bool PlaceSolution(int Slot, int TermId, std::string_view Word, int Category, uint8_t TermFlag);
  // Places the dictionary term (TermId, the slot's length) from its letter
  // columns, so a digraph the dictionary holds in one cell fills one cell.
  // False when the term cannot be read or PlaceSolution refuses it.
  bool PlaceDictionaryWord(int Slot, int TermId, int Category, uint8_t TermFlag);
  // Takes the solution out of one half of the clue cell at Pos; False when
  // Pos is no clue cell, the half holds none or no slot belongs to it.
  bool RemoveSolution(const TCellPos& Pos, int Dir);
  // Cancels the solution of a slot (TCancelMode); a needless floating clue
  // cell removed on the way makes it rebuild the slot list.
  bool CancelSolution(int Slot, int Mode);
  // Cancels every unprotected solution; the slot list is rebuilt once at
  // the end when the structure changed.
  void ClearUnprotected();
  // Removes all content and returns the crossword to the design phase; the
  // caller rebuilds the slot list.
  void ClearContent();
  bool IsWordProtected(int Slot) const;
  void ToggleProtect(int Slot);
  // Edits a placed word's clue and category through ClueEditor; True when
  // a new clue text was stored.
  bool EditWordClue(int Slot, bool OnGrid);
  // True when another slot than Slot (-1: none skipped) holds the term, or,
  // with the repetition check on, the same word: Word in cell codes is
  // compared with the words in the grid.
  bool IsSolutionUsed(int Slot, int TermId, int Length, std::string_view Word) const;
  // True when another slot than Slot (-1: none skipped) holds the term
  // itself, whatever the repetition check says.
  bool IsTermUsed(int Slot, int TermId, int Length) const;

  // The rejected terms of this crossword.
  void ClearRejected() { RejectedCount = 0; }
  bool IsRejected(int TermId, int Length) const;
  // False, storing nothing, for TermId -1 or a full list.
  bool AddRejected(int TermId, int Length);
  // The word-by-word generator has no body: False.
  bool Generate();

  // Slot pattern and letter lookups.
  // Fills Pattern for slot Slot of the slot list; the walk stays within the
  // grid and the pattern's 20 positions. With WithRelax it also builds the
  // relaxation list.
  void PrepareSlot(int Slot, bool WithRelax);
  // The first slot of ClueId in Dir (drAny: either); -1 for ClueId -1 or none.
  int FindWordByClue(int ClueId, int Dir) const;
  // The id of the clue cell that starts the run of letter cells through Pos
  // in Dir, following the grid; -1 when that run starts elsewhere.
  int ClueIdOfLetter(const TCellPos& Pos, int Dir) const;

  // Letter coding. Cell codes are "A".."Z", "@" (CH), "#" (DZ) and "$" (DŽ).
  static bool IsPlainLetter(std::string_view Text, bool AllowSpace);
  // Exactly one cell code, as a letter column or a letter cell holds it.
  static bool IsCellCode(std::string_view Text);
  static bool IsSpecialLetter(char Ch);
  // Only these ever go into a letter cell, so whatever is saved opens again.
  static bool IsCellCode(char Ch);
  // The cell code that one letter of a dictionary column or of a typed word
  // stands for: a cell code as it is, "a".."z" in upper case; 0 for anything
  // else (also for more or less than one character).
  static char CellCodeOf(std::string_view Text);
  // Display text (UTF-8) of one cell code, or of a word in cell codes
  // (Windows-1250 bytes): the digraph codes are written out.
  static std::string DecodeLetter(std::string_view Text);
  static std::string DecodeDigraphs(std::string_view Text);
  // The hook for typed text; it keeps the text as it is, so a typed CH
  // stays two cells.
  static std::string EncodeDigraphs(std::string_view Text);
  static std::string ReplaceAll(std::string_view Text, std::string_view Sub, std::string_view New);

  // True when a fresh value of the program's generator, uniform in [0, 1),
  // lies below P.
  static bool RandomChance(double P);

  // Helpers of the relaxation list.
  static int PowerOfTwo(int N);  // -1 for N outside 0..30
  int RelaxWeight(int Mask) const;
  void SortRelaxations(int First, int Last);

  // The rows and columns of the framed grid that the arrays can hold: the
  // header's size, or 0 while it lies outside 1..42 (a damaged file).
  int GridHeight() const;
  int GridWidth() const;
  bool InGrid(int Row, int Col) const;
  bool InGrid(const TCellPos& Pos) const { return InGrid(Pos.Row, Pos.Col); }

  // ===== Secrets, word and secret rows, design checks, areas, file =====
  // (KrizSecrets.cpp, KrizRows.cpp, KrizChecks.cpp, KrizFile.cpp)

  // Secret parts. A part starts at a clue half with IsSecret 1; its cells
  // are the secret letter cells after it that refer to that clue cell.
  // The number passed on where no part was removed.
  static constexpr int NoSecretNumber = 10000;
  // "n. part of the secret" and "S n": the clue text and legend of part n.
  static std::string SecretClueText(int Number);
  static std::string SecretLegend(int Number);
  // The highest number of all parts plus 1; 1 without a part.
  int NextSecretNumber() const;
  // The first clue cell, row by row, other than ExceptPos, one of whose
  // halves carries Number (secret or not); (-1, -1) when none.
  void FindSecretClue(int Number, const TCellPos& ExceptPos, TCellPos& Pos) const;
  // The halves that start a part.
  int CountSecrets() const;
  // Removes the part or parts that the secret letter cell or clue cell at
  // Pos belongs to and renumbers the rest. A cell's clue reference counts
  // only when it names a clue half that starts a part. The caller
  // recalculates.
  void RemoveSecret(const TCellPos& Pos);
  // Removes the across part, the down part or both that start at the clue
  // cell Pos; the run ends at the frame or at the first non-letter cell.
  void RemoveSecretPart(const TCellPos& Pos, bool Across, bool Down);
  // Closes the gaps the removed numbers left (NoSecretNumber: none) and
  // rewrites every part's clue text and legend.
  void RenumberSecrets(int RemovedA, int RemovedB);

  // Word and secret rows of the word list and its export (UTF-8). Hidden
  // letters read "_ " while the main window hides the words.
  void WordRow(int Slot, std::string& Legend, std::string& ClueText, std::string& Letters, std::string& LengthText,
               std::string& DirText, std::string& CategoryText, bool& Solved, bool& Protected) const;
  // Leaves every output as it was when no clue cell carries Number.
  void SecretRow(int Number, std::string& Legend, std::string& ClueText, std::string& Letters,
                 std::string& CountText, std::string& DirText) const;

  // Design checks: an empty Msg and ErrPos (-1, -1) mean passed; a failure
  // sets the message (UTF-8, lines broken by "\r") and the cell concerned.
  // CheckSecretNumbers also counts the parts into Header.TajnickyCount.
  void CheckSecretNumbers(std::string& Msg, TCellPos& ErrPos);
  void CheckSecretEnds(std::string& Msg, TCellPos& ErrPos);
  void CheckSecretSolvable(std::string& Msg, TCellPos& ErrPos);
  void CheckWordCellsCrossed(std::string& Msg, TCellPos& ErrPos);
  void CheckWordLengths(std::string& Msg, TCellPos& ErrPos);
  // A secret letter cell that crosses two parts, or that reaches a clue
  // cell to its left and one above through letter cells.
  bool IsSecretCellSolvable(const TCellPos& Pos) const;

  // Insolvable areas: word letter cells that belong to no word become
  // outside cells with mark 2, and come back as empty word letter cells.
  bool IsOrphanLetter(const TCellPos& Pos) const;
  int RemoveInsolvableAreas();
  int RestoreInsolvableAreas();
  // Area fill of the design editor; without stop kinds (both 0) the cells
  // of the start cell's kind connected to Pos change, else every cell the
  // marked fill reaches. Secret cells and secret clue cells are never
  // changed; the frame only with NewKind ckOutside. The caller recalculates.
  void FillArea(const TCellPos& Pos, int NewKind, int StopKindA, int StopKindB);
  void FloodFillKind(const TCellPos& Pos, int NewKind, int StartKind);
  void FloodFillMarked(const TCellPos& Pos, int NewKind, int StopKindA, int StopKindB);
  // The neighbour in Direction 0 up, 1 down, 2 right, 3 left, 4 up-left,
  // 5 up-right, 6 down-left, 7 down-right; (-1, -1) outside the grid.
  void Neighbour(const TCellPos& Pos, int Direction, TCellPos& Result) const;

  // Crossword file. Result codes: 0 done; -1 the category table failed (a
  // save then writes nothing; an open completes without the flags); -2
  // creating or opening the file failed; -3 writing or reading failed; -4
  // closing (or putting the saved file in place) failed; -5 no such file;
  // -6 bad format; -7 wrong language or a bad letter. A save writes a new
  // file beside the target and renames it over the target, so a failed
  // save leaves the old file as it was. A failed open (-3, -6, -7) closes
  // the crossword (state 0) but leaves it whole; -5 and -2 change nothing.
  int SaveToFile(const std::string& FileName);
  int LoadFromFile(const std::string& FileName);
  // After a successful open: pending messages, then every clue text again
  // from the dictionary.
  void AfterLoad();
  // The file name without its folder and its extension.
  static std::string FileTitle(const std::string& FileName);
  static bool FolderExists(const std::string& Folder);
  // ===== end of secrets, rows, checks, areas and file =====

 private:
  void BuildRelaxations();
  bool IsRelaxableAt(const TCell& Cell, int Dir) const;

  // The cell id of a grid position; the grid, not the stored ids, decides.
  int IdOf(int Row, int Col) const { return (Row - 1) * Header.Width + Col; }
  // The clue cell a slot names, when the grid still has a clue cell there.
  bool SlotCluePos(int Slot, TCellPos& Pos) const;
  bool IsLetterCell(int Row, int Col) const;
  // The first cell that is not a letter cell, walking from the letter cell
  // Pos left (across) or up (down); false unless Pos is a valid letter cell.
  bool RunStart(const TCellPos& Pos, int Dir, TCellPos& Start) const;
  // Whether the grid holds Word (cell codes) in the cells of a slot.
  bool SlotHoldsWord(int Slot, std::string_view Word) const;
  // The walk of IsSolutionUsed; CheckWords adds the same-word test.
  bool IsUsedElsewhere(int Slot, int TermId, int Length, std::string_view Word, bool CheckWords) const;
  void RecordPlacement(int ClueId, int Dir, int TermId, int Length);
  // CancelSolution without the rebuild, for loops that rebuild once.
  bool CancelOne(int Slot, int Mode);
  // After cancellations: back to state 2 without solutions, 4 to 3 with.
  void SettleStateAfterCancel();
  void RebuildIfStructureChanged();
};

// Wires the dictionary module's calls after a category switch to the
// program's model: both hooks of dm call Kriz when it exists. Does nothing
// without dm.
void ConnectModelToDictionary();

// The one crossword of the program. CreateKriz makes it (after the
// configuration store, before the generator); FreeKriz frees it.
extern TKriz* Kriz;
void CreateKriz();
void FreeKriz();
