// The word selection window: its form, the three modes, the category tree
// with its actions and images, the restriction schemas and the entry.
#include "ui/wordselection/ManIns.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <string_view>

#include "platform/Cursor.h"
#include "store/Dm.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Glyphs.h"
#include "ui/common/GridLayout.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/CandidateDelegate.h"
#include "ui/wordselection/CandidateListModel.h"
#include "ui/wordselection/CategoryTreeView.h"

TfManIns* fManIns = nullptr;

namespace {

// Both delays are in milliseconds. They let a quick series of clicks or key presses settle before
// the slow work starts: the first for loading candidates, the second for applying a schema.
constexpr int ClickDelay = 1000;
constexpr int SchemaDelay = 300;

// Hints break their lines at "\r" as every text of the program does.
QString HintText(const std::string& Text) { return QString::fromStdString(Text).replace('\r', '\n'); }

QToolButton* SpeedButton(QWidget* Parent, int X, int Y, int W, int H, const char* Text, const char* Hint) {
  auto* B = new QToolButton(Parent);
  B->setGeometry(X, Y, W, H);
  B->setText(Text);
  B->setToolTip(HintText(Hint));
  B->setFocusPolicy(Qt::NoFocus);  // the keys belong to the tree and the list
  return B;
}

// A speed button that shows a glyph instead of a caption.
QToolButton* GlyphButton(QWidget* Parent, int X, int Y, int W, int H, const QPixmap& Glyph, const char* Hint) {
  QToolButton* B = SpeedButton(Parent, X, Y, W, H, "", Hint);
  B->setIcon(QIcon(Glyph));
  B->setIconSize(Glyph.size());
  return B;
}

QPushButton* BitButton(QWidget* Parent, int X, int Width, const char* Caption) {
  auto* B = new QPushButton(Caption, Parent);
  B->setGeometry(X, 8, Width, 25);
  // Push buttons in a dialog are auto-default by themselves, and Enter would then press one of
  // them.
  B->setAutoDefault(false);
  B->setFocusPolicy(Qt::NoFocus);
  return B;
}

// A frame drawn around a control while the control has the focus.
QFrame* FocusFrame(QWidget* Parent, const QRect& Around) {
  auto* F = new QFrame(Parent);
  // The frame sticks out two pixels on each side: an area at 8, 52 of 284 by 330 gets a frame at
  // 6, 50 of 288 by 334. It is created before its control, so the control lies on top and only the
  // border shows.
  F->setGeometry(Around.adjusted(-2, -2, 2, 2));
  F->setStyleSheet("QFrame { border: 2px solid rgb(0,0,128); }");
  F->hide();
  return F;
}

// The active restriction schema lives in the main window.
int ActiveSchema() { return fKrizovka ? fKrizovka->FCategorySchema : MainWindowCategorySchema(); }
void SetActiveSchema(int Schema) {
  // Without the main window there is nowhere to keep the number, and the change is dropped.
  if (fKrizovka) fKrizovka->FCategorySchema = Schema;
}

// A widget paints nothing for the guard's lifetime.
class TUpdatesSuspended {
 public:
  explicit TUpdatesSuspended(QWidget* Widget) : Widget(Widget) { Widget->setUpdatesEnabled(false); }
  ~TUpdatesSuspended() { Widget->setUpdatesEnabled(true); }
  // Copying is barred because the first of two guards to end would switch painting on while the
  // other still needs it off.
  TUpdatesSuspended(const TUpdatesSuspended&) = delete;
  TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

 private:
  QWidget* Widget;
};

// Closes the inner branches too, so that opening the item again shows its children closed rather
// than in their former state.
void CollapseBranch(QTreeWidgetItem* Item) {
  for (int Child = 0; Child < Item->childCount(); ++Child) CollapseBranch(Item->child(Child));
  Item->setExpanded(false);
}

// Opens the ancestors only; the item itself keeps its state. A null item is allowed and does
// nothing.
void ExpandParents(QTreeWidgetItem* Item) {
  for (QTreeWidgetItem* Up = Item ? Item->parent() : nullptr; Up; Up = Up->parent()) Up->setExpanded(true);
}

// Slot Index of the model's slot list; nullptr outside it.
const TSlot* SlotAt(int Index) {
  // A missing model also gives nullptr, so a caller that got a slot may use Kriz without a check
  // of its own.
  if (!Kriz || !Kriz->IsSlot(Index)) return nullptr;
  return &Kriz->Slots[Index];
}

}  // namespace

// ---------------------------------------------------------------------------
// Form

