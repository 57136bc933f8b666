/*
 * Runs a piece of work on the interface thread while a modal window shows its text lines, a
 * stopwatch and, if wanted, buttons to abort or close. RunInWaitWindow creates the window,
 * registers it as the wait services and enters exec(); the first show event queues RunWork, which
 * calls the work and keeps any exception. The window then closes by a timer or waits for Close,
 * after which RunInWaitWindow restores the earlier services, deletes it and rethrows the
 * exception. Aborting just sets Cancelled, so the work has to look at that flag itself, and clicks
 * get through only when events are processed during the work.
 */
#include "ui/dialogs/WaitWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "platform/Cursor.h"
#include "platform/Rounding.h"
#include "store/ConfigurationStore.h"
#include "store/Settings.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Sound.h"
#include "ui/common/Startup.h"

// Set by RunInWaitWindow before the work can start, and set to null just before the window is
// deleted.
TfWaitW* fWaitW = nullptr;
// Pause between painting the window and starting the work; zero or less skips it.
int WaitStartPauseMs = 200;
// Called at the very end of RunWork, when the buttons, the closing timer and the stored error are
// already in place. It may be empty.
std::function<void(TfWaitW&)> OnWaitWorkDone;

namespace {

// A line feed inside a text stays part of its line: the memo would break
// there, so it holds the line separator instead.
QString ToMemo(const std::string& Text) {
  QString S = QString::fromStdString(Text);
  S.replace(QChar('\n'), QChar::LineSeparator);
  return S;
}

// Reverses ToMemo, so Lines answers with the line feeds that were passed in. A line separator
// already present in the original text comes back as a line feed too.
std::string FromMemo(QString S) {
  S.replace(QChar::LineSeparator, QChar('\n'));
  return S.toStdString();
}

// Blocks the calling thread, so no events are handled during the pause.
void SleepMs(int Ms) {
  if (Ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

}  // namespace

// The customised flags ask for a title bar without the usual close button. The window has no
// parent, which leaves its deletion to RunInWaitWindow, while the child widgets and timers go with
// it.
TfWaitW::TfWaitW() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFixedSize(476, 343);
  setFont(DialogFont());

  panMemo = new QFrame(this);
  panMemo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panMemo->setGeometry(0, 0, 476, 301);
  memAkcia = new QPlainTextEdit(panMemo);
  memAkcia->setGeometry(9, 9, 458, 284);
  memAkcia->setReadOnly(true);
  memAkcia->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Keeps the keyboard focus off the memo, so it stays with the buttons.
  memAkcia->setFocusPolicy(Qt::NoFocus);
  memAkcia->viewport()->setCursor(Qt::ArrowCursor);
  QFont Mono("Courier New");
  Mono.setStyleHint(QFont::Monospace);
  Mono.setPixelSize(12);
  memAkcia->setFont(Mono);
  QPalette P = memAkcia->palette();
  P.setColor(QPalette::Base, Qt::black);
  P.setColor(QPalette::Text, Qt::white);
  memAkcia->setPalette(P);

  panButtons = new QFrame(this);
  panButtons->setGeometry(0, 301, 476, 42);
  bbutCancel = new QPushButton("Abort operation", panButtons);
  bbutCancel->setGeometry(14, 9, 141, 25);
  lStopky = new QLabel(panButtons);
  lStopky->setGeometry(167, 14, 180, 16);
  QFont Clock("Courier New");
  Clock.setPixelSize(13);
  Clock.setBold(true);
  lStopky->setFont(Clock);
  bbutOzvucenie = new QPushButton(QString::fromUtf8("\u266A"), panButtons);
  bbutOzvucenie->setGeometry(356, 9, 25, 25);
  bbutOzvucenie->setCheckable(true);
  bbutOzvucenie->setToolTip("Sound");
  bbutKoniec = new QPushButton("Close", panButtons);
  bbutKoniec->setGeometry(386, 9, 75, 25);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one of
  // them, possibly aborting the work by accident.
  bbutKoniec->setAutoDefault(false);
  bbutCancel->setAutoDefault(false);
  bbutOzvucenie->setAutoDefault(false);

  // Leaves the finished window readable for another 1.5 seconds when it closes by itself.
  timPomoooooc = new QTimer(this);
  timPomoooooc->setSingleShot(true);
  timPomoooooc->setInterval(1500);
  timStopky = new QTimer(this);
  timStopky->setInterval(1000);

  connect(bbutCancel, &QPushButton::clicked, this, [this] { bbutCancelClick(); });
  connect(bbutOzvucenie, &QPushButton::clicked, this, [this] { bbutOzvucenieClick(); });
  connect(bbutKoniec, &QPushButton::clicked, this, [this] { reject(); });
  connect(timStopky, &QTimer::timeout, this, [this] { timStopkyTimer(); });
  connect(timPomoooooc, &QTimer::timeout, this, [this] {
    // Must be set before done(), because closeEvent refuses a close without KeepOpen as long as
    // this flag is false.
    closingByTimer_ = true;
    done(QDialog::Accepted);
  });
}

// Clears the registration only if it still points here, so services restored by RunInWaitWindow
// are left alone.
TfWaitW::~TfWaitW() {
  if (WaitServices() == this) SetWaitServices(nullptr);
}

// ---- lines ----

void TfWaitW::AddLine(const std::string& Text) {
  // Splits the text at carriage returns and gives each piece a text block of its own: "a\rb" adds
  // two lines, an empty text one empty line, and a trailing carriage return a further empty line.
  QTextCursor C(memAkcia->document());
  size_t From = 0;
  while (true) {
    const size_t Cr = Text.find('\r', From);
    const std::string Piece = Text.substr(From, Cr == std::string::npos ? std::string::npos : Cr - From);
    if (lineCount_ == 0) {
      // A new document already contains one empty block. The first line fills it instead of
      // inserting another, which keeps block numbers and lineCount_ in step.
      C.select(QTextCursor::Document);
    } else {
      C.movePosition(QTextCursor::End);
      C.insertBlock();
    }
    C.insertText(ToMemo(Piece));
    ++lineCount_;
    if (Cr == std::string::npos) break;
    From = Cr + 1;
  }
  memAkcia->moveCursor(QTextCursor::End);
  memAkcia->ensureCursorVisible();
}

// N counts from the bottom, 0 being the last line: with five lines, N = 1 addresses block 3. An N
// outside the existing lines changes nothing.
void TfWaitW::ReplaceLine(const std::string& Text, int N) {
  if (N < 0 || lineCount_ <= N) return;
  QTextBlock Block = memAkcia->document()->findBlockByNumber(lineCount_ - 1 - N);
  QTextCursor C(Block);
  // Selects the block's whole text, so the insertion replaces it and leaves the neighbouring lines
  // as they are.
  C.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  C.insertText(ToMemo(Text));
}

void TfWaitW::AppendToLastLine(const std::string& Text) {
  // Going through AddLine counts this first line; inserting directly would leave lineCount_ at 0.
  if (lineCount_ == 0) {
    AddLine(Text);
    return;
  }
  QTextCursor C(memAkcia->document());
  C.movePosition(QTextCursor::End);
  C.insertText(ToMemo(Text));
}

std::vector<std::string> TfWaitW::Lines() const {
  std::vector<std::string> Result;
  QTextBlock Block = memAkcia->document()->firstBlock();
  // Bounded by lineCount_ because an empty memo still has one block, which must not be reported as
  // a line.
  for (int I = 0; I < lineCount_ && Block.isValid(); ++I, Block = Block.next())
    Result.push_back(FromMemo(Block.text()));
  return Result;
}

// ---- window ----

TScreenRect TfWaitW::GetBounds() { return FrameBounds(this); }

// The animated way covers a fifth of the distance per step: from 100 to 200 it passes 120, 140,
// 160 and 180. Pending events are handled between the steps, so button handlers can run before
// this returns.
void TfWaitW::MoveWindow(int X, int Y, bool Animated) {
  if (Animated) {
    const QPoint P0 = pos();
    for (int I = 1; I <= 5; ++I) {
      const double F = 0.2 * I;
      move(int(RoundHalfEven(P0.x() + (X - P0.x()) * F)), int(RoundHalfEven(P0.y() + (Y - P0.y()) * F)));
      repaint();
      QCoreApplication::processEvents();
      repaint();
      SleepMs(1);
    }
  }
  move(X, Y);
  repaint();
}

// ---- stopwatch ----

std::string TfWaitW::ElapsedText() const { return lStopky->text().toStdString(); }

void TfWaitW::ShowElapsed() {
  // The start is wall-clock time, so a clock set back could give a negative difference; that shows
  // as zero. 3725 seconds read "1:02:05", and the hours are not limited to two digits.
  const qint64 Seconds = std::max<qint64>(0, StartTime.secsTo(QDateTime::currentDateTime()));
  const QString Text = QString("%1:%2:%3")
                           .arg(Seconds / 3600)
                           .arg((Seconds / 60) % 60, 2, 10, QChar('0'))
                           .arg(Seconds % 60, 2, 10, QChar('0'));
  lStopky->setText(Text);
}

void TfWaitW::Stopwatch(bool Start) {
  if (Start) {
    StartTime = QDateTime::currentDateTime();
    lStopky->setVisible(true);
    // Shows zero at once, since the first tick comes a second later.
    ShowElapsed();
    timStopky->start();
    return;
  }
  // Ticks are missed while the work handles no events, so the final time is read here. A stopwatch
  // that is not running keeps its text.
  if (timStopky->isActive()) ShowElapsed();
  timStopky->stop();
}

void TfWaitW::timStopkyTimer() { ShowElapsed(); }

// ---- buttons ----

void TfWaitW::bbutCancelClick() { Cancelled = true; }

void TfWaitW::bbutOzvucenieClick() {
  if (bbutOzvucenie->isChecked()) {
    PlaySoundLooped("piano.wav");
    Settings.GenerationSound = true;
  } else {
    PlaySoundFileNoLoop("click.wav");
    Settings.GenerationSound = false;
  }
}

// setChecked does not emit clicked, so the handler is called directly to start the sound and
// update the setting.
void TfWaitW::SoundButton(bool On) {
  bbutOzvucenie->setEnabled(true);
  bbutOzvucenie->setChecked(On);
  bbutOzvucenieClick();
}

// Ends the choice of sound and stores it, provided the configuration store exists.
void TfWaitW::SoundFinish() {
  bbutOzvucenie->setEnabled(false);
  if (Settings.GenerationSound) PlaySoundFileNoLoop("click.wav");
  if (dmKonfig) dmKonfig->SetValue("HRAJ_POPRI_GENEROVANI", TVariant(Settings.GenerationSound));
}

// ---- the work ----

void TfWaitW::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // A window can receive further show events; the work must run just once.
  if (started_) return;
  started_ = true;
  // Queued, so that the modal loop runs and the window is on the screen
  // before the work takes the thread.
  QTimer::singleShot(0, this, [this] { RunWork(); });
}

