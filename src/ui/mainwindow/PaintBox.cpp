/*
 * Forwards paint, pointer and resize events to callbacks, any of which may be left empty. On a
 * paint, OnPaint runs first and can still update Image, whose exposed part is then copied to the
 * same place.
 */
#include "ui/mainwindow/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);
  // Qt no longer clears the background, so the callback or the image must cover the exposed area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* Event) {
  QPainter G(this);
  if (OnPaint) OnPaint(G, Event->rect());
  if (ShowsImage) G.drawImage(Event->rect(), Image, Event->rect());
}

void TPaintBox::mousePressEvent(QMouseEvent* Event) {
  if (OnMouseDown) OnMouseDown(Event);
}
void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
  if (OnMouseMove) OnMouseMove(Event);
}
void TPaintBox::mouseReleaseEvent(QMouseEvent* Event) {
  if (OnMouseUp) OnMouseUp(Event);
}
// Qt sends a double click in place of the second press; it counts as a press.
void TPaintBox::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (OnDoubleClick)
    OnDoubleClick(Event);
  else if (OnMouseDown)
    OnMouseDown(Event);
}
void TPaintBox::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (OnResize) OnResize();
}