TfManIns::TfManIns() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFont(DialogFont());

  // Categories, on the left.
  gbKategorie = new QGroupBox("Word categories", this);
  gbKategorie->setGeometry(5, 5, 300, 390);
  spbutPovolVsetky = GlyphButton(gbKategorie, 8, 18, 25, 25, EnableAllCategoriesGlyph(), "Enable all word categories");
  spbutZakazVsetky = GlyphButton(gbKategorie, 34, 18, 25, 25, DisableAllCategoriesGlyph(),
                                 "Disable all word categories");
  spbutZakazKateg = SpeedButton(gbKategorie, 60, 18, 25, 25, "", "Disable selected word category");
  spbutZakazKateg->setIconSize(QSize(16, 16));
  pSchema = new QLabel(gbKategorie);
  pSchema->setGeometry(92, 18, 56, 25);
  pSchema->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pSchema->setIndent(8);
  pSchema->setToolTip("Current restriction schema");
  spbutUpSchema = SpeedButton(pSchema, 30, 1, 24, 12, "\u25B2", "Next restriction schema");
  spbutDownSchema = SpeedButton(pSchema, 30, 12, 24, 12, "\u25BC", "Previous restriction schema");
  spbutKoren = GlyphButton(gbKategorie, 156, 18, 25, 25, DatabaseRootGlyph(), "Database root");
  spbutUser = GlyphButton(gbKategorie, 182, 18, 25, 25, UserWordsGlyph(), "User defined words");
  spbutHlavneKateg = GlyphButton(gbKategorie, 214, 18, 25, 25, CollapseCategoriesGlyph(), "Collapse categories");
  spbutVsetkyKateg = GlyphButton(gbKategorie, 240, 18, 25, 25, ExpandCategoriesGlyph(), "Expand categories");
  const QRect TreeArea(8, 52, 284, 330);
  shtvKategorie = FocusFrame(gbKategorie, TreeArea);
  tvKategorie = new TCategoryTreeView(gbKategorie);
  tvKategorie->setGeometry(TreeArea);

  // Candidates, on the right.
  gbPojmy = new QGroupBox("Suitable ...", this);
  gbPojmy->setGeometry(310, 5, 262, 390);
  const QRect GridArea(8, 20, 246, 362);
  shdbgPojmy = FocusFrame(gbPojmy, GridArea);
  dbgPojmy = new QTableView(gbPojmy);
  dbgPojmy->setGeometry(GridArea);
  quePojmy = new TCandidateListModel(this);
  dbgPojmy->setModel(quePojmy);
  CandidateDelegate = new TCandidateDelegate(dbgPojmy);
  CandidateDelegate->ColourOf = [this](int Row, bool Selected) { return RowColour(Row, Selected); };
  dbgPojmy->setItemDelegate(CandidateDelegate);
  dbgPojmy->horizontalHeader()->hide();
  dbgPojmy->verticalHeader()->hide();
  dbgPojmy->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgPojmy->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgPojmy->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgPojmy->setShowGrid(false);
  dbgPojmy->setWordWrap(false);
  dbgPojmy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dbgPojmy->setFont(WordFont());
  dbgPojmy->verticalHeader()->setDefaultSectionSize(17);
  dbgPojmy->horizontalHeader()->setDefaultSectionSize(170);
  dbgPojmy->setColumnWidth(0, 170);
  dbgPojmy->setColumnWidth(1, 45);

  // The clue of the current candidate.
  gbZvolene = new QGroupBox("Clue for selected word", this);
  gbZvolene->setGeometry(5, 400, 567, 48);
  lZadanie = new QLabel("Clue:", gbZvolene);
  lZadanie->setGeometry(8, 21, 30, 18);
  lWordType = new QLabel(gbZvolene);
  lWordType->setGeometry(500, 21, 36, 18);
  lWordType->setAlignment(Qt::AlignCenter);
  edZadanie = new QLineEdit(gbZvolene);
  edZadanie->setReadOnly(true);
  edZadanie->setGeometry(44, 18, 450, 22);
  spbutRename = GlyphButton(gbZvolene, 540, 17, 22, 22, EditClueGlyph(), "Edit clue text");

  // Buttons.
  pButtons = new QFrame(this);
  pButtons->setGeometry(0, 453, 577, 40);
  bbutOK = BitButton(pButtons, 8, 75, "OK");
  bbutCancel = BitButton(pButtons, 88, 75, "Cancel");
  bbutPridaj = BitButton(pButtons, 168, 75, "Add new");
  bbutVyluc = BitButton(pButtons, 248, 90, "Exclude word");
  bbutAktivuj = BitButton(pButtons, 343, 90, "Activate word");
  bbutVymaz = BitButton(pButtons, 438, 80, "Delete word");
  bbutKoniec = BitButton(pButtons, 8, 75, "Close");
  imgVpravo = new QLabel(pButtons);
  imgNadol = new QLabel(pButtons);
  for (QLabel* Image : {imgVpravo, imgNadol}) Image->resize(16, 16);
  LoadDirectionPictures(imgVpravo, imgNadol);
  imgVpravo->setToolTip("Clue across");
  imgNadol->setToolTip("Clue down");

  FullWidth = 577;
  FullHeight = 493;
  // Size of the window without the candidate and clue groups: 300 + 10 = 310 wide and 493 - 48 -
  // 40 = 405 high. ApplyLayout adds the button row to the height again.
  RestrictedWidth = gbKategorie->width() + 10;
  RestrictedHeight = FullHeight - gbZvolene->height() - pButtons->height();

  timClickWait = new QTimer(this);
  // The timers are not single-shot. Their handlers stop them first, through
  // DeferredWhileChildOpen; otherwise the work would repeat at every interval.
  timClickWait->setInterval(ClickDelay);
  timSchemaChangeWait = new QTimer(this);
  timSchemaChangeWait->setInterval(SchemaDelay);

  // Commands wired here run inside Guarded, as the lambdas below do by hand. A new button should
  // take the same way, since Qt does not support exceptions that leave a slot.
  auto Wire = [this](QAbstractButton* Button, void (TfManIns::*Command)()) {
    connect(Button, &QAbstractButton::clicked, this,
            [this, Command] { Guarded([this, Command] { (this->*Command)(); }); });
  };
  Wire(spbutZakazKateg, &TfManIns::spbutZakazKategClick);
  Wire(spbutKoren, &TfManIns::RootAction);
  Wire(spbutUser, &TfManIns::UserWordsAction);
  Wire(spbutHlavneKateg, &TfManIns::CollapseAction);
  Wire(spbutVsetkyKateg, &TfManIns::ExpandAction);
  Wire(bbutOK, &TfManIns::bbutOKClick);
  Wire(bbutPridaj, &TfManIns::bbutPridajClick);
  Wire(bbutVymaz, &TfManIns::bbutVymazClick);
  Wire(bbutVyluc, &TfManIns::bbutVylucClick);
  Wire(bbutAktivuj, &TfManIns::bbutAktivujClick);
  Wire(spbutRename, &TfManIns::spbutRenameClick);
  connect(spbutPovolVsetky, &QToolButton::clicked, this, [this] { Guarded([this] { SetAllCategories(true); }); });
  connect(spbutZakazVsetky, &QToolButton::clicked, this, [this] { Guarded([this] { SetAllCategories(false); }); });
  connect(spbutUpSchema, &QToolButton::clicked, this, [this] { Guarded([this] { SchemaStep(+1); }); });
  connect(spbutDownSchema, &QToolButton::clicked, this, [this] { Guarded([this] { SchemaStep(-1); }); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(bbutKoniec, &QPushButton::clicked, this, [this] { reject(); });
  connect(timClickWait, &QTimer::timeout, this, [this] { Guarded([this] { timClickWaitTimer(); }); });
  connect(timSchemaChangeWait, &QTimer::timeout, this, [this] { Guarded([this] { timSchemaChangeWaitTimer(); }); });
  // This also fires when code moves the selection, so the tree actions and SelectCategoryNode
  // reach tvKategorieChange without calling it.
  connect(tvKategorie, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* Current) { Guarded([this, Current] { tvKategorieChange(Current); }); });
  connect(tvKategorie, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* Item) { Guarded([this, Item] { tvKategorieDblClick(Item); }); });
  // The selection model belongs to the model set on the view. Setting another model later would
  // replace it and leave this connection on the old one.
  connect(dbgPojmy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { Guarded([this] { dsPojmyDataChange(); }); });
  connect(dbgPojmy, &QTableView::doubleClicked, this, [this] { Guarded([this] { bbutOKClick(); }); });
  for (QObject* Watched : {static_cast<QObject*>(tvKategorie), static_cast<QObject*>(dbgPojmy),
                           static_cast<QObject*>(edZadanie)})
    Watched->installEventFilter(this);
}

