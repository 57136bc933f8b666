// The tool bar's document and information commands, the controls' enable
// rules applied to the widgets, the two switches of the bottom bar and the
// keyboard of the main window.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/ConfigurationStore.h"
#include "store/Settings.h"
#include "ui/common/Glyphs.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/common/Startup.h"
#include "ui/dialogs/LegendWindow.h"
#include "ui/dialogs/NewSizeDialog.h"
#include "ui/mainwindow/ControlRules.h"
#include "ui/mainwindow/GenerationCommands.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/mainwindow/PaintBox.h"

namespace {

// Y and height are fixed for the tool bar, so a caller that uses another parent has to move the
// button afterwards. The hint serves as tooltip and as accessible name, because the button shows
// only an icon. Parent owns the button and deletes it.
QToolButton* ToolBarButton(QWidget* Parent, int X, const QIcon& Glyph, const char* Hint, int Width = 25) {
  auto* B = new QToolButton(Parent);
  B->setGeometry(X, 6, Width, 25);
  B->setIcon(Glyph);
  B->setToolTip(Hint);
  B->setAccessibleName(Hint);
  B->setFocusPolicy(Qt::NoFocus);  // the keys belong to the main window
  return B;
}

// Qt's filter syntax: two semicolons separate the entries and the parentheses hold the pattern.
// Open and Save share this list.
const char* FileFilter = "Crosswords (*.tvm);;All files (*.*)";

// The folder the file dialogs start in: the remembered one while it exists,
// else the program's folder, which is remembered then.
QString DialogFolder() {
  // Checked at each opening of a dialog, so a folder that was removed or unplugged in the meantime
  // is replaced before Qt sees it.
  if (!TKriz::FolderExists(Settings.LastDir))
    Settings.LastDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  return QString::fromStdString(Settings.LastDir);
}

// The folder part with a slash at the end, the same form DialogFolder stores: "/home/a/x.tvm"
// gives "/home/a/". A relative name is resolved against the current directory.
std::string FolderOf(const std::string& FileName) {
  return QFileInfo(QString::fromStdString(FileName)).absolutePath().toStdString() + "/";
}

// Goes through QString to strip white space at both ends; inner spaces stay.
std::string Trimmed(const std::string& Text) { return QString::fromStdString(Text).trimmed().toStdString(); }

}  // namespace

// Needs pHorny to exist already, as it is the parent of the whole row. X positions are given by
// hand, so a wider or additional button means moving those to its right.
void TfKrizovka::CreateCommands() {
  spbutAbout = ToolBarButton(pHorny, 7, AboutIcon(), "About");
  spbutLegenda = ToolBarButton(pHorny, 34, QIcon(PictogramsGlyph()), "Pictograms");
  spbutStatistiky = ToolBarButton(pHorny, 61, QIcon(StatisticsGlyph()), "Statistics");
  spbutNew = ToolBarButton(pHorny, 94, NewIcon(), "New");
  spbutOpen = ToolBarButton(pHorny, 121, OpenIcon(), "Open");
  spbutSave = ToolBarButton(pHorny, 148, SaveIcon(), "Save");
  spbutOver = ToolBarButton(pHorny, 181, QIcon(VerifyGlyph()), "Verify crossword design");
  // A coloured frame of 27 by 27 pixels behind a button of 25 by 25; with the button at 1,1 a rim
  // of one pixel stays visible on each side.
  Panel1 = new QFrame(pHorny);
  Panel1->setGeometry(207, 5, 27, 27);
  Panel1->setStyleSheet("QFrame { background: rgb(0,255,0); }");
  spbutGeneruj = ToolBarButton(Panel1, 1, QIcon(GenerateGlyph()), "Verify design and generate crossword content");
  // ToolBarButton has set Y to 6, which is right on the tool bar but would push the button out of
  // this small panel; 1 + 25 + 1 fills its 27 pixels.
  spbutGeneruj->move(1, 1);
  spbutGeneruj->setStyleSheet("");
  spbutSoftReset = ToolBarButton(pHorny, 235, QIcon(DeleteContentGlyph()), "Delete crossword content");
  // Takes the same place as the button before it. It starts hidden, and UpdateControls then sets
  // the visibility of both from the control rules.
  spbutResetNeblok = ToolBarButton(pHorny, 235, QIcon(DeleteUnprotectedGlyph()), "Delete unprotected words");
  spbutResetNeblok->hide();
  spbutPrint = ToolBarButton(pHorny, 268, PrintIcon(), "Print / Export");
  spbutNastavenia = ToolBarButton(pHorny, 295, SettingsIcon(), "Settings", 26);

  // Each click runs inside Guarded, so an exception from a command ends in a message and does not
  // travel through Qt's event loop. Command is captured by value because the connection outlives
  // this function.
  auto Wire = [this](QToolButton* Button, void (TfKrizovka::*Command)()) {
    connect(Button, &QToolButton::clicked, this, [this, Command] { Guarded([this, Command] { (this->*Command)(); }); });
  };
  Wire(spbutAbout, &TfKrizovka::spbutAboutClick);
  Wire(spbutLegenda, &TfKrizovka::spbutLegendaClick);
  Wire(spbutStatistiky, &TfKrizovka::spbutStatistikyClick);
  Wire(spbutNew, &TfKrizovka::spbutNewClick);
  Wire(spbutOpen, &TfKrizovka::spbutOpenClick);
  Wire(spbutSave, &TfKrizovka::spbutSaveClick);
  Wire(spbutOver, &TfKrizovka::spbutOverClick);
  Wire(spbutGeneruj, &TfKrizovka::spbutGenerujClick);
  Wire(spbutSoftReset, &TfKrizovka::spbutSoftResetClick);
  Wire(spbutResetNeblok, &TfKrizovka::spbutResetNeblokClick);
  Wire(spbutPrint, &TfKrizovka::spbutPrintClick);
  Wire(spbutNastavenia, &TfKrizovka::spbutNastaveniaClick);
}

