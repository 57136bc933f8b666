#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <map>
#include <stdexcept>
#include <string>

#include "store/ConfigurationStore.h"
#include "support/RecordingStore.h"
#include "support/TestSettings.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/DispersionDialog.h"
#include "ui/dialogs/DispersionLimits.h"
#include "ui/support/UiTestSupport.h"

namespace {

// A store whose default values are the ones a test gives; any other name
// is not found.
class TDefaultsStore : public TRecordingStore {
 public:
  std::map<std::string, TVariant> Defaults;
  bool Throws = false;
  TVariant GetDefaultValue(const std::string& Name, int& Code) override {
    if (Throws) throw std::runtime_error("store failed");
    auto Found = Defaults.find(Name);
    Code = Found == Defaults.end() ? -4 : 0;
    return Found == Defaults.end() ? TVariant(0) : Found->second;
  }
};

// The configuration store of the program for the object's lifetime.
class TStoreInstalled {
 public:
  explicit TStoreInstalled(TConfigurationStore* Store) : saved_(dmKonfig) { dmKonfig = Store; }
  ~TStoreInstalled() { dmKonfig = saved_; }

 private:
  TConfigurationStore* saved_;
};

TEST(DispersionLimits, TheCrossingLengthNeverExceedsTheMaximalLength) {
  // (maximal, crossing) -> the other box after a change of the first, of the second.
  const struct {
    int Max, Cross, CrossAfterMax, MaxAfterCross;
  } Cases[] = {
      {4, 5, 4, 5},  // maximal lowered below the crossing length
      {8, 9, 8, 9},  // crossing raised above the maximal length
      {8, 5, 5, 8},  // nothing to do
      {6, 6, 6, 6},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(CrossLengthAfterMaxLengthChange(C.Max, C.Cross), C.CrossAfterMax) << C.Max << "," << C.Cross;
    EXPECT_EQ(MaxLengthAfterCrossLengthChange(C.Max, C.Cross), C.MaxAfterCross) << C.Max << "," << C.Cross;
  }
}

TEST(DispersionLimits, TheDefaultsComeFromTheStoreOrTheBuiltInValues) {
  auto Expect = [](const TDispersionLimits& L, int Max, int Cross, int Count) {
    EXPECT_EQ(L.MaxLength, Max);
    EXPECT_EQ(L.CrossLength, Cross);
    EXPECT_EQ(L.MaxCrossCount, Count);
  };
  Expect(DefaultDispersionLimits(nullptr), 8, 5, 3);
  TDefaultsStore Store;
  Expect(DefaultDispersionLimits(&Store), 8, 5, 3);  // no variable found
  Store.Defaults = {{"ROZPTYL_MAX_DLZKA", TVariant("12")}, {"ROZPTYL_PRIECNYCH_MAX_COUNT", TVariant(60)}};
  Expect(DefaultDispersionLimits(&Store), 12, 5, 60);  // each on its own, no range test
  Store.Defaults["ROZPTYL_PRIECNA_MAX_DLZKA"] = TVariant("no number");
  Expect(DefaultDispersionLimits(&Store), 12, 5, 60);
  Store.Throws = true;
  Expect(DefaultDispersionLimits(&Store), 8, 5, 3);
}

class DispersionDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestApplication(); }
  int MaxLength = 8, CrossLength = 5, MaxCrossCount = 3;
  bool Ask() { return AskDispersion(MaxLength, CrossLength, MaxCrossCount); }
  void ExpectLimits(int Max, int Cross, int Count) const {
    EXPECT_EQ(MaxLength, Max);
    EXPECT_EQ(CrossLength, Cross);
    EXPECT_EQ(MaxCrossCount, Count);
  }
};

TEST_F(DispersionDialogTest, TheBoxesShowTheLimitsAndOkGivesThemBack) {
  WhenModalOpens([&] {
    ASSERT_NE(fRozpt, nullptr);
    EXPECT_EQ(fRozpt->windowTitle().toStdString(), CaptionPrefix() + "Clue dispersion");
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 8);
    EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), 3);
    EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 5);
    EXPECT_EQ(fRozpt->bbutKopiruj->toolTip(), "Back to predefined - standard values");
    fRozpt->bbutOK->click();
  });
  EXPECT_TRUE(Ask());
  ExpectLimits(8, 5, 3);
  EXPECT_EQ(fRozpt, nullptr);
}