// Runs the work and then brings the window into its finished state, whether the work returned or
// threw.
void TfWaitW::RunWork() {
  working_ = true;
  std::exception_ptr Error;
  {
    // The guard lives in this inner block, so the hourglass is gone before the window offers Close
    // or starts its timer.
    std::optional<TCursorGuard> Cursor;
    if (HourGlass) Cursor.emplace(crHourGlass);
    repaint();
    SleepMs(WaitStartPauseMs);
    try {
      if (Work) Work();
    } catch (...) {
      // An exception must not travel through Qt's event loop. It is held here and thrown again by
      // RunInWaitWindow after the loop.
      Error = std::current_exception();
    }
  }
  Stopwatch(false);
  if (CanCancel) bbutCancel->setEnabled(false);
  working_ = false;
  // Both reject and closeEvent refuse until this is true.
  workDone_ = true;
  if (!KeepOpen) {
    timPomoooooc->start();
  } else {
    // Scrolling was switched off for the duration of the work; now the user may look back through
    // the lines.
    memAkcia->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memAkcia->moveCursor(QTextCursor::End);
    memAkcia->ensureCursorVisible();
    if (QScrollBar* Bar = memAkcia->verticalScrollBar()) Bar->setValue(Bar->maximum());
    bbutKoniec->setEnabled(true);
    bbutKoniec->setFocus();
  }
  workError_ = Error;
  if (OnWaitWorkDone) OnWaitWorkDone(*this);
}

