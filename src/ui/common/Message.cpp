/*
 * Keeps one modal message window and refits it for each message. The constructor makes the text
 * area, the five buttons and the icon label once; ShowBox then hides all the buttons, sets the
 * caption, icon and text, lays out the buttons asked for and runs exec. A button ends exec through
 * done with its modal result, and ShowBox hands that result to its caller. ShowMessageBox is the
 * short way in through fMessage and drops the result.
 */
#include "ui/common/Message.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Cursor.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridLayout.h"
#include "ui/common/Images.h"
#include "ui/common/Startup.h"

TfMessage* fMessage = nullptr;

namespace {

// An unknown kind gives an empty word, so the caption is then the prefix alone.
const char* CaptionWord(int Icon) {
  switch (Icon) {
    case miWarning: return "Warning";
    case miError: return "Error";
    case miInformation: return "Information";
    case miConfirmation: return "Confirmation";
    case miAbout: return "About";
    default: return "";
  }
}

// A null pixmap, for an unknown kind or while there is no container, empties the icon label, so
// the icon of the box shown before does not stay.
QPixmap IconPicture(int Icon) {
  if (!fImages) return {};
  switch (Icon) {
    case miWarning: return fImages->imWarn;
    case miError: return fImages->imError;
    case miInformation: return fImages->imInform;
    case miConfirmation: return fImages->imConfirm;
    case miAbout: return fImages->imKrizovka;
    default: return {};
  }
}

// The left edge of 0 is provisional: ShowBox moves each button it shows and reads the width given
// here to place the next one.
QPushButton* MakeButton(QWidget* Parent, const char* Caption, int Width) {
  auto* Button = new QPushButton(Caption, Parent);
  Button->setGeometry(0, 10, Width, 25);
  // Enter presses the button that has the focus.
  Button->setAutoDefault(true);
  return Button;
}

}  // namespace

TfMessage::TfMessage() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(363, 205);
  setFont(ProgramFont("Arial CE", 11));

  panMemo = new QFrame(this);
  panMemo->setGeometry(0, 0, 363, 161);
  panMemo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  memSprava = new QPlainTextEdit(panMemo);
  memSprava->setGeometry(9, 9, 346, 144);
  memSprava->setReadOnly(true);
  // The text takes no focus, selection or mouse, so the keys stay with the buttons and
  // keyPressEvent gets the letters.
  memSprava->setFocusPolicy(Qt::NoFocus);
  memSprava->setTextInteractionFlags(Qt::NoTextInteraction);
  memSprava->setAttribute(Qt::WA_TransparentForMouseEvents);
  memSprava->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memSprava->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memSprava->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memSprava->setFrameStyle(QFrame::NoFrame);
  memSprava->setStyleSheet("QPlainTextEdit { background: black; color: white; }");
  QFont Mono("Courier New");
  Mono.setPixelSize(12);
  memSprava->setFont(Mono);

  panButtons = new QFrame(this);
  panButtons->setGeometry(0, 161, 309, 44);
  bbutPotvrd = MakeButton(panButtons, "&OK", 70);
  bbutAno = MakeButton(panButtons, "&Yes", 75);
  bbutNie = MakeButton(panButtons, "&No", 75);
  bbutZrus = MakeButton(panButtons, "&Cancel", 75);
  bbutZatvor = MakeButton(panButtons, "Cl&ose", 75);
  connect(bbutPotvrd, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bbutAno, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(bbutNie, &QPushButton::clicked, this, [this] { done(mrNo); });
  // Cancel and Close give the same result, so a caller cannot tell them apart.
  connect(bbutZrus, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(bbutZatvor, &QPushButton::clicked, this, [this] { done(mrCancel); });

  imSprava = new QLabel(this);
  imSprava->setGeometry(309 + 11, 161 + 6, 33, 33);
  imSprava->setAttribute(Qt::WA_TranslucentBackground);
}

// Escape and the caption's close button both answer Cancel.
void TfMessage::reject() { done(mrCancel); }

// Shift and the keypad flag are ignored, so "Y" answers like "y"; a letter with Ctrl or Alt goes
// on to QDialog. The letter compared is the one after the "&" of the caption: in "Cl&ose" the mark
// is at 2, so "o" presses it. "&OK" has the same letter, and with both visible the earlier one in
// the list, OK, wins.
void TfMessage::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers Modifiers = Event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const QString Typed = Event->text().toLower();
  if (Modifiers == Qt::NoModifier && Typed.size() == 1 && Typed[0].isLetter()) {
    for (QPushButton* Button : {bbutPotvrd, bbutAno, bbutNie, bbutZrus, bbutZatvor}) {
      const QString Caption = Button->text();
      const qsizetype Mark = Caption.indexOf('&');
      if (Button->isVisible() && Mark >= 0 && Mark + 1 < Caption.size() && Caption[Mark + 1].toLower() == Typed[0]) {
        Button->click();
        return;
      }
    }
  }
  // Whatever is not a button's letter needs the base class, which turns Escape into reject and
  // Enter into a press of the default button.
  QDialog::keyPressEvent(Event);
}

