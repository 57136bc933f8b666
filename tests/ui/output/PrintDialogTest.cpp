#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "model/Kriz.h"
#include "store/ConfigurationStore.h"
#include "support/KrizFileSupport.h"
#include "support/RecordingStore.h"
#include "support/TempFolder.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/output/Export.h"
#include "ui/output/PrintDialog.h"
#include "ui/output/PrintRules.h"
#include "ui/support/UiTestSupport.h"

namespace {

// A PDF printer writing to Path, in place of the default printer.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& Path) {
  auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Printer->setOutputFormat(QPrinter::PdfFormat);
  Printer->setOutputFileName(QString::fromStdString(Path));
  return Printer;
}

// Answers every message box shown while it lives, noting the texts; the
// n-th box gets the n-th answer, Cancel when there is none.
class TMessages {
 public:
  explicit TMessages(std::vector<QPushButton* TfMessage::*> Answers = {}) : Answers(std::move(Answers)) {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (!fMessage->isVisible()) return;
      Texts.push_back(fMessage->memSprava->toPlainText().toStdString());
      const size_t N = Texts.size() - 1;
      (fMessage->*(N < this->Answers.size() ? this->Answers[N] : &TfMessage::bbutZrus))->click();
    });
    Timer.start(5);
  }
  std::vector<std::string> Texts;

 private:
  std::vector<QPushButton* TfMessage::*> Answers;
  QTimer Timer;
};

// The main window with a 4 x 6 crossword titled "abc", exports going to a
// folder of the test's own.
class PrintDialogTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    SavedStore = dmKonfig;
    dmKonfig = &Store;
    Settings.ConfirmDataLoss = false;
    Settings.LastDir = Folder.Path().string() + "/";
    Window->NewCrossword(4, 6);
    Window->SetTitle("abc");
    Window->UpdateControls();
  }
  void TearDown() override {
    SetPrinterFactory({});
    SetPictureDrawing({});
    dmKonfig = SavedStore;
    TMainWindowTest::TearDown();
  }

  // Opens the dialog from the tool bar and runs Action in it.
  void Run(std::function<void()> Action) {
    bool Ran = false;
    WhenModalOpens([&] {
      Ran = true;
      ASSERT_NE(fTlacKriz, nullptr);
      Action();
    });
    Window->spbutPrint->click();
    EXPECT_TRUE(Ran);
    EXPECT_EQ(fTlacKriz, nullptr);
  }

  // An export with OK; the messages it shows come back, answered in turn.
  std::vector<std::string> Export(std::vector<QPushButton* TfMessage::*> Answers = {}) {
    Settings.PrintToFile = true;
    TMessages Messages(std::move(Answers));
    Run([] { fTlacKriz->bbutOK->click(); });
    return Messages.Texts;
  }
  std::string Report(const std::string& Head, const std::string& Names) const {
    return Head + " \n\n" + Settings.LastDir + "...\n" + Names + "\n";
  }

  // Completes the crossword's first across word with a clue text.
  void PlaceFirstWord(const std::string& Clue) {
    const int Slot = Kriz->FindWord((3 - 1) * Kriz->Header.Width + 2, drAcross);
    ASSERT_NE(Slot, -1);
    ASSERT_TRUE(Kriz->PlaceSolution(Slot, 5, "HOUSE", 37, 255));
    Kriz->SetClueText({3, 2}, drAcross, Clue, "1");
    Kriz->SetState(ksInProcess);
  }

  std::filesystem::path Exported(const char* Name) const { return Folder / Name; }

  TFallbackSettings Fallbacks;
  TRecordingStore Store;
  TConfigurationStore* SavedStore = nullptr;
  TTempFolder Folder;
};

TEST_F(PrintDialogTest, ThePrintButtonActsWhileACrosswordIsOpen) {
  for (int State : {ksClosed, ksDesign, ksReady, ksCompleted}) {
    Kriz->SetState(State);
    EXPECT_EQ(Window->spbutPrint->isEnabled(), State != ksClosed) << State;
    EXPECT_TRUE(Window->spbutNastavenia->isEnabled());
  }
  Kriz->SetState(ksClosed);
  Window->spbutPrintClick();
  EXPECT_EQ(fTlacKriz, nullptr);
}

