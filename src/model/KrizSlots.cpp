// Word slots and statistics: the slot list derived from the grid, the clue
// texts and legends, the counters between rebuilds and the backtrack limit.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Real48.h"
#include "platform/Rounding.h"
#include "platform/Win1250.h"
#include "store/ClueLookup.h"
#include "store/Dm.h"
#include "store/Settings.h"

namespace {

// A half that opens no slot and starts no secret part. Its protection,
// secret number and legend stay: the user sees them again should the word
// come back.
void ResetOpenHalf(TClueHalf& Half) {
  Half.Length = 0;
  Half.TermId = -1;
  Half.StornoCount = 0;
  Half.IsSecret = 0;
  Half.HasText = 0;
  Half.Category = -1;
  Half.TermFlag = 255;
}

// The decimal text of a number, written without the heap: the rebuild runs
// inside the generator's loop.
template <size_t N>
void AssignNumber(TShortString<N>& Target, long long Value) {
  char Buffer[24];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  Target.Assign(std::string_view(Buffer, static_cast<size_t>(Result.ptr - Buffer)));
}

// Two decimals with "." whatever the locale; short enough for a string
// without the heap.
std::string FormatAverage(double Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, 2);
  if (Result.ec != std::errc()) return "0.00";
  return std::string(Buffer, Result.ptr);
}

}  // namespace

bool TKriz::IsLetterCell(int Row, int Col) const {
  if (!InGrid(Row, Col)) return false;
  const uint8_t Kind = Cells[Row][Col].Kind;
  return Kind == ckSecret || Kind == ckLetter;
}

void TKriz::Recalculate(bool Paint) {
  ZadaniaCount = 0;
  ZadaniaNevyrieseneCount = 0;
  ProtectedCount = 0;
  // The list about to be built matches the grid again.
  StructureChanged = 0;
  int MinLen = 10000;
  int MaxLen = 0;
  double Sum = 0.0;
  int LetterCells = 0;
  int SecretCells = 0;

  const int Height = GridHeight();
  const int Width = GridWidth();
  for (int Row = 2; Row < Height; ++Row) {
    for (int Col = 2; Col < Width; ++Col) {
      TCell& Cell = Cells[Row][Col];
      if (Cell.Kind == ckLetter) {
        ++LetterCells;
        continue;
      }
      if (Cell.Kind == ckSecret) {
        ++SecretCells;
        continue;
      }
      if (Cell.Kind != ckClue) continue;

      bool InUse = false;
      for (int Dir : {drAcross, drDown}) {
        TClueHalf& Half = HalfOf(Cell, Dir);
        if (Half.IsSecret == 1) {
          InUse = true;
          continue;
        }
        // Every slot needs a clue half and a first letter cell of its own,
        // so the list cannot overflow; the test only guards the array.
        if (!LetterFollows({Row, Col}, Dir) || ZadaniaCount >= MaxSlots) {
          ResetOpenHalf(Half);
          continue;
        }
        const int N = ++ZadaniaCount;
        TSlot& Slot = Slots[N];
        Slot.ClueId = IdOf(Row, Col);
        Slot.Dir = static_cast<uint8_t>(Dir);
        Slot.Number = N;
        int SecretLetters = 0;
        int ProtectedCrossings = 0;
        Slot.Length = MeasureWord({Row, Col}, Dir, SecretLetters, ProtectedCrossings);
        Slot.SecretLetters = SecretLetters;
        Slot.Priority = WordPriority(Slot.Length, SecretLetters + ProtectedCrossings);
        Slot.Category = Half.Category;
        Slot.TermFlag = Half.TermFlag;
        Slot.TermId = Half.TermId;
        Slot.GenFlag = 0;
        if (Slot.TermId == -1) {
          ++ZadaniaNevyrieseneCount;
          Slot.Text.Clear();
        }
        MinLen = std::min<int>(MinLen, Slot.Length);
        MaxLen = std::max<int>(MaxLen, Slot.Length);
        Sum = Real48Round(Sum + Slot.Length);
        AssignNumber(Half.Legend, N);
        Half.HasText = 1;
        InUse = true;
        if (IsWordProtected(N)) ++ProtectedCount;
      }
      Cell.ClueCell.InUse = InUse ? 1 : 0;
      if (!InUse) {
        ResetOpenHalf(Cell.ClueCell.Across);
        ResetOpenHalf(Cell.ClueCell.Down);
      }
      if (Paint) MainWindowDrawCell(Row, Col);
    }
  }

  Header.LetterCellCount = LetterCells;
  Header.SecretCellCount = SecretCells;
  Header.Statistiky.MinWordLen = MinLen;
  Header.Statistiky.MaxWordLen = MaxLen;
  double Average = 0.0;
  const int N = ZadaniaCount;
  if (N >= 1) {
    Average = Real48Round(Sum / N);
    Header.Statistiky.Complexity = ComputeComplexity();
    for (int I = 1; I <= N; ++I) SlotOrder[I] = I;
    // An exchange sort by descending priority; ties are shuffled by chance,
    // so equal words come in varying order from one rebuild to the next.
    for (int I = 1; I < N; ++I) {
      for (int J = I + 1; J <= N; ++J) {
        const int AtI = Slots[SlotOrder[I]].Priority;
        const int AtJ = Slots[SlotOrder[J]].Priority;
        if (AtJ > AtI || (AtJ == AtI && RandomChance(0.5))) std::swap(SlotOrder[I], SlotOrder[J]);
      }
    }
  }
  Header.Statistiky.AvgRiesenieLen = TReal48::FromDouble(Average);
  if (Settings.ShowMetering) MainWindowSetPositionText(FormatAverage(Average));
}

