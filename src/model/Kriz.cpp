#include "model/Kriz.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "platform/Random.h"
#include "platform/Win1250.h"
#include "store/ConfigurationStore.h"
#include "store/Dm.h"

TKriz* Kriz = nullptr;

void CreateKriz() {
  if (!Kriz) Kriz = new TKriz();
}

void FreeKriz() {
  delete Kriz;
  Kriz = nullptr;
}

// The hooks look the model up at each call: it may be created after the
// dictionary module and is freed before it.
void ConnectModelToDictionary() {
  if (!dm) return;
  dm->LoadDisabledCategoriesHook = [](int Schema) {
    if (Kriz) Kriz->LoadDisabledCategories(Schema);
  };
  dm->ClearDisabledCategoriesHook = [] {
    if (Kriz) Kriz->ClearDisabledCategories();
  };
}

namespace {

const char* const ManualRemovalLogLine = "Ručné odstránenie riešenia - zmena stavu krížovky";

void InitClueHalf(TClueHalf& Half) {
  Half.Length = 0;
  Half.TermId = -1;
  Half.StornoCount = 0;
  Half.IsSecret = 0;
  Half.SecretNo = -1;
  Half.HasText = 0;
  Half.Protected = 0;
  Half.Legend.Clear();
  Half.Category = -1;
  Half.TermFlag = 255;
}

// The reads of the configuration store give up on a missing store as on a
// closed one: the caller's fallback applies.
TVariant ReadConfiguration(std::string_view Name, int& Code) {
  if (!dmKonfig) {
    Code = -2;
    return TVariant();
  }
  return dmKonfig->GetValue(std::string(Name), Code);
}

}  // namespace

TKriz::TKriz() {
  // Every member starts at zero, so the state is already 0 and nothing is
  // called: the main window may not exist yet.
  SetState(ksClosed);
  LoadDisabledCategories(0);
}

// ---------------------------------------------------------------------------
// State and modified flag

void TKriz::SetState(int NewState) {
  const int OldState = Header.State;
  Header.State = NewState;
  if (NewState != OldState) MainWindowUpdateControls();
  if (NewState < OldState && NewState > ksDesign) MainWindowLog(ManualRemovalLogLine);
}

std::string TKriz::StateText() const {
  switch (Header.State) {
    case ksClosed: return "closed";
    case ksDesign: return "in design phase";
    case ksReady: return "ready for generation";
    case ksInProcess: return "in-process";
    case ksCompleted: return "completed";
    default: return "";
  }
}

void TKriz::SetModified() {
  const bool Changed = Header.Modified != 1;
  Header.Modified = 1;
  if (Changed) MainWindowUpdateControls();
}

void TKriz::ClearModified() {
  const bool Changed = Header.Modified != 0;
  Header.Modified = 0;
  if (Changed) MainWindowUpdateControls();
}

// ---------------------------------------------------------------------------
// A new crossword

bool TKriz::NewCrossword(int Rows, int Cols) {
  if (Rows < MinInnerSize || Rows > MaxInnerSize || Cols < MinInnerSize || Cols > MaxInnerSize) return false;
  TCursorGuard Hourglass(crHourGlass);

  // A signature read from a file may have filled all 47 places; blanks go
  // after the new text so no trace of the old one is saved.
  const std::string Version = std::to_string(ProgramVersionMajor) + "." + std::to_string(ProgramVersionMinor);
  Header.Signature.Assign(std::string(KrizSignaturePrefix) + Version);
  Header.Signature.PadWith(' ');

  Header.Language.Assign("EN");
  Header.VersionMajor = ProgramVersionMajor;
  Header.VersionMinor = ProgramVersionMinor;
  Header.Height = Rows + 2;
  Header.Width = Cols + 2;
  Header.Modified = 0;
  Header.Zoom = TReal48::FromDouble(1.0);
  Header.TajnickyCount = 0;
  Header.SecretCellCount = 0;
  Header.BacktrackCount = 0;

  // Any failure to read the option allows the digraphs; an exception leaves
  // the option as it was.
  try {
    int Code = 0;
    const TVariant Value = ReadConfiguration(DigraphsVariableName, Code);
    Header.DigraphsInOneCell = Code != 0 ? 1 : (Value.AsBoolean() ? 1 : 0);
  } catch (...) {
  }

  ClearModified();

  const int Height = Header.Height;
  const int Width = Header.Width;
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TCell& Cell = Cells[Row][Col];
      Cell.Id = (Row - 1) * Width + Col;
      if (Row == 1 || Row == Height || Col == 1 || Col == Width) {
        Cell.Kind = ckOutside;
      } else if (Row == 2 || Col == 2) {
        Cell.Kind = ckClue;
      } else {
        Cell.Kind = ckLetter;
      }
      InitCell({Row, Col});
    }
  }

  ZadaniaCount = 0;
  ZadaniaNevyrieseneCount = 0;
  ProtectedCount = 0;
  ClearRejected();
  SetState(ksDesign);
  return true;
}

