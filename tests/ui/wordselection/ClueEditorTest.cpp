/*
 * Opens the clue editor over a test dictionary, acts in it as a user would, and then compares the
 * text and category handed back with what the dictionary stores. The actions are set up as
 * callbacks before the dialog opens, because the opening call returns only after it closes; the
 * Ran flags prove that a callback was reached. The later tests enter through the callers, a placed
 * word and the word selection window, and also follow the clue into the crossword. There the
 * moment matters: a placed word gets its clue at once, a candidate only with the word itself.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>

#include "ui/common/Startup.h"
#include "ui/wordselection/CategoryTreeView.h"
#include "ui/wordselection/ClueEditorRules.h"
#include "ui/wordselection/WordDialogFixture.h"

namespace {

using ClueEditorTest = WordDialogTest;

TEST_F(ClueEditorTest, OpensWithTheWordsCluesAndOkDisabledUntilTheClueChanges) {
  const TEdit Edit = EditWord(wKarte, "Held clue", "KARTE", 21, [&](TfRenameZ& D) {
    EXPECT_EQ(D.windowTitle().toStdString(), CaptionPrefix() + "Change the clue text");
    EXPECT_EQ(D.lAktualneZadanie->text().toStdString(), "Current clue:");
    // Opened without a direction, the editor shows neither arrow.
    EXPECT_TRUE(D.imgVpravo->isHidden() && D.imgNadol->isHidden());
    EXPECT_EQ(Text(D.edOriginalneZadanie), "Playing cards");
    EXPECT_TRUE(D.edOriginalneZadanie->isEnabled() && D.edOriginalneZadanie->isReadOnly());
    // No user clue: the clue the caller holds.
    EXPECT_EQ(Text(D.edAktualneZadanie), "Held clue");
    EXPECT_EQ(D.edAktualneZadanie->maxLength(), 125);
    EXPECT_EQ(D.focusWidget(), D.edAktualneZadanie);
    EXPECT_EQ(Text(D.edRiesenie), "KARTE");
    EXPECT_EQ(Items(D.cboxKategoria), (std::vector<std::string>{"User's words  /010/", "Rivers  /021/",
                                                                  "Hills  /022/", "Things  /031/"}));
    // The user's own words take item 0, so category 21 is item 1.
    EXPECT_EQ(D.cboxKategoria->currentIndex(), 1);
    EXPECT_FALSE(D.bbutOK->isEnabled());
    EXPECT_TRUE(D.bbutKopiruj->isEnabled());

    D.edAktualneZadanie->setText("<not available>");  // not the user's change
    EXPECT_FALSE(D.bbutOK->isEnabled());
    D.edAktualneZadanie->setText("Held clue!");
    EXPECT_TRUE(D.bbutOK->isEnabled());
    // Blanks differ from "Held clue" but are no clue, so OK goes off again.
    D.edAktualneZadanie->setText("   ");
    EXPECT_FALSE(D.bbutOK->isEnabled());
    D.bbutOK->click();  // disabled: stays open
    EXPECT_TRUE(D.isVisible());
  });
  EXPECT_TRUE(Edit.Ran);
  // Without a confirmation the text comes back empty, not as "Held clue", so a caller can tell the
  // two apart; the category comes back as it went in.
  EXPECT_EQ(Edit.NewText, "");
  EXPECT_EQ(Edit.Category, 21);
  EXPECT_EQ(UserClueOf(wKarte), "");
  // The window it lists the categories from was created, hidden.
  ASSERT_NE(fManIns, nullptr);
  EXPECT_FALSE(fManIns->isVisible());
}

TEST_F(ClueEditorTest, ALongDictionaryClueShowsItsBeginning) {
  // The text is pasted into a quoted SQL literal below, so it must not contain an apostrophe.
  const std::string Long = "A determiner that can be used with count nouns and with mass nouns, as in some people";
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrRZ5 SET ZADANIE = '" + Long + "' WHERE ID_RIESENIE = " +
                                  std::to_string(wKarte)));
  const TEdit Edit = EditWord(wKarte, "Held clue", "KARTE", 21, [&](TfRenameZ& D) {
    EXPECT_EQ(Text(D.edOriginalneZadanie), Long);
    // A QLineEdit puts its cursor at the end when its text is set and would scroll to the tail of
    // a long clue; cursor position 0 keeps the beginning in view.
    EXPECT_EQ(D.edOriginalneZadanie->cursorPosition(), 0);
  });
  EXPECT_TRUE(Edit.Ran);
}

TEST_F(ClueEditorTest, FromTheGridTheCaptionAndPictureShowTheDirection) {
  for (int Dir : {drAcross, drDown}) {
    const TEdit Edit = EditWord(
        wKarte, "Playing cards", "KARTE", 21,
        [&](TfRenameZ& D) {
          EXPECT_EQ(D.windowTitle().toStdString(), ClueEditorCaption(1, Dir));
          // With a direction the label ends in a blank and the arrow follows it; without one, as
          // in the first test, there is no blank.
          EXPECT_EQ(D.lAktualneZadanie->text().toStdString(), "Current clue: ");
          QLabel* Shown = Dir == drAcross ? D.imgVpravo : D.imgNadol;
          QLabel* Hidden = Dir == drAcross ? D.imgNadol : D.imgVpravo;
          EXPECT_FALSE(Shown->isHidden());
          EXPECT_TRUE(Hidden->isHidden());
          // Both arrows use the same place, so exactly one of them may be shown.
          EXPECT_EQ(Shown->x(), 85);
        },
        1, false, Dir);
    EXPECT_TRUE(Edit.Ran);
  }
}

TEST_F(ClueEditorTest, WithoutADictionaryClueItShowsNotAvailableAndStartsWithTheUserClueOrEmpty) {
  for (const char* User : {"", "Mama"}) {
    // The two passes cover a word with no user clue and one with "Mama". The dictionary clue is
    // missing in both.
    ASSERT_TRUE(Dictionary->Execute("UPDATE KrRZ5 SET ZADANIE_2 = '" + std::string(User) + "' WHERE ID_RIESENIE = 3"));
    const TEdit Edit = EditWord(wMamie, "???", "MAMIE", 22, [&](TfRenameZ& D) {
      EXPECT_EQ(Text(D.edOriginalneZadanie), "<not available>");
      EXPECT_FALSE(D.HasDictionaryClue);
      EXPECT_FALSE(D.lOriginalneZadanie->isEnabled());
      EXPECT_FALSE(D.edOriginalneZadanie->isEnabled());
      EXPECT_FALSE(D.bbutKopiruj->isEnabled());
      EXPECT_EQ(Text(D.edAktualneZadanie), User);
      D.edAktualneZadanie->setText("Mother");
      // A changed text normally makes the copy button useful, but here there is no dictionary clue
      // to copy back.
      EXPECT_FALSE(D.bbutKopiruj->isEnabled());
      D.bbutOK->click();
    });
    EXPECT_EQ(Edit.NewText, "Mother");
    EXPECT_EQ(UserClueOf(wMamie), "Mother");
  }
}

TEST_F(ClueEditorTest, TheOriginalClueGoesBackToTheDictionaryAndClearsTheUserClue) {
  const TEdit Edit = EditWord(wBasne, "Verses", "BASNE", 31, [&](TfRenameZ& D) {
    EXPECT_EQ(Text(D.edAktualneZadanie), "Verses");
    ASSERT_TRUE(D.bbutKopiruj->isEnabled());
    // The focus is moved away first, so that the check after the click proves the button brings it
    // back to the clue.
    D.cboxKategoria->setFocus();
    D.bbutKopiruj->click();
    EXPECT_EQ(Text(D.edAktualneZadanie), "Poems");
    EXPECT_EQ(D.focusWidget(), D.edAktualneZadanie);
    // The text now equals the dictionary's, so there is nothing left to copy, while OK is on
    // because "Poems" differs from "Verses".
    EXPECT_FALSE(D.bbutKopiruj->isEnabled());
    EXPECT_TRUE(D.bbutOK->isEnabled());
    D.bbutOK->click();
  });
  EXPECT_EQ(Edit.NewText, "Poems");
  EXPECT_EQ(Edit.Category, 31);
  // The caller gets "Poems", but nothing is stored as the user clue: a text equal to the
  // dictionary's is represented by an empty one.
  EXPECT_EQ(UserClueOf(wBasne), "");
}

// OK stores the confirmed text as the user clue, trimmed; a text that is the
// dictionary's clears it. A category pick alone confirms the text unchanged.
TEST_F(ClueEditorTest, OkStoresTheUserClueOfAChangedAndOfAnUnchangedText) {
  // The second row picks only a category: "Playing cards" is the dictionary's own clue, so the
  // stored user clue stays empty. In the third row "Verses" differs from the dictionary's "Poems"
  // and is stored although nobody typed it.
  const struct {
    int Id;
    const char* Current;
    int Category;
    const char* Typed;  // nullptr: the text stays, the category changes
    const char *NewText, *Stored;
    int NewCategory;
  } Cases[] = {
      {wKarte, "Playing cards", 21, "  Card game  ", "Card game", "Card game", 21},
      {wKarte, "Playing cards", 21, nullptr, "Playing cards", "", 22},
      {wBasne, "Verses", 31, nullptr, "Verses", "Verses", 22},
  };
  for (const auto& C : Cases) {
    // The first case leaves "Card game" as the user clue of word 1. Uncleared, it would replace
    // "Playing cards" as the starting text of the second case.
    ASSERT_TRUE(Dictionary->Execute("UPDATE KrRZ5 SET ZADANIE_2 = '' WHERE ID_RIESENIE = 1"));
    const TEdit Edit = EditWord(C.Id, C.Current, "WORD", C.Category, [&](TfRenameZ& D) {
      if (C.Typed) {
        D.edAktualneZadanie->setText(C.Typed);
      } else {
        Pick(D.cboxKategoria, 2);
        // The pick moves the word selection window's tree along.
        EXPECT_EQ(fManIns->tvKategorie->currentItem(), fManIns->tvKategorie->ItemAt(nHills));
        EXPECT_TRUE(D.bbutOK->isEnabled());
      }
      D.bbutOK->click();
    });
    EXPECT_EQ(Edit.NewText, C.NewText) << C.NewText;
    EXPECT_EQ(UserClueOf(C.Id), C.Stored) << C.NewText;
    EXPECT_EQ(Edit.Category, C.NewCategory) << C.NewText;
  }
}

TEST_F(ClueEditorTest, ABlockedWordStaysBlockedAndChangesItsCategoryOnlyWhenAnItemIsPicked) {
  // A negative category marks a blocked word: -21 is category 21, blocked. Each run opens the
  // editor with that same code.
  const auto Run = [&](auto Act) { return EditWord(wLavke, "Benches", "LAVKE", -21, Act); };
  TEdit Edit = Run([&](TfRenameZ& D) {
    EXPECT_EQ(D.cboxKategoria->currentIndex(), 0);  // no item is the blocked code
    D.edAktualneZadanie->setText("Bench");
    D.bbutOK->click();
  });
  // The list showed item 0 only because nothing matched -21. Reading the category from the shown
  // item on OK would have moved the word, so only a pick may change it.
  EXPECT_EQ(Edit.Category, -21);
  Edit = Run([&](TfRenameZ& D) {
    Pick(D.cboxKategoria, 0);  // the item already shown, picked: it counts
    EXPECT_TRUE(D.bbutOK->isEnabled());
    Pick(D.cboxKategoria, 3);
    D.bbutOK->click();
  });
  // Item 3 is category 31; the minus sign is carried over, so the word moves and stays blocked.
  EXPECT_EQ(Edit.Category, -31);
  Edit = Run([&](TfRenameZ& D) {
    Pick(D.cboxKategoria, 3);
    D.bbutCancel->click();
  });
  // Cancel drops the pick: the code that went in comes back, not -31.
  EXPECT_EQ(Edit.Category, -21);
  EXPECT_EQ(Edit.NewText, "");
}

TEST_F(ClueEditorTest, EnterTriesOkThenMovesBetweenTheClueAndTheList) {
  const TEdit Edit = EditWord(wKarte, "Playing cards", "KARTE", 21, [&](TfRenameZ& D) {
    // The clue is unchanged and OK is off, so Enter cannot confirm and moves on to the list
    // instead.
    PressKey(D.edAktualneZadanie, Qt::Key_Return);
    EXPECT_TRUE(D.isVisible());
    EXPECT_EQ(D.focusWidget(), D.cboxKategoria);
    PressKey(D.cboxKategoria, Qt::Key_Enter);
    EXPECT_EQ(D.focusWidget(), D.edAktualneZadanie);
    D.edAktualneZadanie->setText("Cards");
    // Now OK is on, and the same key closes the editor instead of moving the focus.
    PressKey(D.edAktualneZadanie, Qt::Key_Return);
    EXPECT_FALSE(D.isVisible());
  });
  EXPECT_EQ(Edit.NewText, "Cards");
}

TEST_F(ClueEditorTest, AnEmptyListKeepsTheCategory) {
  // This dictionary gives the editor an empty category list, so there is no current item behind
  // the category.
  UseDictionary(MainCategoriesOnly());
  const TEdit Edit = EditWord(wKarte, "Playing cards", "KARTE", 21, [&](TfRenameZ& D) {
    EXPECT_EQ(D.cboxKategoria->count(), 0);
    D.cboxKategoriaChange(0);  // no item to read
    D.edAktualneZadanie->setText("Cards");
    D.bbutOK->click();
  });
  EXPECT_EQ(Edit.NewText, "Cards");
  EXPECT_EQ(Edit.Category, 21);
}

TEST_F(ClueEditorTest, AFailedStoreIsReportedAndTheTextStillHandedBack) {
  // The trigger makes every update of the table fail while reading still works, so the editor
  // opens normally and fails only when it stores the clue.
  ASSERT_TRUE(Dictionary->Execute(
      "CREATE TRIGGER NoClue BEFORE UPDATE ON KrRZ5 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
  std::string Message;
  const TEdit Edit = EditWord(wKarte, "Playing cards", "KARTE", 21, [&](TfRenameZ& D) {
    D.edAktualneZadanie->setText("Cards");
    // The answer must be arranged before the click, which does not return until the message box is
    // closed.
    AnswerMessage(&Message);
    D.bbutOK->click();
  });
  // The failed store costs only the dictionary entry; the caller still receives the confirmed
  // text.
  EXPECT_EQ(Edit.NewText, "Cards");
  EXPECT_EQ(Message, ClueStoreFailedText);
  EXPECT_EQ(UserClueOf(wKarte), "");
}

// ---------------------------------------------------------------------------
// The callers

TEST_F(ClueEditorTest, APlacedWordGetsItsStoredUserClueAtOnceEvenWhenTheEditorIsCancelled) {
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrRZ5 SET ZADANIE_2 = 'Cards' WHERE ID_RIESENIE = 1"));
  bool Ran = false;
  WhenShown(fRenameZ,
            [&](TfRenameZ& D) {
              EXPECT_EQ(Text(D.edAktualneZadanie), "Cards");
              // Checked while the editor is still open: the crossword has taken the stored clue
              // before any button is pressed.
              EXPECT_EQ(AcrossClue(3, 2), "Cards");
              EXPECT_TRUE(Kriz->IsModified());
            },
            Ran);
  // The answer false means that nothing was confirmed in the editor, not that the crossword stayed
  // unchanged: "Cards" remains below.
  EXPECT_FALSE(Kriz->EditWordClue(SlotA, false));
  EXPECT_TRUE(Ran);
  EXPECT_EQ(AcrossClue(3, 2), "Cards");
}

TEST_F(ClueEditorTest, APlacedWordsNewClueAndCategoryReachTheCrosswordAndTheCounts) {
  bool Ran = false;
  WhenShown(fRenameZ,
            [&](TfRenameZ& D) {
              EXPECT_FALSE(Kriz->IsModified());  // the crossword holds the clue already
              D.edAktualneZadanie->setText("Card game");
              Pick(D.cboxKategoria, 3);
              D.bbutOK->click();
            },
            Ran);
  EXPECT_TRUE(Kriz->EditWordClue(SlotA, false));
  EXPECT_EQ(AcrossClue(3, 2), "Card game");
  // One OK has to reach four places: the slot, the user clue, the word's own category in the
  // dictionary and the counts of both categories.
  EXPECT_EQ(Kriz->Slots[SlotA].Category, 31);
  EXPECT_EQ(UserClueOf(wKarte), "Card game");
  EXPECT_EQ(Value("SELECT KATEGORIA FROM KrSlovnik5 WHERE ID = 1"), "31");
  EXPECT_EQ(CountOf(21), "1");
  EXPECT_EQ(CountOf(31), "2");
}

// The window keeps its mode after it closed; a pick in the editor's list
// starts its click delay, which must load nothing into the hidden window.
TEST_F(ClueEditorTest, APickLoadsNoCandidatesIntoTheHiddenWordSelectionWindow) {
  // The window may not exist yet when the wait begins, hence the null test. It has to be armed
  // first because the next call blocks until the window closes.
  WhenReady([] { return fManIns && fManIns->isVisible(); }, [] { fManIns->reject(); });
  ShowManualWordSelection(mmWordForSlot, SlotB);
  // Loads are compared with this count, since opening the window has already made some of its own
  // or none.
  const int Loads = fManIns->CandidateLoads;
  EditWord(wKarte, "Playing cards", "KARTE", 21, [&](TfRenameZ& D) {
    Pick(D.cboxKategoria, 3);
    EXPECT_TRUE(fManIns->timClickWait->isActive());
    // Calling the timer's handler directly spares the wait for the delay and makes the moment of
    // the load certain.
    fManIns->timClickWaitTimer();
  });
  EXPECT_EQ(fManIns->CandidateLoads, Loads);
  EXPECT_FALSE(fManIns->timClickWait->isActive());
}

// A candidate's clue reaches the crossword only with the word: a cancelled
// editor leaves the crossword and its modified flag as they were.
TEST_F(ClueEditorTest, ACandidatesStoredClueWaitsForTheWordSelectionWindowsOk) {
  // The wait below reads fManIns without a null test, so the window has to exist before it starts.
  ShowManualWordSelection(mmCategorySource, -1);
  bool Ran = false;
  WhenReady([] { return fManIns->isVisible(); },
            [&] {
              fManIns->SelectCategoryNode(nThings);
              // Selecting a node only starts the delay; running its handler loads the candidates
              // now, so that TermId and ClueText are filled for the next checks.
              fManIns->timClickWaitTimer();
              ASSERT_EQ(fManIns->TermId, wBasne);
              EXPECT_EQ(fManIns->ClueText, "Verses");
              bool Edited = false;
              // This editor is only looked at, not confirmed, and must leave no trace. Its
              // callback is set before the click because the editor is a second modal loop inside
              // the first.
              WhenShown(fRenameZ, [&](TfRenameZ& D) { EXPECT_EQ(Text(D.edAktualneZadanie), "Verses"); }, Edited);
              fManIns->spbutRename->click();
              EXPECT_TRUE(Edited);
              EXPECT_EQ(AcrossClue(4, 2), "");
              EXPECT_FALSE(Kriz->IsModified());

              WhenShown(fRenameZ,
                        [&](TfRenameZ& D) {
                          // Over the window that opened it.
                          EXPECT_LE(std::abs(D.frameGeometry().center().x() - fManIns->frameGeometry().center().x()), 3);
                          D.edAktualneZadanie->setText("Rhymes");
                          D.bbutOK->click();
                        },
                        Edited);
              fManIns->spbutRename->click();
              // The confirmed text reaches the selection window only; the crossword still has no
              // clue for this slot.
              EXPECT_EQ(fManIns->ClueText, "Rhymes");
              EXPECT_EQ(AcrossClue(4, 2), "");
              // This OK places the word and its clue together. Ran is set after it, so it also
              // proves that no earlier ASSERT left the lambda.
              fManIns->bbutOK->click();
              Ran = true;
            });
  ShowManualWordSelection(mmWordForSlot, SlotB);
  EXPECT_TRUE(Ran);
  EXPECT_EQ(Kriz->Slots[SlotB].TermId, wBasne);
  EXPECT_EQ(AcrossClue(4, 2), "Rhymes");
  EXPECT_EQ(UserClueOf(wBasne), "Rhymes");
}

}  // namespace
