#pragma once

// The screen cursor as the program uses it. The user interface fills in the
// service; without one every cursor change does nothing, so the core runs and
// is tested without a screen.
enum TCursorShape {
  crDefault,
  crHourGlass,
  crDrag,
  crAcross,          // the direction cursors of the grid view
  crDownward,
  crBothDirections,
};

class TCursorService {
 public:
  virtual ~TCursorService() = default;
  virtual TCursorShape GetCursor() const = 0;
  virtual void SetCursor(TCursorShape Shape) = 0;
};

// The one service, or nullptr. The caller keeps ownership.
void SetCursorService(TCursorService* Service);
TCursorService* CursorService();

// The screen cursor now: crDefault without a service.
TCursorShape ScreenCursor();
void SetScreenCursor(TCursorShape Shape);

// Shows a cursor for the guard's lifetime and puts back the one it found,
// also when the guarded work leaves by an exception. The default form only
// remembers the cursor and restores it at the end.
class TCursorGuard {
 public:
  TCursorGuard();
  explicit TCursorGuard(TCursorShape Shape);
  ~TCursorGuard();
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;

 private:
  TCursorShape Previous;
};