int TKriz::MeasureWord(const TCellPos& Pos, int Dir, int& SecretLetters, int& ProtectedCrossings) const {
  SecretLetters = 0;
  ProtectedCrossings = 0;
  if (!IsValidPos(Pos) || (Dir != drAcross && Dir != drDown)) return 0;
  const int RowStep = Dir == drDown ? 1 : 0;
  const int ColStep = Dir == drAcross ? 1 : 0;
  const int CrossDir = OtherDirection(Dir);
  int Length = 0;
  for (int Row = Pos.Row + RowStep, Col = Pos.Col + ColStep; IsLetterCell(Row, Col); Row += RowStep, Col += ColStep) {
    ++Length;
    const TCell& Cell = Cells[Row][Col];
    if (Cell.Kind == ckSecret) {
      ++SecretLetters;
      continue;
    }
    TCellPos Cross;
    CellIdToPos(Dir == drAcross ? Cell.LetterCell.DownClue : Cell.LetterCell.AcrossClue, Cross);
    if (!IsValidPos(Cross)) continue;
    const TCell& Clue = Cells[Cross.Row][Cross.Col];
    if (Clue.Kind == ckClue && HalfOf(Clue, CrossDir).Protected == 1) ++ProtectedCrossings;
  }
  return Length;
}

int TKriz::WordPriority(int L, int K) {
  // The weight comes from the configuration without an upper bound, so the
  // sum is taken wide and kept within the field.
  const int64_t W = Settings.FixedCellWeight;
  int64_t P = int64_t(L) - K + W * K;
  if (L > 7 && K > 0) P += 3 * W * K;
  return ClampToInt32(P);
}

TReal48 TKriz::ComputeComplexity() const {
  if (Header.State < ksDesign) return TReal48::FromDouble(-1.0);
  return TReal48::FromDouble(3.0 * Header.SecretCellCount + double(Header.LetterCellCount));
}

std::string TKriz::SlotLetters(int Slot) const {
  if (!IsSlot(Slot)) return "";
  const TSlot& S = Slots[Slot];
  if (S.TermId == -1 || (S.Dir != drAcross && S.Dir != drDown)) return "";
  TCellPos Clue;
  CellIdToPos(S.ClueId, Clue);
  if (!InGrid(Clue)) return "";
  const bool Shown = MainWindowShowWords();
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
  std::string Letters;
  int Row = Clue.Row + RowStep;
  int Col = Clue.Col + ColStep;
  for (int I = 1; I <= S.Length && IsLetterCell(Row, Col); ++I, Row += RowStep, Col += ColStep) {
    if (Shown) {
      Letters += Cells[Row][Col].LetterCell.Letter.View();
    } else {
      Letters += "_ ";
    }
  }
  return DecodeDigraphs(Letters);
}

std::string TKriz::SlotWord(int Slot) const {
  if (!IsSlot(Slot)) return "";
  const TSlot& S = Slots[Slot];
  if (S.Dir != drAcross && S.Dir != drDown) return "";
  TCellPos Clue;
  CellIdToPos(S.ClueId, Clue);
  if (!InGrid(Clue)) return "";
  const int RowStep = S.Dir == drDown ? 1 : 0;
  const int ColStep = S.Dir == drAcross ? 1 : 0;
  std::string Word;
  int Row = Clue.Row + RowStep;
  int Col = Clue.Col + ColStep;
  for (int I = 1; I <= S.Length && IsLetterCell(Row, Col); ++I, Row += RowStep, Col += ColStep)
    Word += Cells[Row][Col].LetterCell.Letter.View();
  return Word;
}

