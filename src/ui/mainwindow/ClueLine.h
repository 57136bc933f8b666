#pragma once

#include <QLabel>

// A clue line of the bottom bar: one line of text that ends in an ellipsis
// where the clue is longer than the line, so that it never runs over the
// other line or past the window's edge. text() keeps the whole clue.
class TClueLine : public QLabel {
 public:
  explicit TClueLine(QWidget* Parent);

  // The text as the line shows it.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};
