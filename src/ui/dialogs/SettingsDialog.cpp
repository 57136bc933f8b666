/*
 * Builds the settings dialog and keeps it in step with the global Settings and three options in
 * the crossword's header. Control changes go straight into those two places while the dialog is
 * open, so ShowSettings copies them beforehand and puts the copies back unless the save after OK
 * completed. LoadControls runs the other way, from the values to the controls, with signals
 * blocked, and works out which controls are enabled or shown. Handlers that affect this write
 * their value first and then call LoadControls. Texts, hints and ranges come from tables matched
 * to the controls by object name.
 */
#include "ui/dialogs/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/ConfigurationStore.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/common/Startup.h"

TfSettings* fSettings = nullptr;

namespace {

constexpr int GroupWidth = 309;
constexpr int FieldLeft = 220;

QGroupBox* Group(QWidget* Parent, const char* Name, int Height) {
  auto* Box = new QGroupBox(Parent);
  Box->setObjectName(Name);
  Box->setFixedSize(GroupWidth, Height);
  return Box;
}

template <class T>
T* Named(T* Control, const char* Name, int X, int Y, int W, int H) {
  // The object name is a key, not a decoration: SetTexts and LoadControls find controls by it, and
  // one whose name differs from the table entry gets no text or range.
  Control->setObjectName(Name);
  Control->setGeometry(X, Y, W, H);
  return Control;
}

QCheckBox* CheckBox(QWidget* Parent, const char* Name, int Y) {
  return Named(new QCheckBox(Parent), Name, 10, Y, GroupWidth - 16, 18);
}

QLabel* Label(QWidget* Parent, const char* Name, int Y, int W = FieldLeft - 14) {
  // The default width is 220 - 14 = 206, so a label starting at 10 ends at 216, just before the
  // field at 220.
  return Named(new QLabel(Parent), Name, 10, Y, W, 18);
}

QSpinBox* SpinEdit(QWidget* Parent, const char* Name, int Y) {
  // A field is 22 high and a label 18, so starting 2 higher puts both on the same centre line, Y +
  // 9.
  return Named(new QSpinBox(Parent), Name, FieldLeft, Y - 2, 78, 22);
}

QSlider* Slider(QWidget* Parent, const char* Name, int Y, int Min, int Max) {
  auto* S = Named(new QSlider(Qt::Horizontal, Parent), Name, 10, Y, GroupWidth - 24, 22);
  S->setRange(Min, Max);
  S->setSingleStep(1);
  S->setPageStep(1);
  S->setTickInterval(1);
  S->setTickPosition(QSlider::TicksBelow);
  return S;
}

// The three crossword options the dialog edits in the header.
struct THeaderOptions {
  // The comparison lets ShowSettings tell whether the crossword itself was changed by the dialog.
  uint8_t FloatingClues = 0, RemoveNeedlessClues = 0, ResetStornoCrosswise = 0;
  bool operator==(const THeaderOptions&) const = default;
};

THeaderOptions HeaderOptions() {
  // Without a crossword all three options read as 0, so their boxes show unticked.
  if (!Kriz) return {};
  return {Kriz->Header.FloatingClues, Kriz->Header.RemoveNeedlessClues, Kriz->Header.ResetStornoCrosswise};
}

void SetHeaderOptions(const THeaderOptions& Options) {
  if (!Kriz) return;
  Kriz->Header.FloatingClues = Options.FloatingClues;
  Kriz->Header.RemoveNeedlessClues = Options.RemoveNeedlessClues;
  Kriz->Header.ResetStornoCrosswise = Options.ResetStornoCrosswise;
}

// Counts the clue cells that are not fixed. Kriz must exist; rows and columns count from 1.
int FloatingClueCells() {
  int Count = 0;
  for (int Row = 1; Row <= Kriz->GridHeight(); ++Row)
    for (int Col = 1; Col <= Kriz->GridWidth(); ++Col)
      if (Kriz->Cells[Row][Col].Kind == ckClue && Kriz->Cells[Row][Col].ClueCell.Fixed == 0) ++Count;
  return Count;
}

// Blocks the signals of a widget and all its children for the object's
// lifetime: filling the controls is no change by the user.
class TSignalsBlocked {
 public:
  // findChildren goes down through all descendants but does not include Root itself. The earlier
  // blocking state is kept per widget, so one that was already blocked stays blocked afterwards.
  explicit TSignalsBlocked(QWidget* Root) {
    Widgets = Root->findChildren<QWidget*>();
    for (QWidget* W : Widgets) Previous.push_back(W->blockSignals(true));
  }
  ~TSignalsBlocked() {
    // The two lists are matched by index, and the widgets have to outlive this object.
    for (qsizetype I = 0; I < Widgets.size(); ++I) Widgets[I]->blockSignals(Previous[I]);
  }
  // A copy would restore the signals a second time, possibly in the middle of another fill.
  TSignalsBlocked(const TSignalsBlocked&) = delete;
  TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