// Collects the state in one input record, lets ControlStatesFor decide and then only applies the
// answer, so a new rule belongs there and not here. A null Kriz counts as a closed crossword with
// zero counts and the smallest zoom. The command handlers read the enabled and hidden states set
// here as their own guards, so a change of state has to be followed by this call before they act
// correctly.
void TfKrizovka::UpdateControls() {
  int State = Kriz ? Kriz->GetState() : ksClosed;
  TControlInput In;
  In.State = State;
  In.Modified = Kriz && Kriz->IsModified();
  In.Protected = Kriz ? Kriz->ProtectedCount : 0;
  // Solved is the total less the unsolved: 40 clues with 12 unsolved give 28.
  In.Solved = Kriz ? Kriz->ZadaniaCount - Kriz->ZadaniaNevyrieseneCount : 0;
  In.Zoom = Kriz ? ClampZoom(Kriz->Header.Zoom.ToDouble()) : MinZoom;
  In.ShowWords = FShowWords;
  In.ShowMetering = Settings.ShowMetering;
  TControlStates C = ControlStatesFor(In);

  spbutStatistiky->setEnabled(C.Statistics);
  spbutSave->setEnabled(C.Save);
  spbutSoftReset->setEnabled(C.DeleteContentEnabled);
  spbutSoftReset->setVisible(C.DeleteContentVisible);
  spbutResetNeblok->setVisible(C.DeleteUnprotectedVisible);
  spbutOver->setEnabled(C.Verify);
  spbutGeneruj->setEnabled(C.Generate);
  spbutGeneruj->setToolTip(QString::fromStdString(C.GenerateHint));
  spbutPrint->setEnabled(C.Print);
  spbutZoomOut->setEnabled(C.ZoomOut);
  spbutZoomIn->setEnabled(C.ZoomIn);
  spbutVRiesenia->setVisible(C.SwitchesVisible);
  spbutOkolie->setVisible(C.SwitchesVisible);
  // The pressed state is written only while the switches show; hidden ones keep their last one.
  if (C.SwitchesVisible) {
    spbutVRiesenia->setChecked(C.ShowWordsDown);
    spbutOkolie->setChecked(C.MeteringDown);
  }
  pAcutalZoom->setText(QString::fromStdString(C.ZoomText));
  pStavKrizovky->setToolTip(QString::fromStdString("Crossword is " + (Kriz ? Kriz->StateText() : std::string())));
  pKreslenie->setToolTip("Left mouse button on grid - place cell\nRight mouse button on grid - popup menu");
  pSymetria->setToolTip("Cell mirroring");
  pcBasicChange();
  UpdateLists();
  pboxStav->update();
  // Tested on the state and not on the pointer, so it also covers a Kriz that exists but is
  // closed.
  if (State == ksClosed) ShowClosedView();
}