// ---------------------------------------------------------------------------
// Cells

int TKriz::GridHeight() const { return Header.Height >= 1 && Header.Height <= MaxGridSize ? Header.Height : 0; }

int TKriz::GridWidth() const { return Header.Width >= 1 && Header.Width <= MaxGridSize ? Header.Width : 0; }

bool TKriz::InGrid(int Row, int Col) const {
  return Row >= 1 && Row <= GridHeight() && Col >= 1 && Col <= GridWidth();
}

void TKriz::InitCell(const TCellPos& Pos) {
  if (!InGrid(Pos)) return;
  TCell& Cell = Cells[Pos.Row][Pos.Col];
  Cell.Highlight = 0;
  Cell.VariantBytes[0] = 0;  // Fixed, or the length of Letter
  switch (Cell.Kind) {
    case ckClue:
      Cell.ClueCell.Fixed = 1;
      Cell.ClueCell.InUse = 1;
      InitClueHalf(Cell.ClueCell.Across);
      InitClueHalf(Cell.ClueCell.Down);
      break;
    case ckSecret:
    case ckLetter:
      // The character byte goes too: the file reader checks it even when
      // the letter is empty, and a former clue cell leaves its InUse byte there.
      Cell.LetterCell.Letter.Clear();
      Cell.LetterCell.Letter.Chars[0] = 0;
      Cell.LetterCell.AcrossClue = -1;
      Cell.LetterCell.DownClue = -1;
      Cell.LetterCell.SecretCross = 0;
      break;
    default:
      break;
  }
}

void TKriz::SetCellKind(const TCellPos& Pos, int Kind) {
  // A kind the file reader refuses must never get into the grid.
  if (!InGrid(Pos) || Kind < ckOutside || Kind > ckLetter) return;
  Cells[Pos.Row][Pos.Col].Kind = static_cast<uint8_t>(Kind);
  InitCell(Pos);
  SetModified();
}

bool TKriz::LetterFollows(const TCellPos& Pos, int Dir) const {
  if (!InGrid(Pos)) return false;
  int Row = Pos.Row;
  int Col = Pos.Col;
  if (Dir == drAcross) {
    ++Col;
  } else if (Dir == drDown) {
    ++Row;
  } else {
    return false;
  }
  return InGrid(Row, Col) && IsLetterKind(Cells[Row][Col].Kind);
}

void TKriz::MakePos(int Row, int Col, TCellPos& Pos) {
  Pos.Row = Row;
  Pos.Col = Col;
}

// ---------------------------------------------------------------------------
// Marks and highlights

void TKriz::SetAllMarks(int32_t Value) {
  for (int Row = 1; Row <= GridHeight(); ++Row)
    for (int Col = 1; Col <= GridWidth(); ++Col) Cells[Row][Col].Mark = Value;
}

void TKriz::SetCellHighlight(const TCellPos& Pos, uint8_t Value) {
  if (IsValidPos(Pos)) Cells[Pos.Row][Pos.Col].Highlight = Value;
}

