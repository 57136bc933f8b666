#pragma once

#include <string>
#include <vector>

// The print and export dialog's arithmetic, rules and texts as plain
// functions, so that they are checked without a screen.

// The export picture: the inner cells at DotsPerCell pixels each, the cell
// size lowered so that neither side exceeds MaxPictureSide. Width and Height
// count the grid's frame. No inner cells give an empty picture.
inline constexpr int MaxPictureSide = 6000;
struct TPictureSize {
  int DotsPerCell = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TPictureSize&) const = default;
};
TPictureSize ExportPictureSize(int Width, int Height, int DotsPerCell);

// The quality slider: 50 to 300 pixels per cell in steps of 25; a double
// click sets the middle. Its value is the cell size itself, so what it shows
// is what the picture gets: a stored size within the range shows as it is,
// also between two steps; one beyond the range shows at the range's end.
inline constexpr int MinDotsPerCell = 50;
inline constexpr int MaxDotsPerCell = 300;
inline constexpr int DotsPerCellStep = 25;
inline constexpr int MiddleDotsPerCell = 175;
int QualitySliderValue(int DotsPerCell);
// Where a move of the slider lands: a drag on the nearest step, a key or
// page step on the next step up (Direction +1) or down (-1).
int NearestQualityStep(int DotsPerCell);
int NextQualityStep(int DotsPerCell, int Direction);

// The page turns to landscape when the grid is wider than high (both count
// the frame).
bool PrintLandscape(int Height, int Width);

// What the dialog's controls show for its check boxes.
struct TPrintDialogStates {
  bool OkEnabled = false;
  int FileCount = 1;  // the files an export writes
  std::string ExportCaption;
};
TPrintDialogStates PrintDialogStatesFor(bool PrintTicked, bool ExportTicked, bool WordListTicked);

// The report after an export: the folder, then the name of each file
// written (names without the folder).
std::string ExportReportText(const std::string& Folder, const std::vector<std::string>& Names);

// The question before a word list with clues that are not defined.
std::string UndefinedCluesQuestion(int Count, bool Exporting);

// The message after the clipboard copy.
std::string ClipboardCopiedText();

// Failures: a file that could not be written (Reason may be empty), no
// default printer, a printer that failed.
std::string PictureWriteErrorText(const std::string& Path, const std::string& Reason);
std::string WordListWriteErrorText(const std::string& Path, const std::string& Reason);
std::string NoPrinterText();
std::string PrintErrorText(const std::string& Printer);