TEST_F(PrintDialogTest, PrintAndExportExcludeEachOther) {
  Run([] {
    EXPECT_EQ(fTlacKriz->windowTitle().toStdString(), "Tavelmirenox: Crossword output");
    QCheckBox *Print = fTlacKriz->chbTlacMapa, *Export = fTlacKriz->chbDoSuboru;
    EXPECT_TRUE(Print->isChecked());
    EXPECT_FALSE(Export->isChecked());
    // The design has no word list yet.
    EXPECT_FALSE(fTlacKriz->chbTlacTabulka->isChecked());
    EXPECT_FALSE(fTlacKriz->chbTlacTabulka->isEnabled());
    EXPECT_EQ(Export->text().toStdString(), "Export crossword to &file");
    Export->click();
    EXPECT_FALSE(Print->isChecked());
    EXPECT_TRUE(Settings.PrintToFile);
    Print->click();
    EXPECT_FALSE(Export->isChecked());
    EXPECT_FALSE(Settings.PrintToFile);
    Print->click();
    EXPECT_FALSE(fTlacKriz->bbutOK->isEnabled());
    // OK does nothing while disabled, Enter included.
    PressKey(Print, Qt::Key_Return);
    EXPECT_TRUE(fTlacKriz->isVisible());
    fTlacKriz->bbutCancel->click();
  });

  Settings.PrintToFile = true;
  Kriz->SetState(ksReady);
  Run([] {
    EXPECT_TRUE(fTlacKriz->chbDoSuboru->isChecked());
    EXPECT_FALSE(fTlacKriz->chbTlacMapa->isChecked());
    EXPECT_TRUE(fTlacKriz->chbTlacTabulka->isChecked());
    EXPECT_EQ(fTlacKriz->chbDoSuboru->text().toStdString(), "Export crossword to &files");
    fTlacKriz->bbutCancel->click();
  });
  EXPECT_TRUE(Store.Written.empty());
}

TEST_F(PrintDialogTest, ChangedSettingsAreStoredOnCancelAndOnOk) {
  Settings.ExportDotsPerCell = 100;
  Run([] {
    fTlacKriz->slidKvalita->setValue(250);
    fTlacKriz->bbutCancel->click();
  });
  ASSERT_EQ(Store.Written.size(), 1u);
  EXPECT_EQ(Store.Written["MAPA_DOTS_PER_BUNKA"], TVariant(250));

  // A double click on the slider sets the middle; OK stores every change.
  Store.Written.clear();
  Run([] {
    DoubleClick(fTlacKriz->slidKvalita);
    fTlacKriz->chbFZadania->click();
    fTlacKriz->chbDoSuboru->click();
    fTlacKriz->chbDoSuboru->click();  // back as it was: not stored
    fTlacKriz->bbutCancel->click();
  });
  EXPECT_EQ(Settings.ExportDotsPerCell, 175);
  EXPECT_EQ(Store.Written.size(), 2u);
  EXPECT_EQ(Store.Written["MAPA_DOTS_PER_BUNKA"], TVariant(175));
  EXPECT_EQ(Store.Written["BEZFAREBNE_ZADANIA"], TVariant(true));

  // A stored cell size between the steps stays as it is while untouched.
  Store.Written.clear();
  Settings.ExportDotsPerCell = 180;
  Run([] { fTlacKriz->bbutCancel->click(); });
  EXPECT_EQ(Settings.ExportDotsPerCell, 180);
  EXPECT_TRUE(Store.Written.empty());

  // An export chosen in the dialog, with OK.
  Settings.PrintToFile = false;
  TMessages Messages;
  Run([] {
    fTlacKriz->chbDoSuboru->click();
    fTlacKriz->bbutOK->click();
  });
  EXPECT_EQ(Messages.Texts.size(), 1u);
  EXPECT_EQ(Store.Written.size(), 1u);
  EXPECT_EQ(Store.Written["TLAC_DO_SUBORU"], TVariant(true));
}

