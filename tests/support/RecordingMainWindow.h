#pragma once

#include <string>
#include <vector>

#include "model/MainWindowServices.h"

// A main window that writes down every call, one line each, such as
// "UpdateControls", "Log Saving crossword: a.tvm" or "DrawCell 2 3", and
// answers the questions with the values a test sets. It installs itself as
// the one implementation for its lifetime.
class TRecordingMainWindow : public TMainWindowServices {
 public:
  TRecordingMainWindow();
  ~TRecordingMainWindow() override;

  std::vector<std::string> Calls;
  bool ResetUnprotectedShownAnswer = false;
  bool ShowWordsAnswer = true;
  int CategorySchemaAnswer = 0;
  int PlaceX = 0;
  int PlaceY = 0;

  void Clear() { Calls.clear(); }
  // How many calls begin with Name (a whole first word).
  int Count(const std::string& Name) const;

  void DrawCell(int Row, int Col) override;
  void UpdateControls() override;
  void SetTitle(const std::string& Title) override;
  void StartBlink(const TCellPos& Cell, int Mode) override;
  void ShowProgress(double Done, double Total) override;
  void Log(const std::string& Line) override;
  void RefreshWordList() override;
  void SetPositionText(const std::string& Text) override;
  bool ResetUnprotectedShown() override;
  bool ShowWords() override;
  int CategorySchema() override;
  void PlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) override;
  void Repaint() override;
  void ProcessMessages() override;
};
