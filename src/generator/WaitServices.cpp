/*
 * Passes the run's progress texts, sound and window calls on to the one registered wait window,
 * and skips them while none is set.
 */
#include "generator/WaitServices.h"

namespace {
TWaitServices* Current = nullptr;
}

// Replaces the former pointer without deleting it; the owner must pass nullptr before its object
// dies, or later calls would use a dangling pointer.
void SetWaitServices(TWaitServices* Services) { Current = Services; }
TWaitServices* WaitServices() { return Current; }

bool WaitWindowExists() { return Current != nullptr; }

void WaitAddLine(const std::string& Text) {
  if (Current) Current->AddLine(Text);
}

void WaitReplaceLine(const std::string& Text, int N) {
  if (Current) Current->ReplaceLine(Text, N);
}

void WaitAppendToLastLine(const std::string& Text) {
  if (Current) Current->AppendToLastLine(Text);
}

bool WaitCancelRequested() { return Current && Current->CancelRequested(); }

void WaitMoveWindow(int X, int Y, bool Animated) {
  if (Current) Current->MoveWindow(X, Y, Animated);
}

void WaitStopwatch(bool Start) {
  if (Current) Current->Stopwatch(Start);
}

void WaitSoundButton(bool On) {
  if (Current) Current->SoundButton(On);
}

void WaitSoundFinish() {
  if (Current) Current->SoundFinish();
}

TScreenRect WaitGetBounds() { return Current ? Current->GetBounds() : TScreenRect{}; }