void TKriz::SetAllHighlights(uint8_t Value) {
  for (int Row = 1; Row <= GridHeight(); ++Row)
    for (int Col = 1; Col <= GridWidth(); ++Col) Cells[Row][Col].Highlight = Value;
}

// ---------------------------------------------------------------------------
// Positions and ids

bool TKriz::IsValidPos(const TCellPos& Pos) const { return Header.State != ksClosed && InGrid(Pos); }

bool TKriz::IsOnBorder(const TCellPos& Pos) const {
  return Pos.Row == 1 || Pos.Row == Header.Height || Pos.Col == 1 || Pos.Col == Header.Width;
}

void TKriz::CellIdToPos(int Id, TCellPos& Pos) const {
  const int Height = GridHeight();
  const int Width = GridWidth();
  if (Id < 1 || Id > Height * Width) {  // also every id while the size is damaged
    ClearPos(Pos);
    return;
  }
  Pos.Row = (Id - 1) / Width + 1;
  Pos.Col = (Id - 1) % Width + 1;
}

void TKriz::ClearPos(TCellPos& Pos) {
  Pos.Row = -1;
  Pos.Col = -1;
}

int TKriz::Distance(const TCellPos& A, const TCellPos& B) const {
  if (!IsValidPos(A) || !IsValidPos(B)) return -1;
  return std::abs(A.Row - B.Row) + std::abs(A.Col - B.Col);
}

int TKriz::FindWord(int ClueId, int Dir) const {
  if (Header.State == ksClosed) return -1;
  const int Count = SlotCount();
  for (int Index = 1; Index <= Count; ++Index)
    if (Slots[Index].ClueId == ClueId && Slots[Index].Dir == Dir) return Index;
  return -1;
}

std::string TKriz::PosText(const TCellPos& Pos) const {
  if (!IsValidPos(Pos) || IsOnBorder(Pos)) return std::string(18, ' ');
  return "[" + std::to_string(Pos.Row - 1) + ", " + std::to_string(Pos.Col - 1) + "]";
}

std::string TKriz::SizeText() const {
  if (Header.State == ksClosed) return "";
  return "(" + std::to_string(Header.Height - 2) + " x " + std::to_string(Header.Width - 2) + ")";
}

// ---------------------------------------------------------------------------
// Slot pattern

int TKriz::FindWordByClue(int ClueId, int Dir) const {
  if (ClueId == -1) return -1;
  const int Count = SlotCount();
  for (int Index = 1; Index <= Count; ++Index) {
    const TSlot& Slot = Slots[Index];
    if (Slot.ClueId == ClueId && (Dir == drAny || Slot.Dir == Dir)) return Index;
  }
  return -1;
}

int TKriz::ClueIdOfLetter(const TCellPos& Pos, int Dir) const {
  if (!IsValidPos(Pos) || !IsLetterKind(Cells[Pos.Row][Pos.Col].Kind)) return -1;
  if (Dir != drAcross && Dir != drDown) return -1;
  const int RowStep = Dir == drDown ? -1 : 0;
  const int ColStep = Dir == drAcross ? -1 : 0;
  int Row = Pos.Row;
  int Col = Pos.Col;
  while (InGrid(Row, Col) && IsLetterKind(Cells[Row][Col].Kind)) {
    Row += RowStep;
    Col += ColStep;
  }
  if (!InGrid(Row, Col) || Cells[Row][Col].Kind != ckClue) return -1;
  return Cells[Row][Col].Id;
}

// The letter may be given up unless the word crossing it in the other
// direction is protected. A reference to no clue cell means no crossing word.
bool TKriz::IsRelaxableAt(const TCell& Cell, int Dir) const {
  const int CrossClueId = Dir == drAcross ? Cell.LetterCell.DownClue : Cell.LetterCell.AcrossClue;
  TCellPos CrossCluePos;
  CellIdToPos(CrossClueId, CrossCluePos);
  if (!IsValidPos(CrossCluePos)) return true;
  const TCell& Clue = Cells[CrossCluePos.Row][CrossCluePos.Col];
  if (Clue.Kind != ckClue) return true;
  const TClueHalf& Half = Dir == drAcross ? Clue.ClueCell.Down : Clue.ClueCell.Across;
  return Half.Protected == 0;
}