TEST_F(PrintDialogTest, EnterOnTheFocusedButtonPressesIt) {
  // The dialog opens with the focus on OK: Enter there exports.
  Settings.PrintToFile = true;
  {
    TMessages Messages;
    Run([] {
      EXPECT_TRUE(fTlacKriz->bbutOK->hasFocus() || !fTlacKriz->isActiveWindow());
      PressKey(fTlacKriz->bbutOK, Qt::Key_Return);
      if (fTlacKriz->isVisible()) {
        ADD_FAILURE() << "Enter on OK did not press it";
        fTlacKriz->reject();
      }
    });
    EXPECT_EQ(Messages.Texts, std::vector<std::string>{Report("Vyexportovaný súbor:", "abc.bmp")});
  }
  std::filesystem::remove(Exported("abc.bmp"));
  // Enter on Cancel cancels.
  Run([] {
    PressKey(fTlacKriz->bbutCancel, Qt::Key_Return);
    if (fTlacKriz->isVisible()) {
      ADD_FAILURE() << "Enter on Cancel did not press it";
      fTlacKriz->reject();
    }
  });
  EXPECT_FALSE(std::filesystem::exists(Exported("abc.bmp")));
}

TEST_F(PrintDialogTest, ThePictureGetsTheCellSizeTheSliderShows) {
  // A stored size between two steps shows as it is and reaches the picture;
  // one beyond the slider becomes its end, which the picture then gets.
  const struct {
    int Stored, Shown;
  } Cases[] = {{180, 180}, {1000, 300}, {125, 125}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Stored);
    Settings.ExportDotsPerCell = C.Stored;
    Settings.PrintToFile = true;
    int Shown = 0;
    TMessages Messages;
    Run([&] {
      Shown = fTlacKriz->slidKvalita->value();
      fTlacKriz->bbutOK->click();
    });
    EXPECT_EQ(Shown, C.Shown);
    EXPECT_EQ(Settings.ExportDotsPerCell, C.Shown);
    const QImage Picture(QString::fromStdString(Exported("abc.bmp").string()));
    EXPECT_EQ(Picture.size(), QSize(6 * C.Shown, 4 * C.Shown));
    std::filesystem::remove(Exported("abc.bmp"));
  }
  // A key step from a size between two steps lands on the next step.
  Settings.ExportDotsPerCell = 180;
  Run([] {
    fTlacKriz->slidKvalita->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(fTlacKriz->slidKvalita->value(), 200);
    fTlacKriz->slidKvalita->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(fTlacKriz->slidKvalita->value(), 175);
    fTlacKriz->bbutCancel->click();
  });
  EXPECT_EQ(Settings.ExportDotsPerCell, 175);
}

TEST_F(PrintDialogTest, ADesignExportsThePictureOnly) {
  EXPECT_EQ(Export(), std::vector<std::string>{Report("Vyexportovaný súbor:", "abc.bmp")});
  QImage Picture(QString::fromStdString(Exported("abc.bmp").string()));
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.size(), QSize(6 * 175, 4 * 175));
  // The inner cells fill the picture: a word letter cell at its place.
  EXPECT_EQ(Picture.pixelColor(175 + 87, 175 + 87), QColor(Qt::white));
  EXPECT_FALSE(std::filesystem::exists(Exported("abc.csv")));
  EXPECT_FALSE(Window->SuppressPaint);
}

TEST_F(PrintDialogTest, FromTheVerifiedDesignOnTheWordListFollows) {
  PlaceFirstWord("A home; or a \"house\"");
  EXPECT_EQ(Export(), std::vector<std::string>{Report("Vyexportované súbory:", "abc.bmp\nabc.csv")});
  const std::string Csv = ReadBytes(Exported("abc.csv").string());
  EXPECT_EQ(Csv.rfind("Cell;Direction;Clue;Length;Word;Category\r\n", 0), 0u);
  EXPECT_NE(Csv.find(";across;\"A home; or a \"\"house\"\"\";5;HOUSE;0037\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Exported("abc.bmp")));
}

TEST_F(PrintDialogTest, UndefinedCluesAreAskedAboutWhileTheQuestionIsOn) {
  PlaceFirstWord("???");
  Settings.ConfirmDataLoss = true;
  std::vector<std::string> Shown = Export({&TfMessage::bbutNie});
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0], "One clue is not defined!\n\nChcete napriek tomu tabuľku export?");
  EXPECT_EQ(Shown[1], Report("Vyexportovaný súbor:", "abc.bmp"));
  EXPECT_FALSE(std::filesystem::exists(Exported("abc.csv")));

  Shown = Export({&TfMessage::bbutAno});
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1], Report("Vyexportované súbory:", "abc.bmp\nabc.csv"));
  EXPECT_TRUE(std::filesystem::exists(Exported("abc.csv")));

  std::filesystem::remove(Exported("abc.csv"));
  Settings.ConfirmDataLoss = false;
  EXPECT_EQ(Export().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(Exported("abc.csv")));
}

