#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Real48.h"
#include "platform/ShortString.h"

// The records of the crossword model. The header, the cell records and the
// clue texts are stored in the crossword file exactly as they lie in memory,
// so they are packed and their sizes and offsets are pinned below. Their
// wider fields lie at unaligned addresses: read them by value where a
// reference would bind (EXPECT_EQ(+Cell.Id, 7), std::max(int(H.Width), n)),
// as the compiler refuses only the non-const references. Every array of the
// model is 1-based like the grid: index 0 is never used.

constexpr int MinInnerSize = 2;       // inner rows or columns of a crossword
constexpr int MaxInnerSize = 40;
constexpr int MaxGridSize = MaxInnerSize + 2;  // rows or columns with the frame
constexpr int MaxSlots = 1600;
constexpr int MaxWordLength = 20;
constexpr int MaxClueTextLength = 125;
constexpr int MaxLegendLength = 5;
constexpr int MaxRejected = 1000;
constexpr int MaxHistory = 1000;      // the ring uses the indices 0 to 1000
constexpr int ClassCount = 4;
// The category of the words users add themselves.
constexpr int OwnWordsCategory = 10;

constexpr int16_t ProgramVersionMajor = 3;
constexpr int16_t ProgramVersionMinor = 5;

enum TCellKind : uint8_t { ckOutside = 1, ckClue = 2, ckSecret = 3, ckLetter = 4 };

enum TKrizState : int32_t { ksClosed = 0, ksDesign = 1, ksReady = 2, ksInProcess = 3, ksCompleted = 4 };

// drAny is only an argument of the slot lookup by clue.
enum TDirection : uint8_t { drAcross = 0, drDown = 1, drAny = 2 };

// A grid position, 1-based over the framed grid; (-1, -1) is no cell.
struct TCellPos {
  int32_t Row = -1;
  int32_t Col = -1;
  bool operator==(const TCellPos&) const = default;
};

#pragma pack(push, 1)

struct TWordStatistics {
  int32_t MinWordLen;
  int32_t MaxWordLen;
  TReal48 AvgRiesenieLen;
  TReal48 Complexity;
};

struct TKrizHeader {
  TShortString<47> Signature;
  TShortString<2> Language;
  int16_t VersionMajor;
  int16_t VersionMinor;
  int32_t Height;  // rows including the frame
  int32_t Width;   // columns including the frame
  TWordStatistics Statistiky;
  uint8_t Modified;
  int32_t State;  // TKrizState; a file may bring any value
  TReal48 Zoom;
  uint8_t FloatingClues;
  uint8_t RemoveNeedlessClues;
  uint8_t ResetStornoCrosswise;
  int32_t TajnickyCount;
  int32_t SecretCellCount;
  int32_t LetterCellCount;
  int32_t BacktrackCount;
  int32_t BacktrackLimit;
  uint8_t DigraphsInOneCell;
};

struct TClueHalf {
  int32_t Length;
  int32_t TermId;
  int32_t StornoCount;
  uint8_t IsSecret;
  int32_t SecretNo;
  uint8_t HasText;
  uint8_t Protected;
  TShortString<MaxLegendLength> Legend;
  int32_t Category;
  uint8_t TermFlag;
};

// The clue-cell variant of a cell's bytes 10 to 71.
struct TClueCellData {
  uint8_t Fixed;  // 1 fixed, 0 floating clue cell
  uint8_t InUse;  // 0 blind clue
  TClueHalf Across;
  TClueHalf Down;
};

// The letter-cell variant (secret and word letter cells) of the same bytes.
struct TLetterCellData {
  TShortString<1> Letter;  // empty, "A".."Z" or a one-cell code
  int32_t AcrossClue;      // clue cell id, -1 none
  int32_t DownClue;
  uint8_t SecretCross;
};

// One grid cell. Both variants lie on bytes 10 to 71 (ClueCell.Fixed is the
// byte of LetterCell.Letter's length); the bytes a letter cell does not use
// keep whatever they held, because the file stores all 72 bytes as they lie.
struct TCell {
  int32_t Id = 0;
  int32_t Mark = 0;
  uint8_t Highlight = 0;
  uint8_t Kind = 0;  // TCellKind; a file may bring any value
  union {
    TClueCellData ClueCell;
    TLetterCellData LetterCell;
    uint8_t VariantBytes[62];
  };

  TCell() : VariantBytes{} {}
};

struct TClueTexts {
  int32_t Id;
  TShortString<MaxClueTextLength> AcrossText;
  TShortString<MaxClueTextLength> DownText;
};

// Secret and word letter cells hold letters; clue and outside cells do not.
constexpr bool IsLetterKind(int Kind) { return Kind == ckSecret || Kind == ckLetter; }

// The clue half of Dir (drAcross or drDown) of a clue cell.
inline TClueHalf& HalfOf(TCell& Cell, int Dir) { return Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down; }
inline const TClueHalf& HalfOf(const TCell& Cell, int Dir) {
  return Dir == drAcross ? Cell.ClueCell.Across : Cell.ClueCell.Down;
}

// The clue cell id a letter cell belongs to in Dir (-1 none). The references
// lie unaligned in the packed cell, so they are read and written by value.
inline int32_t ClueRef(const TLetterCellData& Letter, int Dir) {
  return Dir == drAcross ? Letter.AcrossClue : Letter.DownClue;
}
inline void SetClueRef(TLetterCellData& Letter, int Dir, int32_t Value) {
  if (Dir == drAcross)
    Letter.AcrossClue = Value;
  else
    Letter.DownClue = Value;
}