TEST_F(DispersionDialogTest, TheTwoLengthsAreCoupledAndTheCountMovesNeither) {
  WhenModalOpens([&] {
    fRozpt->rxedPriecnychMaxCount->setValue(7);
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 8);
    EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 5);
    fRozpt->rxedMaxDlzka->setValue(4);
    EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 4);
    fRozpt->rxedPriecnaMaxDlzka->setValue(9);
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 9);
    // Enter moves on from box to box and confirms in the last one.
    PressKey(fRozpt->rxedMaxDlzka, Qt::Key_Return);
    EXPECT_TRUE(fRozpt->rxedPriecnychMaxCount->hasFocus() || !fRozpt->isActiveWindow());
    PressKey(fRozpt->rxedPriecnychMaxCount, Qt::Key_Return);
    EXPECT_TRUE(fRozpt->isVisible());
    PressKey(fRozpt->rxedPriecnaMaxDlzka, Qt::Key_Return);
  });
  EXPECT_TRUE(Ask());
  ExpectLimits(9, 9, 7);
}

// Whether the focus of the dialog stands in Box (a spin box hands it to its
// line edit); the dialog need not be the active window for this.
bool HoldsTheFocus(const QWidget* Box) {
  const QWidget* Focus = fRozpt->focusWidget();
  return Focus && (Focus == Box || Box->isAncestorOf(Focus));
}

TEST_F(DispersionDialogTest, EnterStepsFromBoxToBoxDownwardsAndConfirmsInTheLast) {
  bool Checked = false;
  WhenModalOpens([&] {
    EXPECT_TRUE(HoldsTheFocus(fRozpt->rxedMaxDlzka));
    PressKey(fRozpt->rxedMaxDlzka, Qt::Key_Return);
    EXPECT_TRUE(HoldsTheFocus(fRozpt->rxedPriecnychMaxCount));
    EXPECT_TRUE(fRozpt->isVisible());
    PressKey(fRozpt->rxedPriecnychMaxCount, Qt::Key_Enter);
    EXPECT_TRUE(HoldsTheFocus(fRozpt->rxedPriecnaMaxDlzka));
    EXPECT_TRUE(fRozpt->isVisible());
    Checked = true;
    PressKey(fRozpt->rxedPriecnaMaxDlzka, Qt::Key_Return);
    if (fRozpt && fRozpt->isVisible()) fRozpt->reject();
  });
  EXPECT_TRUE(Ask());
  EXPECT_TRUE(Checked);
  ExpectLimits(8, 5, 3);
}

TEST_F(DispersionDialogTest, EnterOnAFocusedButtonPressesIt) {
  TStoreInstalled Closed(nullptr);
  WhenModalOpens([&] {
    fRozpt->rxedMaxDlzka->setValue(20);
    // Enter on "&Default" puts the defaults in and leaves the dialog open.
    PressKey(fRozpt->bbutKopiruj, Qt::Key_Return);
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 8);
    EXPECT_TRUE(fRozpt->isVisible());
    PressKey(fRozpt->bbutOK, Qt::Key_Return);
    if (fRozpt->isVisible()) {
      ADD_FAILURE() << "Enter on OK did not press it";
      fRozpt->reject();
    }
  });
  EXPECT_TRUE(Ask());
  ExpectLimits(8, 5, 3);
}

TEST_F(DispersionDialogTest, EscapeLeavesTheLimitsAsTheyWere) {
  WhenModalOpens([&] {
    fRozpt->rxedMaxDlzka->setValue(20);
    PressKey(fRozpt, Qt::Key_Escape);
  });
  EXPECT_FALSE(Ask());
  ExpectLimits(8, 5, 3);
}

TEST_F(DispersionDialogTest, DefaultPutsTheStoredDefaultsThroughTheCoupling) {
  MaxLength = 3;
  CrossLength = 3;
  MaxCrossCount = 9;
  {
    TStoreInstalled Closed(nullptr);
    WhenModalOpens([&] {
      fRozpt->bbutKopiruj->click();
      EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 8);
      EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), 3);
      EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 5);
      fRozpt->bbutOK->click();
    });
    EXPECT_TRUE(Ask());
    ExpectLimits(8, 5, 3);
  }
  TDefaultsStore Store;
  Store.Defaults = {{"ROZPTYL_MAX_DLZKA", TVariant(6)},
                    {"ROZPTYL_PRIECNA_MAX_DLZKA", TVariant(7)},
                    {"ROZPTYL_PRIECNYCH_MAX_COUNT", TVariant(2)}};
  TStoreInstalled Open(&Store);
  WhenModalOpens([&] {
    fRozpt->bbutKopiruj->click();
    // The crossing length comes last and raises the maximal length with it.
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 7);
    EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), 2);
    EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 7);
    fRozpt->bbutOK->click();
  });
  EXPECT_TRUE(Ask());
  ExpectLimits(7, 7, 2);
  EXPECT_TRUE(Store.Written.empty());  // nothing is stored by the dialog
}

