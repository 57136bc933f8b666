/*
 * Paints a cell in two passes: the style draws the item without its text, then the text is drawn
 * on top in the colour that ColourOf gives for the row. ColourValue turns that rule into a pen
 * colour. Nothing is cached between paints.
 */
#include "ui/wordselection/CandidateDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

QColor TCandidateDelegate::ColourValue(TCandidateColour Colour, const QColor& Normal) {
  switch (Colour) {
    case ccUsed: return QColor(255, 0, 0);
    case ccBlocked: return QColor(128, 128, 128);
    case ccRejectedSelected: return QColor(0, 255, 255);
    case ccRejected: return QColor(0, 0, 255);
    case ccNormal: break;
  }
  // Reached by ccNormal and by a value outside the cases.
  return Normal;
}

void TCandidateDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QStyleOptionViewItem Background = Option;
  initStyleOption(&Background, Index);
  const QString Text = Background.text;
  // The text is kept aside and cleared before the style draws; otherwise it would appear twice,
  // slightly shifted.
  Background.text.clear();
  const QWidget* Widget = Option.widget;
  QStyle* Style = Widget ? Widget->style() : QApplication::style();
  Style->drawControl(QStyle::CE_ItemViewItem, &Background, Painter, Widget);

  const bool Selected = Option.state & QStyle::State_Selected;
  // A selected row needs the highlighted text colour to stay readable on the selection's
  // background. Without a ColourOf callback this colour is used for the row.
  const QColor Normal = Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text);
  const TCandidateColour Colour = ColourOf ? ColourOf(Index.row(), Selected) : ccNormal;
  // The painter is shared with the cells drawn next, so font and pen must be restored.
  Painter->save();
  Painter->setFont(Option.font);
  Painter->setPen(ColourValue(Colour, Normal));
  const QRect Area = Option.rect.adjusted(3, 1, 0, 0);
  Painter->drawText(Area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
  Painter->restore();
}
