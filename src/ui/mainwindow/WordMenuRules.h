#pragma once

#include <string>

#include "model/KrizRecords.h"

class TKriz;

// The word popup's enable rules, captions and the cell and word its
// commands act on, as plain functions of the crossword, so they are checked
// without a screen. The word keys use the same rules.

struct TWordMenuInput {
  bool ListPage = false;
  // List page: the selected list row (the header is row 0).
  int SelectedListRow = 0;
  // Grid page: the cell under the press and its half (0 upper, 1 lower,
  // 2 outside the grid).
  TCellPos GridCell;
  int GridHalf = 2;
  // The commands whose windows may not be there: the clue editor and the
  // word selection window.
  bool ClueEditorAvailable = false;
  bool WordSelectionAvailable = false;
};

struct TWordMenuStates {
  TCellPos PopupCell;
  // The slot the commands act on; kept from before unless Set.
  bool SelectedWordSet = false;
  int SelectedWord = 0;
  bool HasWord = false, NoWord = false, CanSwitch = false, CanJump = false;
  // Every item of the first level shows exactly when the cell is an inner cell.
  bool ItemsVisible = false;
  bool EditEnabled = false, ProtectEnabled = false, ExcludeEnabled = false, InsertEnabled = false,
       JumpEnabled = false, SwitchEnabled = false;
  // The separator before the switch item and the item itself: grid page only.
  bool SwitchVisible = false;
  std::string ProtectCaption, JumpCaption;
  // Empty: the switch item keeps its caption.
  std::string SwitchCaption;
};

TWordMenuStates WordMenuStatesFor(const TKriz& K, const TWordMenuInput& In);

// Whether the cell may switch between word cell and clue cell: an empty
// word letter cell; an outside cell that ends no word; a clue cell that ends
// no word, holds no solution and starts no secret part.
bool CanSwitchCellType(const TKriz& K, const TCellPos& Pos);

// The question before a word is blocked for every crossword; Word is the
// slot's text in cell codes (Windows-1250), written out for the user.
std::string ExcludeForeverQuestion(const std::string& Word);

// The switch's refusal, with the reason a check gave.
std::string SwitchRefusalText(const std::string& Reason);