 private:
  QList<QWidget*> Widgets;
  std::vector<bool> Previous;
};

void ShowCentredMessage(const std::string& Text, int Icon) {
  int X = CentreOnScreen, Y = CentreOnScreen;
  // Without a message window, a rectangle of no size at the starting point serves as its bounds.
  MainWindowPlaceNearCell(X, Y, TCellPos{}, fMessage ? fMessage->GetBounds() : TScreenRect{X, Y, X, Y});
  ShowMessageBox(Text, Icon, X, Y);
}

}  // namespace

TfSettings::TfSettings() {
  setFont(DialogFont());

  grboxOverenie = Group(this, "grboxOverenie", 86);
  chbForceTajnicka = CheckBox(grboxOverenie, "chbForceTajnicka", 18);
  chbKontrolaMimoBuniek = CheckBox(grboxOverenie, "chbKontrolaMimoBuniek", 38);
  lMinDlzkaRiesenia = Label(grboxOverenie, "lMinDlzkaRiesenia", 60);
  edMinDlzkaRiesenia = SpinEdit(grboxOverenie, "edMinDlzkaRiesenia", 60);
  chbKrizovanieTEnabled = CheckBox(grboxOverenie, "chbKrizovanieTEnabled", 60);
  // This box shares its row with the label of the minimum length, so showing it would need a new
  // layout. It is still filled and connected while hidden.
  chbKrizovanieTEnabled->hide();

  grboxGenerovanie = Group(this, "grboxGenerovanie", 130);
  lPredpocet = Label(grboxGenerovanie, "lPredpocet", 17, GroupWidth - 20);
  slidPredpocet = Slider(grboxGenerovanie, "slidPredpocet", 32, 1, 10);
  lObtiaznost = Label(grboxGenerovanie, "lObtiaznost", 52, GroupWidth - 20);
  slidObtiaznost = Slider(grboxGenerovanie, "slidObtiaznost", 67, 1, 4);
  lMiesanie = Label(grboxGenerovanie, "lMiesanie", 87, GroupWidth - 20);
  slidMiesanie = Slider(grboxGenerovanie, "slidMiesanie", 102, 1, 5);
  lSuvislost = Label(grboxGenerovanie, "lSuvislost", 87, GroupWidth - 20);
  slidSuvislost = Slider(grboxGenerovanie, "slidSuvislost", 102, 1, 3);
  // This label and slider lie exactly on the mixing pair at 87 and 102, so only one pair can be
  // visible at a time.
  lSuvislost->hide();
  slidSuvislost->hide();

  grboxLegendy = Group(this, "grboxLegendy", 96);
  chbVpisovanieLegiend = CheckBox(grboxLegendy, "chbVpisovanieLegiend", 16);
  chbPridavanieCisel = CheckBox(grboxLegendy, "chbPridavanieCisel", 36);
  lHustotaLegiend = Label(grboxLegendy, "lHustotaLegiend", 56, GroupWidth - 20);
  slidHustotaLegiend = Slider(grboxLegendy, "slidHustotaLegiend", 72, 2, 6);

  grboxOstatne = Group(this, "grboxOstatne", 118);
  chbMaxSpatneChody = CheckBox(grboxOstatne, "chbMaxSpatneChody", 16);
  lMaxSpatnychChodovKoef = Label(grboxOstatne, "lMaxSpatnychChodovKoef", 37);
  edMaxSpatnychChodovKoef = Named(new QDoubleSpinBox(grboxOstatne), "edMaxSpatnychChodovKoef", FieldLeft, 35, 78, 22);
  edMaxSpatnychChodovKoef->setDecimals(2);
  edMaxSpatnychChodovKoef->setSingleStep(1);
  chbCheckRepeatRieseni = CheckBox(grboxOstatne, "chbCheckRepeatRieseni", 57);
  lCheckRepeatRieseniOdDl = Label(grboxOstatne, "lCheckRepeatRieseniOdDl", 78);
  edCheckRepeatRieseniOdDl = SpinEdit(grboxOstatne, "edCheckRepeatRieseniOdDl", 78);
  chbShowSafeDialog = CheckBox(grboxOstatne, "chbShowSafeDialog", 97);
  chbAnimatedWinMove = CheckBox(grboxOstatne, "chbAnimatedWinMove", 97);
  chbAnimatedWinMove->hide();

  grboxZacyklenie = Group(this, "grboxZacyklenie", 88);
  lHistoryLenKoef = Label(grboxZacyklenie, "lHistoryLenKoef", 18);
  edHistoryLenKoef = SpinEdit(grboxZacyklenie, "edHistoryLenKoef", 18);
  lMaxHistoryCycleCount = Label(grboxZacyklenie, "lMaxHistoryCycleCount", 40);
  edMaxHistoryCycleCount = SpinEdit(grboxZacyklenie, "edMaxHistoryCycleCount", 40);
  lAlgoritmus = Label(grboxZacyklenie, "lAlgoritmus", 62, 100);
  cboxAlgoritmus = Named(new QComboBox(grboxZacyklenie), "cboxAlgoritmus", 150, 60, 148, 22);
  for (const std::string& Item : AlgorithmItems()) cboxAlgoritmus->addItem(QString::fromStdString(Item));

  grboxPlavajuce = Group(this, "grboxPlavajuce", 98);
  chbFloatingZadanie = CheckBox(grboxPlavajuce, "chbFloatingZadanie", 18);
  lMaxZadanieStornoCount = Label(grboxPlavajuce, "lMaxZadanieStornoCount", 40);
  edMaxZadanieStornoCount = SpinEdit(grboxPlavajuce, "edMaxZadanieStornoCount", 40);
  chbOdstranZbytozneFZadania = CheckBox(grboxPlavajuce, "chbOdstranZbytozneFZadania", 60);
  chbNulujStornoKrizom = CheckBox(grboxPlavajuce, "chbNulujStornoKrizom", 78);

  pDolny = new QFrame(this);
  pDolny->setObjectName("pDolny");
  pDolny->setFixedSize(GroupWidth, 41);
  pDolny->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bbutOK = Named(new QPushButton(pDolny), "bbutOK", 8, 8, 75, 25);
  bbutCancel = Named(new QPushButton(pDolny), "bbutCancel", 90, 8, 75, 25);
  bbitSetDefault = Named(new QPushButton(pDolny), "bbitSetDefault", 192, 8, 117, 25);
  bbutOK->setDefault(true);

  // The groups stack from the top; the dialog takes their size, so it
  // grows and shrinks with the hidden groups.
  auto* Column = new QVBoxLayout(this);
  Column->setContentsMargins(4, 4, 4, 0);
  Column->setSpacing(2);
  for (QWidget* Part : std::initializer_list<QWidget*>{grboxOverenie, grboxGenerovanie, grboxLegendy, grboxOstatne,
                                                       grboxZacyklenie, grboxPlavajuce, pDolny})
    Column->addWidget(Part);
  // With this constraint, activating the layout also resizes the dialog, which
  // cboxAlgoritmusChange and PlaceOverMainWindow rely on.
  Column->setSizeConstraint(QLayout::SetFixedSize);

  // These are the sliders that eventFilter returns to a middle value on a double click.
  for (QSlider* S : {slidPredpocet, slidMiesanie, slidHustotaLegiend}) S->installEventFilter(this);
  SetTexts();
  // Connecting comes last so that building the controls does not write into Settings: setRange(1,
  // 10) moves a new slider from 0 to 1, which emits valueChanged.
  ConnectHandlers();
}

