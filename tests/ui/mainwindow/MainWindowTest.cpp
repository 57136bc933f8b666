#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <unistd.h>

#include "installdata/WaveSynth.h"
#include "model/Kriz.h"
#include "store/ConfigurationStore.h"
#include "support/RecordingCursorService.h"
#include "support/TestSettings.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"
#include "support/RecordingStore.h"
#include "support/TempFolder.h"
#include "ui/support/UiTestSupport.h"

namespace {

class MainWindowTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // The window's show loads the fallbacks; the tests choose on top.
    Settings.WriteLegends = true;
    Settings.LegendNumbers = false;
    Settings.LegendLinesPerHalf = 2;
    Settings.ColourlessClues = false;
    Settings.ConfirmDataLoss = false;
    Window->NewCrossword(3, 3);  // 5 x 5 with the frame: clue row 2 and column 2, letters elsewhere
    QApplication::processEvents();
  }

  void TearDown() override {
    TMainWindowTest::TearDown();
  }

  // The grid drawn into a picture of Side x Side pixels; the cells then
  // stand on a 99.5-pixel pitch from (1, 1) for the 5 x 5 grid at 300.
  QImage DrawPicture(int Side = 300) {
    QImage Picture(Side, Side, QImage::Format_RGB32);
    Picture.fill(Qt::magenta);
    QPainter Canvas(&Picture);
    Window->DrawGrid(Side, Side, &Canvas, cvPicture, dfNone);
    return Picture;
  }

  static int CountColour(const QImage& Image, const TIntRect& R, QColor Colour) {
    int Count = 0;
    for (int Y = std::max(0, R.Top); Y < std::min(Image.height(), R.Bottom); ++Y)
      for (int X = std::max(0, R.Left); X < std::min(Image.width(), R.Right); ++X)
        Count += Image.pixelColor(X, Y) == Colour;
    return Count;
  }

  // Text is smoothed, so its pixels are counted by their shade.
  static int CountDark(const QImage& Image, const TIntRect& R) {
    return CountWhere(Image, R, [](QColor C) { return C.red() < 80 && C.green() < 80 && C.blue() < 80; });
  }
  static int CountNavy(const QImage& Image, const TIntRect& R) {
    return CountWhere(Image, R, [](QColor C) { return C.red() < 60 && C.green() < 60 && C.blue() > 100; });
  }
  template <class P>
  static int CountWhere(const QImage& Image, const TIntRect& R, P Predicate) {
    int Count = 0;
    for (int Y = std::max(0, R.Top); Y < std::min(Image.height(), R.Bottom); ++Y)
      for (int X = std::max(0, R.Left); X < std::min(Image.width(), R.Right); ++X)
        Count += Predicate(Image.pixelColor(X, Y));
    return Count;
  }

  static QColor Centre(const QImage& Image, const TIntRect& R) {
    return Image.pixelColor((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }

  TFallbackSettings Fallbacks;
  TRecordingCursorService Cursors;
};

TEST_F(MainWindowTest, DrawsFillsMarksAndLettersIntoAPicture) {
  Kriz->SetCellKind({3, 4}, ckSecret);
  Kriz->SetCellKind({4, 4}, ckOutside);
  Kriz->Cells[3][3].LetterCell.Letter.Assign("A");
  QImage Picture = DrawPicture();

  TIntRect Letter = Window->CellRect(3, 3);
  EXPECT_EQ(Letter, (TIntRect{101, 101, 200, 200}));
  EXPECT_EQ(Picture.pixelColor(Letter.Left + 5, Letter.Top + 5), QColor(255, 255, 255));
  EXPECT_GT(CountDark(Picture, {Letter.Left + 3, Letter.Top + 3, Letter.Right - 3, Letter.Bottom - 3}), 40);
  EXPECT_EQ(Centre(Picture, Window->CellRect(3, 4)), QColor(0, 255, 255));
  // The outside cell is silver and crossed in the picture: its centre lies on both diagonals.
  TIntRect Outside = Window->CellRect(4, 4);
  EXPECT_EQ(Picture.pixelColor(Outside.Left + 10, Outside.Top + 30), QColor(192, 192, 192));
  EXPECT_EQ(Centre(Picture, Outside), QColor(0, 0, 0));
  // A clue cell without a word is hatched over yellow.
  QColor Clue = Picture.pixelColor(Window->CellRect(2, 3).Left + 3, Window->CellRect(2, 3).Top + 5);
  EXPECT_EQ(Clue.blue(), 0);
  EXPECT_EQ(Clue.red(), Clue.green());
  // The margin is 0: the inner cells fill the picture and the frame ring lies outside it.
  EXPECT_EQ(Window->CellRect(2, 2).Left, 1);
  EXPECT_EQ(Window->CellRect(4, 4).Right, 299);
  EXPECT_EQ(CountColour(Picture, {1, 1, 299, 299}, Qt::magenta), 0);

  // Hidden words leave the letter cell white.
  Window->FShowWords = false;
  QImage Hidden = DrawPicture();
  EXPECT_EQ(CountDark(Hidden, {Letter.Left + 3, Letter.Top + 3, Letter.Right - 3, Letter.Bottom - 3}), 0);
}

TEST_F(MainWindowTest, WritesLegendsInClueCellsFromStateTwoOn) {
  TCell& Cell = Kriz->Cells[2][3];
  Cell.ClueCell.Down.HasText = 1;
  Cell.ClueCell.Down.TermId = 5;
  Cell.ClueCell.Down.Length = 3;
  Kriz->ClueTexts[2][3].DownText.Assign("Big river");
  DrawPicture();  // the layout of the picture
  TIntRect R = Window->CellRect(2, 3);
  TIntRect Inside{R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3};
  Kriz->Header.State = ksDesign;
  int Label = CountDark(DrawPicture(), Inside);  // the short label only
  EXPECT_GT(Label, 0);

  Kriz->Header.State = ksReady;
  QImage Ready = DrawPicture();
  EXPECT_GT(CountDark(Ready, Inside), Label);
  EXPECT_EQ(CountNavy(Ready, Inside), 0);
  // A legend holding "???" is navy, and so is one cut short with "...".
  Kriz->ClueTexts[2][3].DownText.Assign("???");
  EXPECT_GT(CountNavy(DrawPicture(), Inside), 20);
  Kriz->ClueTexts[2][3].DownText.Assign(std::string(40, 'W') + " " + std::string(40, 'W') + " " + std::string(40, 'W'));
  EXPECT_GT(CountNavy(DrawPicture(), Inside), 20);
  // While a run is busy the legends give way to the labels.
  Window->Busy = true;
  EXPECT_FALSE(Window->LegendsEnabled());
  QImage Busy = DrawPicture();
  EXPECT_EQ(CountNavy(Busy, Inside), 0);
  EXPECT_EQ(CountDark(Busy, Inside), Label);
}

TEST_F(MainWindowTest, ScreenGridHitTestsAndRedrawsOneCell) {
  Window->DrawScreenGrid(dfProtectedLime);
  const QImage& Screen = Window->pboxPlocha->Image;
  ASSERT_EQ(Screen.size(), Window->pboxPlocha->size());
  EXPECT_EQ(Screen.pixelColor(0, 0), QColor(128, 128, 128));  // the margin shows the grey background
  TIntRect R = Window->CellRect(3, 3);
  EXPECT_EQ(Window->CellAt((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2), (TCellPos{3, 3}));
  EXPECT_EQ(Window->HalfAt((R.Left + R.Right) / 2, R.Bottom - 2), 1);
  EXPECT_EQ(Window->CellAt(0, 0), TCellPos{});

  // A single-cell repaint goes straight into the image.
  Kriz->SetCellKind({3, 3}, ckSecret);
  Window->DrawCell(3, 3);
  EXPECT_EQ(Centre(Screen, R), QColor(0, 255, 255));
  // Nothing for frame cells or positions outside the grid.
  Window->DrawCell(1, 1);
  Window->DrawCell(40, 40);
  EXPECT_EQ(Screen.pixelColor(0, 0), QColor(128, 128, 128));
}

TEST_F(MainWindowTest, ErrorBlinkTogglesARedFrameUntilStopped) {
  Window->DrawScreenGrid(dfProtectedLime);
  TIntRect R = Window->CellRect(3, 3);
  auto FramePixel = [&] { return Window->pboxPlocha->Image.pixelColor(R.Left + 2, (R.Top + R.Bottom) / 2); };

  Window->StartBlink({3, 3}, 1);
  EXPECT_EQ(Window->BlinkMode, 1);
  EXPECT_TRUE(Window->timBlikanie->isActive());
  EXPECT_EQ(Window->timBlikanie->interval(), 80);
  EXPECT_FALSE(Window->timWatchCursor->isActive());
  EXPECT_EQ(LastSoundRequested(), "uh_oh.wav");

  Window->timBlikanieTimer();
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 1);
  EXPECT_EQ(FramePixel(), QColor(255, 0, 0));
  Window->timBlikanieTimer();
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 0);
  EXPECT_EQ(FramePixel(), QColor(255, 255, 255));

  Window->timBlikanieTimer();
  Window->StopBlink();
  EXPECT_FALSE(Window->timBlikanie->isActive());
  EXPECT_TRUE(Window->timWatchCursor->isActive());
  EXPECT_EQ(Window->BlinkCell, TCellPos{});
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 0);
  EXPECT_EQ(FramePixel(), QColor(255, 255, 255));

  // Invalid positions never blink.
  Window->StartBlink({0, 9}, 1);
  EXPECT_EQ(Window->BlinkMode, 0);
}

