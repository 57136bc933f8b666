#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A drawing surface whose owner paints and handles the pointer: the grid's
// paint box shows the off-screen image of the grid, the state box draws its
// pictograms directly.
class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* Parent);

  // The grid's picture; the paint event shows it when it is set up.
  QImage Image;
  bool ShowsImage = false;

  std::function<void(QPainter&, const QRect&)> OnPaint;  // before the image is shown
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp, OnDoubleClick;
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
};