void TfSettings::SetTexts() {
  setWindowTitle(SettingsCaption);
  for (const TSettingsControlText& Entry : SettingsControlTexts()) {
    QWidget* Control = findChild<QWidget*>(Entry.Control);
    // A table entry without a matching control is passed over.
    if (!Control) continue;
    const QString Text = QString::fromStdString(Entry.Text);
    if (auto* Box = qobject_cast<QGroupBox*>(Control))
      Box->setTitle(Text);
    else if (auto* Button = qobject_cast<QAbstractButton*>(Control))
      Button->setText(Text);
    else if (auto* L = qobject_cast<QLabel*>(Control))
      L->setText(Text);
    // Hint is a C string, and an empty one leaves the control without a tooltip.
    if (*Entry.Hint) {
      Control->setToolTip(QString::fromStdString(Entry.Hint).replace('\r', '\n'));
      Control->setToolTipDuration(SettingsHintPause);
    }
  }
}

void TfSettings::ConnectHandlers() {
  auto Check = [this](QCheckBox* Box, auto Action) { connect(Box, &QCheckBox::toggled, this, Action); };
  auto Spin = [this](QSpinBox* Box, int32_t TSettings::*Field) {
    // The member pointer is captured by value, as the helper's parameter is gone by the time the
    // signal fires.
    connect(Box, &QSpinBox::valueChanged, this, [Field](int Value) { Settings.*Field = Value; });
  };
  auto Slide = [this](QSlider* S, auto Action) { connect(S, &QSlider::valueChanged, this, Action); };
  auto Flag = [this](QCheckBox* Box, bool TSettings::*Field) {
    connect(Box, &QCheckBox::toggled, this, [Field](bool On) { Settings.*Field = On; });
  };

  Flag(chbForceTajnicka, &TSettings::SecretRequired);
  Flag(chbKontrolaMimoBuniek, &TSettings::CheckCrossedCells);
  Flag(chbKrizovanieTEnabled, &TSettings::SecretsMayCross);
  Flag(chbShowSafeDialog, &TSettings::ConfirmDataLoss);
  Flag(chbAnimatedWinMove, &TSettings::AnimateWaitWindow);
  Spin(edMinDlzkaRiesenia, &TSettings::MinWordLength);
  Spin(edCheckRepeatRieseniOdDl, &TSettings::RepeatCheckMinLength);
  Spin(edHistoryLenKoef, &TSettings::HistoryLengthRatio);
  Spin(edMaxHistoryCycleCount, &TSettings::MaxHistoryCycles);
  Spin(edMaxZadanieStornoCount, &TSettings::MaxWordCancels);
  // The slider holds a position from 1 to 10, not the setting; PrecountToPosition turns the
  // setting back in LoadControls.
  Slide(slidPredpocet, [](int Position) { Settings.PrecountWords = PositionToPrecount(Position); });
  Slide(slidObtiaznost, [](int Value) { Settings.WordDifficulty = Value; });
  Slide(slidMiesanie, [](int Value) { Settings.WordMixing = Value; });
  Slide(slidSuvislost, [](int Value) { Settings.CellSuccession = Value; });
  Slide(slidHustotaLegiend, [this](int Value) {
    Settings.LegendLinesPerHalf = Value;
    // The flag makes ShowSettings repaint the main window after OK.
    LegendChanged = true;
  });
  Check(chbPridavanieCisel, [this](bool On) {
    Settings.LegendNumbers = On;
    LegendChanged = true;
  });
  // These four go to methods of their own because they also change which other controls are
  // enabled.
  Check(chbVpisovanieLegiend, [this] { chbVpisovanieLegiendClick(); });
  Check(chbMaxSpatneChody, [this] { chbMaxSpatneChodyClick(); });
  Check(chbCheckRepeatRieseni, [this] { chbCheckRepeatRieseniClick(); });
  Check(chbFloatingZadanie, [this] { chbFloatingZadanieClick(); });
  Check(chbOdstranZbytozneFZadania, [](bool On) {
    // The header is written at once; ShowSettings compares it with its copy after OK and puts the
    // copy back after Cancel.
    if (Kriz) Kriz->Header.RemoveNeedlessClues = On ? 1 : 0;
  });
  Check(chbNulujStornoKrizom, [](bool On) {
    if (Kriz) Kriz->Header.ResetStornoCrosswise = On ? 1 : 0;
  });
  connect(edMaxSpatnychChodovKoef, &QDoubleSpinBox::valueChanged, this,
          [](double Value) { Settings.BacktrackRatio = WholeSpinValue(Value); });
  // The field shows the whole number the setting holds once typing ends.
  connect(edMaxSpatnychChodovKoef, &QDoubleSpinBox::editingFinished, this, [this] {
    // A number that is already whole needs no correction.
    if (edMaxSpatnychChodovKoef->value() == WholeSpinValue(edMaxSpatnychChodovKoef->value())) return;
    // Settings already holds the whole number from valueChanged, so only the display is corrected,
    // without running that handler again.
    QSignalBlocker Quiet(edMaxSpatnychChodovKoef);
    edMaxSpatnychChodovKoef->setValue(Settings.BacktrackRatio);
  });
  connect(cboxAlgoritmus, &QComboBox::currentIndexChanged, this, [this] { cboxAlgoritmusChange(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(bbitSetDefault, &QPushButton::clicked, this, [this] { bbitSetDefaultClick(); });
}

// Fills the controls from Settings and the header, then derives the enabling and visibility from
// the result. It runs when the dialog opens and again after changes that other controls depend on,
// so a value not yet written to its source is lost from the control here.
void TfSettings::LoadControls() {
  // Read before the refill, which may untick the box; the test at the end needs the earlier state.
  const bool WasFloating = chbFloatingZadanie->isChecked();
  {
    TSignalsBlocked Quiet(this);
    // Ranges come before values because a spin box cuts a value to its current range: with Qt's
    // default of 0 to 99, a setting of 150 would show as 99.
    for (const TSpinRange& Range : SettingsSpinRanges()) {
      if (auto* Whole = findChild<QSpinBox*>(Range.Control))
        Whole->setRange(int(Range.Min), int(Range.Max));
      else if (auto* Real = findChild<QDoubleSpinBox*>(Range.Control))
        Real->setRange(Range.Min, Range.Max);
    }
    // A value outside its range shows as the nearest bound.
    chbForceTajnicka->setChecked(Settings.SecretRequired);
    chbKontrolaMimoBuniek->setChecked(Settings.CheckCrossedCells);
    edMinDlzkaRiesenia->setValue(Settings.MinWordLength);
    chbKrizovanieTEnabled->setChecked(Settings.SecretsMayCross);
    slidObtiaznost->setMaximum(4);
    slidPredpocet->setValue(PrecountToPosition(Settings.PrecountWords));
    slidObtiaznost->setValue(Settings.WordDifficulty);
    slidMiesanie->setValue(Settings.WordMixing);
    slidSuvislost->setValue(Settings.CellSuccession);
    chbVpisovanieLegiend->setChecked(Settings.WriteLegends);
    chbPridavanieCisel->setChecked(Settings.LegendNumbers);
    slidHustotaLegiend->setValue(Settings.LegendLinesPerHalf);
    chbMaxSpatneChody->setChecked(Settings.LimitBacktracks);
    edMaxSpatnychChodovKoef->setValue(Settings.BacktrackRatio);
    chbCheckRepeatRieseni->setChecked(Settings.CheckRepeatedWords);
    edCheckRepeatRieseniOdDl->setValue(Settings.RepeatCheckMinLength);
    chbShowSafeDialog->setChecked(Settings.ConfirmDataLoss);
    chbAnimatedWinMove->setChecked(Settings.AnimateWaitWindow);
    edHistoryLenKoef->setValue(Settings.HistoryLengthRatio);
    edMaxHistoryCycleCount->setValue(Settings.MaxHistoryCycles);
    // Algorithms count from 1 and list entries from 0, so algorithm 3 selects index 2; the clamp
    // brings 0 to the first entry.
    cboxAlgoritmus->setCurrentIndex(std::clamp(Settings.Algorithm - 1, 0, cboxAlgoritmus->count() - 1));
    const THeaderOptions Options = HeaderOptions();
    chbFloatingZadanie->setChecked(Options.FloatingClues != 0);
    edMaxZadanieStornoCount->setValue(Settings.MaxWordCancels);
    chbOdstranZbytozneFZadania->setChecked(Options.RemoveNeedlessClues != 0);
    chbNulujStornoKrizom->setChecked(Options.ResetStornoCrosswise != 0);

    // The four switches are read from the boxes just filled, the algorithm from the setting
    // itself, so an algorithm beyond the list is passed on unclamped.
    TSettingsEnablingInput In;
    In.FloatingClues = chbFloatingZadanie->isChecked();
    In.LimitBacktracks = chbMaxSpatneChody->isChecked();
    In.CheckRepeatedWords = chbCheckRepeatRieseni->isChecked();
    In.WriteLegends = chbVpisovanieLegiend->isChecked();
    In.Algorithm = Settings.Algorithm;
    const TSettingsEnabling E = SettingsEnablingFor(In);
    edMaxZadanieStornoCount->setEnabled(E.WordCancels);
    lMaxZadanieStornoCount->setEnabled(E.WordCancels);
    chbOdstranZbytozneFZadania->setEnabled(E.RemoveNeedlessClues);
    chbNulujStornoKrizom->setEnabled(E.ResetStornoCrosswise);
    edMaxSpatnychChodovKoef->setEnabled(E.BacktrackRatio);
    lMaxSpatnychChodovKoef->setEnabled(E.BacktrackRatio);
    edCheckRepeatRieseniOdDl->setEnabled(E.RepeatCheckMinLength);
    lCheckRepeatRieseniOdDl->setEnabled(E.RepeatCheckMinLength);
    chbPridavanieCisel->setEnabled(E.LegendNumbers);
    slidHustotaLegiend->setEnabled(E.LegendDensity);
    lHustotaLegiend->setEnabled(E.LegendDensity);
    grboxZacyklenie->setVisible(E.HiddenGroupsVisible);
    grboxPlavajuce->setVisible(E.HiddenGroupsVisible);
  }
  // A refill that unticks the option (the defaults may) acts as the user's
  // switching it off.
  if (WasFloating && !chbFloatingZadanie->isChecked() && isVisible()) FloatingCluesSwitchedOff();
}

void TfSettings::FloatingCluesSwitchedOff() {
  // There is nothing to fix without a crossword in a state above ksClosed.
  if (!Kriz || Kriz->GetState() <= ksClosed) return;
  const int Before = FloatingClueCells();
  Kriz->FixFloatingClues();
  // The cells changed for good: Cancel does not undo this.
  if (FloatingClueCells() != Before) Kriz->SetModified();
}

void TfSettings::chbFloatingZadanieClick() {
  // Until the dialog is visible, a change of the box is not the user's.
  if (!isVisible()) return;
  // The header has to be written before LoadControls, which sets the box from it and would
  // otherwise undo the click. With no crossword the box returns to unticked.
  if (Kriz) Kriz->Header.FloatingClues = chbFloatingZadanie->isChecked() ? 1 : 0;
  // LoadControls does not notice this case, because the box is already unticked when it reads the
  // earlier state.
  if (!chbFloatingZadanie->isChecked()) FloatingCluesSwitchedOff();
  LoadControls();
}

void TfSettings::chbMaxSpatneChodyClick() {
  if (!isVisible()) return;
  // The setting is stored before the refill; otherwise LoadControls would put the old tick back.
  Settings.LimitBacktracks = chbMaxSpatneChody->isChecked();
  LoadControls();
}

void TfSettings::chbCheckRepeatRieseniClick() {
  if (!isVisible()) return;
  Settings.CheckRepeatedWords = chbCheckRepeatRieseni->isChecked();
  LoadControls();
}

void TfSettings::chbVpisovanieLegiendClick() {
  // As in the other click methods, the new value goes into Settings before LoadControls reads it.
  Settings.WriteLegends = chbVpisovanieLegiend->isChecked();
  LegendChanged = true;
  LoadControls();
}

void TfSettings::cboxAlgoritmusChange() {
  if (!isVisible()) return;
  // Reverses the offset used in LoadControls: index 2 is algorithm 3.
  Settings.Algorithm = cboxAlgoritmus->currentIndex() + 1;
  const QSize Before = size();
  LoadControls();
  // The size changes only when the layout is recalculated, which Qt would otherwise put off until
  // later, so the comparison below would see the old size.
  layout()->activate();
  // When the hidden groups came or went, the dialog is centred again, unless
  // the user has moved it.
  if (size() != Before && x() == PlacedLeft && y() == PlacedTop) PlaceOverMainWindow();
}

void TfSettings::bbitSetDefaultClick() {
  ::LoadSettings(true);
  // The order matters: LoadControls first sets the list to the reloaded algorithm, and
  // cboxAlgoritmusChange then reads the list. The other way round, the old selection would
  // overwrite the reloaded setting. The second call is made by hand because the fill blocks the
  // list's signal.
  LoadControls();
  cboxAlgoritmusChange();
}

// Stores the settings one by one and goes on after a failure, so the result names all entries that
// were not stored. An empty result means that all of them were.
std::vector<TStoreFailure> TfSettings::SaveSettings() {
  TCursorGuard Hourglass(crHourGlass);
  std::vector<TStoreFailure> Failures;
  for (const TStoredSetting& Entry : SettingsToStore(Settings)) {
    // Without a configuration store every entry fails with -2.
    const int Code = dmKonfig ? dmKonfig->SetValue(Entry.Name, Entry.Value) : -2;
    if (Code != 0) Failures.push_back({Entry.Name, Code});
  }
  return Failures;
}

TScreenRect TfSettings::GetBounds() const { return FrameBounds(this); }

void TfSettings::PlaceOverMainWindow() {
  // The pending layout is applied first so that GetBounds measures the final size.
  layout()->activate();
  int X = x(), Y = y();
  MainWindowPlaceNearCell(X, Y, TCellPos{}, GetBounds());
  move(X, Y);
  // The place is remembered so that cboxAlgoritmusChange can tell whether the user has moved the
  // window since.
  PlacedLeft = X;
  PlacedTop = Y;
}

void TfSettings::setVisible(bool Visible) {
  // Showing hides the hidden groups, before the window takes its size.
  if (Visible && !shownOnce_) {
    // This happens on the first showing only and overrides the visibility LoadControls chose
    // before exec; later calls of LoadControls decide it again.
    shownOnce_ = true;
    grboxZacyklenie->hide();
    grboxPlavajuce->hide();
    setWindowTitle(SettingsCaption);
    layout()->activate();
  }
  QDialog::setVisible(Visible);
}

bool TfSettings::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonDblClick) {
    if (Watched == slidPredpocet) {
      // setValue emits valueChanged, so the setting follows the slider without further code.
      // Answering true keeps the double click from the slider's own mouse handling.
      slidPredpocet->setValue(PrecountMiddlePosition);
      return true;
    }
    if (Watched == slidMiesanie) {
      slidMiesanie->setValue(MixingMiddle);
      return true;
    }
    if (Watched == slidHustotaLegiend) {
      slidHustotaLegiend->setValue(DensityMiddle);
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

// Runs the dialog from the copy of the old values to the report of failed entries, and answers
// true when OK was pressed and the save ran through, even if some entries could not be stored.
bool ShowSettings() {
  TCursorGuard Arrow(crDefault);
  // Cancel puts these back; a reload from the store would also undo what
  // this session changed elsewhere and has not stored yet.
  const TSettings SavedSettings = Settings;
  const THeaderOptions SavedOptions = HeaderOptions();
  bool Saved = false;
  std::vector<TStoreFailure> Failures;
  TfSettings* Dialog = nullptr;
  try {
    Dialog = new TfSettings();
    fSettings = Dialog;
    Dialog->LegendChanged = false;
    // The controls are filled before placing, since the fill decides which groups are shown and so
    // how large the window is.
    Dialog->LoadControls();
    Dialog->PlaceOverMainWindow();
    if (Dialog->exec() == QDialog::Accepted) {
      Failures = Dialog->SaveSettings();
      // Set after SaveSettings, so an exception while storing leads to the old values being
      // restored, while one in the steps below leaves the new values in force.
      Saved = true;
      MainWindowLog(SettingsSavedLogLine);
      // The options travel with the crossword file.
      if (Kriz && Kriz->GetState() > ksClosed && !(HeaderOptions() == SavedOptions)) Kriz->SetModified();
      if (Dialog->LegendChanged) MainWindowRepaint();
    }
  } catch (...) {
    // The dialog never reports its own errors.
  }
  if (!Saved) {
    // Reached after Cancel or an exception before the save completed. Failure codes from single
    // entries do not lead here: those settings stay valid for the running program.
    Settings = SavedSettings;
    SetHeaderOptions(SavedOptions);
  }
  // The pointer is cleared before the dialog is deleted, so it does not refer to a window that is
  // gone.
  fSettings = nullptr;
  delete Dialog;
  try {
    // The failures are reported once the dialog has been deleted, and an exception from the
    // message box does not change the answer.
    if (!Failures.empty()) ShowCentredMessage(StoreFailureText(Failures), miError);
  } catch (...) {
  }
  return Saved;
}
