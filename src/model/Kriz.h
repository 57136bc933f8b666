#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/KrizRecords.h"

// The signature of a crossword created by this program begins with this
// text, followed by the program version.
inline constexpr std::string_view KrizSignaturePrefix = "QUIMBAROS - Plenturavisk, ver ";

// The configuration variable that allows the digraphs in one cell.
inline constexpr std::string_view DigraphsVariableName = "DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY";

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
  int32_t SlotOrder[MaxSlots + 1]{};
  TPlacementEntry History[MaxHistory + 1]{};
  int32_t HistoryNext = 0;
  TRejectedTerm Rejected[MaxRejected + 1]{};
  int32_t RejectedCount = 0;
  int32_t DisabledCategories[MaxDisabledCategories + 1]{};
  int32_t DisabledCategoryCount = 0;
  TSlotPattern Pattern;
  TClassQuota ClassQuotas[ClassCount + 1]{};
  uint8_t StructureChanged = 0;

  // Everything zero, so the state is 0 "closed"; calls nothing.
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

  // The rejected terms of this crossword.
  void ClearRejected() { RejectedCount = 0; }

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
  static bool IsSpecialLetter(char Ch);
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

 private:
  void BuildRelaxations();
  bool IsRelaxableAt(const TCell& Cell, int Dir) const;
};

// The one crossword of the program. CreateKriz makes it (after the
// configuration store, before the generator); FreeKriz frees it.
extern TKriz* Kriz;
void CreateKriz();
void FreeKriz();
