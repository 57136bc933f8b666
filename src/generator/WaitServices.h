#pragma once

#include <string>

#include "model/MainWindowServices.h"

// What the verification and generation run and the generator need from the
// wait window. The wait window implements it while it exists; the helpers
// below do nothing (and answer False) while none is set, so the generator
// runs headless in tests and benchmarks. Texts are UTF-8; a carriage return
// ("\r") breaks a text into lines.
class TWaitServices {
 public:
  virtual ~TWaitServices() = default;

  // Adds Text as new last lines (an empty text adds one empty line).
  virtual void AddLine(const std::string& Text) = 0;
  // Replaces the line N places above the last one (0: the last line) when
  // there are more than N lines.
  virtual void ReplaceLine(const std::string& Text, int N) = 0;
  virtual void AppendToLastLine(const std::string& Text) = 0;
  // The user pressed Abort.
  virtual bool CancelRequested() = 0;
  // Moves the window's top left corner, in five steps when Animated.
  virtual void MoveWindow(int X, int Y, bool Animated) = 0;
  virtual void Stopwatch(bool Start) = 0;
  virtual void SoundButton(bool On) = 0;
  virtual void SoundFinish() = 0;
  // The window's bounds on the screen.
  virtual TScreenRect GetBounds() = 0;
};

// The one implementation, or nullptr; the caller keeps ownership.
void SetWaitServices(TWaitServices* Services);
TWaitServices* WaitServices();

bool WaitWindowExists();
void WaitAddLine(const std::string& Text);
void WaitReplaceLine(const std::string& Text, int N);
void WaitAppendToLastLine(const std::string& Text);
bool WaitCancelRequested();
void WaitMoveWindow(int X, int Y, bool Animated);
void WaitStopwatch(bool Start);
void WaitSoundButton(bool On);
void WaitSoundFinish();
// An empty rectangle without a window.
TScreenRect WaitGetBounds();