// isHidden reports only the button's own hiding. isVisible would also turn false when the window
// or a parent is not on screen, and the answer would then depend on the window.
bool TfKrizovka::ResetUnprotectedShown() { return !spbutResetNeblok->isHidden(); }

// True means the caller may go on and replace the crossword. Any answer other than Yes, such as
// closing the box, counts as a refusal.
bool TfKrizovka::MayDiscardChanges() {
  int State = Kriz ? Kriz->GetState() : ksClosed;
  if (MayDiscardWithoutAsking(State, Kriz && Kriz->IsModified(), Settings.ConfirmDataLoss)) return true;
  return AskCentered("The crossword has not been saved after last changes! \r\rDo you want to proceed without saving "
                     "these changes?",
                     miConfirmation, mbYes | mbNo) == mrYes;
}

void TfKrizovka::ShowAbout() { ShowMessageCentered(AboutText(ProgramVersion, WebText, EmailText), miAbout); }

void TfKrizovka::spbutAboutClick() {
  PlaySoundFile("woow.wav");
  ShowAbout();
  RefreshHotCell();
}

void TfKrizovka::spbutLegendaClick() {
  int X = 0, Y = 0;
  // Fills X and Y, so it has to come before ShowLegend.
  PlaceNearCell(X, Y, TCellPos{}, LegendBounds());
  PlaySoundFile("laugh.wav");
  ShowLegend(X, Y);
  RefreshHotCell();
}

void TfKrizovka::spbutStatistikyClick() {
  // The test is repeated here so that a call not coming from a click also stops when there is
  // nothing to count.
  if (!spbutStatistiky->isEnabled() || !Kriz || Kriz->GetState() <= ksClosed) return;
  TStatisticsInput In;
  In.StateText = Kriz->StateText();
  In.SizeText = Kriz->SizeText();
  In.Secrets = Kriz->CountSecrets();
  In.Solved = Kriz->ZadaniaCount - Kriz->ZadaniaNevyrieseneCount;
  In.Words = Kriz->ZadaniaCount;
  In.MinWordLen = Kriz->Header.Statistiky.MinWordLen;
  In.MaxWordLen = Kriz->Header.Statistiky.MaxWordLen;
  In.AverageWordLen = Kriz->Header.Statistiky.AvgRiesenieLen.ToDouble();
  ShowMessageCentered(StatisticsText(In), miInformation);
  RefreshHotCell();
}

void TfKrizovka::spbutNewClick() {
  if (!MayDiscardChanges()) return;
  // The dialog starts with the size used last. The settings change only after it is confirmed, so
  // a cancelled dialog leaves them as they were.
  int Rows = Settings.NewRows, Cols = Settings.NewCols;
  if (AskNewSize(Rows, Cols)) {
    Settings.NewRows = Rows;
    Settings.NewCols = Cols;
    NewCrossword(Rows, Cols);
  }
  RefreshHotCell();
}

std::string TfKrizovka::AskOpenFileName() {
  QFileDialog Dialog(this, QString::fromStdString(CaptionPrefix() + "Open"), DialogFolder(), FileFilter);
  // Qt's own dialog, the same on every desktop.
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  Dialog.setDefaultSuffix("tvm");
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  return Dialog.selectedFiles().front().toStdString();
}

std::string TfKrizovka::AskSaveFileName(const std::string& Proposed) {
  QFileDialog Dialog(this, QString::fromStdString(CaptionPrefix() + "Save"), DialogFolder(), FileFilter);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The command asks its own question before writing over a file.
  Dialog.setOption(QFileDialog::DontConfirmOverwrite);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets this one, "puzzle" becoming "puzzle.tvm", so the command's
  // test for an existing file sees the full name.
  Dialog.setDefaultSuffix("tvm");
  Dialog.selectFile(QString::fromStdString(Proposed));
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  return Dialog.selectedFiles().front().toStdString();
}

