// The word selection window's candidates: the list of a category range, the
// current row, the keys, the commit of the chosen word and the commands that
// manage the dictionary's words.
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "platform/Cursor.h"
#include "store/Dm.h"
#include "store/Settings.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/CandidateListModel.h"
#include "ui/wordselection/CandidateNavigation.h"
#include "ui/wordselection/CategoryCombo.h"
#include "ui/wordselection/CategoryTreeView.h"
#include "ui/wordselection/ManIns.h"
#include "ui/wordselection/OwnWordRules.h"

namespace {

constexpr uint8_t ManualTermFlag = 255;

}  // namespace

// The result is -1 both when the view has no current index and when the model has no row behind
// it, so callers can pass it straight to quePojmy->Row or compare it with a target row.
int TfManIns::CurrentRow() const {
  const QModelIndex Index = dbgPojmy->currentIndex();
  return Index.isValid() && quePojmy->Row(Index.row()) ? Index.row() : -1;
}

void TfManIns::SetCandidateGridShown(bool Shown) {
  dbgPojmy->setVisible(Shown);
  shdbgPojmy->setVisible(Shown && dbgPojmy->hasFocus());
}

// Loads the codes RangeFrom to RangeTo, narrowed by SlotPattern, and replaces the whole list. A
// missing dictionary, a false result and an exception all end as an empty list plus a message; a
// load that succeeds with no rows only changes the title.
void TfManIns::LoadCandidates(int RangeFrom, int RangeTo) {
  TCursorGuard Hourglass(crHourGlass);
  // This list supersedes whatever a pending click delay would load.
  timClickWait->stop();
  clickPending_ = false;
  ++CandidateLoads;
  quePojmy->Clear();
  std::vector<TSelectionCandidate> Rows;
  bool Loaded = false;
  try {
    Loaded = dm && dm->LoadSelectionCandidates(SlotPattern, RangeFrom, RangeTo, Rows);
  } catch (const std::exception&) {
    Loaded = false;
  }
  // A load that failed halfway may have left rows behind; dropping them keeps a partial list off
  // the screen.
  if (!Loaded) Rows.clear();
  // Must be read before the move below, after which the content of Rows is unspecified.
  const bool Any = !Rows.empty();
  quePojmy->SetRows(std::move(Rows));
  if (!Any) {
    SetCandidateGridShown(false);
    // No row becomes current on this path, so the candidate fields are reset by a direct call. It
    // comes before the message, so while that is open TermId is already -1 and the commands find
    // nothing to act on.
    dsPojmyDataChange();
    gbPojmy->setTitle(NoSuitableWordsText);
    if (!Loaded) ShowMessageCentered(CandidatesFailedText, miError);
    return;
  }
  SetCandidateGridShown(true);
  dbgPojmy->selectionModel()->setCurrentIndex(quePojmy->index(0, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Copies the current row into the fields that Commit and the commands work on, then fetches its
// clue. Without a row or a crossword, TermId becomes -1, the value they test before acting.
void TfManIns::dsPojmyDataChange() {
  const int Current = CurrentRow();
  const TSelectionCandidate* Row = quePojmy->Row(Current);
  if (!Row || !Kriz) {
    TermId = -1;
    WordText.clear();
    Category = 0;
    IsCommon = IsOfficial = false;
    ClueText.clear();
    dbgPojmy->setToolTip("");
    UpdateButtons();
    return;
  }
  TermId = Row->Id;
  WordText = Row->Cells;
  Category = Row->Category;
  IsCommon = Row->Common;
  IsOfficial = Row->Official;

  const int64_t Code = CategoryCodeMagnitude(Category);
  // The magnitude is held in 64 bits because that of the smallest int, 2147483648, exceeds the int
  // maximum of 2147483647. The range test comes first, so the cast only sees values that fit; a
  // larger code counts as not disabled.
  const bool Disabled = Code <= std::numeric_limits<int>::max() && Kriz->IsCategoryDisabled(static_cast<int>(Code));
  // Rows count from 0 but the caption from 1: with 40 candidates, row 0 is passed as 1 of 40.
  gbPojmy->setTitle(QString::fromStdString(CandidateGroupCaption(Disabled, Current + 1, quePojmy->rowCount())));
  const bool Used = Kriz->IsSolutionUsed(-1, TermId, WordLength, WordText);
  dbgPojmy->setToolTip(
      QString::fromStdString(CandidateHint(Used, Category < 0, Kriz->IsRejected(TermId, WordLength))));

  try {
    // A failed lookup costs only the clue: the word stays current and can still be placed.
    ClueText = dm ? dm->GetClueText(TermId, WordLength) : ClueNotAvailableText;
  } catch (const std::exception&) {
    ClueText = ClueNotAvailableText;
  }
  const bool NoClue = ClueText == ClueNotAvailableText;
  ShowTextFromStart(edZadanie, QString::fromStdString(ClueText));
  QPalette Colours = edZadanie->palette();
  // The normal colour comes from the window's palette, since the edit's own may still hold the
  // grey set for an earlier word.
  Colours.setColor(QPalette::Text, NoClue ? QColor(128, 128, 128) : palette().color(QPalette::WindowText));
  edZadanie->setPalette(Colours);
  // Done after the comparison and the display: the field shows the grey notice, while Commit would
  // write the question marks into the crossword.
  if (NoClue) ClueText = "???";
  lWordType->setText(QString::fromStdString(WordTypeLabel(IsCommon, IsOfficial)));
  UpdateButtons();
}

TCandidateColour TfManIns::RowColour(int Row, bool Selected) const {
  const TSelectionCandidate* Candidate = quePojmy->Row(Row);
  if (!Candidate || !Kriz) return ccNormal;
  return CandidateColourFor(Kriz->IsSolutionUsed(-1, Candidate->Id, WordLength, Candidate->Cells),
                            Candidate->Category, Kriz->IsRejected(Candidate->Id, WordLength), Selected);
}

namespace {

void MoveToRow(QTableView* Grid, int Row) {
  const QModelIndex Index = Grid->model()->index(Row, 0);
  if (!Index.isValid()) return;
  Grid->selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Grid->scrollTo(Index);
}

}  // namespace

void TfManIns::JumpToLetter(char Letter) {
  if (quePojmy->rowCount() == 0) return;
  TCursorGuard Hourglass(crHourGlass);
  const int Current = CurrentRow();
  const int Target = JumpTargetRow(quePojmy->Rows(), Current, Letter);
  if (Target != Current) MoveToRow(dbgPojmy, Target);
}

// If the id is not in the list, the current row stays, which right after a load is the first one.
void TfManIns::LocateWordId(int Id) {
  TCursorGuard Hourglass(crHourGlass);
  const int Target = RowOfWordId(quePojmy->Rows(), Id);
  if (Target >= 0 && Target != CurrentRow()) MoveToRow(dbgPojmy, Target);
}

bool TfManIns::dbgPojmyKeyDown(int Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    bbutOKClick();
    return true;
  }
  if (Key == Qt::Key_Insert) {
    // Insert serves two commands, and the visible button decides: activate if it is shown,
    // otherwise add. Delete below is consumed even when its button is hidden.
    if (!bbutAktivuj->isHidden())
      bbutAktivujClick();
    else
      bbutPridajClick();
    return true;
  }
  if (Key == Qt::Key_Delete) {
    if (!bbutVyluc->isHidden()) bbutVylucClick();
    return true;
  }
  if (const char Letter = JumpLetterForKey(Key)) {
    JumpToLetter(Letter);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Commit

void TfManIns::bbutOKClick() {
  // Enter in the list also arrives here without a button click, so the button's state is tested
  // again.
  if (Mode == mmWordForSlot && bbutOK->isEnabled() && !bbutOK->isHidden()) accept();
}

void TfManIns::Commit() {
  TCellPos Clue;
  if (TermId == -1 || !SlotCluePos(Clue)) return;
  // A copy, so the direction and number used below are those from before the placement, whatever
  // PlaceSolution does to the slot list.
  const TSlot Slot = Kriz->Slots[WordIndex];
  if (!Kriz->PlaceSolution(WordIndex, TermId, WordText, Category, ManualTermFlag)) {
    if (fKrizovka) fKrizovka->ShowMessageNearCell(PlaceFailedText, miError, Clue, 1);
    return;
  }
  Kriz->SetClueText(Clue, Slot.Dir, ClueText, std::to_string(Slot.Number));
  TCell& Cell = Kriz->Cells[Clue.Row][Clue.Col];
  TClueHalf& Half = HalfOf(Cell, Slot.Dir);
  // The count rises only when the half changes to protected; placing another word over an already
  // protected clue must not count it twice.
  if (Half.Protected != 1) {
    Half.Protected = 1;
    Kriz->IncProtectedCount();
  }
  MainWindowDrawCell(Clue.Row, Clue.Col);
  if (Kriz->ZadaniaNevyrieseneCount == 0) {
    Kriz->SetState(ksCompleted);
    MainWindowLog(StatusChangeLogLine);
  }
  // The state is read afresh, so a ready crossword completed by this word goes straight to
  // completed and is not set back to in process.
  if (Kriz->GetState() == ksReady) {
    Kriz->SetState(ksInProcess);
    MainWindowLog(StatusChangeLogLine);
  }
}

// ---------------------------------------------------------------------------
// Commands

TfManIns::TCandidateSnapshot TfManIns::Snapshot() const {
  // The values follow the declaration order of the struct. TermId and Length are both int, so
  // swapping them would still compile.
  return TCandidateSnapshot{TermId, WordLength, WordText, Category, ClueText};
}

void TfManIns::LoadCategoryAt(int Code, int Id) {
  TCursorGuard Hourglass(crHourGlass);
  LoadCandidates(Code, Code);
  FocusQuietly(dbgPojmy);
  LocateWordId(Id);
}

void TfManIns::bbutPridajClick() {
  if (Mode != mmWordForSlot || bbutPridaj->isHidden() || !bbutPridaj->isEnabled() || !OwnWordDialog) return;
  // The tree moves to the own words before the dialog opens, and stays there if it is cancelled.
  if (tvKategorie->currentItem() != UserNode) UserWordsAction();
  FocusQuietly(dbgPojmy);
  // The dialog reads the slot's letters from the model's pattern.
  if (Kriz) Kriz->Pattern = SlotPattern;
  int NewCategory = OwnWordsCategory;
  int Id = -1;
  {
    // Timers firing during the dialog only note their work; the inner scope ends that state before
    // the list is reloaded.
    TChildWindow Child(*this);
    Id = OwnWordDialog(WordLength, true, NewCategory);
  }
  repaint();
  if (Id == -1) return;
  UpdateCategoryCaption();
  LoadCategoryAt(NewCategory, Id);
}

bool TfManIns::ConfirmDataLoss(const char* Question) {
  // With the setting off no question appears. Any answer other than Yes stops the command.
  return !Settings.ConfirmDataLoss || AskCentered(Question, miConfirmation, mbYes | mbNo) == mrYes;
}

void TfManIns::bbutVymazClick() {
  if (bbutVymaz->isHidden() || TermId == -1) return;
  TCursorGuard Arrow(crDefault);
  FocusQuietly(dbgPojmy);
  // Captured before the question, so the word deleted is the one that was current when the command
  // started.
  const TCandidateSnapshot Word = Snapshot();
  if (!ConfirmDataLoss(DeleteWordQuestion)) return;
  repaint();
  bool Deleted = false;
  try {
    Deleted = dm && dm->DeleteWord(Word.TermId, Word.Length);
  } catch (const std::exception&) {
    Deleted = false;
  }
  if (!Deleted) {
    ShowMessageCentered(DeleteFailedText, miError);
    return;
  }
  if (const TCategoryNodeData* Data = tvKategorie->DataOf(CurrentNode)) LoadCandidates(Data->RangeFrom, Data->RangeTo);
  UpdateCategoryCaption();
}

namespace {

// Folds a missing dictionary, a refusal and an exception into false, so callers can reload first
// and report afterwards.
bool SetBlocked(int Id, int Length, bool Blocked) {
  try {
    return dm && dm->SetWordBlocked(Id, Length, Blocked);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void TfManIns::bbutVylucClick() {
  if (bbutVyluc->isHidden() || TermId == -1) return;
  TCursorGuard Hourglass(crHourGlass);
  FocusQuietly(dbgPojmy);
  const TCandidateSnapshot Word = Snapshot();
  if (!ConfirmDataLoss(ExcludeWordQuestion)) return;
  repaint();
  const bool Blocked = SetBlocked(Word.TermId, Word.Length, true);
  // Reloads after a failure too, so the list shows what is stored; the word is then looked up
  // again by its id.
  ReloadCurrentNode();
  LocateWordId(Word.TermId);
  if (!Blocked) ShowMessageCentered(ExcludeFailedText, miError);
}

void TfManIns::bbutAktivujClick() {
  if (bbutAktivuj->isHidden() || TermId == -1) return;
  TCursorGuard Hourglass(crHourGlass);
  const TCandidateSnapshot Word = Snapshot();
  const bool Admitted = SetBlocked(Word.TermId, Word.Length, false);
  ReloadCurrentNode();
  LocateWordId(Word.TermId);
  if (!Admitted) ShowMessageCentered(ActivateFailedText, miError);
}

void TfManIns::spbutRenameClick() {
  if (!spbutRename->isEnabled() || !EditClueDialog || TermId == -1) return;
  TCellPos Clue;
  if (!SlotCluePos(Clue)) return;
  FocusQuietly(dbgPojmy);
  // The editor may sit open for long; it edits the word of this moment.
  const TCandidateSnapshot Word = Snapshot();
  // Goes in as the word's present category and comes back as the chosen one; comparing the two
  // tells whether the word moves.
  int NewCategory = Word.Category;
  std::string NewText;
  {
    TChildWindow Child(*this);
    EditClueDialog(Clue, Word.TermId, Word.Length, Word.ClueText, Word.WordText, NewCategory, SlotDir(), 0, NewText);
  }
  const bool Moved = NewCategory != Word.Category;
  if (Moved && dm && dm->MoveWordCategory(Word.TermId, Word.Length, Word.Category, NewCategory))
    UpdateCategoryCaption();
  if (NewText.empty()) return;
  if (Kriz) Kriz->SetModified();
  if (Moved) LoadCategoryAt(NewCategory, Word.TermId);
  // What OK writes into the crossword is the edited clue.
  if (TermId == Word.TermId) {
    // A reload above has fetched the clue again through dsPojmyDataChange, so the edited text must
    // be set after it. If another word is current by now, its clue is left alone.
    ClueText = NewText;
    ShowTextFromStart(edZadanie, QString::fromStdString(NewText));
  }
}