TEST_F(DispersionDialogTest, StoredLimitsOutsideTheirRangesComeInLimited) {
  // (maximal length, crossing length, crossing count) given and shown; the
  // coupling does not act while the boxes are filled.
  const struct {
    int Max, Cross, Count;
    int ShownMax, ShownCross, ShownCount;
  } Cases[] = {
      {50, 0, 3, 40, 2, 3},
      {1, 41, 0, 2, 40, 1},
      {-7, 5, 99, 2, 5, 40},
      {2, 40, 1, 2, 40, 1},  // the ends of the ranges stay
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Max) + "," + std::to_string(C.Cross) + "," + std::to_string(C.Count));
    MaxLength = C.Max;
    CrossLength = C.Cross;
    MaxCrossCount = C.Count;
    WhenModalOpens([&] {
      EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), C.ShownMax);
      EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), C.ShownCross);
      EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), C.ShownCount);
      // OK takes the values as shown, from Enter in the last box too.
      EXPECT_TRUE(fRozpt->bbutOK->isEnabled());
      PressKey(fRozpt->rxedPriecnaMaxDlzka, Qt::Key_Return);
      if (fRozpt->isVisible()) {
        ADD_FAILURE() << "OK waited";
        fRozpt->reject();
      }
    });
    EXPECT_TRUE(Ask());
    ExpectLimits(C.ShownMax, C.ShownCross, C.ShownCount);
  }
  // While the dialog is open the boxes keep to their ranges too.
  MaxLength = 40;
  WhenModalOpens([&] {
    fRozpt->rxedMaxDlzka->stepBy(1);
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 40);
    fRozpt->rxedPriecnychMaxCount->setValue(0);
    EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), 1);
    fRozpt->reject();
  });
  EXPECT_FALSE(Ask());
}

TEST_F(DispersionDialogTest, DefaultLimitsDamagedDefaultsToTheRanges) {
  TDefaultsStore Store;
  Store.Defaults = {{"ROZPTYL_MAX_DLZKA", TVariant(60)},
                    {"ROZPTYL_PRIECNA_MAX_DLZKA", TVariant(1)},
                    {"ROZPTYL_PRIECNYCH_MAX_COUNT", TVariant(-3)}};
  TStoreInstalled Open(&Store);
  WhenModalOpens([&] {
    fRozpt->bbutKopiruj->click();
    EXPECT_EQ(fRozpt->rxedMaxDlzka->value(), 40);
    EXPECT_EQ(fRozpt->rxedPriecnychMaxCount->value(), 1);
    EXPECT_EQ(fRozpt->rxedPriecnaMaxDlzka->value(), 2);
    fRozpt->bbutOK->click();
    if (fRozpt->isVisible()) {
      ADD_FAILURE() << "OK waited";
      fRozpt->reject();
    }
  });
  EXPECT_TRUE(Ask());
  ExpectLimits(40, 2, 1);
}

// The dispersion runs from the design popup with the confirmed limits.
class DispersionCommandTest : public TMainWindowTest {
 protected:
  static int ClueCells() {
    int Count = 0;
    for (int Row = 1; Row <= Kriz->Header.Height; ++Row)
      for (int Col = 1; Col <= Kriz->Header.Width; ++Col) Count += Kriz->Cells[Row][Col].Kind == ckClue;
    return Count;
  }
  TFallbackSettings Fallbacks;
};

TEST_F(DispersionCommandTest, TheDesignPopupRunsTheDispersionWithTheConfirmedLimits) {
  Window->NewCrossword(12, 12);  // eleven-letter words
  Settings.DispersionMaxLength = 8;
  Settings.DispersionCrossLength = 5;
  Settings.DispersionMaxCrossCount = 30;
  for (bool Confirm : {false, true}) {
    WhenModalOpens([&] {
      fRozpt->rxedMaxDlzka->setValue(6);
      (Confirm ? fRozpt->bbutOK : fRozpt->bbutCancel)->click();
    });
    const int Before = ClueCells();
    Window->Rozptylzadan1Click();
    EXPECT_EQ(Settings.DispersionMaxLength, Confirm ? 6 : 8);
    if (Confirm)
      EXPECT_GT(ClueCells(), Before);
    else
      EXPECT_EQ(ClueCells(), Before);
  }
}

}  // namespace
