/*
 * Passes the model's calls on to the one registered main window through a file-local pointer. The
 * pointer is tested on each call, so a window may be set or withdrawn between calls; nothing is
 * queued, and an action requested while none is set is dropped. The queries answer with fixed
 * defaults instead.
 */
#include "model/MainWindowServices.h"

namespace {
// Whoever registered the object must set nullptr before destroying it, or the helpers would call
// through a dangling pointer.
TMainWindowServices* TheServices = nullptr;
}

void SetMainWindowServices(TMainWindowServices* Services) { TheServices = Services; }

TMainWindowServices* MainWindowServices() { return TheServices; }

void MainWindowDrawCell(int Row, int Col) {
  if (TheServices) TheServices->DrawCell(Row, Col);
}

void MainWindowUpdateControls() {
  if (TheServices) TheServices->UpdateControls();
}

void MainWindowSetTitle(const std::string& Title) {
  if (TheServices) TheServices->SetTitle(Title);
}

void MainWindowStartBlink(const TCellPos& Cell, int Mode) {
  if (TheServices) TheServices->StartBlink(Cell, Mode);
}

void MainWindowShowProgress(double Done, double Total) {
  if (TheServices) TheServices->ShowProgress(Done, Total);
}

void MainWindowLog(const std::string& Line) {
  if (TheServices) TheServices->Log(Line);
}

void MainWindowRefreshWordList() {
  if (TheServices) TheServices->RefreshWordList();
}

void MainWindowSetPositionText(const std::string& Text) {
  if (TheServices) TheServices->SetPositionText(Text);
}

bool MainWindowResetUnprotectedShown() { return TheServices ? TheServices->ResetUnprotectedShown() : false; }

// With the default true, SlotLetters returns the real letters instead of "_ " placeholders when no
// window exists.
bool MainWindowShowWords() { return TheServices ? TheServices->ShowWords() : true; }

int MainWindowCategorySchema() { return TheServices ? TheServices->CategorySchema() : 0; }

void MainWindowPlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) {
  if (TheServices) {
    TheServices->PlaceNearCell(X, Y, Cell, Bounds);
  } else {
    X = Bounds.Left;
    Y = Bounds.Top;
  }
}

void MainWindowRepaint() {
  if (TheServices) TheServices->Repaint();
}

void MainWindowProcessMessages() {
  if (TheServices) TheServices->ProcessMessages();
}