TEST_F(PrintDialogTest, AFileThatCannotBeWrittenIsReportedAndTheRestGoesOn) {
  PlaceFirstWord("A home");
  // A folder in the picture's place: the picture cannot go there.
  std::filesystem::create_directory(Exported("abc.bmp"));
  std::vector<std::string> Shown = Export();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].rfind("The crossword picture could not be written to the file:\n\n" + Exported("abc.bmp").string(), 0),
            0u);
  // Only what was written is reported.
  EXPECT_EQ(Shown[1], Report("Vyexportovaný súbor:", "abc.csv"));
  EXPECT_TRUE(std::filesystem::exists(Exported("abc.csv")));

  std::filesystem::remove(Exported("abc.bmp"));
  std::filesystem::remove(Exported("abc.csv"));
  std::filesystem::create_directory(Exported("abc.csv"));
  Shown = Export();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].rfind("The word list could not be written to the file:\n\n" + Exported("abc.csv").string(), 0), 0u);
  EXPECT_EQ(Shown[1], Report("Vyexportovaný súbor:", "abc.bmp"));

  // Nothing written: the failures are all that shows.
  std::filesystem::remove(Exported("abc.bmp"));
  std::filesystem::create_directory(Exported("abc.bmp"));
  Shown = Export();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].rfind("The word list could not be written", 0), 0u);
}

// While it lives, no file of the process may grow beyond Bytes: a write past
// them fails with the system's "File too large", as a full disk fails with
// its reason.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limit = saved_;
    Limit.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &Limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(PrintDialogTest, ASystemFailureWhileWritingNamesTheFileAndTheSystemsReason) {
  PlaceFirstWord("A home");
  const std::string Reason = "\n\n(" + std::string(std::strerror(EFBIG)) + ")";
  const std::string PictureFailed =
      "The crossword picture could not be written to the file:\n\n" + Exported("abc.bmp").string() + Reason;
  // The first write failing, and one halfway through the picture while the
  // small word list still fits.
  const struct {
    rlim_t Limit;
    std::vector<std::string> Shown;
  } Cases[] = {
      {0,
       {PictureFailed,
        "The word list could not be written to the file:\n\n" + Exported("abc.csv").string() + Reason}},
      {64 * 1024, {PictureFailed, Report("Vyexportovaný súbor:", "abc.csv")}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Limit);
    std::vector<std::string> Shown;
    {
      TFileSizeLimit Limit(C.Limit);
      Shown = Export();
    }
    EXPECT_EQ(Shown, C.Shown);
    // Nothing half written is left behind.
    EXPECT_FALSE(std::filesystem::exists(Exported("abc.bmp")));
    std::filesystem::remove(Exported("abc.csv"));
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
  }
}

TEST_F(PrintDialogTest, ANewCrosswordIsSavedBeforeItsExport) {
  // Cancelling the save exports nothing and reports nothing.
  Window->SetTitle("Noname");
  WhenReady([] { return FileDialog() != nullptr; }, [] { FileDialog()->reject(); });
  EXPECT_TRUE(Export().empty());
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));

  // Saving needs the category table of a dictionary.
  TCategoryRow OwnWords;
  OwnWords.code = 10;
  OwnWords.name = "Own words";
  TTestDictionary Dictionary({}, {OwnWords});
  ASSERT_TRUE(Dictionary.Ready());
  ChooseFile((Folder / "named.tvm").string());
  EXPECT_EQ(Export(), std::vector<std::string>{Report("Vyexportovaný súbor:", "named.bmp")});
  EXPECT_TRUE(std::filesystem::exists(Exported("named.tvm")));
  EXPECT_TRUE(std::filesystem::exists(Exported("named.bmp")));
}

TEST_F(PrintDialogTest, AMissingLastFolderSendsTheExportToTheProgramsFolder) {
  Settings.LastDir = (Folder / "gone").string() + "/";
  Window->SetTitle("export-without-folder");
  const std::string ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  const std::vector<std::string> Shown = Export();
  EXPECT_EQ(Shown, std::vector<std::string>{"Vyexportovaný súbor: \n\n" + ProgramFolder + "...\nexport-without-folder.bmp\n"});
  EXPECT_TRUE(std::filesystem::remove(ProgramFolder + "export-without-folder.bmp"));
}