void TKriz::RefreshWordTexts() {
  const int N = SlotCount();
  for (int I = 1; I <= N; ++I) {
    if (Slots[I].ClueId == -1) continue;
    Slots[I].Text.Assign(Utf8ToWin1250(SlotLetters(I)));
  }
}

bool TKriz::SetClueText(const TCellPos& Pos, int Dir, std::string_view ClueText, std::string_view Legend) {
  if (!IsValidPos(Pos) || (Dir != drAcross && Dir != drDown)) return false;
  TCell& Cell = Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue) return false;
  TClueTexts& Texts = ClueTexts[Pos.Row][Pos.Col];
  TClueHalf& Half = HalfOf(Cell, Dir);
  TextOf(Texts, Dir).Assign(Utf8ToWin1250(ClueText));
  Half.Legend.Assign(Utf8ToWin1250(Legend));
  Half.HasText = 1;
  Texts.Id = IdOf(Pos.Row, Pos.Col);
  return true;
}

bool TKriz::ClearClueText(const TCellPos& Pos, int Dir) {
  if (!IsValidPos(Pos) || (Dir != drAcross && Dir != drDown)) return false;
  TCell& Cell = Cells[Pos.Row][Pos.Col];
  if (Cell.Kind != ckClue) return false;
  TClueHalf& Half = HalfOf(Cell, Dir);
  Half.HasText = 0;
  TextOf(ClueTexts[Pos.Row][Pos.Col], Dir).Clear();
  Half.Legend.Clear();
  return true;
}

bool TKriz::ReloadClueTexts() {
  if (!dm) return false;
  TCursorGuard Hourglass(crHourGlass);
  bool Ok = true;
  const int N = SlotCount();
  // One prepared lookup per word length for the whole reload.
  TClueLookup Lookup(*dm);
  for (int I = 1; I <= N; ++I) {
    const TSlot& Slot = Slots[I];
    if (Slot.ClueId != -1 && Slot.TermId != -1) {
      // One word whose clue cannot be read (a clue table that is missing or
      // damaged) fails the reload, but the other words still get theirs.
      try {
        std::string Clue;
        std::string Other;
        Lookup.GetClues(Slot.TermId, Slot.Length, false, Clue, Other);
        if (!Clue.empty()) {
          TCellPos Pos;
          CellIdToPos(Slot.ClueId, Pos);
          char Legend[16];
          const auto End = std::to_chars(Legend, Legend + sizeof Legend, I).ptr;
          SetClueText(Pos, Slot.Dir, Clue, std::string_view(Legend, static_cast<size_t>(End - Legend)));
        }
      } catch (...) {
        Ok = false;
      }
    }
    if (I % 10 == 0) MainWindowShowProgress(I, N);
  }
  try {
    dm->CloseTables();
  } catch (...) {
    Ok = false;
  }
  return Ok;
}

// ---------------------------------------------------------------------------
// Counters: the main window shows its command for the unprotected words only
// while 0 < protected < solved, so it is told when that may have changed.

void TKriz::IncProtectedCount() {
  ++ProtectedCount;
  const int Solved = ZadaniaCount - ZadaniaNevyrieseneCount;
  if (ProtectedCount == 1 || ProtectedCount == Solved) MainWindowUpdateControls();
}

void TKriz::DecProtectedCount() {
  --ProtectedCount;
  const int Solved = ZadaniaCount - ZadaniaNevyrieseneCount;
  if (ProtectedCount == 0 || ProtectedCount != Solved) MainWindowUpdateControls();
}

void TKriz::IncUnsolvedCount() {
  ++ZadaniaNevyrieseneCount;
  const int Solved = ZadaniaCount - ZadaniaNevyrieseneCount;
  if (Solved == ProtectedCount && MainWindowResetUnprotectedShown()) MainWindowUpdateControls();
}

void TKriz::DecUnsolvedCount() {
  --ZadaniaNevyrieseneCount;
  if (ProtectedCount > 0 && !MainWindowResetUnprotectedShown()) MainWindowUpdateControls();
}

int TKriz::ComputeBacktrackLimit() const {
  // A negative ratio (the fallback -1.0 among them) would end every fill at
  // its first dead end; it means no limit.
  if (Header.State < ksReady || !Settings.LimitBacktracks || !(Settings.BacktrackRatio >= 0.0)) return -1;
  return ClampToInt32(RoundHalfEven(Settings.BacktrackRatio * ZadaniaCount));
}
