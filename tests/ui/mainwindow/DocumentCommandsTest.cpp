/*
 * Runs the main window's commands for new, open, save, delete, statistics, legend and the view
 * switches, and checks the widgets, message texts, settings and files they leave behind. Dialogs
 * and message boxes block the command that opens them, so a test first registers what to choose or
 * answer and then starts the command. Files live in a temporary folder that is also set as the
 * last used one. The tests start from a new 3 x 3 crossword.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "model/Kriz.h"
#include "store/ConfigurationStore.h"
#include "support/RecordingCursorService.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/dialogs/LegendWindow.h"
#include "ui/dialogs/NewSizeDialog.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "support/RecordingStore.h"
#include "ui/support/UiTestSupport.h"

namespace {

class DocumentCommandsTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // Commands that could lose data then run without a question; the tests about the question
    // switch it back on.
    Settings.ConfirmDataLoss = false;
    // The trailing slash matters: the open and save tests compare LastDir with the folder path in
    // exactly this form.
    Settings.LastDir = Folder.Path().string() + "/";
    Window->NewCrossword(3, 3);
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
  }
  std::string PathOf(const char* Name) const { return (Folder / Name).string(); }

  TFallbackSettings Fallbacks;
  TRecordingCursorService Cursors;
  TTempFolder Folder;
};

TEST_F(DocumentCommandsTest, TheWidgetsFollowTheCrosswordState) {
  // One window passes through all the states in turn, so a row also shows that what the previous
  // state switched on or off is set again. Closed comes last, after which the design hint must be
  // back on the generate button.
  struct {
    int State;
    bool Statistics, Verify, Generate, DeleteEnabled, Tools, Switches;
    const char* Zoom;
  } Cases[] = {
      {ksDesign, true, true, true, false, true, true, "100%"},
      {ksReady, true, false, true, true, false, true, "100%"},
      {ksCompleted, true, false, false, true, false, true, "100%"},
      {ksClosed, false, false, false, false, false, false, ""},
  };
  for (auto& C : Cases) {
    SCOPED_TRACE(C.State);
    Kriz->SetState(C.State);
    EXPECT_EQ(Window->spbutStatistiky->isEnabled(), C.Statistics);
    EXPECT_EQ(Window->spbutOver->isEnabled(), C.Verify);
    EXPECT_EQ(Window->spbutGeneruj->isEnabled(), C.Generate);
    EXPECT_EQ(Window->spbutSoftReset->isEnabled(), C.DeleteEnabled);
    // isHidden looks at the widget's own setting, whereas isVisible would also be false whenever a
    // parent isn't shown.
    EXPECT_EQ(!Window->pKreslenie->isHidden(), C.Tools);
    EXPECT_EQ(!Window->pSymetria->isHidden(), C.Tools);
    EXPECT_EQ(!Window->spbutOkolie->isHidden(), C.Switches);
    EXPECT_EQ(Window->pAcutalZoom->text().toStdString(), C.Zoom);
    EXPECT_TRUE(Window->spbutNew->isEnabled());
    EXPECT_TRUE(Window->spbutOpen->isEnabled());
    EXPECT_TRUE(Window->spbutAbout->isEnabled());
    EXPECT_TRUE(Window->spbutLegenda->isEnabled());
    // The comparison relies on the order of the state values: closed and design lie below ksReady,
    // the later states from it upwards.
    EXPECT_EQ(Window->pcBasic->isTabVisible(1), C.State >= ksReady);  // the word list page
  }
  EXPECT_EQ(Window->spbutGeneruj->toolTip().toStdString(), "Verify design and generate crossword content");
}

TEST_F(DocumentCommandsTest, SaveFollowsTheModifiedFlag) {
  Kriz->ClearModified();
  EXPECT_FALSE(Window->spbutSave->isEnabled());
  // Nothing is called between the flag and the check, so changing the flag has to refresh the
  // button by itself.
  Kriz->SetModified();
  EXPECT_TRUE(Window->spbutSave->isEnabled());
}

TEST_F(DocumentCommandsTest, NewAsksBeforeDroppingChangesThenTakesTheSize) {
  Settings.ConfirmDataLoss = true;
  Kriz->SetModified();
  std::string Asked;
  AnswerMessage(&Asked, &TfMessage::bbutNie);
  Window->spbutNewClick();
  EXPECT_NE(Asked.find("The crossword has not been saved after last changes!"), std::string::npos);
  // The refused command must leave the old size, 3 rows plus 2 for the frame.
  EXPECT_EQ(Kriz->Header.Height, 5);

  AnswerMessage(nullptr, &TfMessage::bbutAno);
  // Both this reply and the one above are used within the single click below: first the question
  // is answered with yes, then the size dialog opens. The null check is needed because the dialog
  // may not exist yet while this condition is polled.
  WhenReady([] { return fVklad != nullptr && fVklad->isVisible(); },
            [] {
              fVklad->rxedRiadkov->setValue(10);
              fVklad->rxedStlpcov->setValue(15);
              fVklad->bbutOK->click();
            });
  Window->spbutNewClick();
  // The header counts the frame, so 10 and 15 become 12 and 17, while the settings remember the
  // numbers as they were entered.
  EXPECT_EQ(Kriz->Header.Height, 12);
  EXPECT_EQ(Kriz->Header.Width, 17);
  EXPECT_EQ(Settings.NewRows, 10);
  EXPECT_EQ(Settings.NewCols, 15);
  EXPECT_EQ(Window->FileTitle, "Noname");
  EXPECT_EQ(Kriz->GetState(), ksDesign);
}

TEST_F(DocumentCommandsTest, SaveProposesTheTitleAndReportsASaveWithoutCategorySwitches) {
  // Without a dictionary the category table cannot be opened: the crossword
  // is written without its category switches, which a warning says, and the
  // modified flag stays.
  Kriz->SetModified();
  std::string Proposed, Title, Shown;
  ChooseFile(PathOf("first.tvm"), &Proposed, &Title);
  AnswerMessage(&Shown);
  Window->spbutSaveClick();
  // A crossword without a title of its own gets this general proposal; once a title is set, as
  // below, the title is proposed.
  EXPECT_EQ(Proposed, "crossword_");
  EXPECT_EQ(Title, "Tavelmirenox: Save");
  // The message rules separate lines with \r, which the text box gives back as \n.
  EXPECT_EQ(Shown,
            "The crossword was saved, but not its word category switches (the category table could not be "
            "opened):\n\n" +
                PathOf("first.tvm"));
  EXPECT_EQ(fMessage->windowTitle().toStdString(), "Tavelmirenox: Warning");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("first.tvm"))).size() > 0);
  EXPECT_TRUE(Kriz->IsModified());
  EXPECT_EQ(Settings.LastDir, Folder.Path().string() + "/");
  EXPECT_FALSE(Window->FileDialogOpen);

  Window->SetTitle("abc");
  ChooseFile(PathOf("abc.tvm"), &Proposed);
  // The second save raises the same warning and would not return without an answer.
  AnswerMessage(nullptr);
  Window->spbutSaveClick();
  EXPECT_EQ(Proposed, "abc");
}

TEST_F(DocumentCommandsTest, SavingOverAnotherFileAsksWhileTheQuestionIsOn) {
  // The content doesn't matter; the file only has to exist before the save picks its name.
  std::ofstream(PathOf("other.tvm")) << "x";
  Window->SetTitle("abc");
  struct {
    bool Confirm;
    bool Asked, Written;
  } Cases[] = {{true, true, false}, {false, false, true}};
  for (auto& C : Cases) {
    Settings.ConfirmDataLoss = C.Confirm;
    // The flag is set again for each row, so that both start with something to save.
    Kriz->SetModified();
    std::string First, Second;
    ChooseFile(PathOf("other.tvm"));
    // Whichever box appears gets No. In the first row that is the question, so nothing is written
    // and the file is still there for the second row, where the box only reports the write.
    AnswerMessage(&First, &TfMessage::bbutNie);
    Window->spbutSaveClick();
    // Asked: the question was the one box; else the box was the write's report.
    EXPECT_EQ(First.find("Selected file already exists!") != std::string::npos, C.Asked) << First;
    EXPECT_EQ(First.find("The crossword was saved") != std::string::npos, C.Written) << First;
  }
}

TEST_F(DocumentCommandsTest, OpeningABadFileNamesItOnTheThirdLine) {
  std::ofstream(PathOf("bad.tvm")) << std::string(300, 'z');
  std::string Title, Shown;
  ChooseFile(PathOf("bad.tvm"), nullptr, &Title);
  AnswerMessage(&Shown);
  Window->spbutOpenClick();
  EXPECT_EQ(Title, "Tavelmirenox: Open");
  // The file name follows an empty line, since the error text ends in two line breaks.
  EXPECT_EQ(Shown, "Bad file format:\n\n" + PathOf("bad.tvm"));
  EXPECT_FALSE(Window->FileDialogOpen);
  EXPECT_EQ(Settings.LastDir, Folder.Path().string() + "/");
}

TEST_F(DocumentCommandsTest, ADamagedFileLeavesAnEmptyClosedWindow) {
  std::ofstream(PathOf("damaged.tvm")) << std::string(300, 'z');
  // Draws the crossword and sets a position text first, so that there is something for the failed
  // open to clear.
  Window->DrawScreenGrid(dfProtectedLime);
  Window->SetPositionText("3.75");
  // Counts the pixels that differ from the grey background; zero means that nothing of the
  // crossword is left on the grid.
  auto CrosswordPixels = [this] {
    QImage Shot = Window->pboxPlocha->grab().toImage();
    int Count = 0;
    for (int Y = 0; Y < Shot.height(); ++Y)
      for (int X = 0; X < Shot.width(); ++X) Count += Shot.pixelColor(X, Y) != QColor(128, 128, 128);
    return Count;
  };
  // Without this guard the zero counts below would also be reached by a grid that had never been
  // drawn.
  ASSERT_GT(CrosswordPixels(), 1000);
  // Starts at a value no count can have, so the test fails if the message never appears.
  int WhileShown = -1;
  std::string Position;
  WhenReady([] { return fMessage->isVisible(); },
            [&] {
              WhileShown = CrosswordPixels();
              Position = Window->pPozicia->text().toStdString();
              fMessage->bbutZrus->click();
            });
  Window->OpenCrossword(PathOf("damaged.tvm"));
  EXPECT_EQ(Kriz->GetState(), ksClosed);
  // Behind the message already, and after it: nothing of the crossword.
  EXPECT_EQ(WhileShown, 0);
  EXPECT_EQ(Position, std::string(16, ' '));
  // A late request to draw one cell must not bring anything back while the crossword is closed.
  Window->DrawCell(3, 3);
  EXPECT_EQ(CrosswordPixels(), 0);
  // Asks whether the label would show if the window did, so the answer doesn't depend on the
  // window itself being on screen.
  EXPECT_FALSE(Window->lVpravoTxt->isVisibleTo(Window));
  EXPECT_TRUE(Window->pVzdialenosti->isHidden());
}

TEST_F(DocumentCommandsTest, ACancelledOpenChangesNothing) {
  // The file dialog exists only once the command is running, so the condition waits for it before
  // rejecting.
  WhenReady([] { return FileDialog() != nullptr; }, [] { FileDialog()->reject(); });
  Window->spbutOpenClick();
  EXPECT_EQ(Kriz->GetState(), ksDesign);
  EXPECT_FALSE(Window->FileDialogOpen);
}

TEST_F(DocumentCommandsTest, StatisticsAndAboutShowTheirTexts) {
  std::string Shown;
  AnswerMessage(&Shown);
  Window->spbutStatistikyClick();
  EXPECT_NE(Shown.find(" Crossword status:              in design phase"), std::string::npos) << Shown;
  // The text gives the size without the frame, unlike the header, which holds 5 x 5 here.
  EXPECT_NE(Shown.find(" Crossword size:                (3 x 3)"), std::string::npos) << Shown;
  AnswerMessage(&Shown);
  Window->spbutAboutClick();
  EXPECT_NE(Shown.find("          Tavelmirenox, ver. "), std::string::npos) << Shown;
  EXPECT_EQ(fMessage->windowTitle().toStdString(), "Tavelmirenox: About");
}

TEST_F(DocumentCommandsTest, PictogramsShowTheLegendCentredOverTheWindow) {
  QPoint Shown;
  QSize Size;
  WhenReady([] { return fLeg != nullptr && fLeg->isVisible(); },
            [&] {
              // Position and size have to be read while the legend is open, because fLeg is null
              // again once the command returns.
              Shown = fLeg->pos();
              Size = fLeg->size();
              fLeg->bbutZatvor->click();
            });
  Window->spbutLegendaClick();
  EXPECT_EQ(LastSoundRequested(), "laugh.wav");
  EXPECT_EQ(fLeg, nullptr);
  int X = 0, Y = 0;
  TScreenRect Bounds{0, 0, Size.width(), Size.height()};
  // The expected place comes from the window's own placement helper, called with a default cell
  // and a rectangle of the legend's size, so the test holds on any screen.
  Window->PlaceNearCell(X, Y, TCellPos{}, Bounds);
  EXPECT_EQ(Shown, QPoint(X, Y));
}

TEST_F(DocumentCommandsTest, DeleteContentReturnsToTheDesign) {
  Kriz->SetState(ksReady);
  Window->spbutSoftResetClick();
  EXPECT_EQ(Kriz->GetState(), ksDesign);
  EXPECT_FALSE(Window->spbutSoftReset->isEnabled());
}

TEST_F(DocumentCommandsTest, TheSwitchesToggleAndMeteringIsStoredAtOnce) {
  TRecordingStore Store;
  // The global store is replaced just for the click and put back before the checks: a failing
  // ASSERT leaves the test at once and would otherwise leave the pointer on a destroyed local
  // object.
  TConfigurationStore* Saved = dmKonfig;
  dmKonfig = &Store;
  // Starts switched off, so that one click must end in true both in the settings and in the store.
  Settings.ShowMetering = false;
  Window->spbutOkolie->click();
  dmKonfig = Saved;
  EXPECT_TRUE(Settings.ShowMetering);
  EXPECT_TRUE(Window->spbutOkolie->isChecked());
  ASSERT_EQ(Store.Written.count("ZOBRAZ_OKOLIE"), 1u);
  EXPECT_EQ(Store.Written.at("ZOBRAZ_OKOLIE"), TVariant(true));

  EXPECT_TRUE(Window->ShowWords());
  Window->spbutVRiesenia->click();
  EXPECT_FALSE(Window->ShowWords());
  EXPECT_FALSE(Window->spbutVRiesenia->isChecked());
}

TEST_F(DocumentCommandsTest, ShowWordsRepaintsTheLettersAndKeepsTheClueCells) {
  Window->DrawScreenGrid(dfProtectedLime);
  TIntRect R = Window->CellRect(2, 3);
  // Two pixels in from the corner of clue cell (2,3), a single sample point that both paintings
  // must give the same colour.
  QPoint Corner(R.Left + 2, R.Top + 2);
  QColor Before = Window->pboxPlocha->Image.pixelColor(Corner);
  // A background colour would mean that the cell had not been drawn, and the comparison after the
  // click would prove nothing.
  ASSERT_NE(Before, QColor(128, 128, 128));
  Window->spbutVRiesenia->click();
  EXPECT_EQ(Window->pboxPlocha->Image.pixelColor(Corner), Before);
}

TEST_F(DocumentCommandsTest, KeysZoomAndTheGenerateKeyWaitsForItsButton) {
  Window->FormKeyPress('+');
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 1.5);
  Window->FormKeyPress('-');
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 1.0);
  // 1.0 is the smallest zoom, so another minus must leave it unchanged and not halve it or fail.
  Window->FormKeyPress('-');
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 1.0);
  Kriz->SetState(ksCompleted);
  Window->FormKeyPress('r');  // disabled in the completed state: no run
  EXPECT_EQ(Kriz->GetState(), ksCompleted);
}

}  // namespace