TEST_F(PrintDialogTest, PrintingDrawsOnePageOnTheDefaultPrinter) {
  const std::string Pdf = (Folder / "page.pdf").string();
  SetPrinterFactory([&](std::string&) { return PdfPrinter(Pdf); });
  Settings.PrintToFile = false;
  {
    TMessages Messages;
    Run([] { fTlacKriz->bbutOK->click(); });
    // A print has no report.
    EXPECT_TRUE(Messages.Texts.empty());
  }
  EXPECT_EQ(ReadBytes(Pdf).rfind("%PDF", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(Exported("abc.bmp")));
  EXPECT_FALSE(Window->Printing);

  // Landscape for a grid wider than high, the document named after it.
  auto Printer = PdfPrinter((Folder / "wide.pdf").string());
  std::string Error;
  ASSERT_TRUE(PrintGrid(*Window, *Printer, Error));
  EXPECT_EQ(Printer->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(Printer->docName().toStdString(), "Tavelmirenox: abc");
  Window->NewCrossword(6, 4);
  ASSERT_TRUE(PrintGrid(*Window, *Printer, Error));
  EXPECT_EQ(Printer->pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintDialogTest, AMissingOrFailingPrinterIsReported) {
  struct {
    const char* Name;
    TPrinterFactory Factory;
    std::string Expected;
  } const Cases[] = {
      {"no default printer",
       [](std::string& Error) {
         Error = NoPrinterText();
         return std::unique_ptr<QPrinter>();
       },
       "No default printer is set up."},
      {"a printer that cannot start", [](std::string&) { return PdfPrinter("/nonexistent/folder/page.pdf"); },
       "Printing the crossword failed on the printer:\n\n/nonexistent/folder/page.pdf"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetPrinterFactory(C.Factory);
    Settings.PrintToFile = false;
    TMessages Messages;
    Run([] { fTlacKriz->bbutOK->click(); });
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0].rfind(C.Expected, 0), 0u) << Messages.Texts[0];
    EXPECT_FALSE(Window->Printing);
  }
}

TEST_F(PrintDialogTest, PaintingComesBackWhenDrawingThePictureFails) {
  // The drawing fails once the layout describes the picture.
  SetPictureDrawing([](TfKrizovka& Main, QPainter& Canvas, int Height, int Width) {
    EXPECT_TRUE(Main.SuppressPaint);
    Main.DrawGrid(Height, Width, &Canvas, cvPicture, dfNone);
    throw std::runtime_error("drawing failed");
  });
  EXPECT_THROW(TGridPicture Picture(*Window), std::runtime_error);
  EXPECT_FALSE(Window->SuppressPaint);
  EXPECT_THROW(CopyGridToClipboard(*Window), std::runtime_error);
  EXPECT_FALSE(Window->SuppressPaint);
  // The screen grid was drawn again with the screen's layout.
  const TGridLayout Screen = ComputeGridLayout(Window->pboxPlocha->height(), Window->pboxPlocha->width(), cvScreen,
                                               Kriz->GridHeight(), Kriz->GridWidth(), Settings.LegendLinesPerHalf);
  EXPECT_EQ(Window->Layout.CellSize, Screen.CellSize);
}

TEST_F(PrintDialogTest, TheClipboardTakesThePictureAndTheDialogStaysOpen) {
  Settings.ExportDotsPerCell = 50;
  TMessages Messages;
  Run([] {
    fTlacKriz->spbutToClipbrd->click();
    EXPECT_TRUE(fTlacKriz->isVisible());
    fTlacKriz->bbutCancel->click();
  });
  EXPECT_EQ(Messages.Texts, std::vector<std::string>{"Copy of crossword is in the Clipboard.\n\nUse CTRL+V to paste the "
                                                     "grid into any third party application."});
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(6 * 50, 4 * 50));
  EXPECT_FALSE(Window->SuppressPaint);
  // The screen's layout is back: the grid is drawn for the paint box again.
  const TGridLayout Screen = ComputeGridLayout(Window->pboxPlocha->height(), Window->pboxPlocha->width(), cvScreen,
                                               Kriz->GridHeight(), Kriz->GridWidth(), Settings.LegendLinesPerHalf);
  EXPECT_EQ(Window->Layout.CellSize, Screen.CellSize);
  EXPECT_EQ(Window->Layout.GridLeft, Screen.GridLeft);
}

}  // namespace
