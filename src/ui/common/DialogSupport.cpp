/*
 * Gives dialogs their common behaviour: marking wrong fields, placing windows, steering Enter and
 * building rows of controls. The Enter helpers all rest on IsEnterPress; when one returns true it
 * has dealt with the key, and false leaves the event to the caller. Whether a field is valid is
 * kept only in its palette and font, where ShowFieldValidity writes it and FieldShownValid reads
 * it back.
 */
#include "ui/common/DialogSupport.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "model/MainWindowServices.h"
#include "ui/common/Fonts.h"
#include "ui/common/Images.h"

namespace {

// The colour is read from the WindowText role, which ShowFieldValidity does not change, so it
// stays available while the field's own text is red.
QColor NormalInk(const QWidget* Field) {
  const QWidget* Parent = Field->parentWidget();
  return (Parent ? Parent : Field)->palette().color(QPalette::WindowText);
}

// A button of the button panel. No button is the dialog's default, so that
// Enter inside a field never presses one; Enter on the focused button
// presses it, as Space does.
class TPanelButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    if (IsEnterPress(Event)) {
      // A held key presses once, as Space does.
      if (!Event->isAutoRepeat()) click();
      // Repeats end here as well, so they do not reach the handling of the base class.
      return;
    }
    QPushButton::keyPressEvent(Event);
  }
};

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
  // Both signs must be absent: the ink is normal and the weight is regular.
  return Field->palette().color(QPalette::Text) == NormalInk(Field) && !Field->font().bold();
}

TScreenRect FrameBounds(const QWidget* Widget) {
  const QRect Frame = Widget->frameGeometry();
  // Right and bottom lie one past the last pixel: x 10 and width 100 give 110, where
  // QRect::right() would give 109.
  return {Frame.x(), Frame.y(), Frame.x() + Frame.width(), Frame.y() + Frame.height()};
}

QRect ScreenArea() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? Screen->geometry() : QRect(0, 0, 1024, 768);
}

void PlaceDialogNearCell(QWidget* Dialog, const TCellPos& Cell) {
  int X = 0, Y = 0;
  if (MainWindowServices()) {
    MainWindowPlaceNearCell(X, Y, Cell, FrameBounds(Dialog));
  } else {
    const QRect Frame = Dialog->frameGeometry();
    const QRect Area = ScreenArea();
    X = (Area.width() - Frame.width()) / 2;
    Y = (Area.height() - Frame.height()) / 2;
  }
  Dialog->move(X, Y);
}

bool IsEnterPress(const QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return false;
  // The type is checked first because only a key event may be cast this way.
  const int Key = static_cast<const QKeyEvent*>(Event)->key();
  return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

bool EnterMovesOn(QObject* Watched, QEvent* Event, const std::vector<QAbstractSpinBox*>& Boxes,
                  const std::function<void()>& Confirm) {
  if (!IsEnterPress(Event)) return false;
  for (size_t I = 0; I < Boxes.size(); ++I) {
    if (Watched != Boxes[I]) continue;
    if (I + 1 < Boxes.size()) {
      Boxes[I + 1]->setFocus();
      // With the old value selected, the next digits typed replace it.
      Boxes[I + 1]->selectAll();
    } else {
      // The typed text counts, as the box's value does.
      Boxes[I]->interpretText();
      Confirm();
    }
    return true;
  }
  return false;
}

int NextFieldOnEnter(int Field, int Count) {
  // Also keeps a Count of 0 away from the remainder below.
  if (Count <= 0 || Field < 0 || Field >= Count) return -1;
  // With three fields, 0 leads to 1 and 2 leads back to 0; a single field leads to itself.
  return (Field + 1) % Count;
}

bool EnterTriesOkThenCycles(QObject* Watched, QEvent* Event, const std::vector<QWidget*>& Fields,
                            const std::function<void()>& TryOk) {
  if (!IsEnterPress(Event)) return false;
  const auto Found = std::find(Fields.begin(), Fields.end(), Watched);
  if (Found == Fields.end()) return false;
  QWidget* Field = *Found;
  // Runs before the focus moves because it may close the dialog, and a hidden window is left alone
  // below. The dialog and its fields must still exist when it returns.
  TryOk();
  const int Next = NextFieldOnEnter(int(Found - Fields.begin()), int(Fields.size()));
  if (Next >= 0 && Field->window()->isVisible()) Fields[size_t(Next)]->setFocus();
  return true;
}

void KeepTextUpperCase(QLineEdit* Edit) {
  // textEdited reports only the user's edits, so the setText below does not call this again. With
  // Edit as the context, the connection ends together with the field.
  QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& Text) {
    const QString Upper = Text.toUpper();
    if (Upper == Text) return;
    // setText moves the cursor to the end, so the position is kept for an edit in the middle of
    // the text.
    const int Cursor = Edit->cursorPosition();
    // Capitals can be longer than the small letters: "ß" becomes "SS", so the result is cut to the
    // field's limit.
    Edit->setText(Upper.left(Edit->maxLength()));
    Edit->setCursorPosition(Cursor);
  });
}

QFrame* DialogPanel(QWidget* Parent, int Y, int Width, int Height) {
  auto* Panel = new QFrame(Parent);
  Panel->setGeometry(0, Y, Width, Height);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return Panel;
}

QLabel* FieldRowLabel(QWidget* Parent, const char* Text, int Y) {
  auto* Label = new QLabel(Text, Parent);
  // The offset is applied here, so a label and its FieldRowEdit take the same Y.
  Label->move(8, Y + 3);
  return Label;
}

QLineEdit* FieldRowEdit(QWidget* Parent, int X, int Y, int Width) {
  auto* Edit = new QLineEdit(Parent);
  Edit->setGeometry(X, Y, Width, 21);
  return Edit;
}

void MakeShowOnlyField(QLineEdit* Field) {
  Field->setReadOnly(true);
  // A read-only field could still be reached by Tab or a click; this prevents both.
  Field->setFocusPolicy(Qt::NoFocus);
  QPalette Grey = Field->palette();
  Grey.setColor(QPalette::Base, QColor(192, 192, 192));
  // A disabled field's text still reads on the grey.
  Grey.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
  Field->setPalette(Grey);
}

void ShowTextFromStart(QLineEdit* Field, const QString& Text) {
  Field->setText(Text);
  Field->setCursorPosition(0);
}

QPushButton* PanelButton(QWidget* Parent, const char* Caption, int X, int Width) {
  auto* Button = new TPanelButton(Caption, Parent);
  Button->setGeometry(X, 7, Width, 25);
  // A QPushButton inside a QDialog is auto-default unless this is turned off.
  Button->setAutoDefault(false);
  return Button;
}

QFont DialogFont() { return ProgramFont("Arial", 11); }

QFont WordFont() { return ProgramFont("Courier New", 13); }

void LoadDirectionPictures(QLabel* Across, QLabel* Down) {
  // Without the picture container the labels stay as they are.
  if (!fImages) return;
  Across->setPixmap(fImages->ArrowAcross);
  Down->setPixmap(fImages->ArrowDown);
}
