#pragma once

#include <vector>

#include "platform/Cursor.h"

// A screen cursor that remembers every cursor set on it, in order, and
// installs itself as the one service for its lifetime.
class TRecordingCursorService : public TCursorService {
 public:
  TRecordingCursorService();
  ~TRecordingCursorService() override;

  TCursorShape Current = crDefault;
  std::vector<TCursorShape> History;

  TCursorShape GetCursor() const override { return Current; }
  void SetCursor(TCursorShape Shape) override;
};
