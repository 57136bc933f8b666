/*
 * Drives the own-word dialog as a user would, over a small SQLite dictionary and a crossword whose
 * slot B has the pattern -A--E. Most tests call EnterWord, which arms a callback, opens the modal
 * dialog through EnterOwnWord and runs the test's lambda inside it; the result's Id and Category
 * are checked after the dialog has closed. Dictionary effects are read back with SQL, so a word
 * counts as added when its rows are there. The last test goes through the word selection window
 * instead and follows the word into the grid.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/DialogSupport.h"
#include "ui/wordselection/CategoryTreeView.h"
#include "ui/wordselection/OwnWordRules.h"
#include "ui/wordselection/WordDialogFixture.h"

namespace {

class OwnWordDialogTest : public WordDialogTest {
 protected:
  // The letters go in before PrepareSlot, because the slot's pattern is taken from the cells as
  // they stand. The window is shown last, since the dialog takes its condition from the pattern
  // found there. Slot B's cells are row 4, columns 3 to 7, so column 4 is the second cell and
  // column 7 the fifth.
  void SetUp() override {
    WordDialogTest::SetUp();
    // Slot B holds A in its second cell and E in its fifth; the dialog reads
    // the pattern the word selection window built for it.
    Kriz->Cells[4][4].LetterCell.Letter.Assign("A");
    Kriz->Cells[4][7].LetterCell.Letter.Assign("E");
    Kriz->PrepareSlot(SlotB, false);
    ShowManualWordSelection(mmCategorySource, -1);
  }
  // Counts the five-letter table, which the fixture fills with five words; "5" therefore means
  // nothing was added.
  std::string WordCount() const { return Value("SELECT COUNT(*) FROM KrSlovnik5"); }
};

TEST_F(OwnWordDialogTest, TheConditionShowsTheSlotsLettersAndTheWordTurnsRedWhereItDoesNotFit) {
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    EXPECT_EQ(D.windowTitle().toStdString(), OwnWordCaption(5));
    EXPECT_EQ(Text(D.edPodmienka), "-A--E");
    EXPECT_EQ(D.edRiesenie->maxLength(), 40);
    EXPECT_EQ(D.edZadanie->maxLength(), 125);
    EXPECT_EQ(D.focusWidget(), D.edRiesenie);
    EXPECT_FALSE(D.bbutOK->isEnabled());
    // With a clue in place, OK depends on the word alone in the cases below.
    D.edZadanie->setText("Wire");
    const struct {
      const char* Word;
      bool Valid, Ok;
    } Cases[] = {
        {"CABLE", true, true},   {"CEDAR", false, false}, {"CABL", true, false},  {"CABLES", false, false},
        {"CA1LE", false, false}, {"CA LE", false, false}, {"C\u00C1BLE", false, false},
    };
    // Red and OK are separate: CABL fits as far as it goes and stays valid, but is one letter
    // short, so OK is off. CEDAR has E where the slot has A. CABLES gets into the edit because its
    // limit is 40 characters, not the slot's length.
    for (const auto& C : Cases) {
      D.edRiesenie->setText(QString::fromUtf8(C.Word));
      EXPECT_EQ(FieldShownValid(D.edRiesenie), C.Valid) << C.Word;
      EXPECT_EQ(D.edRiesenie->font().bold(), !C.Valid) << C.Word;
      EXPECT_EQ(D.bbutOK->isEnabled(), C.Ok) << C.Word;
    }
    // Typed small letters become capitals.
    D.edRiesenie->clear();
    // The key code is Key_A for each press; the letter comes from the text passed along with it.
    for (const char* Letter : {"c", "a", "b", "l", "e"}) PressKey(D.edRiesenie, Qt::Key_A, Letter);
    EXPECT_EQ(Text(D.edRiesenie), "CABLE");
    EXPECT_TRUE(D.bbutOK->isEnabled());
    D.edZadanie->setText("   ");  // a clue of blanks
    EXPECT_FALSE(D.bbutOK->isEnabled());
  });
  EXPECT_TRUE(Entered.Ran);
  // The lambda leaves the dialog open, so WhenShown rejects it. A result starts with Id -2, so -1
  // shows that EnterOwnWord returned its cancelled value.
  EXPECT_EQ(Entered.Id, -1);
}

// Main categories 9, 20 and 30 are left out of the list, so its positions differ from the tree's:
// Things is item 3 of the list but node 7 of the tree.
TEST_F(OwnWordDialogTest, TheListOpensOnTheUserWordsAndAPickMovesTheTree) {
  EnterWord(5, [&](TfVlastneInsert& D) {
    EXPECT_EQ(Items(D.cboxKategoria), (std::vector<std::string>{"User's words  /0010/", "Rivers  /0021/",
                                                                  "Hills  /0022/", "Things  /0031/"}));
    EXPECT_EQ(D.cboxKategoria->currentIndex(), 0);
    // Pick also emits activated, which Qt does not send for setCurrentIndex alone.
    Pick(D.cboxKategoria, 3);
    EXPECT_EQ(fManIns->tvKategorie->currentItem(), fManIns->tvKategorie->ItemAt(nThings));
  });
}

TEST_F(OwnWordDialogTest, CancelWritesNothing) {
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    D.edRiesenie->setText("CABLE");
    D.edZadanie->setText("Wire");
    Pick(D.cboxKategoria, 3);
    D.bbutCancel->click();
  });
  EXPECT_EQ(Entered.Id, -1);
  // The pick of Things is dropped: a cancelled dialog reports the user's words, 10, although the
  // result's Category started at 0.
  EXPECT_EQ(Entered.Category, 10);
  EXPECT_EQ(WordCount(), "5");
}

TEST_F(OwnWordDialogTest, OkAddsTheWordWithItsTrimmedClueAndCategory) {
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    D.edRiesenie->setText("CABLE");
    D.edZadanie->setText("  Wire  ");
    Pick(D.cboxKategoria, 3);
    D.bbutOK->click();
  });
  ASSERT_GT(Entered.Id, 0);
  EXPECT_EQ(Entered.Category, 31);
  const std::string Id = std::to_string(Entered.Id);
  // Each letter has its own column, so the word is joined again for the comparison.
  EXPECT_EQ(Value("SELECT CHAR_1 || CHAR_2 || CHAR_3 || CHAR_4 || CHAR_5 || ' ' || KATEGORIA FROM KrSlovnik5 WHERE "
                  "ID = " + Id),
            "CABLE 31");
  EXPECT_EQ(Value("SELECT RIESENIE || '|' || ZADANIE || '|' || ZADANIE_2 FROM KrRZ5 WHERE ID_RIESENIE = " + Id),
            "CABLE|Wire|");
  // The new word raises the count of its category and of the main category above it, both from 1
  // to 2.
  EXPECT_EQ(CountOf(31), "2");
  EXPECT_EQ(CountOf(30), "2");
}

TEST_F(OwnWordDialogTest, EnterTriesOkThenCyclesWordClueAndCategory) {
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    // Word and clue are still empty, so OK is disabled and Enter moves the focus on instead.
    PressKey(D.edRiesenie, Qt::Key_Return);
    EXPECT_EQ(D.focusWidget(), D.edZadanie);
    PressKey(D.edZadanie, Qt::Key_Return);
    EXPECT_EQ(D.focusWidget(), D.cboxKategoria);
    PressKey(D.cboxKategoria, Qt::Key_Return);
    EXPECT_EQ(D.focusWidget(), D.edRiesenie);
    D.edRiesenie->setText("CABLE");
    D.edZadanie->setText("Wire");
    // The keypad's Enter counts as well as Return, and it confirms from the category list once
    // word and clue are acceptable.
    PressKey(D.cboxKategoria, Qt::Key_Enter);
    EXPECT_FALSE(D.isVisible());
  });
  EXPECT_GT(Entered.Id, 0);
  EXPECT_EQ(Entered.Category, 10);
}

TEST_F(OwnWordDialogTest, AnEmptyListKeepsTheUserWords) {
  // SetUp has already opened the word selection window over the first dictionary. It must be freed
  // before the dictionary is replaced, or its tree would keep the old categories.
  FreeManIns();
  UseDictionary(MainCategoriesOnly());
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    EXPECT_EQ(D.cboxKategoria->count(), 0);
    D.cboxKategoriaChange(0);  // no item to read
    D.edRiesenie->setText("CABLE");
    D.edZadanie->setText("Wire");
    D.bbutOK->click();
  });
  EXPECT_GT(Entered.Id, 0);
  // Category 10 is the fallback and is stored even though this dictionary has no row for it.
  EXPECT_EQ(Entered.Category, 10);
  EXPECT_EQ(Value("SELECT KATEGORIA FROM KrSlovnik5 WHERE ID = " + std::to_string(Entered.Id)), "10");
}

TEST_F(OwnWordDialogTest, ALengthOverTwentyIsRefusedWithoutTheDialog) {
  bool Opened = false;
  // Should the dialog open after all, this timer notes it and rejects it within milliseconds, so
  // the test fails instead of hanging in a modal loop.
  QTimer Guard;
  QObject::connect(&Guard, &QTimer::timeout, [&] {
    if (fVlastneInsert && fVlastneInsert->isVisible()) {
      Opened = true;
      fVlastneInsert->reject();
    }
  });
  Guard.start(5);
  std::string Message;
  // Armed before the call, because the message comes up inside EnterOwnWord.
  AnswerMessage(&Message);
  int Category = 0;
  EXPECT_EQ(EnterOwnWord(21, true, Category), -1);
  // Category is set to the user's words even when the length is refused.
  EXPECT_EQ(Category, 10);
  EXPECT_FALSE(Opened);
  // The text in OwnWordRules separates its paragraphs with \r\r; by the time it is shown they are
  // \n\n.
  EXPECT_EQ(Message,
            "The word is too long! Maximal word length allowed is 20 characters.\n\nPlease redesign the crossword grid.");
}

TEST_F(OwnWordDialogTest, AWordTheDictionaryRefusesIsReported) {
  // The trigger makes SQLite abort each insert into the five-letter table, so the failure comes
  // from the database itself while the dialog's own checks pass.
  ASSERT_TRUE(Dictionary->Execute(
      "CREATE TRIGGER NoWord BEFORE INSERT ON KrSlovnik5 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
  std::string Message;
  const TOwnWord Entered = EnterWord(5, [&](TfVlastneInsert& D) {
    D.edRiesenie->setText("CABLE");
    D.edZadanie->setText("Wire");
    AnswerMessage(&Message);
    D.bbutOK->click();
  });
  EXPECT_EQ(Entered.Id, -1);
  // Just the first 52 characters are compared; what follows them in the message is left open.
  EXPECT_EQ(Message.substr(0, 52), std::string(AddWordFailedText).substr(0, 52));
  EXPECT_EQ(WordCount(), "5");
}

// From the word selection window: the word is listed and selected at once,
// and offered again for the slot.
TEST_F(OwnWordDialogTest, AnOwnWordAddedInTheWordSelectionWindowIsOfferedAsACandidate) {
  bool Ran = false;
  // Both callbacks are armed before the call that blocks: this one before the window is shown, the
  // inner one before the click that opens the own-word dialog. That click returns after the dialog
  // has closed, so Entered can be checked on the next line.
  WhenReady([] { return fManIns->isVisible(); },
            [&] {
              bool Entered = false;
              WhenShown(fVlastneInsert,
                        [&](TfVlastneInsert& D) {
                          EXPECT_EQ(Text(D.edPodmienka), "-A--E");
                          D.edRiesenie->setText("CABLE");
                          D.edZadanie->setText("Wire");
                          D.bbutOK->click();
                        },
                        Entered);
              fManIns->bbutPridaj->click();
              EXPECT_TRUE(Entered);
              EXPECT_EQ(fManIns->WordText, "CABLE");
              EXPECT_EQ(fManIns->edZadanie->text().toStdString(), "Wire");
              EXPECT_TRUE(fManIns->bbutOK->isEnabled());
              fManIns->bbutOK->click();
              Ran = true;
            });
  ShowManualWordSelection(mmWordForSlot, SlotB);
  EXPECT_TRUE(Ran);
  EXPECT_EQ(Kriz->Slots[SlotB].Text.Str(), "CABLE");
  // Row 4, column 2 is the clue cell just left of slot B's first letter.
  EXPECT_EQ(AcrossClue(4, 2), "Wire");
}

}  // namespace
