/*
 * Maps the program's cursor shapes to Qt cursors and shows them as the application's override
 * cursor, remembering the last shape for GetCursor.
 */
#include "ui/common/QtCursorService.h"

#include <QApplication>
#include <QCursor>

#include "ui/common/Images.h"

namespace {

// The direction shapes need the picture container and are plain arrows until it exists.
QCursor CursorOf(TCursorShape Shape) {
  switch (Shape) {
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crDrag: return QCursor(Qt::ClosedHandCursor);
    case crAcross: return fImages ? fImages->CursorAcross : QCursor(Qt::ArrowCursor);
    case crDownward: return fImages ? fImages->CursorDown : QCursor(Qt::ArrowCursor);
    case crBothDirections: return fImages ? fImages->CursorBoth : QCursor(Qt::ArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

void TQtCursorService::SetCursor(TCursorShape Shape) {
  // Without an application there is nothing to override, so the shape is only remembered.
  if (!qApp) {
    current_ = Shape;
    return;
  }
  // One override at most, so that the default shape is always one restore
  // away.
  bool Overridden = QApplication::overrideCursor() != nullptr;
  if (Shape == crDefault) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else if (Overridden) {
    // Replaces the top entry; setOverrideCursor would push a second one.
    QApplication::changeOverrideCursor(CursorOf(Shape));
  } else {
    QApplication::setOverrideCursor(CursorOf(Shape));
  }
  current_ = Shape;
}