TScreenRect TfMessage::GetBounds() const { return FrameBounds(this); }

int TfMessage::ShowBox(const std::string& Text, int Icon, int Buttons, int X, int Y) {
  TCursorShape Previous = ScreenCursor();
  int Result = mrNone;
  try {
    // The order must match Bits below: the same index picks the button and its bit.
    QPushButton* All[] = {bbutPotvrd, bbutAno, bbutNie, bbutZrus, bbutZatvor};
    // The window is reused, so buttons of the previous box would otherwise still be showing.
    for (QPushButton* Button : All) Button->hide();
    setWindowTitle(QString::fromStdString(CaptionPrefix() + CaptionWord(Icon)));
    imSprava->setPixmap(IconPicture(Icon));

    memSprava->clear();
    QString Shown;
    std::vector<std::string> Lines = MessageLines(Text);
    for (size_t I = 0; I < Lines.size(); ++I) {
      // The break goes before each line but the first, so the text does not end in an empty line.
      if (I) Shown += '\n';
      Shown += QString::fromStdString(Lines[I]);
    }
    memSprava->setPlainText(Shown);

    const int Bits[] = {mbOK, mbYes, mbNo, mbCancel, mbClose};
    // The visible buttons close up from the left with gaps of 5. Yes, No and Cancel (8 + 16 + 4 =
    // 28) land at 15, 95 and 175.
    int Left = 15;
    for (int I = 0; I < 5; ++I) {
      if (!(Buttons & Bits[I])) continue;
      All[I]->move(Left, 10);
      All[I]->show();
      Left += All[I]->width() + 5;
    }

    // An hour-glass set by a long task would otherwise stay over a box that waits for an answer.
    SetScreenCursor(crDefault);
    const QRect Area = ScreenArea();
    QSize Outer = frameGeometry().size();
    // The centring values are replaced first, so the test below sees real coordinates. On an area
    // 1920 wide, a box 363 wide gets X 778.
    if (X == CentreOnScreen) X = (Area.width() - Outer.width()) / 2;
    if (Y == CentreOnScreen) Y = (Area.height() - Outer.height()) / 2;
    // KeepPosition in either coordinate leaves the box where it is, even if the other one holds a
    // real value.
    if (X != KeepPosition && Y != KeepPosition) move(X, Y);
    Result = exec();
  } catch (...) {
    // The exception ends here, so the cursor is put back below in this case too, and the caller
    // gets 0, which no button gives.
    Result = mrNone;
  }
  SetScreenCursor(Previous);
  return Result;
}

// Without a window the text is not shown and the call simply returns.
void ShowMessageBox(const std::string& Text, int Icon, int X, int Y) {
  TCursorShape Previous = ScreenCursor();
  if (fMessage) fMessage->ShowBox(Text, Icon, mbCancel, X, Y);
  SetScreenCursor(Previous);
}
