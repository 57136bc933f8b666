/*
 * Runs the verify and generate commands from start to finish. Both check the crossword's state and
 * then share one routine, which prepares the main window, runs the generator inside the modal wait
 * window and tidies up afterwards. The generator reaches the main window only through a host
 * object, which sets the busy flags and timers and redraws the grid when asked.
 */
#include "ui/mainwindow/GenerationCommands.h"

#include <QTabWidget>
#include <QTimer>
#include <exception>

#include "generator/GenerationRun.h"
#include "model/Kriz.h"
#include "ui/common/Sound.h"
#include "ui/dialogs/WaitWindow.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"

namespace {

// The main window's own part of the run.
class TMainWindowRunHost : public TGenerationRunHost {
 public:
  explicit TMainWindowRunHost(TfKrizovka& Main) : Main(Main) {}

  void RunStarted() override {
    Main.DesignNotConfirmed = true;
    Main.Busy = true;
    Main.timWatchCursor->stop();
    Main.HeartbeatLit = true;
    Main.timBlikanieStavu->setInterval(1000);
    Main.timBlikanieStavu->start();
  }
  void RunEnded() override {
    Main.Busy = false;
    Main.timWatchCursor->start();
    Main.timBlikanieStavu->stop();
    Main.HeartbeatLit = true;
    Main.pboxStav->repaint();
  }
  void SetGeneratorRunning(bool Running) override { Main.GeneratorRunning = Running; }
  void RepaintGrid() override {
    // The grid is marked stale first and then drawn at once, without waiting for the next paint
    // event.
    Main.InvalidateGrid();
    Main.DrawScreenGrid(dfProtectedLime);
  }
  void UpdateLists() override { Main.UpdateLists(); }
  void RestoreLegends() override {
    if (Main.LegendsEnabled()) Main.DrawScreenGrid(dfOnlyClueCells | dfProtectedLime);
  }
  void PlaySound(const std::string& Name) override { PlaySoundFile(Name); }

 private:
  TfKrizovka& Main;
};

// Both commands: the run in the wait window, then the main window idle
// again (also when the run raised an error, which then travels on).
void RunCommand(TfKrizovka& Main, bool VerifyOnly, const char* Title) {
  Kriz->SetAllHighlights(0);
  Main.pcBasic->setCurrentWidget(Main.tsKrizovka);
  Main.pcBasicChange();
  // The host and the lambda refer to locals of this function, which is sound because
  // RunInWaitWindow returns only after the window has closed.
  TMainWindowRunHost Host(Main);
  Main.VerifyOnly = VerifyOnly;
  std::exception_ptr Error;
  try {
    RunInWaitWindow(Title, true, true, false, [&] {
      const TGenerationRunOutcome Outcome = VerifyAndGenerate(VerifyOnly, &Host, GenerationRunOptions);
      // An exception skips this assignment. The true set by RunStarted then stands, so a
      // verification that broke off also restores the insolvable areas below.
      Main.DesignNotConfirmed = Outcome.DesignNotConfirmed;
    });
  } catch (...) {
    Error = std::current_exception();
  }
  Main.VerifyOnly = false;
  Main.StopBlink();
  if (VerifyOnly && Main.DesignNotConfirmed && Kriz) {
    Kriz->RestoreInsolvableAreas();
    Main.InvalidateGrid();
    Main.DrawScreenGrid(dfProtectedLime);
  }
  Main.Repaint();
  Main.RefreshHotCell();
  if (Error) std::rethrow_exception(Error);
}

}  // namespace

void GenerateCommand(TfKrizovka& Main) {
  if (!Kriz || Kriz->GetState() == ksClosed) return;
  RunCommand(Main, false, "Content generation");
}

void VerifyCommand(TfKrizovka& Main) {
  if (!Kriz || Kriz->GetState() != ksDesign) return;
  RunCommand(Main, true, "Crossword design verification");
}
