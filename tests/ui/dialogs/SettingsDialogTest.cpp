/*
 * Drives the modal settings dialog through its own controls and checks what reaches the global
 * Settings, the crossword's header, the configuration store and the main window. The fixture puts
 * an in-memory store behind dmKonfig, creates a 6 by 8 crossword and loads the settings, so a test
 * starts from a known state. Run then queues an action for the moment the dialog opens and calls
 * ShowSettings, which returns once the action has closed the dialog. Checks on the controls
 * therefore belong inside the action, and checks on the stored result come after it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/Kriz.h"
#include "store/ConfigVariables.h"
#include "store/ConfigurationStore.h"
#include "support/RecordingMainWindow.h"
#include "support/TestSettings.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/support/UiTestSupport.h"

namespace {

// A store that holds every variable with its fallback as both the value and
// the default, and notes the writes in their order.
class TOrderedStore : public TConfigurationStore {
 public:
  // Turns each fallback into the type its variable declares: "N" goes through AsFloat, "B" through
  // AsBoolean, and anything else is kept as given.
  TOrderedStore() {
    for (const TConfigVariable& V : TConfigVariables::All()) {
      TVariant Value;
      if (std::string(V.type) == "N")
        Value = TVariant(TVariant(V.fallback).AsFloat());
      else if (std::string(V.type) == "B")
        Value = TVariant(TVariant(V.fallback).AsBoolean());
      else
        Value = TVariant(V.fallback);
      // Both maps start out equal, so a test that needs a default to differ from the current value
      // has to change one of them afterwards.
      Values[V.name] = Defaults[V.name] = Value;
    }
  }
  std::map<std::string, TVariant> Values, Defaults;
  std::vector<std::pair<std::string, TVariant>> Writes;
  // The code SetValue returns. When it is not 0 the write is still noted in Writes while Values
  // keeps the old value, so a refused write can be told from one that was not attempted.
  int WriteAnswer = 0;

  TVariant GetValue(const std::string& Name, int& Code) override { return Read(Values, Name, Code); }
  TVariant GetDefaultValue(const std::string& Name, int& Code) override { return Read(Defaults, Name, Code); }
  int SetValue(const std::string& Name, const TVariant& Value) override {
    Writes.emplace_back(Name, Value);
    if (WriteAnswer == 0) Values[Name] = Value;
    return WriteAnswer;
  }

 private:
  // A missing name gives code -4 and the value 0. The code is what tells it from a variable that
  // really holds 0.
  static TVariant Read(const std::map<std::string, TVariant>& From, const std::string& Name, int& Code) {
    auto Found = From.find(Name);
    Code = Found == From.end() ? -4 : 0;
    return Found == From.end() ? TVariant(0) : Found->second;
  }
};

// Borrows the global dmKonfig: it points at the Store member during a test, and TearDown puts the
// former pointer back before that member is destroyed.
class SettingsDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApplication();
    if (!fMessage) fMessage = new TfMessage();
  }
  // The order counts. The store must be in place before LoadSettings reads it, and the crossword
  // must exist because some of the options live in its header. The modified flag and the window's
  // records are cleared last, so what a test finds there later comes from its own actions.
  void SetUp() override {
    SavedStore = dmKonfig;
    dmKonfig = &Store;
    Store.Values["ALGORITMUS"] = Store.Defaults["ALGORITMUS"] = TVariant(2.0);
    Store.Values["MIN_DLZKA_ZADANIA"] = TVariant(4.0);
    // 700 is not one of the slider's steps, which lets the tests see whether a control that nobody
    // touched alters the value.
    Store.Values["PREDPOCET_DO_N_SLOV"] = TVariant(700.0);
    CreateKriz();
    Kriz->NewCrossword(6, 8);
    LoadSettings(false);
    Kriz->ClearModified();
    Window.Clear();
  }
  void TearDown() override {
    FreeKriz();
    dmKonfig = SavedStore;
  }

  // Opens the dialog, runs Action in it and answers what ShowSettings does.
  bool Run(std::function<void()> Action) {
    // Set from inside the queued action. Without it, a dialog that did not open would skip the
    // expectations in Action and the test could still pass.
    bool Ran = false;
    WhenModalOpens([&] {
      Ran = true;
      Action();
    });
    const bool Answer = ShowSettings();
    EXPECT_TRUE(Ran);
    // The global pointer has to be null again after the call, so fSettings may be used inside
    // Action but not after Run.
    EXPECT_EQ(fSettings, nullptr);
    return Answer;
  }

  std::vector<std::string> WrittenNames() const {
    std::vector<std::string> Names;
    for (const auto& W : Store.Writes) Names.push_back(W.first);
    return Names;
  }

  TFallbackSettings Fallbacks;
  TRecordingMainWindow Window;
  TOrderedStore Store;
  TConfigurationStore* SavedStore = nullptr;
};

TEST_F(SettingsDialogTest, OkWritesTheSeventeenVariablesInOrder) {
  const bool Answer = Run([] {
    EXPECT_EQ(fSettings->windowTitle().toStdString(), "Settings");
    EXPECT_EQ(fSettings->edMinDlzkaRiesenia->value(), 4);
    fSettings->edMinDlzkaRiesenia->setValue(5);
    fSettings->bbutOK->click();
  });
  EXPECT_TRUE(Answer);
  std::vector<std::string> Expected;
  // The expected names come from SettingsToStore, applied to the Settings the dialog left behind.
  // This proves that OK writes that list in its order; the names themselves are spelled out in the
  // rules test.
  for (const TStoredSetting& S : SettingsToStore(Settings)) Expected.push_back(S.Name);
  EXPECT_EQ(WrittenNames(), Expected);
  EXPECT_EQ(Store.Values["MIN_DLZKA_ZADANIA"], TVariant(5));
  // What the controls could not show is stored as it was.
  EXPECT_EQ(Store.Values["PREDPOCET_DO_N_SLOV"].AsInteger(), 700);
  EXPECT_EQ(Window.Count("Log The verification and content generation settings were changed"), 1);
  // A changed minimum length must neither repaint the crossword nor mark it as modified.
  EXPECT_EQ(Window.Count("Repaint"), 0);
  EXPECT_FALSE(Kriz->IsModified());
}

// The controls write into Settings and the header while the dialog is open, so Cancel has to bring
// back the state from the moment of opening. Reading the store again would not do: it would lose
// the values that exist in memory alone, such as 22 for NewRows.
TEST_F(SettingsDialogTest, CancelAndDefaultsThenCancelLeaveEverySettingAsItWas) {
  // The session's own changes, not stored yet, survive a Cancel.
  Settings.NewRows = 22;
  Settings.LastDir = "/somewhere/else/";
  Kriz->Header.FloatingClues = 1;
  const TSettings Before = Settings;
  // The defaults are made to differ from the current values, 3 against 4 and off against on.
  // Otherwise the defaults button would change nothing here and the restore would go unproven.
  Store.Defaults["MIN_DLZKA_ZADANIA"] = TVariant(3.0);
  Store.Defaults["FLOATING_ZADANIA_ENABLED"] = TVariant(false);

  EXPECT_FALSE(Run([] {
    fSettings->edMinDlzkaRiesenia->setValue(9);
    fSettings->chbVpisovanieLegiend->setChecked(false);
    fSettings->slidMiesanie->setValue(5);
    fSettings->bbutCancel->click();
  }));
  EXPECT_EQ(Settings, Before);

  EXPECT_FALSE(Run([] {
    fSettings->bbitSetDefault->click();
    EXPECT_EQ(Settings.MinWordLength, 3);
    EXPECT_EQ(fSettings->edMinDlzkaRiesenia->value(), 3);
    EXPECT_EQ(Kriz->Header.FloatingClues, 0);
    fSettings->reject();  // Escape and the close box end the same way
  }));
  EXPECT_EQ(Settings, Before);
  // Checked apart from Settings because this option is held in the crossword's header, which the
  // comparison with Before does not cover.
  EXPECT_EQ(Kriz->Header.FloatingClues, 1);
  EXPECT_TRUE(Store.Writes.empty());
  EXPECT_EQ(Window.Count("Repaint"), 0);
}

TEST_F(SettingsDialogTest, DefaultsThenOkStoreTheDefaultsAndMarkAChangedOption) {
  Store.Defaults["MIN_DLZKA_ZADANIA"] = TVariant(3.0);
  Store.Defaults["NULUJ_STORNO_ALL_KRIZOM"] = TVariant(true);
  Settings.NewCols = 30;
  EXPECT_TRUE(Run([] {
    fSettings->bbitSetDefault->click();
    fSettings->bbutOK->click();
  }));
  EXPECT_EQ(Store.Values["MIN_DLZKA_ZADANIA"], TVariant(3));
  EXPECT_EQ(Settings.NewCols, 30);  // the defaults leave the size alone
  // This default lands in the crossword's header; its variable is not among the 17 that OK writes.
  EXPECT_EQ(Kriz->Header.ResetStornoCrosswise, 1);
  // The options travel with the crossword: it has changed.
  EXPECT_TRUE(Kriz->IsModified());
  EXPECT_EQ(Store.Writes.size(), 17u);
}

TEST_F(SettingsDialogTest, DependentControlsFollowTheirCheckBoxes) {
  Run([] {
    QCheckBox* Limit = fSettings->chbMaxSpatneChody;
    // A check box signals a change only when its state really changes. Going to off and then to on
    // guarantees at least one such signal, whatever the setting was at the start.
    Limit->setChecked(false);
    EXPECT_FALSE(fSettings->edMaxSpatnychChodovKoef->isEnabled());
    EXPECT_FALSE(fSettings->lMaxSpatnychChodovKoef->isEnabled());
    Limit->setChecked(true);
    EXPECT_TRUE(fSettings->edMaxSpatnychChodovKoef->isEnabled());
    EXPECT_TRUE(Settings.LimitBacktracks);

    fSettings->chbCheckRepeatRieseni->setChecked(false);
    EXPECT_FALSE(fSettings->edCheckRepeatRieseniOdDl->isEnabled());
    fSettings->chbCheckRepeatRieseni->setChecked(true);
    EXPECT_TRUE(fSettings->edCheckRepeatRieseniOdDl->isEnabled());

    fSettings->chbVpisovanieLegiend->setChecked(false);
    EXPECT_FALSE(fSettings->chbPridavanieCisel->isEnabled());
    EXPECT_FALSE(fSettings->slidHustotaLegiend->isEnabled());
    EXPECT_FALSE(fSettings->lHustotaLegiend->isEnabled());
    fSettings->chbVpisovanieLegiend->setChecked(true);
    EXPECT_TRUE(fSettings->slidHustotaLegiend->isEnabled());

    // The header is changed behind the dialog's back, so LoadControls must be called to bring the
    // controls into line. Checking the box afterwards goes the other way and writes 1 into the
    // header.
    Kriz->Header.FloatingClues = 0;
    fSettings->LoadControls();
    EXPECT_FALSE(fSettings->edMaxZadanieStornoCount->isEnabled());
    EXPECT_FALSE(fSettings->chbOdstranZbytozneFZadania->isEnabled());
    fSettings->chbFloatingZadanie->setChecked(true);
    EXPECT_TRUE(fSettings->chbNulujStornoKrizom->isEnabled());
    EXPECT_EQ(Kriz->Header.FloatingClues, 1);

    // Never shown, but filled and saved like the others.
    EXPECT_TRUE(fSettings->chbKrizovanieTEnabled->isHidden());
    EXPECT_TRUE(fSettings->chbAnimatedWinMove->isHidden());
    EXPECT_TRUE(fSettings->slidSuvislost->isHidden());
    fSettings->bbutCancel->click();
  });
}

// Even with algorithm 1 the two groups are hidden at opening. It takes a change to a control, here
// a click on chbMaxSpatneChody, to run the refill that shows them; with algorithm 2 the same click
// leaves them hidden.
TEST_F(SettingsDialogTest, TheHiddenGroupsShowAtTheFirstRefillOnlyWithAlgorithmOne) {
  for (int Algorithm : {1, 2}) {
    SCOPED_TRACE(Algorithm);
    Settings.Algorithm = Algorithm;
    Window.Clear();
    Run([this, Algorithm] {
      EXPECT_TRUE(fSettings->grboxZacyklenie->isHidden());
      EXPECT_TRUE(fSettings->grboxPlavajuce->isHidden());
      // The height without the groups is the yardstick: the dialog must grow when they appear and
      // return to exactly this value when they go.
      const int Height = fSettings->height();
      EXPECT_EQ(Height, 483);
      EXPECT_EQ(fSettings->width(), 317);
      fSettings->chbMaxSpatneChody->click();
      EXPECT_EQ(!fSettings->grboxZacyklenie->isHidden(), Algorithm == 1);
      EXPECT_EQ(!fSettings->grboxPlavajuce->isHidden(), Algorithm == 1);
      if (Algorithm == 1) {
        EXPECT_GT(fSettings->height(), Height);
        // Choosing the letter generator hides them again, and the dialog,
        // smaller now, is centred again.
        EXPECT_EQ(Window.Count("PlaceNearCell"), 1);
        // The list counts from 0 and the algorithms from 1, so index 1 selects algorithm 2.
        fSettings->cboxAlgoritmus->setCurrentIndex(1);
        EXPECT_EQ(Settings.Algorithm, 2);
        EXPECT_TRUE(fSettings->grboxZacyklenie->isHidden());
        EXPECT_EQ(fSettings->height(), Height);
        EXPECT_EQ(Window.Count("PlaceNearCell"), 2);
      }
      fSettings->bbutCancel->click();
    });
  }
}

// 700 lies between the steps 600 at position 4 and 1000 at position 5, and shows at the higher
// one. Filling the slider must not write its step back, or merely opening the dialog would turn
// 700 into 1000.
TEST_F(SettingsDialogTest, ThePrecountSliderShowsAStoredValueAtItsStepAndDoubleClicksToTheMiddle) {
  Run([] {
    // 700 shows at 1000's position and stays 700 until the slider moves.
    EXPECT_EQ(fSettings->slidPredpocet->value(), 5);
    EXPECT_EQ(Settings.PrecountWords, 700);
    fSettings->slidPredpocet->setValue(9);
    EXPECT_EQ(Settings.PrecountWords, 15000);
    // The double click goes to position 5 and takes over its step, so the value is now 1000 and
    // not the 700 from the start.
    DoubleClick(fSettings->slidPredpocet);
    EXPECT_EQ(fSettings->slidPredpocet->value(), 5);
    EXPECT_EQ(Settings.PrecountWords, 1000);

    // Both sliders are first moved off their middles, 3 and 4, so that the double click has
    // something to change.
    fSettings->slidMiesanie->setValue(1);
    DoubleClick(fSettings->slidMiesanie);
    EXPECT_EQ(Settings.WordMixing, 3);
    fSettings->slidHustotaLegiend->setValue(6);
    DoubleClick(fSettings->slidHustotaLegiend);
    EXPECT_EQ(Settings.LegendLinesPerHalf, 4);
    fSettings->bbutCancel->click();
  });
}

// A typed ratio is rounded to a whole number, with a half going to the even neighbour: 2.5 is held
// as 2 and 3.5 as 4, while 2.6 goes to the nearer 3.
TEST_F(SettingsDialogTest, TheBacktrackRatioIsHeldWhole) {
  Settings.LimitBacktracks = true;
  Run([] {
    struct {
      double Typed;
      double Held;
    } const Cases[] = {{2.6, 3}, {2.5, 2}, {3.5, 4}};
    for (const auto& C : Cases) {
      fSettings->edMaxSpatnychChodovKoef->setValue(C.Typed);
      EXPECT_EQ(Settings.BacktrackRatio, C.Held) << C.Typed;
    }
    fSettings->bbutOK->click();
  });
  // The last case typed was 3.5, held as 4, so 4 is what OK stores, as a real.
  EXPECT_EQ(Store.Values["MAX_SPATNYCH_CHODOV_KOEF"], TVariant(4.0));
}

// Switching the option off has two effects that last differently. Cancel brings the header back to
// 1, but the clue cell stays fixed, and since that changed the crossword it counts as modified
// despite the Cancel.
TEST_F(SettingsDialogTest, SwitchingFloatingCluesOffFixesThemAndCancelKeepsThat) {
  Kriz->Header.FloatingClues = 1;
  Kriz->Cells[2][4].ClueCell.Fixed = 0;  // a clue cell of the first row
  ASSERT_EQ(Kriz->Cells[2][4].Kind, ckClue);
  Kriz->SetState(ksInProcess);
  // Cleared after the preparations, so that the flag checked at the end can come only from the
  // dialog.
  Kriz->ClearModified();
  Settings.Algorithm = 1;
  Run([] {
    fSettings->chbMaxSpatneChody->click();  // the refill that shows the group
    fSettings->chbFloatingZadanie->click();
    EXPECT_EQ(Kriz->Header.FloatingClues, 0);
    EXPECT_EQ(Kriz->Cells[2][4].ClueCell.Fixed, 1);
    fSettings->bbutCancel->click();
  });
  EXPECT_EQ(Kriz->Cells[2][4].ClueCell.Fixed, 1);
  EXPECT_EQ(Kriz->Header.FloatingClues, 1);
  EXPECT_TRUE(Kriz->IsModified());
}

TEST_F(SettingsDialogTest, AClueTextOptionRepaintsOnOkOnly) {
  Run([] {
    // Inverted from what it shows, so the option changes whatever its starting value; Cancel must
    // still cause no repaint.
    fSettings->chbPridavanieCisel->setChecked(!fSettings->chbPridavanieCisel->isChecked());
    fSettings->bbutCancel->click();
  });
  EXPECT_EQ(Window.Count("Repaint"), 0);
  Run([] {
    fSettings->slidHustotaLegiend->setValue(6);
    fSettings->bbutOK->click();
  });
  EXPECT_EQ(Window.Count("Repaint"), 1);
}

TEST_F(SettingsDialogTest, AFailedStoreIsReported) {
  Store.WriteAnswer = -5;
  std::string Reported;
  const bool Answer = Run([&] {
    // Prepared before the click on OK, because the failure report is a message that needs an
    // answer before the run can go on.
    AnswerMessage(&Reported);
    fSettings->bbutOK->click();
  });
  // A failed store does not turn OK into a Cancel: the answer stays true, and the 17 writes are
  // tried although the first has already failed.
  EXPECT_TRUE(Answer);
  EXPECT_EQ(Store.Writes.size(), 17u);
  EXPECT_NE(Reported.find("Some settings could not be saved"), std::string::npos);
  EXPECT_NE(Reported.find("MIN_DLZKA_ZADANIA (writing the value failed)"), std::string::npos);
}

// Walks the table of texts and looks up each control by its object name, so a control that is
// renamed on one side alone is caught here.
TEST_F(SettingsDialogTest, EveryControlCarriesItsTextAndHint) {
  Run([] {
    for (const TSettingsControlText& Entry : SettingsControlTexts()) {
      SCOPED_TRACE(Entry.Control);
      QWidget* Control = fSettings->findChild<QWidget*>(Entry.Control);
      ASSERT_NE(Control, nullptr);
      QString Text;
      // Group boxes, buttons and labels share no common accessor for their text, so the class
      // decides. A control of another class leaves Text empty, which matches only an empty entry
      // in the table.
      if (auto* Box = qobject_cast<QGroupBox*>(Control))
        Text = Box->title();
      else if (auto* Button = qobject_cast<QAbstractButton*>(Control))
        Text = Button->text();
      else if (auto* L = qobject_cast<QLabel*>(Control))
        Text = L->text();
      EXPECT_EQ(Text.toStdString(), Entry.Text);
      // The table separates hint lines with carriage returns and the tooltip with line feeds, so
      // the expected text is converted first.
      EXPECT_EQ(Control->toolTip().toStdString(), QString(Entry.Hint).replace('\r', '\n').toStdString());
      if (*Entry.Hint) {
        EXPECT_EQ(Control->toolTipDuration(), 20000);
      }
    }
    EXPECT_EQ(fSettings->cboxAlgoritmus->itemText(0).toStdString(), "riešenie po slovách");
    fSettings->bbutCancel->click();
  });
}

}  // namespace
