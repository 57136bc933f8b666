/*
 * Exercises the window that stays on screen while a piece of work runs, both as an object of its
 * own and through RunInWaitWindow. That call shows the window, runs the work, calls OnWaitWorkDone
 * and returns once the window has closed, so clicks and checks go into the work or the hook.
 * During a run the free Wait routines act on the window in fWaitW; without one they do nothing.
 * When the buttons are shown the hook must arrange the closing, or the call would not return.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <map>
#include <stdexcept>

#include "generator/GenerationRun.h"
#include "store/ConfigurationStore.h"
#include "store/Settings.h"
#include "support/KrizDesign.h"
#include "support/TestSettings.h"
#include "ui/common/Sound.h"
#include "ui/common/Startup.h"
#include "support/RecordingStore.h"
#include "ui/dialogs/WaitWindow.h"
#include "ui/support/UiTestSupport.h"

namespace {

class WaitWindowTest : public testing::Test {
 protected:
  TFallbackSettings Defaults;
  static void SetUpTestSuite() { TestApplication(); }
  void SetUp() override { WaitStartPauseMs = 0; }
  // The hook is global, and several tests let it capture their locals by reference. Left in place,
  // it would refer to variables that no longer exist.
  void TearDown() override { OnWaitWorkDone = nullptr; }
};

// A carriage return ends a line and what follows becomes another, even if it is empty: "word\r"
// gives "word" and "".
TEST_F(WaitWindowTest, LinesAreCutAtCarriageReturnsAndEdited) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Before;
    std::function<void(TfWaitW&)> Edit;
    std::vector<std::string> After;
  };
  // The number given to ReplaceLine counts upwards from the last line, which is 0. Replacing two
  // above needs three lines: a, b, c becomes x, b, c, while a, b stays as it is.
  const TCase Cases[] = {
      {"a word and a carriage return", {}, [](TfWaitW& W) { W.AddLine("word\r"); }, {"word", ""}},
      {"an empty text", {"a"}, [](TfWaitW& W) { W.AddLine(""); }, {"a", ""}},
      {"a line feed stays in its line", {}, [](TfWaitW& W) { W.AddLine("one\ntwo\rthree"); }, {"one\ntwo", "three"}},
      {"replace two above on two lines", {"a", "b"}, [](TfWaitW& W) { W.ReplaceLine("x", 2); }, {"a", "b"}},
      {"replace two above on three lines", {"a", "b", "c"}, [](TfWaitW& W) { W.ReplaceLine("x", 2); }, {"x", "b", "c"}},
      {"replace the last line", {"a", "b"}, [](TfWaitW& W) { W.ReplaceLine("x", 0); }, {"a", "x"}},
      {"append to an empty memo", {}, [](TfWaitW& W) { W.AppendToLastLine("OK"); }, {"OK"}},
      {"append to the last line",
       {"a", "- step ... "},
       [](TfWaitW& W) { W.AppendToLastLine("OK"); },
       {"a", "- step ... OK"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TfWaitW W;
    for (const std::string& L : C.Before) W.AddLine(L);
    C.Edit(W);
    EXPECT_EQ(W.Lines(), C.After);
  }
}

TEST_F(WaitWindowTest, TheRoutinesDoNothingWithoutAWindow) {
  // The second round repeats the checks after a run has come and gone, so a pointer or flag left
  // behind by it would show.
  for (int Round = 0; Round < 2; ++Round) {
    EXPECT_EQ(fWaitW, nullptr);
    EXPECT_FALSE(WaitWindowExists());
    EXPECT_FALSE(WaitCancelRequested());
    WaitAddLine("x");
    WaitAppendToLastLine("y");
    WaitStopwatch(true);
    WaitSoundButton(true);
    WaitMoveWindow(1, 2, true);
    // A run in between: afterwards everything is as before.
    OnWaitWorkDone = [](TfWaitW& W) { W.bbutKoniec->click(); };
    RunInWaitWindow("", true, true, false, [] { WaitAddLine("inside"); });
  }
  // An empty work opens nothing.
  bool Opened = false;
  OnWaitWorkDone = [&](TfWaitW&) { Opened = true; };
  RunInWaitWindow("t", true, true, false, {});
  EXPECT_FALSE(Opened);
}

TEST_F(WaitWindowTest, TheWorkRunsOnceShownAndTheWindowCannotBeClosedMeanwhile) {
  int Runs = 0;
  // A failed ASSERT leaves just the lambda it stands in. Checked is set in its last statement and
  // so proves that the work got through to the end.
  bool Checked = false;
  OnWaitWorkDone = [](TfWaitW& W) { W.bbutKoniec->click(); };
  RunInWaitWindow("Content generation", true, true, false, [&] {
    ++Runs;
    ASSERT_NE(fWaitW, nullptr);
    TfWaitW& W = *fWaitW;
    EXPECT_TRUE(WaitWindowExists());
    EXPECT_TRUE(W.isVisible());
    EXPECT_EQ(W.windowTitle().toStdString(), CaptionPrefix() + "Content generation");
    EXPECT_FALSE(W.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(W.bbutCancel->isVisible() && W.bbutCancel->isEnabled());
    EXPECT_TRUE(W.bbutKoniec->isVisible());
    EXPECT_FALSE(W.bbutKoniec->isEnabled());
    EXPECT_FALSE(W.bbutOzvucenie->isEnabled());
    EXPECT_FALSE(W.lStopky->isVisible());
    // Neither Escape nor a close request tears the window down.
    PressKey(&W, Qt::Key_Escape);
    W.close();
    // Delivers whatever the key and the close request may have queued, so that the window is
    // checked after they took effect.
    QApplication::processEvents();
    EXPECT_TRUE(W.isVisible());
    EXPECT_FALSE(WaitCancelRequested());
    // Cancel does not stop the work; it sets a request that the work itself has to ask for. The
    // lines after it still run in the same window.
    W.bbutCancel->click();
    EXPECT_TRUE(WaitCancelRequested());
    WaitAddLine("line 1\rline 2");
    WaitStopwatch(true);
    EXPECT_TRUE(W.lStopky->isVisible());
    EXPECT_EQ(W.ElapsedText(), "0:00:00");
    Checked = true;
  });
  EXPECT_TRUE(Checked);
  EXPECT_EQ(Runs, 1);
  EXPECT_EQ(fWaitW, nullptr);
  // The request ends with the window, so a cancelled run does not cancel the next one.
  EXPECT_FALSE(WaitCancelRequested());
}

TEST_F(WaitWindowTest, AfterTheWorkTheWindowWaitsForCloseOrEscape) {
  bool Checked = false;
  OnWaitWorkDone = [&](TfWaitW& W) {
    EXPECT_TRUE(W.WorkDone());
    EXPECT_FALSE(W.bbutCancel->isEnabled());
    EXPECT_TRUE(W.bbutKoniec->isEnabled());
    EXPECT_EQ(W.memAkcia->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(W.lStopky->isVisible());  // the final time stays
    EXPECT_FALSE(W.timPomoooooc->isActive());
    EXPECT_TRUE(WaitCancelRequested());  // stays set until the window closes
    EXPECT_EQ(W.Lines().size(), 40u);
    Checked = true;
    // Sent from a zero timer so that it arrives after the hook has returned and events are handled
    // again. The window must still be visible then, which shows that it waits for the user and
    // does not close by itself.
    QTimer::singleShot(0, &W, [&W] {
      EXPECT_TRUE(W.isVisible());
      PressKey(&W, Qt::Key_Escape);
    });
  };
  RunInWaitWindow("", true, true, false, [] {
    fWaitW->bbutCancel->click();
    WaitStopwatch(true);
    for (int I = 0; I < 40; ++I) WaitAddLine("line " + std::to_string(I));
  });
  EXPECT_TRUE(Checked);
  EXPECT_EQ(fWaitW, nullptr);
}

TEST_F(WaitWindowTest, WithoutButtonsTheWindowClosesByItself) {
  bool Checked = false;
  OnWaitWorkDone = [&](TfWaitW& W) {
    // Without buttons their panel shrinks to nothing and the memo's panel takes the full height of
    // the window; the memo itself stays 18 less high than its panel.
    EXPECT_EQ(W.panButtons->height(), 0);
    EXPECT_EQ(W.panMemo->height(), W.height());
    EXPECT_EQ(W.memAkcia->height(), W.panMemo->height() - 18);
    EXPECT_FALSE(W.panMemo->isEnabled());
    EXPECT_EQ(W.bbutOzvucenie->x(), 436);
    // The timer that closes the window is already running when the hook is called. Restarting it
    // with 0 lets it fire as soon as events are handled again, without waiting the 1500 ms.
    EXPECT_TRUE(W.timPomoooooc->isActive());
    EXPECT_EQ(W.timPomoooooc->interval(), 1500);
    // Escape does nothing here; the timer closes (shortened for the test).
    PressKey(&W, Qt::Key_Escape);
    EXPECT_TRUE(W.isVisible());
    W.timPomoooooc->start(0);
    Checked = true;
  };
  RunInWaitWindow("", false, false, false, [] { WaitAddLine("x"); });
  EXPECT_TRUE(Checked);
  EXPECT_EQ(fWaitW, nullptr);
}

// Works on a window made directly, without a run. dmKonfig is pointed at a recording store for the
// test and put back at its end.
TEST_F(WaitWindowTest, TheSoundToggleFollowsAndStoresTheSetting) {
  TRecordingStore Store;
  TConfigurationStore* Saved = dmKonfig;
  dmKonfig = &Store;
  TfWaitW W;
  W.SoundButton(true);
  EXPECT_TRUE(W.bbutOzvucenie->isEnabled() && W.bbutOzvucenie->isChecked());
  EXPECT_EQ(LastSoundRequested(), "piano.wav");
  EXPECT_TRUE(Settings.GenerationSound);
  W.bbutOzvucenie->click();  // up
  EXPECT_EQ(LastSoundRequested(), "click.wav");
  EXPECT_FALSE(Settings.GenerationSound);
  W.bbutOzvucenie->click();  // down again
  EXPECT_EQ(LastSoundRequested(), "piano.wav");
  W.SoundFinish();
  EXPECT_FALSE(W.bbutOzvucenie->isEnabled());
  EXPECT_EQ(LastSoundRequested(), "click.wav");  // the loop ends
  // Two clicks have left the button down again, so true is the value that must have reached the
  // store.
  ASSERT_EQ(Store.Written.count("HRAJ_POPRI_GENEROVANI"), 1u);
  EXPECT_TRUE(Store.Written["HRAJ_POPRI_GENEROVANI"].AsBoolean());

  // A run without the generation sound starts with one click.
  W.SoundButton(false);
  EXPECT_EQ(LastSoundRequested(), "click.wav");
  // Serves as a marker. The last request was click.wav already, so another one from SoundFinish
  // could not be seen; woow.wav still being the last shows that it requested nothing.
  PlaySoundFile("woow.wav");
  W.SoundFinish();
  EXPECT_EQ(LastSoundRequested(), "woow.wav");  // nothing to end
  EXPECT_FALSE(Store.Written["HRAJ_POPRI_GENEROVANI"].AsBoolean());
  dmKonfig = Saved;
}

TEST_F(WaitWindowTest, MovingEndsExactlyAtTheTarget) {
  TfWaitW W;
  W.move(100, 100);
  for (bool Animated : {false, true}) {
    W.MoveWindow(37, 251, Animated);
    EXPECT_EQ(W.pos(), QPoint(37, 251));
    const TScreenRect B = W.GetBounds();
    EXPECT_EQ(B.Left, 37);
    // Right less Left is the full width including the frame, so Right lies one past the last
    // column, unlike QRect::right().
    EXPECT_EQ(B.Right - B.Left, W.frameGeometry().width());
  }
  W.MoveWindow(37, 251, true);  // to where it stands
  EXPECT_EQ(W.pos(), QPoint(37, 251));
}

// An exception from the work is kept in the window while the hook runs and the window closes, and
// only then leaves RunInWaitWindow. The caller thus gets it with fWaitW already null.
TEST_F(WaitWindowTest, AnErrorOfTheWorkComesOutAfterTheWindowHasClosed) {
  bool Closed = false;
  OnWaitWorkDone = [&](TfWaitW& W) {
    EXPECT_TRUE(W.WorkError() != nullptr);
    Closed = true;
    W.bbutKoniec->click();
  };
  EXPECT_THROW(RunInWaitWindow("", true, true, false, [] { throw std::runtime_error("broken"); }), std::runtime_error);
  EXPECT_TRUE(Closed);
  EXPECT_EQ(fWaitW, nullptr);
}

TEST_F(WaitWindowTest, AVerificationRunWritesIntoTheWindow) {
  auto K = MakeDesign({"####", "#...", "#...", "#..."});
  K->SetState(ksDesign);
  // Kriz only borrows the crossword that K owns, so it is set back to null before K goes out of
  // scope.
  Kriz = K.get();
  std::vector<std::string> Lines;
  // The lines are copied here because the window is gone by the time RunInWaitWindow returns.
  OnWaitWorkDone = [&](TfWaitW& W) {
    Lines = W.Lines();
    W.bbutKoniec->click();
  };
  TGenerationRunOutcome Out;
  RunInWaitWindow("Crossword design verification", true, true, false,
                  [&] { Out = VerifyAndGenerate(true, nullptr, TGenerationRunOptions{.PauseFactor = 0}); });
  Kriz = nullptr;
  EXPECT_FALSE(Out.DesignNotConfirmed);
  EXPECT_EQ(K->GetState(), ksReady);
  // Guards the indices 1 and 3 below, which would read past the end of a shorter list.
  ASSERT_GE(Lines.size(), 4u);
  EXPECT_EQ(Lines[1], "- Removing insolvable areas ... OK");
  EXPECT_EQ(Lines[3], "- Verifying crossword design (4 x 4):");
  EXPECT_EQ(Lines.back(), "- Crossword design is correct");
}

}  // namespace
