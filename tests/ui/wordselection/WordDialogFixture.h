#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Kriz.h"
#include "platform/Win1250.h"
#include "store/Dm.h"
#include "store/Settings.h"
#include "support/CategoryRows.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"
#include "ui/support/UiTestSupport.h"
#include "ui/wordselection/ClueEditor.h"
#include "ui/wordselection/ManIns.h"
#include "ui/wordselection/OwnWordDialog.h"

// The clue editor and the own-word dialog over a small dictionary: tree
// nodes 0 root, 1 own words (9) with 2 user's words (10), 3 nature (20) with
// 4 rivers (21) and 5 hills (22), 6 other (30) with 7 things (31); and a
// crossword of two across slots of five letters, the first holding KARTE.
enum { nRoot, nOwn, nUser, nNature, nRivers, nHills, nOther, nThings };
enum { wKarte = 1, wLavke, wMamie, wBasne, wKoste };

inline std::vector<TCategoryRow> WordDialogCategories() {
  const auto Row = CategoryRow;
  return {Row(9, -1, "Own words", 10, 19, 1), Row(10, 9, "User's words", 10, 10, 1),
          Row(20, -1, "Nature", 21, 29, 3),   Row(21, 20, "Rivers", 21, 21, 2),
          Row(22, 20, "Hills", 22, 22, 1),    Row(30, -1, "Other", 31, 39, 1),
          Row(31, 30, "Things", 31, 31, 1)};
}

// Main categories alone: the dialogs' lists have no item.
inline std::vector<TCategoryRow> MainCategoriesOnly() {
  const auto Row = CategoryRow;
  return {Row(9, -1, "Own words", 10, 19, 0), Row(20, -1, "Nature", 21, 29, 0)};
}

inline std::vector<TDictionaryEntry> WordDialogEntries() {
  return {
      {.cells = "KARTE", .clue = "Playing cards", .category = 21},
      {.cells = "LAVKE", .clue = "Benches", .category = -21},
      {.cells = "MAMIE", .clue = "??", .category = 22},
      {.cells = "BASNE", .clue = "Poems", .userClue = "Verses", .category = 31},
      {.cells = "KOSTE", .clue = "Bones", .category = 10},
  };
}

class WordDialogTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    UseDictionary(WordDialogCategories());
    fKrizovka = Window;
    Window->ConnectWordSelection(ShowManualWordSelection);
    ConnectClueEditor();
    ConnectOwnWordDialog();
    Settings.ConfirmDataLoss = false;
    MakeTwoFiveLetterSlots(*Window, SlotA, SlotB);
    ASSERT_TRUE(Kriz->PlaceSolution(SlotA, wKarte, "KARTE", 21, 255));
    ASSERT_TRUE(Kriz->SetClueText({3, 2}, drAcross, "Playing cards", "1"));
    Kriz->ClearModified();
  }
  void TearDown() override {
    FreeManIns();
    TfManIns::EditClueDialog = nullptr;
    TfManIns::OwnWordDialog = nullptr;
    fKrizovka = nullptr;
    TMainWindowTest::TearDown();
    Dictionary.reset();
  }

  // A fresh dictionary with these categories, before the word selection
  // window first fills its tree.
  void UseDictionary(const std::vector<TCategoryRow>& Categories) {
    Dictionary.reset();
    Dictionary = std::make_unique<TTestDictionary>(WordDialogEntries(), Categories);
    ASSERT_TRUE(Dictionary->Ready());
    ConnectModelToDictionary();
  }

  // Runs Act inside the modal Dialog once it shows; the dialog is cancelled
  // unless Act closed it.
  template <class TDialog, class TAct>
  static void WhenShown(TDialog*& Dialog, TAct Act, bool& Ran) {
    WhenReady([&Dialog] { return Dialog && Dialog->isVisible(); },
              [&Dialog, Act, &Ran] {
                Act(*Dialog);
                Ran = true;
                if (Dialog && Dialog->isVisible()) Dialog->reject();
              });
  }

  // The clue editor for a word of slot A's clue cell; Act runs inside it.
  struct TEdit {
    std::string NewText;
    int Category = 0;
    bool Ran = false;
  };
  template <class TAct>
  TEdit EditWord(int TermId, const std::string& Current, const std::string& Word, int Category, TAct Act,
                 int Mode = 0, bool Placed = false, int Dir = drAcross) {
    TEdit Result;
    Result.Category = Category;
    WhenShown(fRenameZ, Act, Result.Ran);
    EditClue({3, 2}, TermId, 5, Current, Word, Result.Category, Dir, Mode, Result.NewText, Placed);
    return Result;
  }

  // The own-word dialog for a slot of Length; Act runs inside it.
  struct TOwnWord {
    int Id = -2;
    int Category = 0;
    bool Ran = false;
  };
  template <class TAct>
  TOwnWord EnterWord(int Length, TAct Act) {
    TOwnWord Result;
    WhenShown(fVlastneInsert, Act, Result.Ran);
    Result.Id = EnterOwnWord(Length, true, Result.Category);
    return Result;
  }

  static std::string Text(const QLineEdit* Edit) { return Edit->text().toStdString(); }
  static std::vector<std::string> Items(const QComboBox* Combo) {
    std::vector<std::string> Result;
    for (int I = 0; I < Combo->count(); ++I) Result.push_back(Combo->itemText(I).toStdString());
    return Result;
  }
  // The user picks item Index of Combo.
  static void Pick(QComboBox* Combo, int Index) {
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
  }

  std::string Value(const std::string& Sql) const { return Dictionary->Value(Sql); }
  std::string UserClueOf(int Id) const {
    return Value("SELECT ZADANIE_2 FROM KrRZ5 WHERE ID_RIESENIE = " + std::to_string(Id));
  }
  std::string CountOf(int Code) const {
    return Value("SELECT POCET_SLOV FROM Kategorie WHERE KOD = " + std::to_string(Code));
  }
  std::string AcrossClue(int Row, int Col) const { return Win1250ToUtf8(Kriz->ClueTexts[Row][Col].AcrossText.View()); }

  TFallbackSettings Fallbacks;
  std::unique_ptr<TTestDictionary> Dictionary;
  int SlotA = -1, SlotB = -1;
};
