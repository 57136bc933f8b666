#pragma once

#include <string>

#include "model/KrizRecords.h"

// The main window's enable and show rules as plain functions of the
// crossword's state and flags, so that they are checked without widgets.

// What the controls depend on.
struct TControlInput {
  int State = 0;          // the crossword state, 0 to 4
  bool Modified = false;  // the model's modified flag
  int Protected = 0;      // protected words
  int Solved = 0;         // words with a solution
  double Zoom = 1.0;
  bool ShowWords = true;
  bool ShowMetering = false;
};

// Which popup the grid opens on a right press.
enum TGridPopup { gpNone = 0, gpDesign = 1, gpWords = 2 };

struct TControlStates {
  bool Statistics = false;
  bool Save = false;
  bool DeleteContentEnabled = false;
  bool DeleteContentVisible = true;
  bool DeleteUnprotectedVisible = false;
  bool Verify = false;
  bool Generate = false;
  std::string GenerateHint;
  bool Print = false;
  bool ZoomOut = false;
  bool ZoomIn = false;
  bool SwitchesVisible = false;
  bool ShowWordsDown = false;
  bool MeteringDown = false;
  std::string ZoomText;  // empty while no crossword is open
  TGridPopup Popup = gpNone;
};

TControlStates ControlStatesFor(const TControlInput& In);

// Whether the current crossword may be given up without the unsaved-changes
// question.
bool MayDiscardWithoutAsking(int State, bool Modified, bool ConfirmDataLoss);

// The drawing tools.
enum TDrawTool { dtNone = 0, dtClue = 1, dtWord = 2, dtDummy = 3, dtSecret = 4 };
// The tool of the first button that is down, in the order dummy, word,
// clue, secret; none while the tool panel is hidden or disabled.
int CurrentToolOf(bool PanelUsable, bool ClueDown, bool WordDown, bool DummyDown, bool SecretDown);

// Mirroring: mode 0 horizontal, 1 vertical, 2 central. The mirror area is
// the inner grid without its first row and column (Height and Width count
// the frame).
bool InMirrorArea(const TCellPos& Pos, int Height, int Width);
TCellPos MirrorOf(const TCellPos& Pos, int Mode, int Height, int Width);

// The design popup's items as they show when the menu opens.
struct TDesignPopupInput {
  bool InnerCell = false;  // the pressed cell is valid and not on the border
  int Height = 0, Width = 0;
  int WordCount = 0;
  int Tool = dtNone;
  bool SecretCell = false;  // a secret letter cell or a clue cell with a secret part
};
struct TDesignPopupStates {
  bool ItemsVisible = false;
  bool SymmetryEnabled = true;
  bool DispersionEnabled = true;
  bool FillsEnabled = true;
  int CheckedTool = dtNone;
};
TDesignPopupStates DesignPopupStatesFor(const TDesignPopupInput& In);

// The message texts of the file commands for a result code; the file's
// name follows them. A save answering -1 wrote the crossword but not its
// category switches: it is reported as a warning, the others as errors.
std::string OpenErrorText(int Result);
std::string SaveErrorText(int Result);
bool SaveResultIsWarning(int Result);

// The question before painting over a secret.
std::string SecretRemovalQuestion(bool BothSecrets);

// The keys of the main window, as typed (Windows-1250 for the Slovak
// letters of the number row).
enum TKeyAction {
  kaNone,
  kaShowList,
  kaShowGrid,
  kaZoomIn,
  kaZoomOut,
  kaCentre,
  kaGenerate,
  kaToolClue,
  kaToolWord,
  kaToolDummy,
  kaToolSecret,
  kaEditClue,
  kaProtect,
  kaExclude,
  kaInsertWord,
  kaListGrid,
  kaSwitchCellType,
};
struct TKeyInput {
  char Key = 0;
  int State = 0;
  bool GridPageShown = true;
  bool ListTabVisible = false;
  bool MouseOverGrid = false;
};
TKeyAction KeyActionFor(const TKeyInput& In);

// The statistics box's text and the About text.
struct TStatisticsInput {
  std::string StateText, SizeText;
  int Secrets = 0, Solved = 0, Words = 0, MinWordLen = 0, MaxWordLen = 0;
  double AverageWordLen = 0;
};
std::string StatisticsText(const TStatisticsInput& In);
std::string AboutText(const std::string& Version, const std::string& Web, const std::string& Email);
