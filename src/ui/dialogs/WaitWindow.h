#pragma once

#include <QDateTime>
#include <QDialog>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "generator/WaitServices.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The modal wait window: runs the verification and generation work inside
// itself, shows its lines, the elapsed time, Abort, the sound toggle and
// Close. It is the wait services' implementation while it exists.
class TfWaitW : public QDialog, public TWaitServices {
 public:
  TfWaitW();
  ~TfWaitW() override;

  // ---- wait services ----
  void AddLine(const std::string& Text) override;
  void ReplaceLine(const std::string& Text, int N) override;
  void AppendToLastLine(const std::string& Text) override;
  bool CancelRequested() override { return Cancelled; }
  void MoveWindow(int X, int Y, bool Animated) override;
  void Stopwatch(bool Start) override;
  void SoundButton(bool On) override;
  void SoundFinish() override;
  TScreenRect GetBounds() override;

  // The memo's lines (UTF-8), for the tests and the run's callers.
  std::vector<std::string> Lines() const;
  // The elapsed time as the label shows it.
  std::string ElapsedText() const;
  // True from the first showing until the work has returned.
  bool Working() const { return working_; }
  bool WorkDone() const { return workDone_; }
  // What the work raised, carried out of RunInWaitWindow.
  std::exception_ptr WorkError() const { return workError_; }

  bool Cancelled = false;
  bool CanCancel = false;
  bool KeepOpen = false;
  bool HourGlass = false;
  std::function<void()> Work;
  QDateTime StartTime;

  QFrame* panMemo;
  QPlainTextEdit* memAkcia;
  QFrame* panButtons;
  QPushButton* bbutCancel;
  QLabel* lStopky;
  QPushButton* bbutOzvucenie;
  QPushButton* bbutKoniec;
  QTimer* timPomoooooc;
  QTimer* timStopky;

  void bbutCancelClick();
  void bbutOzvucenieClick();
  void timStopkyTimer();
  // Runs the work once; started by the first showing.
  void RunWork();

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;

 private:
  void ShowElapsed();
  int lineCount_ = 0;
  bool closingByTimer_ = false;
  bool started_ = false;
  bool working_ = false;
  bool workDone_ = false;
  std::exception_ptr workError_;
};

// The window while a run lasts; nullptr at every other time.
extern TfWaitW* fWaitW;

// Shows the wait window modally and runs Work inside it; returns when the
// window has closed. Nothing happens when Work is empty. An exception of
// Work is carried out of RunInWaitWindow after the window has closed.
void RunInWaitWindow(const std::string& Title, bool CanCancel, bool KeepOpen, bool HourGlass,
                     const std::function<void()>& Work);

// The pause between showing the window and starting its work, so that the
// window is drawn first; the tests shorten it.
extern int WaitStartPauseMs;

// Hook for tests: called with the window once it is shown and its work has
// returned (before the user would close it); empty: nothing.
extern std::function<void(TfWaitW&)> OnWaitWorkDone;
