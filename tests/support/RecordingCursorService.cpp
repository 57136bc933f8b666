/*
 * Installs itself as the cursor service while it lives, unless another replaces it, and logs each
 * shape set.
 */
#include "support/RecordingCursorService.h"

TRecordingCursorService::TRecordingCursorService() { SetCursorService(this); }

TRecordingCursorService::~TRecordingCursorService() {
  if (CursorService() == this) SetCursorService(nullptr);
}

void TRecordingCursorService::SetCursor(TCursorShape Shape) {
  Current = Shape;
  History.push_back(Shape);
}
