#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "generator/GenerationRun.h"
#include "model/Kriz.h"
#include "store/Settings.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/dialogs/WaitWindow.h"
#include "ui/mainwindow/GenerationCommands.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/support/UiTestSupport.h"

namespace {

class GenerationCommandsTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    WaitStartPauseMs = 0;
    GenerationRunOptions.PauseFactor = 0;
    TMainWindowTest::SetUp();
    Settings.ConfirmDataLoss = false;
    Settings.SecretRequired = false;
    Settings.CheckCrossedCells = false;
    Settings.AnimateWaitWindow = false;
    Window->NewCrossword(3, 3);  // clue row 2 and column 2, letters in rows and columns 3..4
    QApplication::processEvents();
    // The user reads the lines, then closes the window.
    OnWaitWorkDone = [this](TfWaitW& W) {
      Lines = W.Lines();
      BusyAtEnd = Window->Busy;
      W.bbutKoniec->click();
    };
  }

  void TearDown() override {
    OnWaitWorkDone = nullptr;
    TMainWindowTest::TearDown();
  }

  std::vector<std::string> Lines;
  bool BusyAtEnd = true;
};

TEST_F(GenerationCommandsTest, VerifyingASoundDesignConfirmsIt) {
  VerifyCommand(*Window);
  EXPECT_EQ(Kriz->GetState(), ksReady);
  EXPECT_FALSE(Window->DesignNotConfirmed);
  EXPECT_FALSE(Window->VerifyOnly);
  EXPECT_FALSE(BusyAtEnd);
  EXPECT_TRUE(Window->timWatchCursor->isActive());
  EXPECT_FALSE(Window->timBlikanieStavu->isActive());
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(Lines.back(), "- Crossword design is correct");
  EXPECT_EQ(fWaitW, nullptr);

  // Verifying again does nothing outside the design phase.
  Lines.clear();
  VerifyCommand(*Window);
  EXPECT_TRUE(Lines.empty());
}

// A design whose secret cell (3, 3) has no clue above it, and whose letter
// cell (4, 4) belongs to no word, so the run removes it as insolvable.
TEST_F(GenerationCommandsTest, OnlyTheVerifyCommandRestoresTheRemovedAreas) {
  for (bool Verify : {true, false}) {
    SCOPED_TRACE(Verify ? "verify" : "generate");
    Window->NewCrossword(3, 3);
    Kriz->SetCellKind({2, 3}, ckOutside);
    Kriz->SetCellKind({3, 3}, ckSecret);
    Kriz->SetCellKind({3, 4}, ckOutside);
    Kriz->SetCellKind({4, 3}, ckOutside);
    Kriz->Recalculate(false);
    if (Verify) {
      VerifyCommand(*Window);
    } else {
      GenerateCommand(*Window);
    }
    EXPECT_EQ(Kriz->GetState(), ksDesign);
    EXPECT_TRUE(Window->DesignNotConfirmed);
    ASSERT_GE(Lines.size(), 1u);
    EXPECT_TRUE(std::find(Lines.begin(), Lines.end(), "  4. Checking solvability of secrets ... ERROR!") !=
                Lines.end());
    EXPECT_EQ(+Kriz->Cells[4][4].Kind, Verify ? +ckLetter : +ckOutside);
    // The blinking of the faulty cell stops when the window closes.
    EXPECT_EQ(Window->BlinkMode, 0);
    EXPECT_FALSE(Window->timBlikanie->isActive());
  }
}

TEST_F(GenerationCommandsTest, AbortingTheGenerationOfADesignAsksForTheInterruptionSound) {
  PlaySoundFile("woow.wav");
  // Abort is pressed as soon as the window is up, before the first step.
  WhenModalOpens([] {
    ASSERT_NE(fWaitW, nullptr);
    fWaitW->bbutCancel->click();
  });
  GenerateCommand(*Window);
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(Lines.back(), "- Verification of crossword was manually interrupted");
  EXPECT_EQ(LastSoundRequested(), "bonewah.wav");
  EXPECT_EQ(Kriz->GetState(), ksDesign);
  EXPECT_TRUE(Window->DesignNotConfirmed);
}

}  // namespace
