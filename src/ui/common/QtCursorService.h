#pragma once

#include "platform/Cursor.h"

// The screen cursor through Qt's application-wide override cursor: the
// default shape is no override at all.
class TQtCursorService : public TCursorService {
 public:
  TCursorShape GetCursor() const override { return current_; }
  void SetCursor(TCursorShape Shape) override;

 private:
  TCursorShape current_ = crDefault;
};
