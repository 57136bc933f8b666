/*
 * Shows whether a dialog's field is valid by its text colour and weight, reads that state back
 * from the same two marks, and gives a dialog its position on the screen.
 */
#include "ui/DialogSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "model/MainWindowServices.h"

namespace {

QColor NormalInk(const QWidget* Field) {
  const QWidget* Parent = Field->parentWidget();
  return (Parent ? Parent : Field)->palette().color(QPalette::WindowText);
}

}  // namespace

void ShowFieldValidity(QWidget* Field, bool Valid) {
  QPalette P = Field->palette();
  P.setColor(QPalette::Text, Valid ? NormalInk(Field) : QColor(Qt::red));
  Field->setPalette(P);
  QFont Font = Field->font();
  Font.setBold(!Valid);
  Field->setFont(Font);
}

bool FieldShownValid(const QWidget* Field) {
  return Field->palette().color(QPalette::Text) == NormalInk(Field) && !Field->font().bold();
}

void PlaceDialogNearCell(QWidget* Dialog, const TCellPos& Cell) {
  int X = 0, Y = 0;
  const QRect Frame = Dialog->frameGeometry();
  // The right and bottom edges are sums, not sizes: a frame at 100 that is 400 wide ends at 500.
  const TScreenRect Bounds{Frame.x(), Frame.y(), Frame.x() + Frame.width(), Frame.y() + Frame.height()};
  if (MainWindowServices()) {
    MainWindowPlaceNearCell(X, Y, Cell, Bounds);
  } else {
    const QScreen* Screen = QGuiApplication::primaryScreen();
    const QRect Area = Screen ? Screen->geometry() : QRect(0, 0, 1024, 768);
    // On the 1024 by 768 fallback a 400 by 300 dialog goes to 312, 234.
    X = (Area.width() - Frame.width()) / 2;
    Y = (Area.height() - Frame.height()) / 2;
  }
  Dialog->move(X, Y);
}