TEST_F(MainWindowTest, ZoomFromAFileIsKeptInRange) {
  QSize Box = Window->scrlbPlocha->size();
  Kriz->Header.Zoom = TReal48::FromDouble(25.0);
  Window->ApplyZoom();
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 10.0);
  EXPECT_EQ(Window->pboxPlocha->size(), Box * 10);
  EXPECT_FALSE(Window->spbutZoomIn->isEnabled());
  Window->spbutZoomOutClick();
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 9.5);
  EXPECT_TRUE(Window->spbutZoomIn->isEnabled());

  Kriz->Header.Zoom = TReal48::FromDouble(-3.0);
  Window->ApplyZoom();
  EXPECT_DOUBLE_EQ(Kriz->Header.Zoom.ToDouble(), 1.0);
  EXPECT_TRUE(Window->scrlbPlocha->widgetResizable());
  EXPECT_FALSE(Window->spbutZoomOut->isEnabled());
}

TEST_F(MainWindowTest, TitleAndClosingWriteBack) {
  Window->SetTitle("  abc ");
  EXPECT_EQ(Window->windowTitle(), "Tavelmirenox:   abc ");
  EXPECT_EQ(Window->FileTitle, "abc");
  Window->SetTitle("   ");
  EXPECT_EQ(Window->windowTitle(), "Tavelmirenox");

  TRecordingStore Store;
  TConfigurationStore* Saved = dmKonfig;
  dmKonfig = &Store;
  Settings.LastDir = "  ";
  EXPECT_TRUE(Window->close());
  dmKonfig = Saved;
  EXPECT_EQ(Kriz->GetState(), ksClosed);
  EXPECT_EQ(Store.Written.size(), 5u);  // a blank last folder is not written
  EXPECT_EQ(Store.Written.count("LAST_KRIZOVKY_DIR"), 0u);
  EXPECT_EQ(Store.Written.at("KRIZOVKA_POCET_RIADKOV"), TVariant(Settings.NewRows));
}

