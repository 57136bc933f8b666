#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/WaitServices.h"
#include "model/MainWindowServices.h"

// Keeps the generator's lines, as the wait window shows them, and answers
// the cancel question with yes once a deadline (if any) has passed.
class TBenchWaitWindow : public TWaitServices {
 public:
  std::vector<std::string> Lines;
  std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();

  void AddLine(const std::string& Text) override { Lines.push_back(Text); }
  void ReplaceLine(const std::string& Text, int N) override {
    if (int(Lines.size()) > N) Lines[Lines.size() - 1 - size_t(N)] = Text;
  }
  void AppendToLastLine(const std::string& Text) override {
    if (Lines.empty()) Lines.emplace_back();
    Lines.back() += Text;
  }
  bool CancelRequested() override { return std::chrono::steady_clock::now() >= Deadline; }
  void MoveWindow(int, int, bool) override {}
  void Stopwatch(bool) override {}
  void SoundButton(bool) override {}
  void SoundFinish() override {}
  TScreenRect GetBounds() override { return {}; }
};

// Counts the cell repaints and message rounds the generator asks for; a
// real window would spend its time there.
class TBenchMainWindow : public TMainWindowServices {
 public:
  int64_t Repaints = 0;
  int64_t MessageRounds = 0;
  void DrawCell(int, int) override { ++Repaints; }
  void UpdateControls() override {}
  void SetTitle(const std::string&) override {}
  void StartBlink(const TCellPos&, int) override {}
  void ShowProgress(double, double) override {}
  void Log(const std::string&) override {}
  void RefreshWordList() override {}
  void SetPositionText(const std::string&) override {}
  bool ResetUnprotectedShown() override { return false; }
  bool ShowWords() override { return true; }
  int CategorySchema() override { return 0; }
  void PlaceNearCell(int&, int&, const TCellPos&, const TScreenRect&) override {}
  void Repaint() override {}
  void ProcessMessages() override { ++MessageRounds; }
};