void TfKrizovka::spbutOpenClick() {
  if (!MayDiscardChanges()) return;
  // The flag has to fall on every way out. If it stayed set after an exception, which Guarded
  // catches further up, the grid would go on behaving as if the dialog were open.
  FileDialogOpen = true;
  std::string Name;
  try {
    Name = AskOpenFileName();
  } catch (...) {
    FileDialogOpen = false;
    throw;
  }
  FileDialogOpen = false;
  if (!Name.empty()) OpenCrossword(Name);
  RefreshHotCell();
}

void TfKrizovka::spbutSaveClick() {
  if (!spbutSave->isEnabled() || !Kriz || Kriz->GetState() == ksClosed) return;
  Kriz->SetAllHighlights(0);
  // The grid ignores the pointer while the dialog is open.
  FileDialogOpen = true;
  std::string Name;
  try {
    // "Noname" is the title of a crossword without a file name; a neutral beginning is proposed in
    // its place.
    Name = AskSaveFileName(FileTitle == "Noname" ? "crossword_" : FileTitle);
  } catch (...) {
    FileDialogOpen = false;
    throw;
  }
  FileDialogOpen = false;
  if (Name.empty()) {
    RefreshHotCell();
    return;
  }
  // Remembered as soon as a name is chosen, so the folder is kept even if the user then declines
  // to overwrite or the saving fails.
  Settings.LastDir = FolderOf(Name);
  // The question comes only when the title differs from the current one, the file exists and
  // confirmations are on; the conditions run in that order, so the box is the last step. Titles
  // are compared trimmed, so spaces at the ends do not count as a new name.
  if (Trimmed(TKriz::FileTitle(Name)) != Trimmed(FileTitle) && QFileInfo::exists(QString::fromStdString(Name)) &&
      Settings.ConfirmDataLoss &&
      AskCentered("Selected file already exists!\r\rDo you want to rewrite the original file?", miConfirmation,
                  mbYes | mbNo) != mrYes) {
    RefreshHotCell();
    return;
  }
  int Result = 0;
  {
    // The block limits the hourglass to the writing: the guard is gone before the repaint and
    // before a message box can appear.
    TCursorGuard Hourglass(crHourGlass);
    // Raised a second time, so the grid ignores the pointer during the writing too.
    FileDialogOpen = true;
    try {
      Result = Kriz->SaveToFile(Name);
    } catch (...) {
      HideProgress();
      FileDialogOpen = false;
      throw;
    }
    HideProgress();
    FileDialogOpen = false;
  }
  Repaint();
  // Zero is success, and only then is the modified mark dropped. After a warning or an error the
  // crossword still counts as changed, so New and Open can still ask about it.
  if (Result == 0)
    Kriz->ClearModified();
  else
    ShowMessageCentered(SaveErrorText(Result) + Name, SaveResultIsWarning(Result) ? miWarning : miError);
  RefreshHotCell();
}

void TfKrizovka::spbutOverClick() {
  if (!spbutOver->isEnabled()) return;
  VerifyCommand(*this);
}

void TfKrizovka::spbutGenerujClick() {
  // Needed because FormKeyPress calls this handler directly, where Qt's blocking of clicks on a
  // disabled button does not help.
  if (!spbutGeneruj->isEnabled()) return;
  GenerateCommand(*this);
}

void TfKrizovka::spbutSoftResetClick() {
  if (!spbutSoftReset->isEnabled() || !Kriz) return;
  // Asks only if there is content beyond the ready state, it is unsaved and confirmations are on;
  // otherwise the content goes at once.
  if (Kriz->GetState() > ksReady && Kriz->IsModified() && Settings.ConfirmDataLoss &&
      AskCentered("Existing crossword content has not been saved! This operation will delete the content.\r\rAre you "
                  "sure you want to continue?",
                  miConfirmation, mbYes | mbNo) != mrYes)
    return;
  Kriz->ClearContent();
  Kriz->Recalculate(false);
  DrawScreenGrid(dfClearFirst | dfProtectedLime);
  RefreshHotCell();
}

