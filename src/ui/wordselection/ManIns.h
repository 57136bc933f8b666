#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "ui/wordselection/ManInsRules.h"
#include "ui/wordselection/ManInsTexts.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class TCandidateDelegate;
class TCandidateListModel;
class TCategoryTreeView;
struct TSelectionCandidate;

// The own-word dialog as the window opens it: the slot's length, whether the
// slot's letters are the condition, and the category to propose and to
// hand back; answers the new word's id, -1 when cancelled.
using TOwnWordFunction = std::function<int(int Length, bool UsePattern, int& Category)>;

// The word selection window: picks a dictionary word for one slot (mode 0),
// switches the categories of the restriction schemas (mode 1), and is the
// category source of the clue editor and the own-word dialog (mode 2,
// hidden). Created on first use and kept; see ShowManualWordSelection.
class TfManIns : public QDialog {
 public:
  TfManIns();
  ~TfManIns() override;

  // ---- fields ----
  int Mode = mmWordForSlot;
  int WordIndex = -1;
  int WordLength = 0;
  QTreeWidgetItem* RootNode = nullptr;
  QTreeWidgetItem* UserNode = nullptr;
  QTreeWidgetItem* CurrentNode = nullptr;
  int FullWidth = 0, FullHeight = 0, RestrictedWidth = 0, RestrictedHeight = 0;
  // Set by the open command after a file rewrote schema 0: the next call
  // refreshes the tree's marks once.
  static inline bool TreeMarksStale = false;
  // The slot's letters as they stood when the window opened for it.
  TSlotPattern SlotPattern;

  // The current candidate; the commit and the commands act on it.
  int TermId = -1;
  std::string WordText;  // cell codes, one per cell
  int Category = 0;
  bool IsCommon = false, IsOfficial = false;
  std::string ClueText;

  // The two dialogs the window opens over itself. Empty until they exist;
  // their buttons stay visible and disabled until then.
  static inline TClueEditorFunction EditClueDialog;
  static inline TOwnWordFunction OwnWordDialog;

  // Counters for the tests: candidate loads and schema applications.
  int CandidateLoads = 0;
  int SchemaApplications = 0;

  // ---- components ----
  QGroupBox* gbKategorie;
  TCategoryTreeView* tvKategorie;
  QFrame* shtvKategorie;
  QToolButton *spbutPovolVsetky, *spbutZakazVsetky, *spbutZakazKateg;
  QLabel* pSchema;
  QToolButton *spbutUpSchema, *spbutDownSchema;
  QToolButton *spbutKoren, *spbutUser, *spbutHlavneKateg, *spbutVsetkyKateg;
  QGroupBox* gbPojmy;
  QTableView* dbgPojmy;
  QFrame* shdbgPojmy;
  TCandidateListModel* quePojmy;
  TCandidateDelegate* CandidateDelegate;
  QGroupBox* gbZvolene;
  QLabel* lZadanie;
  QLineEdit* edZadanie;
  QLabel* lWordType;
  QToolButton* spbutRename;
  QFrame* pButtons;
  QPushButton *bbutOK, *bbutCancel, *bbutPridaj, *bbutVyluc, *bbutAktivuj, *bbutVymaz, *bbutKoniec;
  QLabel *imgVpravo, *imgNadol;
  QTimer *timClickWait, *timSchemaChangeWait;

  // ---- the window ----
  // Applies the layout of Mode.
  void ApplyLayout();
  TScreenRect GetBounds() const;
  // The place that centres a window of the size of Bounds over this one.
  void CenterDialog(const TScreenRect& Bounds, int& X, int& Y) const;
  void ShowMessageCentered(const std::string& Text, int Icon);
  int AskCentered(const std::string& Text, int Icon, int Buttons);
  void UpdateCategoryCaption();
  void UpdateRestrictionCaption();
  // The schema part, then (not in mode 1) the word buttons.
  void UpdateButtons();