TEST_F(MainWindowTest, AQuestionShowsYesAndNoAndAnswersTheButton) {
  SetScreenCursor(crHourGlass);
  bool Checked = false;
  WhenModalOpens([&] {
    EXPECT_EQ(fMessage->windowTitle(), "Tavelmirenox: Confirmation");
    EXPECT_TRUE(fMessage->bbutAno->isVisible());
    EXPECT_TRUE(fMessage->bbutNie->isVisible());
    EXPECT_FALSE(fMessage->bbutPotvrd->isVisible());
    EXPECT_FALSE(fMessage->bbutZrus->isVisible());
    EXPECT_EQ(fMessage->bbutAno->x(), 15);
    EXPECT_EQ(fMessage->bbutNie->x(), 95);
    EXPECT_EQ(fMessage->memSprava->toPlainText(), "first\n\nsecond\n");
    EXPECT_EQ(ScreenCursor(), crDefault);
    Checked = true;
    fMessage->bbutNie->click();
  });
  EXPECT_EQ(Window->AskCentered("first\r\rsecond\r", miConfirmation, mbYes | mbNo), mrNo);
  EXPECT_TRUE(Checked);
  EXPECT_EQ(LastSoundRequested(), "glasbrk.wav");
  EXPECT_EQ(ScreenCursor(), crHourGlass);  // an hourglass stays an hourglass

  WhenModalOpens([] { fMessage->bbutAno->click(); });
  EXPECT_EQ(Window->AskCentered("?", miWarning, mbYes | mbNo), mrYes);
  // Escape answers Cancel.
  WhenModalOpens([] { PressKey(fMessage, Qt::Key_Escape); });
  EXPECT_EQ(fMessage->ShowBox("x", miInformation, mbOK | mbCancel | mbClose, KeepPosition, KeepPosition), mrCancel);
}