void TfKrizovka::spbutResetNeblokClick() {
  // Tests hiding and not enabling, since UpdateControls only ever shows or hides this button.
  if (spbutResetNeblok->isHidden() || !Kriz) return;
  if (Kriz->GetState() > ksReady && Kriz->IsModified() && Settings.ConfirmDataLoss &&
      AskCentered("Existing crossword content has not been saved! This operation will delete unprotected "
                  "content.\r\rAre you sure you want to continue?",
                  miConfirmation, mbYes | mbNo) != mrYes)
    return;
  Kriz->ClearUnprotected();
  // The protected and solved counts feed the control rules, so the controls are worked out again
  // after the clearing.
  UpdateControls();
  DrawScreenGrid(dfProtectedLime);
  RefreshHotCell();
}

void TfKrizovka::spbutVRieseniaClick() {
  FShowWords = !FShowWords;
  if (fImages) spbutVRiesenia->setIcon(QIcon(FShowWords ? fImages->spbutOko : fImages->spbutOkoZavrete));
  // Set from the flag, whatever the click itself did to the button, so the two cannot drift apart.
  spbutVRiesenia->setChecked(FShowWords);
  if (!Kriz) return;
  // The texts are renewed before the drawing and the list refresh that follow. Without a crossword
  // only the flag and the button change.
  Kriz->RefreshWordTexts();
  if (Kriz->GetState() >= ksDesign) DrawScreenGrid(dfOnlyLetterCells | dfProtectedLime);
  RefreshWordList();
}

void TfKrizovka::spbutOkolieClick() {
  Settings.ShowMetering = !Settings.ShowMetering;
  spbutOkolie->setChecked(Settings.ShowMetering);
  // Written to the configuration at once; without a configuration store the choice lives only in
  // Settings.
  if (dmKonfig) dmKonfig->SetValue("ZOBRAZ_OKOLIE", TVariant(Settings.ShowMetering));
  pcBasicChange();
  ShowMetering(MeteringCell);
}

// Collects the situation, lets KeyActionFor choose the action and carries it out. Most cases
// finish and return; the four tool keys only pick a button and break to the shared end, so
// ToolButton is never null there. A new case that breaks must set it as well.
void TfKrizovka::FormKeyPress(char Key) {
  TKeyInput In;
  In.Key = Key;
  In.State = Kriz ? Kriz->GetState() : ksClosed;
  In.GridPageShown = pcBasic->currentWidget() == tsKrizovka;
  In.ListTabVisible = pcBasic->isTabVisible(1);
  In.MouseOverGrid = !MouseOutside && MouseOverGrid();
  QToolButton* ToolButton = nullptr;
  const TKeyAction Action = KeyActionFor(In);
  switch (Action) {
    case kaShowList:
      pcBasic->setCurrentWidget(tsRiesenia);
      pcBasicChange();
      return;
    case kaShowGrid:
      pcBasic->setCurrentWidget(tsKrizovka);
      pcBasicChange();
      return;
    case kaZoomIn: spbutZoomInClick(); return;
    case kaZoomOut: spbutZoomOutClick(); return;
    case kaCentre: {
      int X = MouseX(), Y = MouseY();
      // The half of the cell under the pointer picks the direction: half 1 gives down, any other
      // value across.
      MoveMouseToCell(CellAt(X, Y), HalfAt(X, Y) == 1 ? drDown : drAcross);
      return;
    }
    case kaGenerate: spbutGenerujClick(); return;
    case kaToolClue: ToolButton = spbutZadanie; break;
    case kaToolWord: ToolButton = spbutRiesenie; break;
    case kaToolDummy: ToolButton = spbutMimo; break;
    case kaToolSecret: ToolButton = spbutTajnicka; break;
    case kaEditClue:
    case kaProtect:
    case kaExclude:
    case kaInsertWord:
    case kaListGrid:
    case kaSwitchCellType: WordKey(Action); return;
    default: return;
  }
  // Checked ahead of the press below, so that the press comes with the new tool already selected.
  // With the pointer off the grid the key only selects the tool.
  ToolButton->setChecked(true);
  try {
    // The key stands in for a left press at the pointer, but no release will follow it. LeftDown
    // is therefore cleared on both ways out; left set, it would look like a button still held.
    if (In.MouseOverGrid) pboxPlochaMouseDown(Qt::LeftButton, Qt::NoModifier, MouseX(), MouseY());
  } catch (...) {
    LeftDown = false;
    throw;
  }
  LeftDown = false;
}
