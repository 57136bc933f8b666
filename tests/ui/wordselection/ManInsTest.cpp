/*
 * Runs the manual word selection window against a small in-memory set of categories and words and
 * checks what it lists, enables, places and stores. The fixture wires a test dictionary and a grid
 * with two five-letter slots to the main window, then opens the selection window through the entry
 * point ShowManualWordSelection. Run passes each test body into the opened window, where it drives
 * the widgets, and the results are read back from the window, the crossword model and SQL queries.
 * The window object is kept between openings within a test, so its state and counters carry over
 * until FreeManIns. Static dialog hooks on TfManIns let a test play the clue editor or the
 * own-word dialog.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Kriz.h"
#include "store/Dm.h"
#include "store/Settings.h"
#include "support/CategoryRows.h"
#include "support/KrizDesign.h"
#include "support/LetterColumnRows.h"
#include "support/RecordingMainWindow.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"
#include "ui/common/GridLayout.h"
#include "ui/common/Startup.h"
#include "ui/support/UiTestSupport.h"
#include "ui/wordselection/CandidateDelegate.h"
#include "ui/wordselection/CandidateListModel.h"
#include "ui/wordselection/CandidateNavigation.h"
#include "ui/wordselection/CategoryTreeView.h"
#include "ui/wordselection/ManIns.h"

namespace {

// Tree nodes in tree order: 0 root, 1 own words (9) with 2 (10), 3 nature
// (20) with 4 rivers (21) and 5 hills (22), 6 other (30) with 7 things (31).
enum { nRoot, nOwn, nUser, nNature, nRivers, nHills, nOther, nThings };

// The numbers in a row are code, parent code (-1 for a main category), the code range from and to,
// and the word count. A subcategory's range is its own code, while a main category's range spans
// its children: Nature covers 21 to 29. The counts must agree with Entries(): Rivers has 4 words
// and Hills 2, so Nature has 6, and 1 + 6 + 3 gives the 10 enabled words the captions show.
std::vector<TCategoryRow> Categories() {
  const auto Row = CategoryRow;
  std::vector<TCategoryRow> Rows{Row(9, -1, "Own words", 10, 19, 1), Row(10, 9, "User's words", 10, 10, 1),
                                 Row(20, -1, "Nature", 21, 29, 6),   Row(21, 20, "Rivers", 21, 21, 4),
                                 Row(22, 20, "Hills", 22, 22, 2),    Row(30, -1, "Other", 31, 39, 3),
                                 Row(31, 30, "Things", 31, 31, 3)};
  // Schema 6 leaves the things out.
  Rows[5].enabled[6] = Rows[6].enabled[6] = false;
  return Rows;
}

// Five-letter words; the ids follow the order.
enum { wKarte = 1, wLavke, wMamie, wBasne, wKoste, wKapre, wKabel, wBalet, wKosteTwin, wDigraph };

std::vector<TDictionaryEntry> Entries() {
  return {
      {.cells = "KARTE", .clue = "Playing cards", .category = 21, .common = true, .official = true},
      {.cells = "LAVKE", .clue = "Benches", .category = -21},
      {.cells = "MAMIE", .clue = "Mothers", .category = 22, .common = false, .official = true},
      {.cells = "BASNE", .clue = "Poems", .category = 31, .common = false},
      {.cells = "KOSTE", .clue = "Bones", .category = 10},
      {.cells = "KAPRE", .clue = "??", .category = 21},
      {.cells = "KABEL", .clue = "Cable", .category = 21},
      {.cells = "BALET", .clue = "Dance", .category = 22},
      {.cells = "KOSTE", .clue = "Dice", .category = 31},
      {.cells = "DA@#$", .display = "DACHDZD\u017D", .clue = "Digraphs", .category = 31},
  };
}

// Fixture that owns the dictionary and leads each test into the window. SlotA has its clue cell at
// row 3, column 2 and its letters from column 3 on; SlotB lies the same way in row 4. Many
// expectations use these coordinates directly.
class ManInsTest : public TMainWindowTest {
 protected:
  // The base class comes first because the steps below use its Window. The dictionary must be
  // ready before the model is connected to it, and the slots are made last, on a main window that
  // is already wired.
  void SetUp() override {
    TMainWindowTest::SetUp();
    Dictionary = std::make_unique<TTestDictionary>(Entries(), Categories());
    ASSERT_TRUE(Dictionary->Ready());
    ConnectModelToDictionary();
    fKrizovka = Window;
    Window->ConnectWordSelection(ShowManualWordSelection);
    // Delete and exclude then act without a question. A test that wants the question switches this
    // on itself.
    Settings.ConfirmDataLoss = false;
    MakeTwoFiveLetterSlots(*Window, SlotA, SlotB);
  }
  // The hooks and the stale flag are static, so they would leak into the next test; the hooks also
  // hold lambdas that refer to locals of the finished test. The selection window is freed first,
  // while the main window and the dictionary still exist, and the dictionary goes last.
  void TearDown() override {
    FreeManIns();
    TfManIns::EditClueDialog = nullptr;
    TfManIns::OwnWordDialog = nullptr;
    TfManIns::TreeMarksStale = false;
    fKrizovka = nullptr;
    TMainWindowTest::TearDown();
    Dictionary.reset();
  }

  // Runs the window in Mode for Slot; Act runs inside it, then the window
  // is cancelled unless Act closed it.
  void Run(int Mode, int Slot, const std::function<void(TfManIns&)>& Act) {
    // Becomes true once Act has returned. A failed ASSERT inside Act leaves just that lambda, so
    // Ran is still set and the window is still closed.
    bool Ran = false;
    // The callback is registered before the window opens because Act has to run while
    // ShowManualWordSelection is still executing; by the time that call returns, Ran is already
    // checked.
    WhenReady([] { return fManIns && fManIns->isVisible(); },
              [&] {
                Act(*fManIns);
                Ran = true;
                // Act may have closed the window itself, for example through OK, and then there is
                // nothing left to cancel.
                if (fManIns->isVisible()) fManIns->reject();
              });
    ShowManualWordSelection(Mode, Slot);
    EXPECT_TRUE(Ran);
  }
  void Select(int Slot, const std::function<void(TfManIns&)>& Act) { Run(mmWordForSlot, Slot, Act); }

  // The node selected and its candidates loaded at once, as the click
  // delay would load them.
  static void Load(TfManIns& W, int Node) {
    // Selecting the node alone only starts the click delay. Calling the timer's handler directly
    // loads the list without waiting the full second.
    W.SelectCategoryNode(Node);
    W.timClickWaitTimer();
  }
  static std::vector<int> Ids(const TfManIns& W) {
    std::vector<int> Result;
    // The ids come in list order, so comparing them with a vector checks the sorting as well as
    // the content.
    for (const TSelectionCandidate& Row : W.quePojmy->Rows()) Result.push_back(Row.Id);
    return Result;
  }
  // Zero-based row of a word in the loaded list, or -1 when the word is not listed.
  static int RowOf(const TfManIns& W, int Id) {
    for (size_t Row = 0; Row < W.quePojmy->Rows().size(); ++Row)
      if (W.quePojmy->Rows()[Row].Id == Id) return static_cast<int>(Row);
    return -1;
  }
  static void MoveTo(TfManIns& W, int Id) { W.LocateWordId(Id); }
  static std::string Text(const QWidget* Box) {
    // A group box carries its caption in the title; any other widget passed here is read by its
    // window title.
    if (auto* G = qobject_cast<const QGroupBox*>(Box)) return G->title().toStdString();
    return Box->windowTitle().toStdString();
  }
  // isHidden() reports the widget's own hidden state, so a child counts as shown even when its
  // parent is not on screen.
  static bool Shown(const QWidget* W) { return !W->isHidden(); }
  // The window frame is known only once shown, so the first placement may
  // be off by the frame's width.
  void ExpectCentredOverTheMainWindow(const TfManIns& W) const {
    const QPoint Offset = W.frameGeometry().center() - Window->frameGeometry().center();
    EXPECT_LE(std::abs(Offset.x()), 3);
    EXPECT_LE(std::abs(Offset.y()), 3);
  }

  std::string Value(const std::string& Sql) const { return Dictionary->Value(Sql); }
  std::string CategoryOf(int Id) const {
    // A negative result means that the word is permanently excluded; its absolute value is the
    // category it returns to.
    return Value("SELECT KATEGORIA FROM KrSlovnik5 WHERE ID = " + std::to_string(Id));
  }
  std::string CountOf(int Code) const {
    return Value("SELECT POCET_SLOV FROM Kategorie WHERE KOD = " + std::to_string(Code));
  }

  TFallbackSettings Fallbacks;
  std::unique_ptr<TTestDictionary> Dictionary;
  // Both are -1 until SetUp has built the slots.
  int SlotA = -1, SlotB = -1;
};

TEST_F(ManInsTest, AWordForASlotOpensCentredWithItsLayout) {
  Select(SlotA, [&](TfManIns& W) {
    EXPECT_EQ(Text(&W), CaptionPrefix() + "Manual word selection - length 5");
    EXPECT_EQ(W.size(), QSize(W.FullWidth, W.FullHeight));
    EXPECT_EQ(Text(W.gbPojmy), "No suitable words !!!");
    EXPECT_EQ(Text(W.gbKategorie), "Word categorization  (words enabled: 10)");
    EXPECT_TRUE(Shown(W.gbPojmy) && Shown(W.gbZvolene));
    EXPECT_TRUE(Shown(W.bbutOK) && Shown(W.bbutCancel) && Shown(W.bbutPridaj));
    EXPECT_FALSE(Shown(W.bbutKoniec));
    EXPECT_FALSE(W.bbutOK->isEnabled());
    // The two buttons share one place. Exclude is offered for a usable word and Activate for a
    // blocked one, so they are not shown together.
    EXPECT_EQ(W.bbutAktivuj->pos(), W.bbutVyluc->pos());
    EXPECT_TRUE(Shown(W.imgVpravo));
    EXPECT_FALSE(Shown(W.imgNadol));
    EXPECT_EQ(W.edZadanie->maxLength(), 125);
    // The tree's buttons show pictures, and their meaning stays in the hints.
    for (QToolButton* B : {W.spbutPovolVsetky, W.spbutZakazVsetky, W.spbutKoren, W.spbutUser, W.spbutHlavneKateg,
                           W.spbutVsetkyKateg, W.spbutRename}) {
      EXPECT_FALSE(B->icon().isNull()) << B->toolTip().toStdString();
      EXPECT_TRUE(B->text().isEmpty()) << B->toolTip().toStdString();
      EXPECT_FALSE(B->toolTip().isEmpty());
    }
    // The clue editor and the own-word dialog come later: their buttons wait.
    EXPECT_FALSE(W.bbutPridaj->isEnabled());
    // Loading the root makes a word current, yet the rename button stays off because no clue
    // editor is assigned in this test. The test that sets EditClueDialog expects it enabled.
    Load(W, nRoot);
    EXPECT_FALSE(W.spbutRename->isEnabled());
    ExpectCentredOverTheMainWindow(W);
    // The slot's clue cell is marked while the window is open.
    EXPECT_EQ(Kriz->Cells[3][2].Highlight, 1);
  });
  EXPECT_EQ(Kriz->Cells[3][2].Highlight, 0);
  EXPECT_EQ(Kriz->Slots[SlotA].TermId, -1);  // cancelled: nothing placed

  // The same window, kept, in the restriction mode.
  TfManIns* Kept = fManIns;
  // No slot is involved in this mode, hence the index -1.
  Run(mmRestriction, -1, [&](TfManIns& W) {
    EXPECT_EQ(&W, Kept);
    EXPECT_EQ(Text(&W), CaptionPrefix() + "Category restriction - default schema");
    EXPECT_EQ(W.width(), W.gbKategorie->width() + 10);
    EXPECT_FALSE(Shown(W.gbPojmy) || Shown(W.gbZvolene) || Shown(W.bbutOK) || Shown(W.bbutPridaj));
    EXPECT_FALSE(Shown(W.imgVpravo) || Shown(W.imgNadol));
    EXPECT_TRUE(Shown(W.bbutKoniec));
    // The closing button takes over the place of the hidden OK button.
    EXPECT_EQ(W.bbutKoniec->pos(), W.bbutOK->pos());
    // No candidate query ever runs here.
    W.SelectCategoryNode(nRivers);
    EXPECT_FALSE(W.timClickWait->isActive());
    ExpectCentredOverTheMainWindow(W);
    W.bbutKoniec->click();
  });

  // Hidden source of categories: nothing happens while the window exists.
  ShowManualWordSelection(mmCategorySource, -1);
  EXPECT_EQ(fManIns, Kept);
  EXPECT_FALSE(fManIns->isVisible());
}

TEST_F(ManInsTest, TheMainWindowsCategoryButtonAndInsertByHandOpenTheWindow) {
  int Mode = -1;
  // The pointer is tested too, since no window exists yet at this point. The second wait below can
  // leave that out because the window is kept after its first use.
  WhenReady([] { return fManIns && fManIns->isVisible(); },
            [&] {
              Mode = fManIns->Mode;
              fManIns->bbutKoniec->click();
            });
  // A click on a disabled button does nothing in Qt, so the enabled state is settled before the
  // click.
  ASSERT_TRUE(Window->spbutKategorie->isEnabled());
  Window->spbutKategorie->click();
  EXPECT_EQ(Mode, mmRestriction);

  // The menu handler below takes its slot from SelectedWord, which the window then reports as its
  // WordIndex.
  Window->SelectedWord = SlotA;
  WhenReady([] { return fManIns->isVisible(); },
            [&] {
              EXPECT_EQ(fManIns->Mode, mmWordForSlot);
              EXPECT_EQ(fManIns->WordIndex, SlotA);
              Load(*fManIns, nRivers);
              MoveTo(*fManIns, wKarte);
              fManIns->bbutOK->click();
            });
  Window->Vkladrieenia1Click();
  EXPECT_EQ(Kriz->Slots[SlotA].TermId, wKarte);
  EXPECT_EQ(GridLine(*Kriz, 3, 3, drAcross, 5), "KARTE");
}

TEST_F(ManInsTest, AsTheHiddenCategorySourceTheWindowFillsItsTreeAndShowsNothing) {
  ShowManualWordSelection(mmCategorySource, -1);
  ASSERT_NE(fManIns, nullptr);
  EXPECT_FALSE(fManIns->isVisible());
  const TCategoryTreeView& Tree = *fManIns->tvKategorie;
  ASSERT_EQ(Tree.NodeCount(), 8);
  EXPECT_EQ(Tree.Nodes()[nRoot].Data.Code, -1);
  EXPECT_EQ(Tree.Nodes()[nHills].Data.Code, 22);
  EXPECT_EQ(Tree.Nodes()[nHills].Data.ParentCode, 20);
  EXPECT_EQ(Tree.Nodes()[nOther].Data.RangeTo, 39);
  EXPECT_EQ(Tree.IndexOf(fManIns->UserNode), nUser);
  // The label adds the code padded to four digits, so 21 reads as /0021/.
  EXPECT_EQ(Tree.ItemAt(nRivers)->text(0).toStdString(), "Rivers  /0021/");
  EXPECT_EQ(fManIns->RootNode, Tree.ItemAt(nRoot));
  // The dialogs mirror their choice into the tree.
  fManIns->SelectCategoryNode(nThings);
  // Selecting a subcategory opens the branch that holds it and leaves the other branches closed.
  EXPECT_EQ(Tree.IndexOf(Tree.currentItem()), nThings);
  EXPECT_TRUE(Tree.ItemAt(nOther)->isExpanded());
  EXPECT_FALSE(Tree.ItemAt(nNature)->isExpanded());
}

TEST_F(ManInsTest, CandidatesOfARangeFitTheLettersInTheGridWithTheirLabelsAndClues) {
  Kriz->Cells[3][4].LetterCell.Letter.Assign("A");  // the slot's second letter
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    // Ten words minus the two KOSTE, whose second letter is O, leaves eight in alphabetical order.
    // The blocked LAVKE is listed too; being blocked affects what can be done with a word, not
    // whether it appears.
    EXPECT_EQ(Ids(W), (std::vector<int>{wBalet, wBasne, wDigraph, wKabel, wKapre, wKarte, wLavke, wMamie}));
    EXPECT_EQ(Text(W.gbPojmy), "Suitable words  (1 / 8)");
    EXPECT_TRUE(Shown(W.dbgPojmy));
    EXPECT_EQ(W.edZadanie->text().toStdString(), "Dance");
    EXPECT_EQ(W.quePojmy->data(W.quePojmy->index(2, 0), Qt::DisplayRole).toString().toStdString(),
              "DACHDZD\u017D");
    // Row 6 is LAVKE, stored under -21. The category column shows the code without its sign.
    EXPECT_EQ(W.quePojmy->data(W.quePojmy->index(6, 1), Qt::DisplayRole).toString().toStdString(), "0021");

    // The labels come from two flags of the word: c for common, o for official, c/o for both and v
    // for neither. BALET sets no flag in Entries() and still reads [c], so common is the default.
    struct {
      int Id;
      const char* Type;
    } Labels[] = {{wBalet, "[c]"}, {wMamie, "[o]"}, {wKarte, "[c/o]"}, {wBasne, "[v]"}};
    for (const auto& L : Labels) {
      MoveTo(W, L.Id);
      EXPECT_EQ(W.TermId, L.Id);
      EXPECT_EQ(W.lWordType->text().toStdString(), L.Type);
    }
    MoveTo(W, wDigraph);
    EXPECT_EQ(W.WordText, "DA@#$");  // one cell code per cell

    // A word without a clue shows it greyed and keeps "???" for the grid.
    MoveTo(W, wKapre);
    EXPECT_EQ(W.edZadanie->text().toStdString(), "<not available>");
    EXPECT_EQ(W.edZadanie->palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(W.ClueText, "???");
    MoveTo(W, wKarte);
    EXPECT_NE(W.edZadanie->palette().color(QPalette::Text), QColor(128, 128, 128));

    Load(W, nHills);
    EXPECT_EQ(Ids(W), (std::vector<int>{wBalet, wMamie}));
    // The range 21 to 29 takes in both subcategories, and LAVKE is matched although its stored
    // code is -21. Hills above gave two words, and the four of Rivers make six.
    Load(W, nNature);  // the main category with the blocked word of its range
    EXPECT_EQ(Ids(W), (std::vector<int>{wBalet, wKabel, wKapre, wKarte, wLavke, wMamie}));
  });
}

TEST_F(ManInsTest, ALongClueShowsItsBeginning) {
  const std::string Long = "A determiner that can be used with count nouns and with mass nouns, as in some people";
  // The text is pasted into an SQL literal, so it must not contain an apostrophe. The id 1 is
  // wKarte.
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrRZ5 SET ZADANIE = '" + Long + "' WHERE ID_RIESENIE = 1"));
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    MoveTo(W, wKarte);
    EXPECT_EQ(W.edZadanie->text().toStdString(), Long);
    // QLineEdit moves the cursor to the end when text is set, which would scroll a long clue to
    // its last words. Position 0 keeps its beginning in view.
    EXPECT_EQ(W.edZadanie->cursorPosition(), 0);
  });
}

TEST_F(ManInsTest, NoSuitableWordLeavesAnEmptyListWithOkDisabled) {
  // No word in Entries() begins with Q, so the pattern rules out the whole dictionary.
  Kriz->Cells[3][3].LetterCell.Letter.Assign("Q");
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    EXPECT_TRUE(Ids(W).empty());
    EXPECT_EQ(Text(W.gbPojmy), "No suitable words !!!");
    EXPECT_FALSE(Shown(W.dbgPojmy));
    EXPECT_FALSE(W.bbutOK->isEnabled());
    EXPECT_FALSE(Shown(W.bbutVymaz) || Shown(W.bbutVyluc) || Shown(W.bbutAktivuj));
    EXPECT_TRUE(W.edZadanie->text().isEmpty());
    EXPECT_EQ(W.TermId, -1);
    PressKey(W.dbgPojmy, Qt::Key_Return);  // OK does nothing while disabled
    EXPECT_TRUE(W.isVisible());
  });
  // A letter outside the codes matches nothing either.
  Kriz->Cells[3][3].LetterCell.Letter.Assign("k");
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    EXPECT_TRUE(Ids(W).empty());
  });
}

TEST_F(ManInsTest, RowColoursAndButtonsFollowTheCrossword) {
  // KARTE now stands in the other slot and KABEL is on the crossword's rejected list. Together
  // with the blocked LAVKE this gives one row for each special colour.
  ASSERT_TRUE(Kriz->PlaceSolution(SlotB, wKarte, "KARTE", 21, 255));
  Kriz->AddRejected(wKabel, 5);
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    // The expected state of each row. A used or blocked word cannot be chosen or excluded, whereas
    // a word rejected for this crossword still can. Delete belongs to own words, so KOSTE in
    // category 10 has it and BASNE in category 31 does not.
    struct {
      int Id;
      TCandidateColour Colour;
      bool Ok, Exclude, Activate, Delete;
      const char* Hint;
    } Rows[] = {
        {wKarte, ccUsed, false, false, false, false, "Selected word is already used in the current crossword"},
        {wLavke, ccBlocked, false, false, true, false, "Selected word is permanently excluded"},
        {wKabel, ccRejected, true, true, false, false, "Selected word was excluded from current crossword"},
        {wKoste, ccNormal, true, true, false, true, ""},
        {wBasne, ccNormal, true, true, false, false, ""},
    };
    for (const auto& R : Rows) {
      SCOPED_TRACE(R.Id);
      MoveTo(W, R.Id);
      EXPECT_EQ(W.RowColour(RowOf(W, R.Id), false), R.Colour);
      EXPECT_EQ(W.bbutOK->isEnabled(), R.Ok);
      EXPECT_EQ(Shown(W.bbutVyluc), R.Exclude);
      EXPECT_EQ(Shown(W.bbutAktivuj), R.Activate);
      EXPECT_EQ(Shown(W.bbutVymaz), R.Delete);
      EXPECT_EQ(W.dbgPojmy->toolTip().toStdString(), R.Hint);
    }
    EXPECT_EQ(W.RowColour(RowOf(W, wKabel), true), ccRejectedSelected);
    MoveTo(W, wLavke);
    // The caption counts rows from 1, while RowOf counts from 0.
    EXPECT_EQ(Text(W.gbPojmy), "Suitable words  (" + std::to_string(RowOf(W, wLavke) + 1) + " / 10)");
    EXPECT_EQ(TCandidateDelegate::ColourValue(ccUsed, Qt::black), QColor(255, 0, 0));
    // A normal row keeps the colour that was passed in; a used row replaces it with red.
    EXPECT_EQ(TCandidateDelegate::ColourValue(ccNormal, Qt::green), QColor(Qt::green));

    // A category switched off in the schema: its words cannot be chosen.
    W.SelectCategoryNode(nHills);
    // Hills is switched off while the list still holds the words of the root, because the new
    // node's load is waiting for the click delay. MAMIE, a word of Hills, is therefore still there
    // as row 10 of 10, now under the caption for disabled words.
    W.spbutZakazKategClick();
    MoveTo(W, wMamie);
    EXPECT_FALSE(W.bbutOK->isEnabled());
    EXPECT_EQ(Text(W.gbPojmy), "Disabled words  (10 / 10)");
  });
}

TEST_F(ManInsTest, ARowWhoseLettersNoCellTakesCannotBeChosen) {
  // Two characters in a letter column do not form a cell code. The word is read with a question
  // mark in that position and OK stays off, while the other rows of the category are not affected.
  ASSERT_TRUE(Dictionary->Execute("UPDATE KrSlovnik5 SET CHAR_3 = 'xy' WHERE ID = 1"));
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    MoveTo(W, wKarte);
    EXPECT_EQ(W.WordText, "KA?TE");
    EXPECT_FALSE(W.bbutOK->isEnabled());
    MoveTo(W, wKabel);
    EXPECT_TRUE(W.bbutOK->isEnabled());
  });
}

TEST_F(ManInsTest, EveryRowIsListedAndChosenAsItsLetterColumnsRead) {
  ASSERT_TRUE(Dictionary->Execute(LetterColumnInserts(5, 101, 21)));
  const std::vector<TLetterColumnRow>& Table = LetterColumnRows();
  // The added words begin with Q and none of Entries() does, which keeps the ordinary words of
  // Rivers out of the lists.
  Kriz->Cells[3][3].LetterCell.Letter.Assign("Q");
  // A letter in the grid lists the rows whose column reads as it, and each
  // can be chosen with the word its columns read as.
  for (const char Code : LetterColumnCodes()) {
    SCOPED_TRACE(Code);
    Kriz->Cells[3][4].LetterCell.Letter.Assign(std::string(1, Code));
    Select(SlotA, [&](TfManIns& W) {
      Load(W, nRivers);
      std::vector<int> Expected;
      for (size_t I = 0; I < Table.size(); ++I)
        if (Table[I].Code == Code) Expected.push_back(101 + int(I));
      std::vector<int> Listed = Ids(W);
      // The list is ordered by word and Expected by id, so both have to be in id order before they
      // are compared.
      std::sort(Listed.begin(), Listed.end());
      EXPECT_EQ(Listed, Expected);
      for (const int Id : Listed) {
        MoveTo(W, Id);
        EXPECT_EQ(W.WordText, LetterColumnWord(Table[size_t(Id - 101)], 5));
        EXPECT_TRUE(W.bbutOK->isEnabled());
      }
    });
  }
  // With that letter open every row is listed; one whose column holds no
  // cell code cannot be chosen.
  Kriz->Cells[3][4].LetterCell.Letter.Clear();
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    for (size_t I = 0; I < Table.size(); ++I) {
      SCOPED_TRACE(Table[I].Name);
      ASSERT_GE(RowOf(W, 101 + int(I)), 0);
      MoveTo(W, 101 + int(I));
      EXPECT_EQ(W.WordText, LetterColumnWord(Table[I], 5));
      // A code of 0 in the table marks a column content that is no cell code. Such a row is listed
      // here because its cell is open, but it cannot be chosen.
      EXPECT_EQ(W.bbutOK->isEnabled(), Table[I].Code != 0);
    }
  });
}

TEST_F(ManInsTest, AnOwnWordWithTheTextOfAPlacedWordIsRedButCanBeDeleted) {
  // With the check on and a minimum length of 3, five-letter words are compared by text. The
  // placed KOSTE is id 9 and the own word is id 5, so a comparison of ids alone would not find the
  // repetition.
  Settings.CheckRepeatedWords = true;
  Settings.RepeatCheckMinLength = 3;
  ASSERT_TRUE(Kriz->PlaceSolution(SlotB, wKosteTwin, "KOSTE", 31, 255));
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nUser);
    MoveTo(W, wKoste);
    EXPECT_EQ(W.RowColour(RowOf(W, wKoste), false), ccUsed);
    EXPECT_FALSE(W.bbutOK->isEnabled());
    EXPECT_TRUE(Shown(W.bbutVymaz));
    W.bbutVymaz->click();
    EXPECT_TRUE(Ids(W).empty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "0");
    // Deleting the word also lowers its category's count from 1 to 0, and the enabled total falls
    // from 10 to 9.
    EXPECT_EQ(CountOf(10), "0");
    EXPECT_EQ(Text(W.gbKategorie), "Word categorization  (words enabled: 9)");
  });
  EXPECT_TRUE(Settings.CheckRepeatedWords);  // the button rules put the switch back
}

// The message box shows each carriage return as a line break.
std::string AsShown(std::string Text) {
  for (char& C : Text)
    if (C == '\r') C = '\n';
  return Text;
}

TEST_F(ManInsTest, DeleteAsksBeforeAnOwnWordGoesAndReportsAFailure) {
  Settings.ConfirmDataLoss = true;
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nUser);
    MoveTo(W, wKoste);
    ASSERT_TRUE(Shown(W.bbutVymaz));
    {
      // Answers the message with the No button and records its text and how many messages came.
      // Each answer lives in its own scope, so every count starts from zero.
      const TScopedMessageAnswer No(&TfMessage::bbutNie);
      W.bbutVymaz->click();
      EXPECT_EQ(No.Count, 1);
      EXPECT_EQ(No.Text, AsShown(DeleteWordQuestion));
    }
    EXPECT_EQ(Ids(W), (std::vector<int>{wKoste}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "1");

    // Without the question, and the dictionary refusing: the error, and the
    // list as it was.
    ASSERT_TRUE(Dictionary->Execute(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON KrSlovnik5 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // With the question off, the error is the one message expected, which is why the count below
    // must be exactly 1.
    Settings.ConfirmDataLoss = false;
    {
      const TScopedMessageAnswer Close;
      W.bbutVymaz->click();
      EXPECT_EQ(Close.Count, 1);
      EXPECT_EQ(Close.Text, "ERROR! Failed to delete selected word.");
    }
    EXPECT_EQ(Ids(W), (std::vector<int>{wKoste}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "1");
    // A refused delete must leave the category count alone too, or the counts would drift from the
    // words in the table.
    EXPECT_EQ(CountOf(10), "1");

    // Yes lets the word go.
    ASSERT_TRUE(Dictionary->Execute("DROP TRIGGER NoDelete"));
    Settings.ConfirmDataLoss = true;
    const TScopedMessageAnswer Yes(&TfMessage::bbutAno);
    W.bbutVymaz->click();
    EXPECT_EQ(Yes.Count, 1);
    EXPECT_TRUE(Ids(W).empty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KrSlovnik5 WHERE ID = 5"), "0");
  });
}

TEST_F(ManInsTest, InsertAddsAnOwnWordUnlessTheWordCanBeActivated) {
  int Dialogs = 0;
  // Returning -1 reports that no word was added; here it matters only how often the dialog opens.
  TfManIns::OwnWordDialog = [&](int, bool, int&) {
    ++Dialogs;
    return -1;
  };
  Settings.ConfirmDataLoss = false;
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    MoveTo(W, wKarte);
    ASSERT_FALSE(Shown(W.bbutAktivuj));
    PressKey(W.dbgPojmy, Qt::Key_Insert);
    EXPECT_EQ(Dialogs, 1);
    // A blocked word is activated instead, and no dialog opens.
    Load(W, nRivers);
    MoveTo(W, wLavke);
    ASSERT_TRUE(Shown(W.bbutAktivuj));
    PressKey(W.dbgPojmy, Qt::Key_Insert);
    EXPECT_EQ(Dialogs, 1);
    EXPECT_EQ(CategoryOf(wLavke), "21");
  });
}

TEST_F(ManInsTest, ExpandOpensEveryBranchAndRootClosesThemAndSelectsTheRoot) {
  Select(SlotA, [&](TfManIns& W) {
    const TCategoryTreeView& Tree = *W.tvKategorie;
    W.spbutHlavneKateg->click();
    // Makes sure the branch is closed first, otherwise the expansion below would prove nothing.
    ASSERT_FALSE(Tree.ItemAt(nNature)->isExpanded());
    W.spbutVsetkyKateg->click();
    for (int Node : {nRoot, nOwn, nNature, nOther}) EXPECT_TRUE(Tree.ItemAt(Node)->isExpanded()) << Node;

    W.SelectCategoryNode(nRivers);
    // Selecting Rivers started the click delay. With the timer stopped here, an active timer at
    // the end can come only from the root button.
    W.timClickWait->stop();
    W.spbutKoren->click();
    for (int Node : {nRoot, nOwn, nNature, nOther}) EXPECT_FALSE(Tree.ItemAt(Node)->isExpanded()) << Node;
    EXPECT_EQ(Tree.currentItem(), Tree.ItemAt(nRoot));
    // The change handler ran for the root: its candidates follow after the delay.
    EXPECT_EQ(W.CurrentNode, Tree.ItemAt(nRoot));
    EXPECT_TRUE(W.timClickWait->isActive());
  });
}

TEST_F(ManInsTest, LetterKeysCycleThroughTheWordsOfALetter) {
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    auto Current = [&] { return W.TermId; };
    std::vector<int> Seen;
    // Five words begin with K, so the sixth press wraps round to the first. The two KOSTE are
    // separate stops.
    for (int I = 0; I < 6; ++I) {
      PressKey(W.dbgPojmy, Qt::Key_K);
      Seen.push_back(Current());
    }
    EXPECT_EQ(Seen, (std::vector<int>{wKabel, wKapre, wKarte, wKoste, wKosteTwin, wKabel}));
    PressKey(W.dbgPojmy, Qt::Key_X);  // no word: the row stays
    EXPECT_EQ(Current(), wKabel);
    PressKey(W.dbgPojmy, Qt::Key_1);
    EXPECT_EQ(Current(), wKabel);
    PressKey(W.dbgPojmy, Qt::Key_M);
    EXPECT_EQ(Current(), wMamie);
    // The digraph word is found by its first cell, the plain letter D.
    PressKey(W.dbgPojmy, Qt::Key_D);
    EXPECT_EQ(Current(), wDigraph);
  });
}

TEST_F(ManInsTest, OkPlacesTheWordProtectedWithItsClueAndMovesTheState) {
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    MoveTo(W, wKapre);
    W.bbutOK->click();
  });
  EXPECT_EQ(Kriz->Slots[SlotA].TermId, wKapre);
  EXPECT_EQ(GridLine(*Kriz, 3, 3, drAcross, 5), "KAPRE");
  const TClueHalf& Half = Kriz->Cells[3][2].ClueCell.Across;
  EXPECT_EQ(Half.Protected, 1);
  // The clue cell's legend is the number of the slot.
  EXPECT_EQ(Half.Legend.Str(), std::to_string(Kriz->Slots[SlotA].Number));
  EXPECT_EQ(Kriz->ClueTexts[3][2].AcrossText.Str(), "???");  // "<not available>" is not stored
  EXPECT_EQ(Kriz->ProtectedCount, 1);
  EXPECT_EQ(Kriz->GetState(), ksInProcess);
  EXPECT_TRUE(Kriz->IsModified());

  // The last word completes the crossword; a digraph fills one cell. The
  // log line is seen through a recording main window.
  std::unique_ptr<TRecordingMainWindow> Recorder;
  Select(SlotB, [&](TfManIns& W) {
    Load(W, nThings);
    MoveTo(W, wDigraph);
    // Created only after the list is loaded and the word is current, so the counts below cover the
    // placement alone.
    Recorder = std::make_unique<TRecordingMainWindow>();
    PressKey(W.dbgPojmy, Qt::Key_Return);
  });
  // One log line in total, and the next check shows that it is the status change.
  EXPECT_EQ(Recorder->Count("Log"), 1);
  EXPECT_EQ(Recorder->Count("Log " + std::string(StatusChangeLogLine)), 1);
  Recorder.reset();
  // The recorder took the place of the main window's services, so the real window has to be put
  // back before anything else uses them.
  SetMainWindowServices(Window);
  EXPECT_EQ(GridLine(*Kriz, 4, 3, drAcross, 5), "DA@#$");
  EXPECT_EQ(Kriz->ClueTexts[4][2].AcrossText.Str(), "Digraphs");
  EXPECT_EQ(Kriz->ProtectedCount, 2);
  EXPECT_EQ(Kriz->ZadaniaNevyrieseneCount, 0);
  EXPECT_EQ(Kriz->GetState(), ksCompleted);
}

TEST_F(ManInsTest, FromReadyTheFirstWordWritesOneLogLine) {
  std::unique_ptr<TRecordingMainWindow> Recorder;
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRoot);
    MoveTo(W, wKarte);
    Recorder = std::make_unique<TRecordingMainWindow>();
    // Emitting the view's signal takes the same path as a user's double click, which places the
    // word as OK does.
    W.dbgPojmy->doubleClicked(W.dbgPojmy->currentIndex());
  });
  EXPECT_EQ(Kriz->GetState(), ksInProcess);
  EXPECT_EQ(Recorder->Count("Log " + std::string(StatusChangeLogLine)), 1);
  Recorder.reset();
  SetMainWindowServices(Window);
}

TEST_F(ManInsTest, ASlotLongerThanTwentyIsRefusedAtItsClueCell) {
  // The across slot starting at clue cell (3, 2) is one letter shorter than the second size: 22
  // gives 21 letters, just over the limit, and 21 gives the longest allowed 20. Run cannot be used
  // for the refused slot, since it waits for a selection window that does not open.
  Window->NewCrossword(2, 22);
  Kriz->Recalculate(false);
  const int Long = SlotAt(*Kriz, 3, 2, drAcross);
  ASSERT_EQ(Kriz->Slots[Long].Length, 21);
  std::string Message;
  QPoint Where;
  WhenReady([] { return fMessage->isVisible(); },
            [&] {
              Message = fMessage->memSprava->toPlainText().toStdString();
              Where = fMessage->pos();
              // Checked while the message is open, because the cell blinks to show which word the
              // message is about.
              EXPECT_EQ(Window->BlinkCell, (TCellPos{3, 2}));
              fMessage->bbutZrus->click();
            });
  ShowManualWordSelection(mmWordForSlot, Long);
  EXPECT_EQ(Message,
            "The word is too long! Maximal word length allowed is 20 characters.\n\nPlease adapt the crossword design "
            "to this condition.");
  int X = 0, Y = 0;
  // Works out the expected place with the same helper, from the cell and the size of the message
  // box.
  Window->PlaceNearCell(X, Y, TCellPos{3, 2}, fMessage->GetBounds());
  EXPECT_EQ(Where, QPoint(X, Y));
  EXPECT_EQ(fManIns, nullptr);  // the window did not open

  Window->NewCrossword(2, 21);
  Kriz->Recalculate(false);
  Select(SlotAt(*Kriz, 3, 2, drAcross),
         [&](TfManIns& W) { EXPECT_EQ(Text(&W), CaptionPrefix() + "Manual word selection - length 20"); });
}

TEST_F(ManInsTest, QuickSchemaStepsApplyOnceAndTheButtonsStopAtTheEnds) {
  Window->FCategorySchema = 2;
  Kriz->ClearModified();
  Run(mmRestriction, -1, [&](TfManIns& W) {
    // Inside this lambda the vector hides the fixture's Shown function.
    std::vector<std::string> Shown;
    for (int I = 0; I < 3; ++I) {
      W.spbutUpSchema->click();
      Shown.push_back(W.pSchema->text().toStdString());
    }
    EXPECT_EQ(Shown, (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(Text(&W), CaptionPrefix() + "Category restriction - schema no. 5");
    // The schema number follows each click at once, but applying it waits for the timer, so three
    // steps from 2 to 5 cost one application and the crossword is not yet modified.
    EXPECT_EQ(W.SchemaApplications, 0);
    EXPECT_FALSE(Kriz->IsModified());
    EXPECT_TRUE(W.timSchemaChangeWait->isActive());
    EXPECT_EQ(W.timSchemaChangeWait->interval(), 300);
    EXPECT_TRUE(WaitUntil([&] { return W.SchemaApplications > 0; }, 5000));
    // Longer than the 300 ms interval, so a second application still pending would show up in the
    // count.
    WaitFor(350);
    EXPECT_EQ(W.SchemaApplications, 1);
    EXPECT_TRUE(Kriz->IsModified());
    EXPECT_EQ(Window->FCategorySchema, 5);

    Window->FCategorySchema = 9;
    // Assigning the schema number directly bypasses the window, so the buttons have to be brought
    // up to date by hand. Steps are allowed between 0 and 9.
    W.UpdateButtons();
    EXPECT_FALSE(W.spbutUpSchema->isEnabled());
    W.spbutUpSchema->click();
    EXPECT_EQ(Window->FCategorySchema, 9);
    Window->FCategorySchema = 0;
    W.UpdateButtons();
    EXPECT_FALSE(W.spbutDownSchema->isEnabled());
    EXPECT_TRUE(W.spbutUpSchema->isEnabled());
  });

  // A step just before closing is applied as the window closes.
  Window->FCategorySchema = 5;
  Run(mmRestriction, -1, [&](TfManIns& W) {
    W.spbutUpSchema->click();
    // Schema 6 disables category 31, but the step to it is still waiting for the timer here.
    // Closing must apply it rather than drop it.
    EXPECT_FALSE(Kriz->IsCategoryDisabled(31));
    W.bbutKoniec->click();
  });
  EXPECT_EQ(Window->FCategorySchema, 6);
  EXPECT_TRUE(Kriz->IsCategoryDisabled(31));
  EXPECT_FALSE(fManIns->timSchemaChangeWait->isActive());
  // The kept window carries its counter over: one application from the first run and one from this
  // closing.
  EXPECT_EQ(fManIns->SchemaApplications, 2);
}

TEST_F(ManInsTest, QuickTreeMovesLoadTheCandidatesOnceAfterTheDelay) {
  Select(SlotA, [&](TfManIns& W) {
    W.CandidateLoads = 0;
    // Each move restarts the wait, so only the last node, Hills, is loaded, and its two words are
    // what the list shows.
    for (int Node : {nOwn, nNature, nHills}) W.tvKategorie->setCurrentItem(W.tvKategorie->ItemAt(Node));
    EXPECT_EQ(W.CandidateLoads, 0);
    EXPECT_TRUE(W.timClickWait->isActive());
    EXPECT_EQ(W.timClickWait->interval(), 1000);
    EXPECT_TRUE(WaitUntil([&] { return W.CandidateLoads > 0; }, 5000));
    WaitFor(200);
    EXPECT_EQ(W.CandidateLoads, 1);
    EXPECT_EQ(Ids(W), (std::vector<int>{wBalet, wMamie}));
    EXPECT_EQ(Text(&W), CaptionPrefix() + "Manual word selection - length 5");
  });
}

TEST_F(ManInsTest, TreeImagesAndTheToggleFollowTheDisabledCategories) {
  Run(mmRestriction, -1, [&](TfManIns& W) {
    const TCategoryTreeView& Tree = *W.tvKategorie;
    auto Image = [&](int Node) { return Tree.Nodes()[Node].Image; };
    EXPECT_EQ(Image(nRoot), CategoryRootImage);
    W.SelectCategoryNode(nRoot);
    // The root stands for no single category, so there is nothing to toggle.
    EXPECT_TRUE(W.spbutZakazKateg->isHidden());

    // A main category goes off with its subcategories.
    W.SelectCategoryNode(nOther);
    EXPECT_EQ(W.spbutZakazKateg->toolTip().toStdString(), "Disable selected word category");
    W.spbutZakazKateg->click();
    EXPECT_EQ(Image(nOther), DisabledMainCategoryImage);
    EXPECT_EQ(Image(nThings), DisabledSubcategoryImage);
    EXPECT_EQ(W.spbutZakazKateg->toolTip().toStdString(), "Enable selected word category");
    // The three words of Things go out of the ten.
    EXPECT_EQ(Text(W.gbKategorie), "Word categorization  (words enabled: 7)");

    // A double click toggles a subcategory, never a main category.
    W.tvKategorieDblClick(Tree.ItemAt(nRivers));
    EXPECT_EQ(Image(nRivers), DisabledSubcategoryImage);
    EXPECT_EQ(Image(nNature), MainCategoryImage);  // its sibling is still on
    W.tvKategorieDblClick(Tree.ItemAt(nNature));
    EXPECT_EQ(Image(nNature), MainCategoryImage);
    EXPECT_EQ(Image(nHills), SubcategoryImage);

    W.spbutPovolVsetky->click();
    for (int Node : {nOwn, nNature, nOther}) EXPECT_EQ(Image(Node), MainCategoryImage);
    EXPECT_EQ(Image(nRivers), SubcategoryImage);
    W.spbutZakazVsetky->click();
    EXPECT_EQ(Image(nUser), DisabledSubcategoryImage);
    EXPECT_EQ(Text(W.gbKategorie), "Word categorization  (words enabled: 0)");
    // Leaves all categories on for the rest of the test, where Nature must itself be enabled for
    // its branch to open.
    W.spbutPovolVsetky->click();
  });

  // On first use, and after a file rewrote schema 0, the enabled main
  // categories with a disabled subcategory open.
  FreeManIns();
  dm->SetCategoryEnabled(22, false, 0);
  Run(mmRestriction, -1, [&](TfManIns& W) {
    EXPECT_TRUE(W.tvKategorie->ItemAt(nNature)->isExpanded());
    EXPECT_FALSE(W.tvKategorie->ItemAt(nOther)->isExpanded());
    W.spbutHlavneKateg->click();  // collapse to the main categories
    EXPECT_FALSE(W.tvKategorie->ItemAt(nNature)->isExpanded());
    EXPECT_TRUE(W.tvKategorie->ItemAt(nRoot)->isExpanded());
  });
  dm->SetCategoryEnabled(31, false, 0);
  // The schema was changed directly in the dictionary, behind the kept window's back. The flag
  // tells the next opening to read the marks again, which also reopens Nature although it was
  // collapsed above; the flag is cleared once used.
  TfManIns::TreeMarksStale = true;
  Run(mmRestriction, -1, [&](TfManIns& W) {
    EXPECT_EQ(W.tvKategorie->Nodes()[nThings].Image, DisabledSubcategoryImage);
    EXPECT_TRUE(W.tvKategorie->ItemAt(nNature)->isExpanded());
  });
  EXPECT_FALSE(TfManIns::TreeMarksStale);
}

// The clue editor may stay open for longer than the click delay while the
// user picks another category in it: the edit must concern the word that was
// current when it opened, and no reload may run under it.
TEST_F(ManInsTest, TheClueEditorEditsTheWordItOpenedForEvenAfterTheDelay) {
  // Starts at -1 so that the later comparison with 0 also proves that the editor was opened.
  int LoadsDuringEdit = -1;
  // Plays the clue editor: checks what it is given, moves the tree as the real category list
  // would, and hands back a category and a clue through the reference parameters.
  TfManIns::EditClueDialog = [&](const TCellPos& Pos, int TermId, int Length, const std::string& CurrentClue,
                                 const std::string& Word, int& Category, int Dir, int Mode, std::string& NewText) {
    EXPECT_EQ(Pos, (TCellPos{3, 2}));
    EXPECT_EQ(TermId, wKarte);
    EXPECT_EQ(Length, 5);
    EXPECT_EQ(CurrentClue, "Playing cards");
    EXPECT_EQ(Word, "KARTE");
    EXPECT_EQ(Category, 21);
    EXPECT_EQ(Dir, drAcross);
    EXPECT_EQ(Mode, 0);
    const int Before = fManIns->CandidateLoads;
    fManIns->SelectCategoryNode(nThings);  // as the editor's category list does
    EXPECT_TRUE(fManIns->timClickWait->isActive());
    // The click delay runs out while the editor is open.
    EXPECT_TRUE(WaitUntil([] { return !fManIns->timClickWait->isActive(); }, 5000));
    WaitFor(50);
    LoadsDuringEdit = fManIns->CandidateLoads - Before;
    Category = 31;
    NewText = "An edited clue";
  };
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    MoveTo(W, wKarte);
    ASSERT_TRUE(W.spbutRename->isEnabled());
    // Makes the later IsModified check prove that the edit itself marks the crossword as changed.
    Kriz->ClearModified();
    W.spbutRename->click();
    EXPECT_EQ(LoadsDuringEdit, 0);
    // Only the edited word moved, with the counts of both chains.
    EXPECT_EQ(CategoryOf(wKarte), "31");
    // BASNE was the first word of the category picked in the editor, and the words left in Rivers
    // must keep their code. An edit that reached the wrong row would show here.
    EXPECT_EQ(CategoryOf(wBasne), "31");
    EXPECT_EQ(CategoryOf(wKabel), "21");
    EXPECT_EQ(CategoryOf(wKapre), "21");
    // One word moves from 21 to 31, so Rivers goes from 4 to 3 and Nature from 6 to 5, while
    // Things and Other go from 3 to 4.
    EXPECT_EQ(CountOf(21), "3");
    EXPECT_EQ(CountOf(20), "5");
    EXPECT_EQ(CountOf(31), "4");
    EXPECT_EQ(CountOf(30), "4");
    // The list shows the word's new category with the word current.
    WaitFor(50);
    EXPECT_EQ(Ids(W), (std::vector<int>{wBasne, wDigraph, wKarte, wKosteTwin}));
    EXPECT_EQ(W.TermId, wKarte);
    EXPECT_EQ(W.edZadanie->text().toStdString(), "An edited clue");
    EXPECT_TRUE(Kriz->IsModified());
    W.bbutOK->click();
  });
  EXPECT_EQ(Kriz->Slots[SlotA].TermId, wKarte);
  EXPECT_EQ(Kriz->ClueTexts[3][2].AcrossText.Str(), "An edited clue");
}

TEST_F(ManInsTest, ExcludeAsksThenBlocksAndActivateReadmits) {
  Settings.ConfirmDataLoss = true;
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    MoveTo(W, wKarte);
    std::string Question;
    // Has to be set up before the click, because the question is answered while the click is still
    // being handled.
    AnswerMessage(&Question, &TfMessage::bbutNie);
    W.bbutVyluc->click();
    EXPECT_EQ(Question.substr(0, 60), std::string(ExcludeWordQuestion).substr(0, 60));
    EXPECT_EQ(CategoryOf(wKarte), "21");

    AnswerMessage(nullptr, &TfMessage::bbutAno);
    PressKey(W.dbgPojmy, Qt::Key_Delete);
    // Excluding keeps the category and turns its sign, which is what lets Activate restore 21
    // later. The word stays listed and current.
    EXPECT_EQ(CategoryOf(wKarte), "-21");
    EXPECT_EQ(W.TermId, wKarte);
    EXPECT_EQ(W.RowColour(RowOf(W, wKarte), false), ccBlocked);
    EXPECT_TRUE(Shown(W.bbutAktivuj));
    EXPECT_FALSE(W.bbutOK->isEnabled());

    PressKey(W.dbgPojmy, Qt::Key_Insert);  // Activate, without a question
    EXPECT_EQ(CategoryOf(wKarte), "21");
    EXPECT_EQ(W.TermId, wKarte);
    EXPECT_TRUE(Shown(W.bbutVyluc));
    EXPECT_TRUE(W.bbutOK->isEnabled());
  });
}

TEST_F(ManInsTest, AFailedBlockAndAFailedQueryAreReported) {
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nRivers);
    MoveTo(W, wKarte);
    // Makes the database refuse any change to a word. As questions are off in this fixture, the
    // one message that follows is the error.
    ASSERT_TRUE(Dictionary->Execute(
        "CREATE TRIGGER NoBlock BEFORE UPDATE ON KrSlovnik5 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    std::string Message;
    AnswerMessage(&Message);
    W.bbutVyluc->click();
    EXPECT_EQ(Message, "ERROR! Failed to exclude selected word.");
    EXPECT_EQ(CategoryOf(wKarte), "21");

    // Without the clue table the candidate query itself fails. The comparison covers the first 52
    // characters, which is exactly the fixed sentence, and leaves open what follows it.
    ASSERT_TRUE(Dictionary->Execute("DROP TABLE KrRZ5"));
    AnswerMessage(&Message);
    Load(W, nRoot);
    EXPECT_EQ(Message.substr(0, 52), "ERROR! Failed to prepare the list of suitable words.");
    EXPECT_TRUE(Ids(W).empty());
    EXPECT_EQ(Text(W.gbPojmy), "No suitable words !!!");
    EXPECT_FALSE(W.bbutOK->isEnabled());
  });
}

TEST_F(ManInsTest, AddNewListsTheOwnWordOfTheDialogAndSelectsIt) {
  int NewId = -1;
  // The dialog is offered category 10 although Things is loaded: adding a word switches the tree
  // to the own-words node first and prepares the pattern for the slot's five letters.
  TfManIns::OwnWordDialog = [&](int Length, bool UsePattern, int& Category) {
    EXPECT_EQ(Length, 5);
    EXPECT_TRUE(UsePattern);
    EXPECT_EQ(Category, 10);
    EXPECT_EQ(fManIns->tvKategorie->currentItem(), fManIns->UserNode);
    EXPECT_EQ(Kriz->Pattern.Len, 5);
    NewId = dm->AddWord("KAPSE", "Pockets", 10);
    return NewId;
  };
  Select(SlotA, [&](TfManIns& W) {
    Load(W, nThings);
    ASSERT_TRUE(W.bbutPridaj->isEnabled());
    W.bbutPridaj->click();
    ASSERT_GT(NewId, 0);
    // The list now shows the own words, not Things. KAPSE sorts before KOSTE, and the id returned
    // by the dialog decides which row becomes current.
    EXPECT_EQ(Ids(W), (std::vector<int>{NewId, wKoste}));
    EXPECT_EQ(W.TermId, NewId);
    EXPECT_EQ(W.edZadanie->text().toStdString(), "Pockets");
    EXPECT_EQ(Text(W.gbKategorie), "Word categorization  (words enabled: 11)");
  });
}

}  // namespace