void TfWaitW::reject() {
  // Escape and Close act only once the work is over and Close is offered.
  if (!workDone_ || !bbutKoniec->isVisible() || !bbutKoniec->isEnabled()) return;
  QDialog::reject();
}

void TfWaitW::closeEvent(QCloseEvent* Event) {
  // Nothing may tear the window down under the running work.
  if (!workDone_ || (!KeepOpen && !closingByTimer_)) {
    Event->ignore();
    return;
  }
  QDialog::closeEvent(Event);
}

void RunInWaitWindow(const std::string& Title, bool CanCancel, bool KeepOpen, bool HourGlass,
                     const std::function<void()>& Work) {
  // Without work no window appears at all. Otherwise the call returns after the window has closed,
  // and an exception from the work reaches the caller.
  if (!Work) return;
  // Remembered so that a wait window opened inside another one hands the services back to the
  // outer one.
  TWaitServices* Previous = WaitServices();
  TfWaitW* Window = new TfWaitW();
  fWaitW = Window;
  SetWaitServices(Window);
  Window->Cancelled = false;
  Window->CanCancel = CanCancel;
  Window->KeepOpen = KeepOpen;
  Window->HourGlass = HourGlass;
  Window->Work = Work;
  Window->setWindowTitle(QString::fromStdString(CaptionPrefix() + (Title.empty() ? "Please wait" : Title)));

  Window->timPomoooooc->stop();
  Window->timStopky->stop();
  Window->lStopky->setVisible(false);
  Window->bbutCancel->setVisible(false);
  Window->bbutKoniec->setVisible(false);
  Window->bbutOzvucenie->setChecked(false);
  Window->bbutOzvucenie->setEnabled(false);
  Window->panMemo->setEnabled(true);
  // With neither button wanted, the memo takes over the panel's 42 pixels and fills the full
  // height of 343.
  if (!CanCancel && !KeepOpen) {
    Window->panButtons->setGeometry(0, 343, 476, 0);
    Window->panButtons->setVisible(false);
    Window->panMemo->setGeometry(0, 0, 476, 343);
    Window->memAkcia->setGeometry(9, 9, 458, 343 - 18);
    Window->panMemo->setEnabled(false);
  }
  if (CanCancel) {
    Window->bbutCancel->setVisible(true);
    Window->bbutCancel->setEnabled(true);
    Window->bbutCancel->setFocus();
  }
  if (KeepOpen) {
    Window->bbutKoniec->setVisible(true);
    // Visible but disabled until RunWork enables it; reject tests both states.
    Window->bbutKoniec->setEnabled(false);
  } else {
    // Takes the place of the missing Close button with the same right edge: 436 + 25 and 386 + 75
    // both give 461.
    Window->bbutOzvucenie->move(436, 9);
  }
  Window->memAkcia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Window->memAkcia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  int X = 0, Y = 0;
  if (MainWindowServices()) {
    MainWindowPlaceNearCell(X, Y, TCellPos{}, Window->GetBounds());
  } else {
    const QRect Area = ScreenArea();
    X = (Area.width() - Window->width()) / 2;
    Y = (Area.height() - Window->height()) / 2;
  }
  Window->move(X, Y);

  std::exception_ptr Error;
  try {
    Window->exec();
  } catch (...) {
    Error = std::current_exception();
  }
  // An error from the event loop itself takes precedence over one kept from the work. WorkError
  // has to be read before the window is deleted.
  if (!Error) Error = Window->WorkError();
  SetWaitServices(Previous);
  fWaitW = nullptr;
  delete Window;
  // Comes last, since throwing earlier would skip restoring the services and deleting the window.
  if (Error) std::rethrow_exception(Error);
}
