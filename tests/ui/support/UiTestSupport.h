#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "model/Kriz.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"

// The one application object of the widget tests; the tests run under the
// offscreen platform.
inline QApplication& TestApplication() {
  static int Argc = 1;
  static char Name[] = "tvm_ui_tests";
  static char* Argv[] = {Name, nullptr};
  static QApplication* App = [] {
    auto* Made = new QApplication(Argc, Argv);
    InitApplication();
    return Made;
  }();
  return *App;
}

// Runs Action inside the next modal loop, as a user would act on a box.
inline void WhenModalOpens(std::function<void()> Action) { QTimer::singleShot(0, qApp, std::move(Action)); }

// Runs Action inside whatever modal loop runs once Ready answers true.
inline void WhenReady(std::function<bool()> Ready, std::function<void()> Action) {
  auto* Timer = new QTimer(qApp);
  QObject::connect(Timer, &QTimer::timeout, [Timer, Ready, Action] {
    if (!Ready()) return;
    Timer->stop();
    Timer->deleteLater();
    Action();
  });
  Timer->start(5);
}

inline QFileDialog* FileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

// Answers the next file dialog with Path, noting the proposed file name.
inline void ChooseFile(const std::string& Path, std::string* Proposed = nullptr, std::string* Title = nullptr) {
  WhenReady([] { return FileDialog() != nullptr; },
            [=] {
              QFileDialog* Dialog = FileDialog();
              if (Proposed) *Proposed = QFileInfo(Dialog->selectedFiles().value(0)).completeBaseName().toStdString();
              if (Title) *Title = Dialog->windowTitle().toStdString();
              Dialog->selectFile(QString::fromStdString(Path));
              QMetaObject::invokeMethod(Dialog, "accept");  // protected in QFileDialog
            });
}

// Notes the text of the next message box and answers it with Button.
inline void AnswerMessage(std::string* Text, QPushButton* TfMessage::*Button = &TfMessage::bbutZrus) {
  WhenReady([] { return fMessage->isVisible(); },
            [=] {
              if (Text) *Text = fMessage->memSprava->toPlainText().toStdString();
              (fMessage->*Button)->click();
            });
}

// Answers every message box that shows while the object lives with Button,
// noting the last text and the count; unlike AnswerMessage nothing is left
// waiting when no box opens.
class TScopedMessageAnswer {
 public:
  explicit TScopedMessageAnswer(QPushButton* TfMessage::*Button = &TfMessage::bbutZrus) {
    QObject::connect(&timer_, &QTimer::timeout, [this, Button] {
      if (!fMessage || !fMessage->isVisible()) return;
      ++Count;
      Text = fMessage->memSprava->toPlainText().toStdString();
      (fMessage->*Button)->click();
    });
    timer_.start(5);
  }

  int Count = 0;
  std::string Text;

 private:
  QTimer timer_;
};

// A press of Key, typing Text, sent to Target.
inline void PressKey(QWidget* Target, int Key, const QString& Text = {}) {
  QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Target, &Event);
}

// Chooses Item in the popup menu that is open, as the keyboard would.
inline void ChooseInOpenPopup(QAction* Item) {
  auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(Menu, nullptr);
  Menu->setActiveAction(Item);
  PressKey(Menu, Qt::Key_Return);
}

// Whether Action opens a popup menu; one that opens is closed at once.
inline bool OpensAPopup(const std::function<void()>& Action) {
  bool Opened = false;
  QTimer Guard;
  QObject::connect(&Guard, &QTimer::timeout, [&] {
    if (QWidget* Popup = QApplication::activePopupWidget()) {
      Opened = true;
      Popup->close();
    }
  });
  Guard.start(5);
  Action();
  QApplication::processEvents();
  return Opened;
}

// A double click of the left button in the middle of Target.
inline void DoubleClick(QWidget* Target) {
  const QPointF At(Target->width() / 2.0, Target->height() / 2.0);
  QMouseEvent Event(QEvent::MouseButtonDblClick, At, Target->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Target, &Event);
}

// Lets the event loop run for Ms milliseconds, timers included.
inline void WaitFor(int Ms) {
  QEventLoop Loop;
  QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
  Loop.exec();
}

// Lets the event loop run until Done answers true, for at most Ms
// milliseconds; answers Done's last answer.
inline bool WaitUntil(const std::function<bool()>& Done, int Ms) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Done() && Clock.elapsed() < Ms) WaitFor(10);
  return Done();
}

// A new 3 x 6 crossword of the main window whose first row is outside but
// for its clue cell: two across slots of five letters, from the clue cells
// (3, 2) and (4, 2), ready for generation.
inline void MakeTwoFiveLetterSlots(TfKrizovka& Window, int& SlotA, int& SlotB) {
  Window.NewCrossword(3, 6);
  for (int Col = 3; Col <= 7; ++Col) Kriz->SetCellKind({2, Col}, ckOutside);
  Kriz->Recalculate(false);
  Kriz->SetState(ksReady);
  SlotA = Kriz->FindWord(Kriz->Cells[3][2].Id, drAcross);
  SlotB = Kriz->FindWord(Kriz->Cells[4][2].Id, drAcross);
}

// The main window shown over a fresh model, with the picture container and
// the message window it needs; a test's own SetUp calls this one first and
// then makes its crossword.
class TMainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApplication();
    if (!fImages) fImages = new TfImages();
    if (!fMessage) fMessage = new TfMessage();
  }
  void SetUp() override {
    CreateKriz();
    Window = new TfKrizovka();
    Window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete Window;
    Window = nullptr;
    FreeKriz();
  }

  // The centre of a cell in paint box pixels, or of its upper (Half 0) or
  // lower half (1).
  QPointF Centre(int Row, int Col, int Half = -1) const {
    const TIntRect R = Window->CellRect(Row, Col);
    const double Y = Half == 0 ? R.Top + (R.Bottom - R.Top) / 4.0
                   : Half == 1 ? R.Bottom - (R.Bottom - R.Top) / 4.0
                               : (R.Top + R.Bottom) / 2;
    return QPointF((R.Left + R.Right) / 2, Y);
  }
  // A mouse event on the grid, as the pointer would send it.
  void Send(QEvent::Type Type, int Row, int Col, Qt::MouseButton Button, Qt::MouseButtons Held, int Half = -1) {
    const QPointF P = Centre(Row, Col, Half);
    QMouseEvent Event(Type, P, Window->pboxPlocha->mapToGlobal(P), Button, Held, Qt::NoModifier);
    QApplication::sendEvent(Window->pboxPlocha, &Event);
  }
  void Press(int Row, int Col, Qt::MouseButton Button = Qt::LeftButton, int Half = -1) {
    Send(QEvent::MouseButtonPress, Row, Col, Button, Button, Half);
  }
  void Release(int Row, int Col) { Send(QEvent::MouseButtonRelease, Row, Col, Qt::LeftButton, Qt::NoButton); }
  void Click(int Row, int Col, int Half = -1) {
    Press(Row, Col, Qt::LeftButton, Half);
    Send(QEvent::MouseButtonRelease, Row, Col, Qt::LeftButton, Qt::NoButton, Half);
  }

  TfKrizovka* Window = nullptr;
};