void TKriz::PrepareSlot(int Slot, bool WithRelax) {
  TSlotPattern& P = Pattern;
  P.SlotIndex = Slot;
  P.Len = 0;
  P.KnownCount = 0;
  P.FreeCount = 0;

  TCellPos Clue;
  int Dir = drAcross;
  if (IsSlot(Slot)) {
    CellIdToPos(Slots[Slot].ClueId, Clue);
    Dir = Slots[Slot].Dir;
  }
  P.ClueRow = Clue.Row;
  P.ClueCol = Clue.Col;
  P.Dir = static_cast<uint8_t>(Dir);

  if (InGrid(Clue) && (Dir == drAcross || Dir == drDown)) {
    const int RowStep = Dir == drDown ? 1 : 0;
    const int ColStep = Dir == drAcross ? 1 : 0;
    const int CrossDir = Dir == drAcross ? drDown : drAcross;
    int Row = Clue.Row + RowStep;
    int Col = Clue.Col + ColStep;
    // A slot longer than the pattern (possible with floating clue cells and
    // the length check skipped) is cut at its 20th letter.
    while (P.Len < MaxWordLength && InGrid(Row, Col) && IsLetterKind(Cells[Row][Col].Kind)) {
      const TCell& Cell = Cells[Row][Col];
      const int I = ++P.Len;
      if (!Cell.LetterCell.Letter.Empty()) {
        P.Letters[I].Assign(Cell.LetterCell.Letter.View());
        ++P.KnownCount;
        P.Relaxable[I] = Cell.Kind == ckLetter && IsRelaxableAt(Cell, Dir) ? 1 : 0;
        if (P.Relaxable[I]) ++P.FreeCount;
        const int CrossClueId = Dir == drAcross ? Cell.LetterCell.DownClue : Cell.LetterCell.AcrossClue;
        const int Cross = FindWordByClue(CrossClueId, CrossDir);
        if (Cross != -1) {
          P.CrossSlot[I] = Cross;
          P.CrossPriority[I] = Slots[Cross].Priority;
          P.CrossClue[I] = Slots[Cross].ClueId;
        } else {
          P.CrossSlot[I] = -1;
          P.CrossPriority[I] = 0;
          P.CrossClue[I] = -1;
        }
      } else {
        P.Letters[I].Assign(".");
        P.CrossPriority[I] = 0;
        P.Relaxable[I] = 0;
      }
      P.LettersCopy[I] = P.Letters[I];
      Row += RowStep;
      Col += ColStep;
    }
  }

  int Free = 0;
  for (int I = 1; I <= P.Len; ++I)
    if (P.Letters[I].View() != "." && P.Relaxable[I]) P.FreePos[++Free] = I;
  // The same as the count of the walk, unless a damaged cell holds "." as
  // its letter; the list decides then, so the relaxation masks match it.
  P.FreeCount = Free;

  if (WithRelax) BuildRelaxations();
}

int TKriz::PowerOfTwo(int N) {
  if (N < 0 || N > 30) return -1;
  return 1 << N;
}

int TKriz::RelaxWeight(int Mask) const {
  int Weight = 0;
  const int Count = std::clamp<int>(Pattern.FreeCount, 0, MaxWordLength);
  for (int J = 1; J <= Count; ++J) {
    const int Pos = Pattern.FreePos[J];
    if ((Mask >> (J - 1)) & 1 && Pos >= 1 && Pos <= MaxWordLength) Weight += Pattern.CrossPriority[Pos];
  }
  return Weight;
}

void TKriz::BuildRelaxations() {
  TSlotPattern& P = Pattern;
  const int Combinations = PowerOfTwo(P.FreeCount);
  P.RelaxCount = Combinations > 0 ? Combinations - 1 : 0;
  P.Relax.assign(static_cast<size_t>(P.RelaxCount) + 1, TRelaxation{0, 0});
  for (int K = 1; K <= P.RelaxCount; ++K) P.Relax[K] = TRelaxation{K, RelaxWeight(K)};
  if (P.RelaxCount >= 2) SortRelaxations(1, P.RelaxCount);
  P.RelaxNext = 1;
}

