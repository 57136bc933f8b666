/*
 * Turns each window call into one line of text, the method name first and then its arguments, and
 * appends it to Calls. The constructor registers the object as the current main window services,
 * so code that asks for them reaches this recorder until the destructor withdraws it. Questions
 * are logged as well, then answered from public fields that a test can set beforehand.
 */
#include "support/RecordingMainWindow.h"

#include <sstream>

namespace {
// Stream formatting drops trailing zeros, so 5.0 is logged as "5" where std::to_string would give
// "5.000000".
std::string Number(double Value) {
  std::ostringstream Out;
  Out << Value;
  return Out.str();
}
}  // namespace

TRecordingMainWindow::TRecordingMainWindow() { SetMainWindowServices(this); }

TRecordingMainWindow::~TRecordingMainWindow() {
  // Withdraws only itself: another implementation registered in the meantime stays in place.
  if (MainWindowServices() == this) SetMainWindowServices(nullptr);
}

int TRecordingMainWindow::Count(const std::string& Name) const {
  int Result = 0;
  // The blank after the name keeps longer names out: "Show" does not count "ShowWords", while
  // "DrawCell" counts "DrawCell 2 3".
  for (const std::string& Call : Calls)
    if (Call == Name || Call.rfind(Name + " ", 0) == 0) ++Result;
  return Result;
}

void TRecordingMainWindow::DrawCell(int Row, int Col) {
  Calls.push_back("DrawCell " + std::to_string(Row) + " " + std::to_string(Col));
}

void TRecordingMainWindow::UpdateControls() { Calls.push_back("UpdateControls"); }

void TRecordingMainWindow::SetTitle(const std::string& Title) { Calls.push_back("SetTitle " + Title); }

void TRecordingMainWindow::StartBlink(const TCellPos& Cell, int Mode) {
  Calls.push_back("StartBlink " + std::to_string(Cell.Row) + " " + std::to_string(Cell.Col) + " " +
                  std::to_string(Mode));
}

void TRecordingMainWindow::ShowProgress(double Done, double Total) {
  Calls.push_back("ShowProgress " + Number(Done) + " " + Number(Total));
}

void TRecordingMainWindow::Log(const std::string& Line) { Calls.push_back("Log " + Line); }

void TRecordingMainWindow::RefreshWordList() { Calls.push_back("RefreshWordList"); }

void TRecordingMainWindow::SetPositionText(const std::string& Text) { Calls.push_back("SetPositionText " + Text); }

bool TRecordingMainWindow::ResetUnprotectedShown() {
  Calls.push_back("ResetUnprotectedShown");
  return ResetUnprotectedShownAnswer;
}

bool TRecordingMainWindow::ShowWords() {
  Calls.push_back("ShowWords");
  return ShowWordsAnswer;
}

int TRecordingMainWindow::CategorySchema() {
  Calls.push_back("CategorySchema");
  return CategorySchemaAnswer;
}

void TRecordingMainWindow::PlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) {
  // Logs the size of Bounds, not its place: Left 10 and Right 110 give 100. The incoming X and Y
  // are overwritten unlogged.
  Calls.push_back("PlaceNearCell " + std::to_string(Cell.Row) + " " + std::to_string(Cell.Col) + " " +
                  std::to_string(Bounds.Right - Bounds.Left) + " " + std::to_string(Bounds.Bottom - Bounds.Top));
  X = PlaceX;
  Y = PlaceY;
}

void TRecordingMainWindow::Repaint() { Calls.push_back("Repaint"); }

void TRecordingMainWindow::ProcessMessages() { Calls.push_back("ProcessMessages"); }
