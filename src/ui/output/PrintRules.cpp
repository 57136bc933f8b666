/*
 * Turns numbers and check box states into picture sizes, slider values, control states and message
 * texts. The functions keep no state and depend on nothing but their arguments, so call order
 * doesn't matter. Both step functions first pass the size through QualitySliderValue, whereas
 * ExportPictureSize takes the cell size unclamped. Line breaks in the texts are a lone "\r".
 */
#include "ui/output/PrintRules.h"

#include <algorithm>
#include <cstdint>

#include "platform/Rounding.h"

namespace {

// An empty Reason adds nothing, so the text doesn't end in an empty pair of brackets.
std::string WithReason(std::string Text, const std::string& Reason) {
  if (!Reason.empty()) Text += "\r\r(" + Reason + ")";
  return Text;
}

}  // namespace

TPictureSize ExportPictureSize(int Width, int Height, int DotsPerCell) {
  // The frame takes one cell on both sides of the grid, hence minus 2 in either direction.
  const int64_t Across = Width - 2, Down = Height - 2;
  if (Across <= 0 || Down <= 0 || DotsPerCell <= 0) return {};
  // In 64 bits: a stored cell size may be far beyond the slider's range.
  int64_t Dots = DotsPerCell;
  // The division rounds down, so the side stays within the limit. The second check works on the
  // size already lowered and can only lower it further. A 17 x 12 grid at 500 has 15 x 10 inner
  // cells: 7500 is too wide, 6000 / 15 gives 400, and the picture becomes 6000 x 4000.
  if (Across * Dots > MaxPictureSide) Dots = MaxPictureSide / Across;
  if (Down * Dots > MaxPictureSide) Dots = MaxPictureSide / Down;
  return {int(Dots), int(Across * Dots), int(Down * Dots)};
}

int QualitySliderValue(int DotsPerCell) { return std::clamp(DotsPerCell, MinDotsPerCell, MaxDotsPerCell); }

int NearestQualityStep(int DotsPerCell) {
  const int Clamped = QualitySliderValue(DotsPerCell);
  // Whole sizes never fall halfway between two steps because the step is odd: 137 / 25 = 5.48
  // gives 125, 138 / 25 = 5.52 gives 150.
  return int(RoundHalfEven(double(Clamped) / DotsPerCellStep)) * DotsPerCellStep;
}

int NextQualityStep(int DotsPerCell, int Direction) {
  const int Clamped = QualitySliderValue(DotsPerCell);
  // The steps below and above; a size on a step has itself as both.
  const int Below = Clamped / DotsPerCellStep * DotsPerCellStep;
  const int Above = Below == Clamped ? Clamped : Below + DotsPerCellStep;
  // From 130 the steps are 125 and 150, so up gives 150 and down 125. From 125, itself a step, one
  // more step is added or taken: 150 or 100. At 300 the move up reaches 325 and the clamp returns
  // it to 300.
  const int Next = Direction > 0 ? Above + (Above == Clamped ? DotsPerCellStep : 0)
                                 : Below - (Below == Clamped ? DotsPerCellStep : 0);
  return QualitySliderValue(Next);
}

bool PrintLandscape(int Height, int Width) { return Height < Width; }

TPrintDialogStates PrintDialogStatesFor(bool PrintTicked, bool ExportTicked, bool WordListTicked) {
  TPrintDialogStates Out;
  Out.OkEnabled = PrintTicked || ExportTicked;
  // The word list counts even while the export box is not ticked, so the caption follows its box
  // alone.
  Out.FileCount = 1 + (WordListTicked ? 1 : 0);
  Out.ExportCaption = Out.FileCount < 2 ? "Export crossword to &file" : "Export crossword to &files";
  return Out;
}

std::string ExportReportText(const std::string& Folder, const std::vector<std::string>& Names) {
  std::string Text = Names.size() <= 1 ? "Vyexportovaný súbor: \r\r" : "Vyexportované súbory: \r\r";
  Text += Folder + "...\r";
  for (const std::string& Name : Names) Text += Name + "\r";
  return Text;
}

std::string UndefinedCluesQuestion(int Count, bool Exporting) {
  std::string Text = Count == 1 ? "One clue is not defined!" : "Some clues (" + std::to_string(Count) + ") are not defined!";
  return Text + "\r\rChcete napriek tomu tabuľku " + (Exporting ? "export" : "print") + "?";
}

std::string ClipboardCopiedText() {
  return "Copy of crossword is in the Clipboard.\r\rUse CTRL+V to paste the grid into any third party application.";
}

std::string PictureWriteErrorText(const std::string& Path, const std::string& Reason) {
  return WithReason("The crossword picture could not be written to the file:\r\r" + Path, Reason);
}

std::string WordListWriteErrorText(const std::string& Path, const std::string& Reason) {
  return WithReason("The word list could not be written to the file:\r\r" + Path, Reason);
}

std::string NoPrinterText() { return "No default printer is set up.\r\rThe crossword was not printed."; }

std::string PrintErrorText(const std::string& Printer) {
  return "Printing the crossword failed on the printer:\r\r" + Printer;
}