TEST_F(MainWindowTest, TheKeyboardAnswersABoxAsItsButtonsDo) {
  // The letters underlined in the captions need no Alt; a letter of no shown
  // button does nothing.
  const struct {
    int Buttons, Key;
    const char* Text;
    int Result;
  } Letters[] = {{mbYes | mbNo, Qt::Key_N, "n", mrNo}, {mbYes | mbNo, Qt::Key_Y, "Y", mrYes},
                 {mbCancel, Qt::Key_C, "c", mrCancel}, {mbOK | mbClose, Qt::Key_O, "o", mrOk}};
  for (const auto& L : Letters) {
    WhenModalOpens([&] {
      PressKey(fMessage, Qt::Key_X, "x");
      PressKey(fMessage, L.Key, L.Text);
    });
    EXPECT_EQ(fMessage->ShowBox("?", miConfirmation, L.Buttons, KeepPosition, KeepPosition), L.Result) << L.Text;
  }
  // Enter presses the button that has the focus.
  WhenModalOpens([&] {
    fMessage->bbutNie->setFocus();
    PressKey(fMessage->bbutNie, Qt::Key_Return, "\r");
  });
  EXPECT_EQ(fMessage->ShowBox("?", miConfirmation, mbYes | mbNo, KeepPosition, KeepPosition), mrNo);
}

TEST_F(MainWindowTest, EachButtonAnswersItsResultInLayoutOrder) {
  struct TCase {
    QPushButton* TfMessage::*Button;
    int Result;
  } Cases[] = {{&TfMessage::bbutPotvrd, mrOk},   {&TfMessage::bbutAno, mrYes}, {&TfMessage::bbutNie, mrNo},
               {&TfMessage::bbutZrus, mrCancel}, {&TfMessage::bbutZatvor, mrCancel}};
  for (const TCase& C : Cases) {
    std::vector<int> Lefts;
    WhenModalOpens([&] {
      for (QPushButton* B : {fMessage->bbutPotvrd, fMessage->bbutAno, fMessage->bbutNie, fMessage->bbutZrus,
                             fMessage->bbutZatvor})
        Lefts.push_back(B->x());
      (fMessage->*C.Button)->click();
    });
    EXPECT_EQ(fMessage->ShowBox("all", miError, 1 | 4 | 8 | 16 | 32 | 64, CentreOnScreen, CentreOnScreen), C.Result);
    EXPECT_EQ(Lefts, (std::vector<int>{15, 90, 170, 250, 330}));
  }
}