  // ---- category tree ----
  // Selects node Index (0 is the root) as the clue editor and the own-word
  // dialog do: the tree collapsed, the node selected (its parents open).
  void SelectCategoryNode(int Index);
  void UpdateTreeImages(bool ExpandParents);
  void UpdateCategoryToggle();
  void ExpandAction();
  void CollapseAction();
  void RootAction();
  void UserWordsAction();
  void spbutZakazKategClick();
  void SetAllCategories(bool Enabled);
  void tvKategorieDblClick(QTreeWidgetItem* Item);
  // The tree's change handler and the click delay.
  void tvKategorieChange(QTreeWidgetItem* Node);
  void timClickWaitTimer();
  // Restriction schemas: a step, and its application 300 ms after the last.
  void SchemaStep(int Step);
  void timSchemaChangeWaitTimer();
  // A schema step that has not been applied yet is applied now.
  void ApplyPendingSchema();

  // ---- candidates ----
  void LoadCandidates(int RangeFrom, int RangeTo);
  // The current row changed (also right after a load).
  void dsPojmyDataChange();
  int CurrentRow() const;
  TCandidateColour RowColour(int Row, bool Selected) const;
  void JumpToLetter(char Letter);
  void LocateWordId(int Id);
  // A key of the list; true when it was one of the window's.
  bool dbgPojmyKeyDown(int Key);

  // ---- commit and commands ----
  void bbutOKClick();
  void Commit();
  void bbutPridajClick();
  void bbutVymazClick();
  void bbutVylucClick();
  void bbutAktivujClick();
  void spbutRenameClick();

  // Runs an event handler's work; an error is shown over the window instead
  // of crossing the event loop.
  template <class F>
  void Guarded(F&& Work);

 protected:
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void done(int Result) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // While a dialog or question of the window is open the timers only note
  // that they fired; the noted work runs once the last one has closed,
  // unless a command has reloaded the list itself meanwhile.
  class TChildWindow {
   public:
    explicit TChildWindow(TfManIns& Window) : Window(Window) { ++Window.childDepth_; }
    ~TChildWindow() { Window.ChildClosed(); }
    TChildWindow(const TChildWindow&) = delete;
    TChildWindow& operator=(const TChildWindow&) = delete;

   private:
    TfManIns& Window;
  };
  void ChildClosed();
  // Stops Timer; true, noting the work as Pending, while a child is open.
  bool DeferredWhileChildOpen(QTimer* Timer, bool& Pending);
  // The question before a command that loses data, while the setting asks
  // for it; true when the command may go on.
  bool ConfirmDataLoss(const char* Question);
  void RunPendingWork();
  void ApplySchema();
  // The candidate as the commands capture it before a dialog opens.
  struct TCandidateSnapshot {
    int TermId = -1;
    int Length = 0;
    std::string WordText;
    int Category = 0;
    std::string ClueText;
  };
  TCandidateSnapshot Snapshot() const;
  // Loads a single category and moves to the word Id, for Add and Edit.
  void LoadCategoryAt(int Code, int Id);
  // Reloads the candidates of CurrentNode now.
  void ReloadCurrentNode();
  // The tree action frame: hourglass, the tree's updates suspended, and the
  // focus to the tree at the end.
  void TreeAction(const std::function<void()>& Work);
  void SelectionAfterCollapse();
  void FocusQuietly(QWidget* Widget);
  void SetCandidateGridShown(bool Shown);
  bool SlotCluePos(TCellPos& Pos) const;
  int SlotDir() const;
  void ReportError(const char* What);

  int childDepth_ = 0;
  bool clickPending_ = false;
  bool schemaPending_ = false;
};

// The window from its first use to the end of the program, else nullptr.
extern TfManIns* fManIns;

// Runs the window in Mode 0 (a word for slot WordIndex of the slot list),
// 1 (the category restriction) or 2 (created hidden, only when it does not
// exist yet). In mode 0 a confirmed choice is placed into the slot.
void ShowManualWordSelection(int Mode, int WordIndex);
// Frees the window at the end of the program.
void FreeManIns();

template <class F>
void TfManIns::Guarded(F&& Work) {
  try {
    Work();
  } catch (const std::exception& Error) {
    ReportError(Error.what());
  } catch (...) {
    ReportError("unknown error");
  }
}