// The clue text of Dir of a clue cell.
inline TShortString<MaxClueTextLength>& TextOf(TClueTexts& Texts, int Dir) {
  return Dir == drAcross ? Texts.AcrossText : Texts.DownText;
}
inline const TShortString<MaxClueTextLength>& TextOf(const TClueTexts& Texts, int Dir) {
  return Dir == drAcross ? Texts.AcrossText : Texts.DownText;
}

// The record behind every node of a filled category tree: the root, a main
// category or a subcategory. The range is the span of category codes the
// node stands for.
constexpr int MaxCategoryNameLength = 60;
struct TCategoryNodeData {
  TShortString<MaxCategoryNameLength> Name;
  int32_t ParentCode;
  int32_t Code;
  int32_t RangeFrom;
  int32_t RangeTo;
  int32_t WordCount;
};

#pragma pack(pop)

// The work records of the model are never stored and keep their natural
// alignment.

struct TSlot {
  int32_t ClueId;  // -1 no slot
  uint8_t Dir;
  int32_t Number;
  int32_t Length;
  int32_t SecretLetters;
  int32_t Priority;
  int32_t Category;
  uint8_t TermFlag;
  int32_t TermId;  // -1 unsolved
  TShortString<MaxWordLength> Text;
  uint8_t GenFlag;
};

struct TRejectedTerm {
  int32_t TermId;
  int32_t Length;
};

struct TPlacementEntry {
  int32_t ClueId;
  uint8_t Dir;
  int32_t TermId;
  int32_t Length;
};

struct TClassQuota {
  int32_t Count;
  int32_t Limit;
};

struct TRelaxation {
  int32_t Mask;    // bit j-1 set: the letter at free position j is given up
  int32_t Weight;  // the crossing priorities given up
};

// The letters already fixed in one slot, rebuilt by every PrepareSlot. It is
// a work record that is never stored, so it is not packed; it owns its
// relaxation list.
struct TSlotPattern {
  int32_t SlotIndex = 0;
  int32_t ClueRow = 0;
  int32_t ClueCol = 0;
  uint8_t Dir = 0;
  int32_t Len = 0;
  int32_t KnownCount = 0;
  int32_t FreeCount = 0;
  TShortString<1> Letters[MaxWordLength + 1];  // a cell code, or "." for an empty cell
  int32_t CrossSlot[MaxWordLength + 1] = {};
  int32_t CrossPriority[MaxWordLength + 1] = {};
  int32_t CrossClue[MaxWordLength + 1] = {};
  uint8_t Relaxable[MaxWordLength + 1] = {};
  int32_t FreePos[MaxWordLength + 1] = {};
  TShortString<1> LettersCopy[MaxWordLength + 1];
  int32_t RelaxCount = 0;
  std::vector<TRelaxation> Relax;  // entries 1 to RelaxCount; entry 0 unused
  int32_t RelaxNext = 0;
};

static_assert(sizeof(TKrizHeader) == 118);
static_assert(sizeof(TClueHalf) == 30);
static_assert(sizeof(TCell) == 72);
static_assert(sizeof(TClueTexts) == 256);
static_assert(std::is_standard_layout_v<TKrizHeader> && std::is_trivially_copyable_v<TKrizHeader>);
static_assert(std::is_standard_layout_v<TCell> && std::is_trivially_copyable_v<TCell>);

static_assert(offsetof(TKrizHeader, Language) == 48);
static_assert(offsetof(TKrizHeader, VersionMajor) == 51);
static_assert(offsetof(TKrizHeader, Height) == 55);
static_assert(offsetof(TKrizHeader, Width) == 59);
static_assert(offsetof(TKrizHeader, Statistiky) == 63);
static_assert(offsetof(TKrizHeader, Modified) == 83);
static_assert(offsetof(TKrizHeader, State) == 84);
static_assert(offsetof(TKrizHeader, Zoom) == 88);
static_assert(offsetof(TKrizHeader, FloatingClues) == 94);
static_assert(offsetof(TKrizHeader, TajnickyCount) == 97);
static_assert(offsetof(TKrizHeader, BacktrackLimit) == 113);
static_assert(offsetof(TKrizHeader, DigraphsInOneCell) == 117);

static_assert(offsetof(TClueHalf, IsSecret) == 12);
static_assert(offsetof(TClueHalf, SecretNo) == 13);
static_assert(offsetof(TClueHalf, HasText) == 17);
static_assert(offsetof(TClueHalf, Legend) == 19);
static_assert(offsetof(TClueHalf, Category) == 25);
static_assert(offsetof(TClueHalf, TermFlag) == 29);

static_assert(offsetof(TCell, Kind) == 9);
static_assert(offsetof(TCell, ClueCell) == 10 && offsetof(TCell, LetterCell) == 10);
static_assert(offsetof(TClueCellData, Across) == 2 && offsetof(TClueCellData, Down) == 32);
static_assert(offsetof(TLetterCellData, AcrossClue) == 2 && offsetof(TLetterCellData, DownClue) == 6);
static_assert(offsetof(TLetterCellData, SecretCross) == 10);