TEST_F(MainWindowTest, AMessageAtACellMarksItWhileOpenAndReleasesThePress) {
  Window->LeftDown = true;
  TCellPos Seen;
  WhenModalOpens([&] {
    Seen = Window->BlinkCell;
    EXPECT_TRUE(fMessage->bbutZrus->isVisible());
    EXPECT_FALSE(fMessage->bbutAno->isVisible());
    fMessage->bbutZrus->click();
  });
  Kriz->SetCellHighlight({3, 3}, 1);
  Window->ShowMessageNearCell("about this cell", miWarning, {3, 3}, 2);
  EXPECT_EQ(Seen, (TCellPos{3, 3}));
  EXPECT_EQ(Window->BlinkCell, TCellPos{});
  EXPECT_EQ(Kriz->Cells[3][3].Highlight, 0);
  EXPECT_FALSE(Window->LeftDown);
}

TEST(StartupTest, TheStartUpStepsFollowTheFirstShowingWithoutAnActivation) {
  TestApplication();
  if (!fImages) fImages = new TfImages();
  if (!fMessage) fMessage = new TfMessage();
  CreateKriz();
  TRecordingCursorService Cursors;
  SetScreenCursor(crHourGlass);  // as the splash leaves it
  // A window manager that prevents focus stealing never activates the
  // window: here it never hears of an activation.
  struct TNoActivation : QObject {
    bool eventFilter(QObject*, QEvent* Event) override {
      return Event->type() == QEvent::ActivationChange || Event->type() == QEvent::WindowActivate;
    }
  } Filter;
  {
    TfKrizovka Window;
    Window.installEventFilter(&Filter);
    Window.show();
    QApplication::processEvents();
    EXPECT_EQ(Cursors.Current, crDefault);
  }
  FreeKriz();
}

TEST(StartupTest, OnlyOneInstanceHoldsTheLock) {
  TestApplication();
  static int Run = 0;  // the lock stays held, so every run takes a name of its own
  std::string Name = "tvm-ui-test-" + std::to_string(getpid()) + "-" + std::to_string(++Run);
  EXPECT_FALSE(AnotherInstanceRunning(Name));
  EXPECT_TRUE(AnotherInstanceRunning(Name));
  EXPECT_EQ(CaptionPrefix(), "Tavelmirenox: ");
}

TEST(StartupTest, TheApplicationLeavesTheCaptionsAsTheWindowsSetThem) {
  TestApplication();
  InitApplication();
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), AppTitle());
  // With no display name of its own the application adds none to a caption:
  // the display name then follows the application name.
  QCoreApplication::setApplicationName("Probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Probe");
  InitApplication();
}

TEST(StartupTest, SoundsComeFromTheSoundFolderAndMissingOnesPlayNothing) {
  TestApplication();
  SoundDir = "";
  EXPECT_EQ(SoundFilePath("trcss.wav"), "/trcss.wav");
  SoundDir = "/nonexistent/sounds";
  PlaySoundFile("woow.wav");  // no such file: nothing plays, nothing fails
  EXPECT_EQ(LastSoundRequested(), "woow.wav");
  EXPECT_EQ(SoundFilePath("woow.wav"), "/nonexistent/sounds/woow.wav");
  SoundDir.clear();
}

std::vector<std::string>* CapturedMessages = nullptr;
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& Text) {
  if (CapturedMessages) CapturedMessages->push_back(Text.toStdString());
}

TEST(StartupTest, ManySoundsWarnOnceAtMost) {
  TestApplication();
  TTempFolder Folder;
  ASSERT_TRUE(TWaveSynth::WriteWave(Folder / "click.wav", TWaveSynth::Synthesize("click.wav")));
  SoundDir = Folder.Path().string();
  std::vector<std::string> Messages;
  CapturedMessages = &Messages;
  QtMessageHandler Previous = qInstallMessageHandler(CaptureMessage);
  // The effect loads and plays its file in the background.
  auto Settle = [] {
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  for (int I = 0; I < 3; ++I) {
    PlaySoundFile("click.wav");
    Settle();
    PlaySoundLooped("click.wav");
    Settle();
  }
  PlaySoundFile("missing.wav");  // ends the looping one
  Settle();
  qInstallMessageHandler(Previous);
  CapturedMessages = nullptr;
  SoundDir.clear();
  EXPECT_LE(Messages.size(), 1u) << (Messages.empty() ? "" : Messages.back());
}

}  // namespace
