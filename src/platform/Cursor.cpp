/*
 * Passes cursor reads and changes to a registered service, with a guard that ties a temporary
 * shape to a scope.
 */
#include "platform/Cursor.h"

namespace {
TCursorService* TheService = nullptr;
}

void SetCursorService(TCursorService* Service) { TheService = Service; }

TCursorService* CursorService() { return TheService; }

TCursorShape ScreenCursor() { return TheService ? TheService->GetCursor() : crDefault; }

void SetScreenCursor(TCursorShape Shape) {
  if (TheService) TheService->SetCursor(Shape);
}

TCursorGuard::TCursorGuard() : Previous(ScreenCursor()) {}

// Previous is initialized before the body runs, so it holds the shape from before the change.
TCursorGuard::TCursorGuard(TCursorShape Shape) : Previous(ScreenCursor()) { SetScreenCursor(Shape); }

TCursorGuard::~TCursorGuard() { SetScreenCursor(Previous); }
