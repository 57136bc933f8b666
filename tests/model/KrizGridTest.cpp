/*
 * Exercises how a TKriz builds its grid and how it changes cells, converts ids and positions, and
 * searches its word slots. Most tests make a grid, sometimes damage its header or cells by hand,
 * call one operation and compare fields, or a Snapshot taken just before, with what they expect. A
 * grid of R by C is stored with a frame one cell wide, so the header holds R + 2 by C + 2 and
 * indexes start at 1. Recording objects for the window and the cursor note calls from the moment
 * they are made, so where a test makes one decides which calls it sees. The fake configuration
 * store reaches the grid through the global dmKonfig.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/KrizTestSupport.h"
#include "platform/DatabaseError.h"
#include "store/ConfigurationStore.h"
#include "support/RecordingCursorService.h"
#include "support/RecordingMainWindow.h"

namespace {

// Text expected in the header after NewCrossword. It is 33 characters long, which the padding test
// below relies on.
const std::string NewSignature = "QUIMBAROS - Plenturavisk, ver 3.5";

// Copies the whole object into a string as raw bytes and cuts out the range from From up to but
// not including To. CellBytes(Cell, 21, 72) thus gives 51 bytes, 21 to 71. From must not exceed
// sizeof(TCell), or substr throws.
std::string CellBytes(const TCell& Cell, size_t From, size_t To) {
  std::string Bytes(sizeof(TCell), '\0');
  std::memcpy(Bytes.data(), static_cast<const void*>(&Cell), sizeof(TCell));
  return Bytes.substr(From, To - From);
}

// A configuration store that answers one read with a set code and value, or
// fails it with an exception.
class TFakeConfigurationStore : public TConfigurationStore {
 public:
  int Code = 0;
  TVariant Value;
  bool Throw = false;
  std::vector<std::string> Reads;

  // Registers itself as the global store for as long as it lives; the destructor puts back null,
  // so a later test starts without a store. Two of these must not overlap, since the first one
  // destroyed would unregister the other.
  TFakeConfigurationStore() { dmKonfig = this; }
  ~TFakeConfigurationStore() override { dmKonfig = nullptr; }

  TVariant GetValue(const std::string& Name, int& OutCode) override {
    // The name is noted before the possible throw, so a read that fails is still counted.
    Reads.push_back(Name);
    // The code is already -1 when the exception leaves, so the caller never sees a success code
    // from a read that threw.
    OutCode = -1;
    if (Throw) throw EDatabaseError("key search failed");
    OutCode = Code;
    return Value;
  }
  TVariant GetDefaultValue(const std::string&, int& OutCode) override {
    OutCode = -4;
    return TVariant();
  }
  int SetValue(const std::string&, const TVariant&) override { return -2; }
};

// Checks the state of a freshly made clue cell, with both halves alike. The unary plus hands the
// macro a promoted copy instead of a reference to the field, and makes byte-sized values print as
// numbers in a failure message.
void ExpectNewClueCell(const TCell& Cell) {
  EXPECT_EQ(Cell.Kind, ckClue);
  EXPECT_EQ(Cell.ClueCell.Fixed, 1);
  EXPECT_EQ(Cell.ClueCell.InUse, 1);
  for (const TClueHalf* Half : {&Cell.ClueCell.Across, &Cell.ClueCell.Down}) {
    EXPECT_EQ(+Half->Length, 0);
    EXPECT_EQ(+Half->TermId, -1);
    EXPECT_EQ(+Half->StornoCount, 0);
    EXPECT_EQ(+Half->IsSecret, 0);
    EXPECT_EQ(+Half->SecretNo, -1);
    EXPECT_EQ(+Half->HasText, 0);
    EXPECT_EQ(+Half->Protected, 0);
    EXPECT_TRUE(Half->Legend.Empty());
    EXPECT_EQ(+Half->Category, -1);
    EXPECT_EQ(+Half->TermFlag, 255);
  }
}

// Letter and secret cells start out with the same contents and differ only in Kind, so the caller
// passes the kind it expects.
void ExpectNewLetterCell(const TCell& Cell, uint8_t Kind) {
  EXPECT_EQ(Cell.Kind, Kind);
  EXPECT_TRUE(Cell.LetterCell.Letter.Empty());
  EXPECT_EQ(+Cell.LetterCell.AcrossClue, -1);
  EXPECT_EQ(+Cell.LetterCell.DownClue, -1);
  EXPECT_EQ(Cell.LetterCell.SecretCross, 0);
}

// ---------------------------------------------------------------------------
// A new crossword

TEST(KrizNewCrossword, TheSmallestGridHasItsFrameClueRowAndColumnAndOneLetter) {
  // Made before the grid, so the call list checked at the end covers the whole construction.
  TRecordingMainWindow Window;
  auto K = MakeKriz();
  // The size counts the clue row and clue column but not the frame. Two by two therefore gives a 4
  // x 4 grid whose inner part is three clue cells and the single letter cell (3,3).
  ASSERT_TRUE(K->NewCrossword(2, 2));
  EXPECT_EQ(+K->Header.Height, 4);
  EXPECT_EQ(+K->Header.Width, 4);
  for (int Row = 1; Row <= 4; ++Row) {
    for (int Col = 1; Col <= 4; ++Col) {
      const TCell& Cell = K->Cells[Row][Col];
      // Ids run row by row from 1: in this width of 4, cell (3,3) gets (3 - 1) * 4 + 3 = 11.
      EXPECT_EQ(+Cell.Id, (Row - 1) * 4 + Col);
      EXPECT_EQ(Cell.Highlight, 0);
      if (Row == 1 || Row == 4 || Col == 1 || Col == 4) {
        EXPECT_EQ(Cell.Kind, ckOutside) << Row << "," << Col;
      }
    }
  }
  ExpectNewClueCell(K->Cells[2][2]);
  ExpectNewClueCell(K->Cells[2][3]);
  ExpectNewClueCell(K->Cells[3][2]);
  ExpectNewLetterCell(K->Cells[3][3], ckLetter);
  EXPECT_EQ(K->GetState(), ksDesign);
  EXPECT_FALSE(K->IsModified());
  // From state 0 the one state change is the only call.
  EXPECT_EQ(Window.Calls, std::vector<std::string>{"UpdateControls"});
}

// 40 + 2 rows times 40 + 2 columns makes 1764 cells, so that is the last valid id and 1765 must
// give the cleared position.
TEST(KrizNewCrossword, TheLargestGridEndsWithId1764) {
  auto K = MakeKriz();
  ASSERT_TRUE(K->NewCrossword(40, 40));
  EXPECT_EQ(+K->Header.Height, 42);
  EXPECT_EQ(+K->Header.Width, 42);
  EXPECT_EQ(+K->Cells[42][42].Id, 1764);
  EXPECT_EQ(K->Cells[42][42].Kind, ckOutside);
  EXPECT_EQ(K->Cells[2][41].Kind, ckClue);
  EXPECT_EQ(K->Cells[41][2].Kind, ckClue);
  EXPECT_EQ(K->Cells[41][41].Kind, ckLetter);
  TCellPos Pos;
  K->CellIdToPos(1764, Pos);
  EXPECT_EQ(Pos, (TCellPos{42, 42}));
  K->CellIdToPos(1765, Pos);
  EXPECT_EQ(Pos, (TCellPos{-1, -1}));
}

TEST(KrizNewCrossword, FillsTheHeader) {
  auto K = MakeKriz();
  // The counters get nonzero values first; otherwise the zeros expected below could be mere
  // leftovers of a new object.
  K->Header.TajnickyCount = 3;
  K->Header.SecretCellCount = 4;
  K->Header.BacktrackCount = 5;
  K->Header.Zoom = TReal48::FromDouble(2.5);
  K->ZadaniaCount = 9;
  K->ZadaniaNevyrieseneCount = 2;
  K->ProtectedCount = 1;
  K->RejectedCount = 7;
  ASSERT_TRUE(K->NewCrossword(10, 15));
  const TKrizHeader& H = K->Header;
  EXPECT_EQ(H.Signature.Str(), NewSignature);
  EXPECT_EQ(H.Language.Str(), "EN");
  EXPECT_EQ(+H.VersionMajor, 3);
  EXPECT_EQ(+H.VersionMinor, 5);
  EXPECT_EQ(+H.Height, 12);
  EXPECT_EQ(+H.Width, 17);
  EXPECT_EQ(H.Zoom, TReal48::FromDouble(1.0));
  EXPECT_EQ(+H.TajnickyCount, 0);
  EXPECT_EQ(+H.SecretCellCount, 0);
  EXPECT_EQ(+H.BacktrackCount, 0);
  EXPECT_EQ(K->ZadaniaCount, 0);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  EXPECT_EQ(K->ProtectedCount, 0);
  EXPECT_EQ(K->RejectedCount, 0);
}

TEST(KrizNewCrossword, TheSignatureHoldsBlanksAfterItsTextEvenAfterALongerOne) {
  auto K = MakeKriz();
  K->Header.Signature.Assign(std::string(47, 'X'));  // as a file may bring it
  ASSERT_TRUE(K->NewCrossword(5, 5));
  EXPECT_EQ(K->Header.Signature.Length, NewSignature.size());
  // Reads the 47 characters past the stated Length as well: the 33 of the text and then 14 blanks.
  // A plain assignment that left the tail alone would show X there.
  EXPECT_EQ(std::string(K->Header.Signature.Chars, 47), NewSignature + std::string(47 - NewSignature.size(), ' '));
}

TEST(KrizNewCrossword, ASecondCrosswordKeepsTheOptionsStatisticsAndClueTexts) {
  auto K = MakeCrossword(6, 6);
  K->Header.FloatingClues = 1;
  K->Header.RemoveNeedlessClues = 1;
  K->Header.ResetStornoCrosswise = 1;
  K->Header.Statistiky.MinWordLen = 3;
  K->Header.Statistiky.MaxWordLen = 9;
  K->Header.Statistiky.AvgRiesenieLen = TReal48::FromDouble(4.5);
  K->Header.LetterCellCount = 25;
  K->Header.BacktrackLimit = 77;
  K->ClueTexts[2][3].AcrossText.Assign("river");
  // Cell (4,4) also lies inside the new 5 x 6 framed grid, so it is set up anew and its mark still
  // has to survive.
  K->Cells[4][4].Mark = 2;
  K->Header.State = ksCompleted;
  K->SetModified();

  // Recording starts only after the state and the modified flag were set by hand, so their own
  // calls stay out of the list.
  TRecordingMainWindow Window;
  ASSERT_TRUE(K->NewCrossword(3, 4));
  EXPECT_EQ(K->Header.FloatingClues, 1);
  EXPECT_EQ(K->Header.RemoveNeedlessClues, 1);
  EXPECT_EQ(K->Header.ResetStornoCrosswise, 1);
  EXPECT_EQ(+K->Header.Statistiky.MinWordLen, 3);
  EXPECT_EQ(+K->Header.Statistiky.MaxWordLen, 9);
  EXPECT_EQ(K->Header.Statistiky.AvgRiesenieLen, TReal48::FromDouble(4.5));
  EXPECT_EQ(+K->Header.LetterCellCount, 25);
  EXPECT_EQ(+K->Header.BacktrackLimit, 77);
  EXPECT_EQ(K->ClueTexts[2][3].AcrossText.Str(), "river");
  EXPECT_EQ(+K->Cells[4][4].Mark, 2);
  EXPECT_FALSE(K->IsModified());
  // The flag is dropped with the header, so only the state change updates;
  // the drop to 1 writes no log.
  EXPECT_EQ(Window.Calls, std::vector<std::string>{"UpdateControls"});
}

TEST(KrizNewCrossword, ShowsTheHourglassAndPutsBackTheCursorItFound) {
  TRecordingCursorService Cursor;
  // A shape other than the default shows that the old cursor is remembered and restored, not
  // simply reset.
  Cursor.Current = crDrag;
  auto K = MakeKriz();
  ASSERT_TRUE(K->NewCrossword(4, 4));
  EXPECT_EQ(Cursor.History, (std::vector<TCursorShape>{crHourGlass, crDrag}));
}

// Both dimensions are checked separately, with one bad value beside a good one. INT_MAX is there
// because adding the 2 frame cells before the range check would overflow a signed int.
TEST(KrizNewCrossword, RefusesSizesOutsideTwoToForty) {
  const std::vector<std::pair<int, int>> Sizes = {{1, 5},  {5, 1},  {41, 5},     {5, 41},     {0, 0},
                                                  {-3, 8}, {8, -3}, {INT_MAX, 4}, {4, INT_MIN}, {41, 41}};
  for (const auto& [Rows, Cols] : Sizes) {
    auto K = MakeCrossword(3, 3);
    // A refusal has to leave the existing crossword exactly as it was, so the size check must come
    // before anything is cleared.
    const auto Before = Snapshot(*K);
    TRecordingMainWindow Window;
    EXPECT_FALSE(K->NewCrossword(Rows, Cols)) << Rows << " x " << Cols;
    EXPECT_TRUE(Snapshot(*K) == Before) << Rows << " x " << Cols;
    EXPECT_TRUE(Window.Calls.empty());
  }
}

struct TDigraphCase {
  const char* Name;
  bool WithStore;
  int Code;
  TVariant Value;
  bool Throw;
  uint8_t Previous;
  uint8_t Expected;
};

// GoogleTest finds this function by argument lookup and shows the case name; without it a failure
// would print the parameter as raw bytes.
void PrintTo(const TDigraphCase& Case, std::ostream* Out) { *Out << Case.Name; }

class KrizDigraphOption : public testing::TestWithParam<TDigraphCase> {};

TEST_P(KrizDigraphOption, ComesFromTheConfigurationStore) {
  const TDigraphCase& Case = GetParam();
  // Optional, so that a case can run with no store registered. The emplace call builds the object
  // in place, which keeps the pointer stored in dmKonfig valid until the test ends.
  std::optional<TFakeConfigurationStore> Store;
  if (Case.WithStore) {
    Store.emplace();
    Store->Code = Case.Code;
    Store->Value = Case.Value;
    Store->Throw = Case.Throw;
  }
  auto K = MakeKriz();
  // Set before NewCrossword, because some answers must leave this earlier value standing.
  K->Header.DigraphsInOneCell = Case.Previous;
  ASSERT_TRUE(K->NewCrossword(3, 3));
  EXPECT_EQ(K->Header.DigraphsInOneCell, Case.Expected);
  if (Store) {
    EXPECT_EQ(Store->Reads, std::vector<std::string>{"DVOJSPOLUHLASKY_DO_JEDNEJ_BUNKY"});
  }
  EXPECT_EQ(K->GetState(), ksDesign);
}

// Code 0 with a boolean takes the stored value. A nonzero code or a missing store switches the
// option on, even when the value that came with the code is false, as in ReadFailed. Code 0 with a
// value that is no boolean counts like an exception. The names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, KrizDigraphOption,
    testing::Values(TDigraphCase{"True", true, 0, TVariant(true), false, 0, 1},
                    TDigraphCase{"False", true, 0, TVariant(false), false, 1, 0},
                    TDigraphCase{"StoreNotOpen", true, -2, TVariant(0), false, 0, 1},
                    TDigraphCase{"NoVariable", true, -4, TVariant(0), false, 0, 1},
                    TDigraphCase{"ReadFailed", true, -5, TVariant(false), false, 0, 1},
                    TDigraphCase{"NoStoreYet", false, 0, TVariant(), false, 0, 1},
                    // An exception keeps what the header held, either way.
                    TDigraphCase{"SearchThrowsKeepsOff", true, 0, TVariant(), true, 0, 0},
                    TDigraphCase{"SearchThrowsKeepsOn", true, 0, TVariant(), true, 1, 1},
                    TDigraphCase{"NoBooleanKeepsOff", true, 0, TVariant("maybe"), false, 0, 0},
                    TDigraphCase{"NoBooleanKeepsOn", true, 0, TVariant("maybe"), false, 1, 1}),
    [](const testing::TestParamInfo<TDigraphCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// Cells

TEST(KrizCells, ChangingAKindResetsTheCellAndMarksTheCrosswordModified) {
  auto K = MakeCrossword(4, 4);
  // A reference into the grid, so the checks below see what SetCellKind changes in place.
  TCell& Cell = K->Cells[3][3];
  Cell.LetterCell.Letter.Assign("Q");
  Cell.LetterCell.AcrossClue = 14;
  Cell.Highlight = 1;
  Cell.Mark = 5;
  TRecordingMainWindow Window;

  K->SetCellKind({3, 3}, ckClue);
  ExpectNewClueCell(Cell);
  EXPECT_EQ(Cell.Highlight, 0);
  // Mark and Id belong to the cell's place in the grid and outlast a change of kind, while
  // Highlight is cleared.
  EXPECT_EQ(+Cell.Mark, 5);
  EXPECT_EQ(+Cell.Id, CellId(*K, 3, 3));
  EXPECT_TRUE(K->IsModified());

  K->SetCellKind({3, 3}, ckSecret);
  ExpectNewLetterCell(Cell, ckSecret);
  K->SetCellKind({3, 3}, ckOutside);
  EXPECT_EQ(Cell.Kind, ckOutside);
  // Three changes of kind but one call: the first sets the modified flag, and the later two find
  // it already set.
  EXPECT_EQ(Window.Calls, std::vector<std::string>{"UpdateControls"});
}

TEST(KrizCells, ALetterCellKeepsTheBytesItDoesNotUse) {
  auto K = MakeCrossword(4, 4);
  TCell& Cell = K->Cells[2][3];
  Cell.ClueCell.Down.TermId = 0x12345678;
  Cell.ClueCell.Down.Legend.Assign("42");
  // Taken before the change. Both kinds of cell share the same storage, and bytes 21 to 71 lie
  // outside what a letter cell writes, so resetting the whole cell would alter them.
  const std::string Unused = CellBytes(Cell, 21, 72);
  K->SetCellKind({2, 3}, ckLetter);
  ExpectNewLetterCell(Cell, ckLetter);
  EXPECT_EQ(CellBytes(Cell, 21, 72), Unused);  // the file stores them as they lie
  EXPECT_EQ(Cell.ClueCell.Fixed, 0);             // the same byte as the letter's length
}

TEST(KrizCells, PositionsOutsideTheFramedGridChangeNothing) {
  const std::vector<TCellPos> Outside = {{-1, -1}, {-1, 3}, {3, -1}, {0, 3},   {3, 0},
                                         {7, 3},   {3, 7},  {43, 43}, {100000, 2}, {INT_MIN, INT_MAX}};
  auto K = MakeCrossword(4, 4);  // a 6 x 6 framed grid
  // The flag is set before recording starts, so the empty call list at the end speaks only for the
  // refused calls.
  K->SetModified();
  TRecordingMainWindow Window;
  for (const TCellPos& Pos : Outside) {
    const auto Before = Snapshot(*K);
    K->SetCellKind(Pos, ckClue);
    K->InitCell(Pos);
    K->SetCellHighlight(Pos, 1);
    EXPECT_FALSE(K->LetterFollows(Pos, drAcross));
    EXPECT_FALSE(K->LetterFollows(Pos, drDown));
    EXPECT_TRUE(Snapshot(*K) == Before) << Pos.Row << "," << Pos.Col;
  }
  EXPECT_TRUE(Window.Calls.empty());
}

// The kind may be changed anywhere in the framed grid, corners included, and not just in the inner
// cells.
TEST(KrizCells, FrameCellsCanChangeKind) {
  auto K = MakeCrossword(2, 2);
  K->SetCellKind({4, 4}, ckLetter);
  EXPECT_EQ(K->Cells[4][4].Kind, ckLetter);
  K->SetCellKind({1, 1}, ckOutside);
  EXPECT_EQ(K->Cells[1][1].Kind, ckOutside);
}

TEST(KrizCells, LetterFollowsLooksAtTheNextCellInsideTheGridOnly) {
  auto K = MakeCrossword(2, 2);
  // A damaged grid: letter kinds on the frame and, beyond the grid, in memory
  // the arrays still hold.
  K->Cells[3][4].Kind = ckLetter;
  // A secret cell counts as a letter here: looking down from (3,3) finds it and gives true.
  K->Cells[4][3].Kind = ckSecret;
  K->Cells[3][5].Kind = ckLetter;
  K->Cells[5][3].Kind = ckLetter;
  struct TCase {
    TCellPos Pos;
    int Dir;
    bool Expected;
  };
  // The frame still belongs to the grid, so (3,3) across sees the letter at (3,4). From (3,4) the
  // next cell is (3,5), also a letter, but column 5 is past the width of 4 and the answer is
  // false. A direction other than across or down gives false too.
  const std::vector<TCase> Cases = {
      {{3, 2}, drAcross, true},  {{2, 3}, drDown, true},    {{2, 2}, drAcross, false},
      {{2, 2}, drDown, false},   {{3, 3}, drAcross, true},  {{3, 3}, drDown, true},
      {{3, 4}, drAcross, false}, {{4, 3}, drDown, false},   {{3, 2}, drAny, false},
      {{3, 2}, 7, false},        {{4, 4}, drAcross, false}, {{0, 0}, drDown, false}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(K->LetterFollows(Case.Pos, Case.Dir), Case.Expected)
        << Case.Pos.Row << "," << Case.Pos.Col << " dir " << Case.Dir;
}

TEST(KrizCells, MarksAndHighlightsCoverTheFramedGrid) {
  auto K = MakeCrossword(2, 3);  // 4 x 5
  K->SetAllMarks(2);
  K->SetAllHighlights(1);
  for (int Row = 1; Row <= 4; ++Row) {
    for (int Col = 1; Col <= 5; ++Col) {
      EXPECT_EQ(+K->Cells[Row][Col].Mark, 2);
      EXPECT_EQ(K->Cells[Row][Col].Highlight, 1);
    }
  }
  // One column past the right edge and one row past the bottom: the walks must stop at the
  // header's size, not at the size of the arrays.
  EXPECT_EQ(+K->Cells[4][6].Mark, 0);
  EXPECT_EQ(K->Cells[5][1].Highlight, 0);

  K->SetCellHighlight({2, 2}, 0);
  EXPECT_EQ(K->Cells[2][2].Highlight, 0);
  K->Header.State = ksClosed;  // no crossword: no cell may be highlighted
  K->SetCellHighlight({2, 3}, 0);
  EXPECT_EQ(K->Cells[2][3].Highlight, 1);
}

TEST(KrizCells, GridWalksIgnoreADamagedSize) {
  // 43 is one more than the largest framed size of 42, and it is tried in each dimension with the
  // other one valid.
  const std::vector<std::pair<int, int>> Sizes = {{1000, 1000}, {43, 5}, {5, 43}, {-4, 6}, {0, 0}};
  for (const auto& [Height, Width] : Sizes) {
    auto K = MakeKriz();
    K->Header.Height = Height;
    K->Header.Width = Width;
    // With the state set to design, only the bad size can be the reason for refusing.
    K->Header.State = ksDesign;
    const auto Before = Snapshot(*K);
    K->SetAllMarks(1);
    K->SetAllHighlights(1);
    K->SetCellKind({2, 2}, ckClue);
    K->InitCell({3, 3});
    // Starts at a plausible position, so the cleared result proves that the call wrote to it.
    TCellPos Pos{5, 5};
    K->CellIdToPos(7, Pos);
    EXPECT_EQ(Pos, (TCellPos{-1, -1}));
    EXPECT_FALSE(K->IsValidPos({2, 2}));
    EXPECT_TRUE(Snapshot(*K) == Before) << Height << " x " << Width;
  }
}

// ---------------------------------------------------------------------------
// Positions and ids

TEST(KrizPositions, IdsConvertBothWays) {
  auto K = MakeCrossword(10, 15);  // 12 x 17
  struct TCase {
    int Id;
    TCellPos Pos;
  };
  // The id is made zero-based before dividing by the width of 17. Id 36 gives 35 / 17 = 2 and
  // remainder 1, hence (3,2). Ids 17 and 18 check the row end, where dividing the id itself would
  // go wrong, and 204 = 12 * 17 is the last cell.
  const std::vector<TCase> Cases = {{0, {-1, -1}},   {-5, {-1, -1}}, {1, {1, 1}},          {17, {1, 17}},
                                    {18, {2, 1}},    {36, {3, 2}},   {204, {12, 17}},      {205, {-1, -1}},
                                    {INT_MIN, {-1, -1}}, {INT_MAX, {-1, -1}}};
  for (const TCase& Case : Cases) {
    TCellPos Pos{9, 9};
    K->CellIdToPos(Case.Id, Pos);
    EXPECT_EQ(Pos, Case.Pos) << "id " << Case.Id;
    if (Case.Pos.Row != -1) {
      EXPECT_EQ(+K->Cells[Pos.Row][Pos.Col].Id, Case.Id);
    }
  }
  // The conversion does not look at the state.
  K->Header.State = ksClosed;
  TCellPos Pos;
  K->CellIdToPos(204, Pos);
  EXPECT_EQ(Pos, (TCellPos{12, 17}));
}

TEST(KrizPositions, ValidityAndTheFrame) {
  auto K = MakeKriz();
  K->Header.Height = 6;
  K->Header.Width = 8;
  // IsValidPos needs an existing crossword as well as a fitting size, whereas IsOnBorder looks at
  // the size alone and answers even in state 0.
  EXPECT_FALSE(K->IsValidPos({1, 1}));  // state 0: no crossword
  EXPECT_TRUE(K->IsOnBorder({1, 1}));
  ASSERT_TRUE(K->NewCrossword(4, 6));
  EXPECT_TRUE(K->IsValidPos({1, 1}));
  EXPECT_TRUE(K->IsOnBorder({1, 1}));
  struct TCase {
    TCellPos Pos;
    bool Valid;
    bool Border;
  };
  // A position past the edge is neither valid nor on the border; the border is the outermost ring
  // itself.
  const std::vector<TCase> Cases = {{{6, 8}, true, true},   {{3, 4}, true, false},  {{6, 3}, true, true},
                                    {{3, 8}, true, true},   {{0, 3}, false, false}, {{7, 3}, false, false},
                                    {{3, 9}, false, false}, {{-1, -1}, false, false}};
  for (const TCase& Case : Cases) {
    EXPECT_EQ(K->IsValidPos(Case.Pos), Case.Valid) << Case.Pos.Row << "," << Case.Pos.Col;
    EXPECT_EQ(K->IsOnBorder(Case.Pos), Case.Border) << Case.Pos.Row << "," << Case.Pos.Col;
  }
}

TEST(KrizPositions, PositionAndSizeTexts) {
  auto K = MakeCrossword(10, 15);
  const std::string Blanks(18, ' ');
  // The text counts without the frame, so each coordinate is one less: (11,16) reads [10, 15].
  // Frame cells and positions outside the grid give 18 blanks instead of an empty string.
  const std::vector<std::pair<TCellPos, std::string>> Cases = {
      {{2, 2}, "[1, 1]"}, {{11, 16}, "[10, 15]"}, {{5, 3}, "[4, 2]"}, {{1, 5}, Blanks},
      {{12, 3}, Blanks},  {{4, 17}, Blanks},      {{-1, -1}, Blanks}, {{13, 3}, Blanks}};
  for (const auto& [Pos, Text] : Cases) EXPECT_EQ(K->PosText(Pos), Text) << Pos.Row << "," << Pos.Col;
  EXPECT_EQ(K->SizeText(), "(10 x 15)");

  K->Header.State = ksClosed;
  EXPECT_EQ(K->PosText({2, 2}), Blanks);
  EXPECT_EQ(K->SizeText(), "");
}

TEST(KrizPositions, DistanceNeedsTwoValidPositions) {
  auto K = MakeCrossword(5, 5);
  // The distance is the sum of the row and column differences: 3 + 5 = 8, the same in both orders.
  // Since it cannot be negative, -1 is free to mean an unusable position.
  EXPECT_EQ(K->Distance({2, 2}, {5, 7}), 8);
  EXPECT_EQ(K->Distance({5, 7}, {2, 2}), 8);
  EXPECT_EQ(K->Distance({3, 3}, {3, 3}), 0);
  EXPECT_EQ(K->Distance({3, 3}, {-1, -1}), -1);
  EXPECT_EQ(K->Distance({8, 3}, {3, 3}), -1);
  K->Header.State = ksClosed;
  EXPECT_EQ(K->Distance({2, 2}, {3, 3}), -1);
}

TEST(KrizPositions, MakeAndClearPositions) {
  TCellPos Pos;
  TKriz::MakePos(3, 9, Pos);
  EXPECT_EQ(Pos, (TCellPos{3, 9}));
  TKriz::ClearPos(Pos);
  EXPECT_EQ(Pos, (TCellPos{-1, -1}));
}

TEST(KrizPositions, FindWordLooksUpClueAndDirectionWhileACrosswordExists) {
  auto K = MakeCrossword(4, 4);
  // The slot list counts from 1, so a count of 3 covers slots 1 to 3.
  K->ZadaniaCount = 3;
  K->Slots[1] = TSlot{};
  K->Slots[1].ClueId = 9;
  K->Slots[1].Dir = drDown;
  K->Slots[2].ClueId = 9;
  K->Slots[2].Dir = drAcross;
  K->Slots[3].ClueId = 9;
  K->Slots[3].Dir = drAcross;
  K->Slots[4].ClueId = 20;  // beyond the slot count
  // Slots 2 and 3 both match, and the lower one is returned.
  EXPECT_EQ(K->FindWord(9, drAcross), 2);
  EXPECT_EQ(K->FindWord(9, drDown), 1);
  EXPECT_EQ(K->FindWord(20, drAcross), -1);
  // drAny is no wildcard: it matches neither the across nor the down slots of clue 9.
  EXPECT_EQ(K->FindWord(9, drAny), -1);
  K->Header.State = ksClosed;
  EXPECT_EQ(K->FindWord(9, drAcross), -1);
  K->Header.State = ksDesign;
  K->ZadaniaCount = 100000;  // a damaged count stays within the list
  // No slot holds clue -7, so the search runs to its end and would leave the array if it trusted
  // the count.
  EXPECT_EQ(K->FindWord(-7, drAcross), -1);
}

}  // namespace
