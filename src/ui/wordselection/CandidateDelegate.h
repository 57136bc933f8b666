#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "ui/wordselection/ManInsRules.h"

// Draws a candidate row's cells: the grid's own background, then the text 3
// pixels in and 1 pixel down in the colour the row has now.
class TCandidateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The colour of a row at paint time; the window answers from the
  // crossword, so a change there shows at the next paint.
  std::function<TCandidateColour(int Row, bool Selected)> ColourOf;

  // The pen of a colour rule; ccNormal takes the palette's text colour.
  static QColor ColourValue(TCandidateColour Colour, const QColor& Normal);

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};