TfManIns::~TfManIns() {
  // Clearing the global lets the next ShowManualWordSelection build a new window instead of using
  // a deleted one.
  if (fManIns == this) fManIns = nullptr;
}

// Swallows whatever showing the message throws, since a second error here would have nobody left
// to report it to.
void TfManIns::ReportError(const char* What) {
  try {
    ShowMessageCentered(std::string("An error occurred:\r\r") + What, miError);
  } catch (...) {
  }
}

void TfManIns::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  shtvKategorie->hide();
  shdbgPojmy->hide();
  // An empty list is hidden altogether, so the empty table does not show when the window opens.
  if (quePojmy->rowCount() == 0) dbgPojmy->hide();
}

void TfManIns::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  // Whenever the window becomes active again, for instance after a message box, the keys go back
  // to the tree.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FocusQuietly(tvKategorie);
}

void TfManIns::done(int Result) {
  // A schema still waiting for its delay is applied before the window closes. This must come
  // before the click timer is stopped, because the schema's collapse runs tvKategorieChange, which
  // can start that timer again.
  Guarded([this] { ApplyPendingSchema(); });
  timClickWait->stop();
  clickPending_ = false;
  quePojmy->Clear();
  QDialog::done(Result);
}

bool TfManIns::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if (Type == QEvent::FocusIn || Type == QEvent::FocusOut) {
    if (Watched == tvKategorie) shtvKategorie->setVisible(Type == QEvent::FocusIn);
    if (Watched == dbgPojmy) shdbgPojmy->setVisible(Type == QEvent::FocusIn && dbgPojmy->isVisible());
  } else if (Type == QEvent::KeyPress && Watched == dbgPojmy) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    bool Handled = false;
    // A handled key stops here. An unhandled printable key is swallowed as well, while Ctrl
    // combinations and keys without text, such as the arrows, go on to the list.
    Guarded([&] { Handled = dbgPojmyKeyDown(Key->key()); });
    // The list's own search by typed text would move it a second time.
    if (Handled || (!Key->text().isEmpty() && Key->text()[0].isPrint() && !(Key->modifiers() & Qt::ControlModifier)))
      return true;
  } else if (Type == QEvent::MouseButtonDblClick && Watched == edZadanie) {
    Guarded([this] { spbutRenameClick(); });
    // The double click is consumed, so the read-only edit does not also select a word.
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TfManIns::FocusQuietly(QWidget* Widget) {
  // A control that cannot take the focus now is simply left.
  if (Widget && Widget->isVisible() && Widget->isEnabled()) Widget->setFocus();
}

TScreenRect TfManIns::GetBounds() const { return FrameBounds(this); }

// Computes where a box of the size of Bounds has to stand to be centred on this window; only the
// width and height of Bounds count, not its position.
void TfManIns::CenterDialog(const TScreenRect& Bounds, int& X, int& Y) const {
  const QRect Area = ScreenArea();
  const TScreenRect Own = GetBounds();
  PlaceCentred(X, Y, {Own.Left, Own.Top, Own.Right, Own.Bottom}, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top,
               Area.width(), Area.height());
}

void TfManIns::ShowMessageCentered(const std::string& Text, int Icon) {
  if (!fMessage) return;
  int X = 0, Y = 0;
  CenterDialog(fMessage->GetBounds(), X, Y);
  TChildWindow Child(*this);
  ShowMessageBox(Text, Icon, X, Y);
}

int TfManIns::AskCentered(const std::string& Text, int Icon, int Buttons) {
  // Without the message window no question appears and the caller gets mrNone, which must not be
  // taken for consent.
  if (!fMessage) return mrNone;
  int X = 0, Y = 0;
  CenterDialog(fMessage->GetBounds(), X, Y);
  if (Icon == miConfirmation) PlaySoundFile("glasbrk.wav");
  TChildWindow Child(*this);
  return fMessage->ShowBox(Text, Icon, Buttons, X, Y);
}

void TfManIns::UpdateCategoryCaption() {
  int Words = 0;
  try {
    if (dm) Words = dm->CountEnabledWords(ActiveSchema());
  } catch (const std::exception&) {
    // A failed count shows as no words; the caption is not worth an error message.
    Words = 0;
  }
  gbKategorie->setTitle(QString::fromStdString(CategoryGroupCaption(Words)));
}

void TfManIns::UpdateRestrictionCaption() {
  // In slot mode the title is set by ApplyLayout and does not follow the schema here.
  if (Mode != mmWordForSlot) setWindowTitle(QString::fromStdString(ManInsCaption(Mode, WordLength, ActiveSchema())));
}

bool TfManIns::SlotCluePos(TCellPos& Pos) const {
  // Reset first, so a caller that ignores the result does not go on with the cell of an earlier
  // slot.
  Pos = TCellPos{};
  const TSlot* Slot = SlotAt(WordIndex);
  if (!Slot) return false;
  Kriz->CellIdToPos(Slot->ClueId, Pos);
  return Kriz->IsValidPos(Pos);
}

int TfManIns::SlotDir() const {
  const TSlot* Slot = SlotAt(WordIndex);
  return Slot ? Slot->Dir : -1;
}

// One window object serves the different modes, so each branch sets the size, the button row and
// the visibility anew instead of relying on what the last call left.
void TfManIns::ApplyLayout() {
  const bool ForSlot = Mode == mmWordForSlot;
  gbPojmy->setVisible(ForSlot);
  gbZvolene->setVisible(ForSlot);
  imgVpravo->hide();
  imgNadol->hide();
  if (ForSlot) {
    setWindowTitle(QString::fromStdString(ManInsCaption(Mode, WordLength, ActiveSchema())));
    setFixedSize(FullWidth, FullHeight);
    pButtons->setGeometry(0, FullHeight - pButtons->height(), FullWidth, pButtons->height());
    for (QWidget* Shown : {bbutOK, bbutCancel, bbutPridaj}) Shown->show();
    bbutVyluc->hide();
    // The exclude and activate buttons share one place in the row; UpdateButtons decides which of
    // them is visible.
    bbutAktivuj->move(bbutVyluc->pos());
    for (QWidget* Hidden : {bbutAktivuj, bbutVymaz, bbutKoniec}) Hidden->hide();
    gbPojmy->setTitle(NoSuitableWordsText);
    edZadanie->setMaxLength(MaxClueTextLength);
    // The clue edit fills the room between its label and the word type. With the form's sizes it
    // starts at 8 + 30 + 6 = 44 and is 500 - 6 - 44 = 450 wide.
    const int Left = lZadanie->x() + lZadanie->width() + 6;
    edZadanie->setGeometry(Left, edZadanie->y(), lWordType->x() - 6 - Left, edZadanie->height());
    lWordType->show();
    lWordType->clear();
    lWordType->setToolTip(HintText(WordTypeHint));
    const int Picture = DirectionPictureFor(SlotDir());
    // A negative picture number means that the slot has no direction to show, and both arrows stay
    // hidden.
    if (Picture >= 0) {
      QLabel* Image = Picture == 0 ? imgVpravo : imgNadol;
      int X = 0, Y = 0;
      DirectionPicturePlace(pButtons->width(), pButtons->height(), Image->width(), Image->height(), X, Y);
      Image->move(X, Y);
      Image->show();
    }
  } else {
    UpdateRestrictionCaption();
    // The button row stays under the category group, so that Close shows.
    setFixedSize(RestrictedWidth, RestrictedHeight + pButtons->height());
    pButtons->setGeometry(0, RestrictedHeight, RestrictedWidth, pButtons->height());
    for (QWidget* Hidden : {bbutOK, bbutCancel, bbutPridaj, bbutVymaz, bbutVyluc, bbutAktivuj}) Hidden->hide();
    bbutKoniec->move(bbutOK->pos());
    bbutKoniec->show();
  }
}

// Brings the schema number and the buttons in line with the model and the current row. It is
// called after each change of row, category or schema, and it changes nothing but the display.
void TfManIns::UpdateButtons() {
  const int Schema = ActiveSchema();
  pSchema->setText(QString::number(Schema));
  if (Mode == mmRestriction) UpdateRestrictionCaption();
  const TSchemaButtons Steps = SchemaButtonsFor(Schema);
  spbutUpSchema->setEnabled(Steps.Up);
  spbutDownSchema->setEnabled(Steps.Down);
  // The restriction mode shows neither candidates nor word buttons, so the rest does not apply.
  if (Mode == mmRestriction) return;

  TWordButtonInput In;
  // With no current row, or no model, the input keeps its defaults and HasRow stays false; the
  // clue and the word type are then cleared below.
  const TSelectionCandidate* Row = quePojmy->Row(CurrentRow());
  if (Row && Kriz) {
    In.HasRow = true;
    In.Placeable = Row->Placeable;
    In.Category = Row->Category;
    In.Used = Kriz->IsSolutionUsed(-1, Row->Id, WordLength, Row->Cells);
    In.CategoryDisabled = Kriz->IsCategoryDisabled(Row->Category);
    // Only the same term in another slot keeps an own word from deletion.
    In.TermUsed = Kriz->IsTermUsed(-1, Row->Id, WordLength);
  }
  const TWordButtonStates States = WordButtonsFor(In);
  bbutOK->setEnabled(States.Ok);
  lZadanie->setEnabled(States.ClueLabel);
  // The clue and own-word dialogs are optional hooks. Their buttons stay disabled until a function
  // has been set, which ConnectClueEditor does for the clue editor.
  spbutRename->setEnabled(States.ClueLabel && static_cast<bool>(EditClueDialog));
  if (!In.HasRow) {
    edZadanie->clear();
    lWordType->clear();
  }
  bbutPridaj->setEnabled(static_cast<bool>(OwnWordDialog));
  if (Mode != mmWordForSlot) return;
  bbutVymaz->setVisible(States.DeleteVisible);
  bbutVyluc->setVisible(States.ExcludeVisible);
  bbutAktivuj->setVisible(States.ActivateVisible);
}

// ---------------------------------------------------------------------------
// Category tree

void TfManIns::TreeAction(const std::function<void()>& Work) {
  TCursorGuard Hourglass(crHourGlass);
  {
    // The inner block ends before the focus moves, so the tree paints again by the time it gets
    // its focus frame. The hourglass stays until the end.
    TUpdatesSuspended Updates(tvKategorie);
    Work();
  }
  FocusQuietly(tvKategorie);
}

// Closes the whole tree and opens just the path to the node. An index outside the tree leaves
// everything closed and the current item as it was. A real change of the current item starts the
// click delay in slot mode.
void TfManIns::SelectCategoryNode(int Index) {
  TCursorGuard Hourglass(crHourGlass);
  TUpdatesSuspended Updates(tvKategorie);
  tvKategorie->collapseAll();
  tvKategorie->scrollToTop();
  if (QTreeWidgetItem* Item = tvKategorie->ItemAt(Index)) {
    ExpandParents(Item);
    tvKategorie->setCurrentItem(Item);
  }
}

void TfManIns::UpdateTreeImages(bool ExpandParentsOfDisabled) {
  TCursorGuard Hourglass(crHourGlass);
  // The caption is refreshed by the destructor, so the word count is brought up to date even on
  // the early return without a model.
  struct TCaption {
    TfManIns& Window;
    ~TCaption() { Window.UpdateCategoryCaption(); }
  } Caption{*this};
  if (!Kriz) return;
  // Starts at 1 because index 0 is the root, which keeps the picture it was added with.
  for (int Index = 1; Index < tvKategorie->NodeCount(); ++Index) {
    const TCategoryTreeNode& Node = tvKategorie->Nodes()[Index];
    const bool Main = TCategoryTreeView::IsMainCategory(Node.Data);
    const bool Disabled = Kriz->IsCategoryDisabled(Node.Data.Code);
    tvKategorie->SetImage(Index, Main ? (Disabled ? DisabledMainCategoryImage : MainCategoryImage)
                                      : (Disabled ? DisabledSubcategoryImage : SubcategoryImage));
    // A disabled subcategory below an enabled main category would go unnoticed in a closed branch,
    // so that branch is opened. Where the main category is disabled itself, its own picture shows
    // it and the branch is left alone.
    if (ExpandParentsOfDisabled && !Main && Disabled) {
      QTreeWidgetItem* Parent = Node.Item->parent();
      const TCategoryNodeData* ParentData = tvKategorie->DataOf(Parent);
      if (Parent && ParentData && !Kriz->IsCategoryDisabled(ParentData->Code)) Parent->setExpanded(true);
    }
  }
}

void TfManIns::UpdateCategoryToggle() {
  const TCategoryNodeData* Data = tvKategorie->DataOf(tvKategorie->currentItem());
  // The root stands for no single category, and its code -1 hides the toggle. The same happens
  // with no current item or no model.
  if (!Data || Data->Code == -1 || !Kriz) {
    spbutZakazKateg->hide();
    return;
  }
  spbutZakazKateg->show();
  const bool Disabled = Kriz->IsCategoryDisabled(Data->Code);
  const bool Main = TCategoryTreeView::IsMainCategory(*Data);
  if (fImages) {
    const QPixmap& Glyph = Disabled ? (Main ? fImages->spbutNadPovol : fImages->spbutPodPovol)
                                    : (Main ? fImages->spbutNadZakaz : fImages->spbutPodZakaz);
    spbutZakazKateg->setIcon(QIcon(Glyph));
  }
  spbutZakazKateg->setToolTip(QString::fromStdString(CategoryToggleHint(Disabled)));
}

void TfManIns::ExpandAction() {
  TreeAction([this] {
    tvKategorie->expandAll();
    tvKategorie->scrollToTop();
  });
}

void TfManIns::SelectionAfterCollapse() {
  // A selection inside a closed branch moves up to the branch, and the
  // change handler runs for whatever is selected now.
  tvKategorie->SelectVisibleAncestor();
  tvKategorie->scrollToTop();
  // Called even when the selection stayed where it was, and a second time after a move, whose
  // signal has already run it. The handler restarts the click delay from zero, so the candidates
  // are still loaded just once.
  if (tvKategorie->currentItem()) tvKategorieChange(tvKategorie->currentItem());
}

// Works in two steps: a closed root is only opened, so that the main categories come into sight;
// with the root open, the branches below it close while the root stays open.
void TfManIns::CollapseAction() {
  TreeAction([this] {
    if (RootNode && !RootNode->isExpanded()) {
      RootNode->setExpanded(true);
    } else if (RootNode) {
      for (int Child = 0; Child < RootNode->childCount(); ++Child) CollapseBranch(RootNode->child(Child));
    }
    SelectionAfterCollapse();
  });
}

void TfManIns::RootAction() {
  TreeAction([this] {
    // This closes the root as well, so a selection below it moves up to the root.
    tvKategorie->collapseAll();
    SelectionAfterCollapse();
  });
}

void TfManIns::UserWordsAction() {
  TreeAction([this] {
    tvKategorie->collapseAll();
    // A table without own words has no such node; the tree then just closes and keeps its
    // selection.
    if (UserNode) {
      ExpandParents(UserNode);
      tvKategorie->setCurrentItem(UserNode);
    }
    tvKategorie->scrollToTop();
  });
}

namespace {

// After a switch the tree, the toggle and the word buttons follow the
// model's list of disabled categories.
void AfterCategorySwitch(TfManIns& W) {
  if (W.tvKategorie->currentItem()) W.UpdateCategoryToggle();
  // False leaves open and closed branches as the user has them; only a schema change or a freshly
  // filled tree opens branches.
  W.UpdateTreeImages(false);
  W.tvKategorie->viewport()->update();
  W.UpdateButtons();
  W.dbgPojmy->viewport()->update();
}

}  // namespace

void TfManIns::spbutZakazKategClick() {
  // The check uses isHidden, which tells whether UpdateCategoryToggle hid the button, and not
  // isVisible, which would also be false while the whole window is not shown.
  if (spbutZakazKateg->isHidden() || !spbutZakazKateg->isEnabled() || !Kriz || !dm) return;
  const TCategoryNodeData* Data = tvKategorie->DataOf(tvKategorie->currentItem());
  if (!Data || Data->Code == -1) return;
  // Passing the present disabled state as the new enabled state flips the category: a disabled one
  // gets true, an enabled one false.
  dm->SetCategoryEnabled(Data->Code, Kriz->IsCategoryDisabled(Data->Code), ActiveSchema());
  AfterCategorySwitch(*this);
}

void TfManIns::SetAllCategories(bool Enabled) {
  if (!dm) return;
  dm->SetAllCategoriesEnabled(Enabled, ActiveSchema());
  AfterCategorySwitch(*this);
}

void TfManIns::tvKategorieDblClick(QTreeWidgetItem* Item) {
  const TCategoryNodeData* Data = tvKategorie->DataOf(Item);
  // The root and a main category only open or close.
  if (!Data || Data->Code == -1 || TCategoryTreeView::IsMainCategory(*Data) || !Kriz || !dm) return;
  // Works on the item that was double-clicked, with the same flip as the toggle button.
  dm->SetCategoryEnabled(Data->Code, Kriz->IsCategoryDisabled(Data->Code), ActiveSchema());
  AfterCategorySwitch(*this);
}

void TfManIns::tvKategorieChange(QTreeWidgetItem* Node) {
  if (Mode == mmCategorySource) return;
  // Stopped before the null check, so that a load still waiting for an earlier node does not run
  // once the selection is gone.
  timClickWait->stop();
  if (!Node) return;
  // An item that is no node of the tree gives nullptr, and ReloadCurrentNode then leaves the
  // candidates alone.
  CurrentNode = tvKategorie->DataOf(Node) ? Node : nullptr;
  UpdateCategoryToggle();
  // Each move starts the full delay again: with moves at 0, 400 and 800 ms the candidates are
  // loaded once, at about 1800 ms, for the last node.
  if (Mode == mmWordForSlot) timClickWait->start();
  UpdateButtons();
}

// Keeps timer work away from an open child dialog. The timer is stopped in either case; with a
// child open the flag remembers the work for RunPendingWork and true tells the handler to leave.
bool TfManIns::DeferredWhileChildOpen(QTimer* Timer, bool& Pending) {
  Timer->stop();
  if (childDepth_ == 0) return false;
  Pending = true;
  return true;
}

void TfManIns::timClickWaitTimer() {
  if (DeferredWhileChildOpen(timClickWait, clickPending_)) return;
  // A pick in the clue editor's list moves the tree of the hidden window
  // too; no slot wants candidates then.
  if (isVisible()) ReloadCurrentNode();
}

void TfManIns::ReloadCurrentNode() {
  const TCategoryNodeData* Data = tvKategorie->DataOf(CurrentNode);
  if (!Data) return;
  const QString Saved = windowTitle();
  // The destructor puts the old title back even when loading throws, so the window cannot keep the
  // preparing caption.
  struct TCaption {
    TfManIns& Window;
    QString Saved;
    ~TCaption() { Window.setWindowTitle(Saved); }
  } Caption{*this, Saved};
  setWindowTitle(QString::fromStdString(PreparingCaption()));
  LoadCandidates(Data->RangeFrom, Data->RangeTo);
}

void TfManIns::SchemaStep(int Step) {
  QToolButton* Button = Step > 0 ? spbutUpSchema : spbutDownSchema;
  if (!Button->isEnabled()) return;
  timSchemaChangeWait->stop();
  // The number changes and shows at once, but the categories follow only after the delay. Three
  // clicks at 0, 100 and 200 ms thus apply one schema, at about 500 ms.
  SetActiveSchema(SteppedSchema(ActiveSchema(), Step));
  UpdateButtons();
  timSchemaChangeWait->start();
}

void TfManIns::timSchemaChangeWaitTimer() {
  if (!DeferredWhileChildOpen(timSchemaChangeWait, schemaPending_)) ApplySchema();
}

void TfManIns::ApplySchema() {
  ++SchemaApplications;
  // The order matters: the disabled list is loaded before the pictures are drawn from it, and the
  // collapse comes before UpdateTreeImages, which opens the branches with disabled subcategories.
  // Collapsing afterwards would close them again.
  if (Kriz) Kriz->LoadDisabledCategories(ActiveSchema());
  CollapseAction();
  UpdateTreeImages(true);
  tvKategorie->scrollToTop();
  tvKategorie->viewport()->update();
  UpdateButtons();
  dbgPojmy->viewport()->update();
  // The crossword file carries the active schema's flags.
  if (Kriz) Kriz->SetModified();
}

void TfManIns::ApplyPendingSchema() {
  // A change can be waiting in two ways: its delay is still running, or the delay ended while a
  // child dialog was open. Both are cleared before applying, so the schema is applied once.
  if (!timSchemaChangeWait->isActive() && !schemaPending_) return;
  timSchemaChangeWait->stop();
  schemaPending_ = false;
  ApplySchema();
}

// ---------------------------------------------------------------------------
// Dialogs and questions over the window

void TfManIns::ChildClosed() {
  // Only the last of several nested children triggers the deferred work, and only if a timer left
  // some.
  if (--childDepth_ > 0 || (!clickPending_ && !schemaPending_)) return;
  // After the command that opened the child has done its own work.
  QTimer::singleShot(0, this, [this] { Guarded([this] { RunPendingWork(); }); });
}

void TfManIns::RunPendingWork() {
  // Another child may have opened between the queued call and now; the flags then stay set, and
  // its closing queues the work again.
  if (childDepth_ > 0) return;
  // The schema goes first, since its collapse can move the selection and a load made before it
  // could be for the wrong node.
  if (schemaPending_) {
    schemaPending_ = false;
    // The schema's collapse restarts the click delay itself.
    clickPending_ = false;
    ApplySchema();
  }
  if (clickPending_) {
    clickPending_ = false;
    ReloadCurrentNode();
  }
}

// ---------------------------------------------------------------------------
// Entry

void ShowManualWordSelection(int Mode, int WordIndex) {
  // The comparison treats the first and last mode constants as the ends of the range, so a new
  // mode has to lie between them or the check must change.
  if (Mode < mmWordForSlot || Mode > mmCategorySource) return;
  // The category source mode only has to provide the filled tree. An existing window already has
  // it and is left untouched, even while it is open.
  if (Mode == mmCategorySource && fManIns) return;
  int Length = 0;
  TCellPos Clue;
  if (Mode == mmWordForSlot) {
    const TSlot* Slot = SlotAt(WordIndex);
    // A slot found here also proves that Kriz exists, which the later steps of slot mode rely on.
    if (!Slot) return;
    Kriz->CellIdToPos(Slot->ClueId, Clue);
    if (Slot->Length > MaxWordLength) {
      if (fKrizovka) fKrizovka->ShowMessageNearCell(WordTooLongText(MaxWordLength), miError, Clue, 1);
      return;
    }
    if (Slot->Length < 1) return;
    Length = Slot->Length;
  }
  if (Kriz) Kriz->ResetClassQuotas();
  TCursorGuard Arrow(crDefault);

  bool Marked = false;
  // The clue cell is marked only while the main window shows the grid page; on another page there
  // is no cell to draw on.
  if (Mode == mmWordForSlot && fKrizovka && fKrizovka->pcBasic->currentWidget() == fKrizovka->tsKrizovka &&
      Kriz->IsValidPos(Clue)) {
    Kriz->SetCellHighlight(Clue, 1);
    MainWindowDrawCell(Clue.Row, Clue.Col);
    MainWindowStartBlink(Clue, 2);
    Marked = true;
  }
  // The mark ends with the window, however it closes.
  struct TMark {
    bool On;
    ~TMark() {
      if (On && fKrizovka) fKrizovka->StopBlink();
    }
  } Mark{Marked};

  const bool FirstUse = fManIns == nullptr;
  if (FirstUse) {
    fManIns = new TfManIns();
    fManIns->UpdateCategoryCaption();
  }
  TfManIns& Window = *fManIns;
  Window.Mode = Mode;
  // Outside slot mode -1 replaces the index left by an earlier call, so the reused window no
  // longer points to that slot.
  Window.WordIndex = Mode == mmWordForSlot ? WordIndex : -1;
  if (Mode == mmWordForSlot) Window.WordLength = Length;
  Window.ApplyLayout();
  // Always centred over the main window, never next to the slot.
  PlaceDialogNearCell(&Window, TCellPos{});
  Window.pSchema->setToolTip(HintText(SchemaPanelHint));
  Window.UpdateButtons();
  if (TfManIns::TreeMarksStale) {
    // True also opens branches with disabled subcategories. The later UpdateTreeImages call does
    // that only on first use, so a reused window with stale marks needs this one.
    Window.UpdateTreeImages(true);
    TfManIns::TreeMarksStale = false;
  }
  if (FirstUse) {
    // The tree is filled once in the window's life. The root starts closed, so the CollapseAction
    // that follows opens it and shows the main categories; it needs RootNode to be set by then.
    if (Kriz) Window.RootNode = static_cast<QTreeWidgetItem*>(Kriz->FillCategoryTree(*Window.tvKategorie));
    Window.UserNode = Window.tvKategorie->UserItem();
    Window.CollapseAction();
  } else {
    // The click delay starts again for the new slot.
    Window.tvKategorieChange(Window.tvKategorie->currentItem());
  }
  Window.UpdateTreeImages(FirstUse);
  if (Mode == mmWordForSlot) {
    // Pattern is read only after PrepareSlot has run for this slot; before that it would belong to
    // whatever slot was prepared last.
    Kriz->PrepareSlot(WordIndex, false);
    Window.SlotPattern = Kriz->Pattern;
  }
  // The window has been built and filled but stays hidden; the clue editor's category list can now
  // read its tree.
  if (Mode == mmCategorySource) return;

  // Commit runs after done, which by then has applied a waiting schema and emptied the candidate
  // list.
  if (Window.exec() == QDialog::Accepted && Mode == mmWordForSlot) Window.Commit();
}

// May be called without a window, since deleting a null pointer does nothing. The next selection
// then builds and fills a new one.
void FreeManIns() {
  delete fManIns;
  fManIns = nullptr;
}
