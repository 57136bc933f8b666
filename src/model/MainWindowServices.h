#pragma once

#include <string>

#include "model/KrizRecords.h"

// A window's bounds on the screen; only its width and height count when a
// place for it is computed.
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// What the model and the generator need from the main window. The main
// window implements it; every call is synchronous on the user-interface
// thread. Texts are UTF-8.
class TMainWindowServices {
 public:
  virtual ~TMainWindowServices() = default;

  // Repaints one cell at once; an invalid or frame position paints nothing.
  virtual void DrawCell(int Row, int Col) = 0;
  // Enables the tool bar and menus for the state, modified flag and counters.
  virtual void UpdateControls() = 0;
  // The window caption shows the file title (empty: no file).
  virtual void SetTitle(const std::string& Title) = 0;
  // Mode 1: brings the cell into view and blinks it as an error; mode 2:
  // redraws it once, highlighted.
  virtual void StartBlink(const TCellPos& Cell, int Mode) = 0;
  // The progress gauge shows Done / Total.
  virtual void ShowProgress(double Done, double Total) = 0;
  virtual void Log(const std::string& Line) = 0;
  virtual void RefreshWordList() = 0;
  // The bottom position panel shows the text.
  virtual void SetPositionText(const std::string& Text) = 0;
  // True while the command that deletes the unprotected words is shown.
  virtual bool ResetUnprotectedShown() = 0;
  // False while the words and secrets are hidden.
  virtual bool ShowWords() = 0;
  // The active restriction schema, 0 to 9.
  virtual int CategorySchema() = 0;
  // A screen position for a window of the size of Bounds beside Cell, or
  // centred over the main window when Cell is not a valid position.
  virtual void PlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) = 0;
  // Repaints the main window and its grid before returning.
  virtual void Repaint() = 0;
  // Lets the application handle its pending messages during long work on
  // the user-interface thread. Nothing to do without an event loop.
  virtual void ProcessMessages() {}
};

// The one implementation, or nullptr; the caller keeps ownership. The model
// may exist before the main window and outlive it, so it calls only through
// the helpers below, which do nothing while none is set.
void SetMainWindowServices(TMainWindowServices* Services);
TMainWindowServices* MainWindowServices();

void MainWindowDrawCell(int Row, int Col);
void MainWindowUpdateControls();
void MainWindowSetTitle(const std::string& Title);
void MainWindowStartBlink(const TCellPos& Cell, int Mode);
void MainWindowShowProgress(double Done, double Total);
void MainWindowLog(const std::string& Line);
void MainWindowRefreshWordList();
void MainWindowSetPositionText(const std::string& Text);
// Without a main window: False, True (the start value of the switch) and 0.
bool MainWindowResetUnprotectedShown();
bool MainWindowShowWords();
int MainWindowCategorySchema();
// Without a main window the window stays where Bounds puts it.
void MainWindowPlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds);
void MainWindowRepaint();
void MainWindowProcessMessages();
