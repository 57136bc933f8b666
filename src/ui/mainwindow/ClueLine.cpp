/*
 * Paints the label's text itself, cut to the contents width at every paint, so a resize needs no
 * stored short text.
 */
#include "ui/mainwindow/ClueLine.h"

#include <QPainter>

TClueLine::TClueLine(QWidget* Parent) : QLabel(Parent) { setWordWrap(false); }

QString TClueLine::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TClueLine::paintEvent(QPaintEvent*) {
  QPainter Canvas(this);
  Canvas.setPen(palette().color(QPalette::WindowText));
  Canvas.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}