// A quicksort by ascending weight on the middle entry. Half of the passes
// count weights within a fifth of the middle one as equal, so that
// relaxations of similar cost come in varying order.
void TKriz::SortRelaxations(int First, int Last) {
  std::vector<TRelaxation>& R = Pattern.Relax;
  First = std::max(First, 1);
  Last = std::min({Last, Pattern.RelaxCount, static_cast<int>(R.size()) - 1});
  while (First < Last) {
    const double Middle = R[First + (Last - First) / 2].Weight;
    const double Tolerance = RandomChance(0.5) ? std::fabs(0.2 * Middle) : 0.0;
    int I = First;
    int J = Last;
    while (I <= J) {
      while (I < Last && R[I].Weight < Middle - Tolerance) ++I;
      while (J > First && R[J].Weight > Middle + Tolerance) --J;
      if (I <= J) {
        std::swap(R[I], R[J]);
        ++I;
        --J;
      }
    }
    // The smaller part first, so the depth stays logarithmic.
    if (J - First < Last - I) {
      SortRelaxations(First, J);
      First = I;
    } else {
      SortRelaxations(I, Last);
      Last = J;
    }
  }
}

// ---------------------------------------------------------------------------
// Letter coding

bool TKriz::IsPlainLetter(std::string_view Text, bool AllowSpace) {
  if (Text.size() != 1) return false;
  return (Text[0] >= 'A' && Text[0] <= 'Z') || (AllowSpace && Text[0] == ' ');
}

bool TKriz::IsCellCode(std::string_view Text) { return Text.size() == 1 && IsCellCode(Text[0]); }

bool TKriz::IsSpecialLetter(char Ch) { return Ch == '@' || Ch == '#' || Ch == '$' || Ch == '?' || Ch == '\0'; }

bool TKriz::IsCellCode(char Ch) { return (Ch >= 'A' && Ch <= 'Z') || Ch == '@' || Ch == '#' || Ch == '$'; }

char TKriz::CellCodeOf(std::string_view Text) {
  if (Text.size() != 1) return 0;
  const char Ch = Text[0];
  if (Ch >= 'a' && Ch <= 'z') return static_cast<char>(Ch - 'a' + 'A');
  return IsCellCode(Ch) ? Ch : 0;
}

std::string TKriz::DecodeLetter(std::string_view Text) {
  if (Text == "@") return "CH";
  if (Text == "#") return "DZ";
  if (Text == "$") return "D\u017D";
  return Win1250ToUtf8(Text);
}

std::string TKriz::DecodeDigraphs(std::string_view Text) {
  // The codes are ASCII, so they survive the conversion unchanged.
  std::string Result = Win1250ToUtf8(Text);
  Result = ReplaceAll(Result, "@", "CH");
  Result = ReplaceAll(Result, "#", "DZ");
  Result = ReplaceAll(Result, "$", "D\u017D");
  return Result;
}

std::string TKriz::EncodeDigraphs(std::string_view Text) { return std::string(Text); }

std::string TKriz::ReplaceAll(std::string_view Text, std::string_view Sub, std::string_view New) {
  std::string Result(Text);
  if (Sub.empty()) return Result;
  // Every search starts from the beginning again; as the text before a
  // replacement holds no occurrence, the search can start just before it.
  // A replacement that contains Sub itself would never end that way, so the
  // search then goes on after the inserted text.
  const bool Restart = New.find(Sub) == std::string_view::npos;
  size_t From = 0;
  for (;;) {
    const size_t At = Result.find(Sub, From);
    if (At == std::string::npos) break;
    Result.replace(At, Sub.size(), New);
    if (Restart) {
      From = At >= Sub.size() - 1 ? At - (Sub.size() - 1) : 0;
    } else {
      From = At + New.size();
    }
  }
  return Result;
}

bool TKriz::RandomChance(double P) { return RandomFraction() < P; }
