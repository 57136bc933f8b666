/*
 * Shows the output dialog, then prints the grid or writes it as a bitmap file, with the word list
 * as CSV beside it when that is ticked. ShowPrintDialog runs the whole course: it notes the
 * settings, builds and fills the dialog, waits for the answer, calls Output after OK, deletes the
 * dialog and stores what changed. The controls write straight into Settings while the dialog is
 * open, and Output reads the choice of paper or file from there. For files, Output prepares
 * ExportDir before OutputGrid and OutputWordList, which build their paths on it.
 */
#include "ui/output/PrintDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/ConfigurationStore.h"
#include "store/Settings.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Message.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/output/Export.h"
#include "ui/output/PrintRules.h"
#include "ui/output/WordListCsv.h"

TfTlacKriz* fTlacKriz = nullptr;

namespace {

QCheckBox* CheckBox(QWidget* Parent, const char* Name, const char* Text, int Y) {
  auto* Box = new QCheckBox(Text, Parent);
  Box->setObjectName(Name);
  Box->setGeometry(10, Y, 185, 18);
  return Box;
}

// The three settings the dialog edits, as they were when it opened.
struct TOutputSettings {
  bool PrintToFile = false;
  bool ColourlessClues = false;
  int ExportDotsPerCell = 0;
};

TOutputSettings CurrentOutputSettings() {
  return {Settings.PrintToFile, Settings.ColourlessClues, Settings.ExportDotsPerCell};
}

// Each setting that changed while the dialog was open goes to the store.
void StoreChangedSettings(const TOutputSettings& Opened) {
  // Without a store the changes last in Settings only. Values are compared with those at opening,
  // so a setting changed and changed back is not written.
  if (!dmKonfig) return;
  if (Settings.ExportDotsPerCell != Opened.ExportDotsPerCell)
    dmKonfig->SetValue("MAPA_DOTS_PER_BUNKA", TVariant(Settings.ExportDotsPerCell));
  if (Settings.PrintToFile != Opened.PrintToFile) dmKonfig->SetValue("TLAC_DO_SUBORU", TVariant(Settings.PrintToFile));
  if (Settings.ColourlessClues != Opened.ColourlessClues)
    dmKonfig->SetValue("BEZFAREBNE_ZADANIA", TVariant(Settings.ColourlessClues));
}

std::string WithSeparator(std::string Folder) {
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  return Folder;
}

}  // namespace

TfTlacKriz::TfTlacKriz(TfKrizovka& Main) : main_(Main) {
  setFont(DialogFont());
  setFixedSize(205, 169);

  gbox = new QGroupBox("Print / Export settings", this);
  gbox->setGeometry(4, 2, 197, 126);
  chbTlacMapa = CheckBox(gbox, "chbTlacMapa", "Print crossword &grid", 18);
  chbDoSuboru = CheckBox(gbox, "chbDoSuboru", "Export crossword to &file", 37);
  chbFZadania = CheckBox(gbox, "chbFZadania", "&Black / white clue cells", 56);
  chbTlacTabulka = CheckBox(gbox, "chbTlacTabulka", "Print clues / words &list", 75);
  // The box is hidden, yet its check mark still decides whether Output writes the word list;
  // ShowPrintDialog sets it.
  chbTlacTabulka->hide();
  lHustota = new QLabel("Export &quality:", gbox);
  lHustota->setGeometry(10, 78, 150, 16);
  slidKvalita = new QSlider(Qt::Horizontal, gbox);
  slidKvalita->setObjectName("slidKvalita");
  slidKvalita->setGeometry(8, 96, 150, 24);
  slidKvalita->setRange(MinDotsPerCell, MaxDotsPerCell);
  slidKvalita->setSingleStep(DotsPerCellStep);
  slidKvalita->setPageStep(DotsPerCellStep);
  slidKvalita->setTickInterval(DotsPerCellStep);
  slidKvalita->setTickPosition(QSlider::TicksBelow);
  lHustota->setBuddy(slidKvalita);
  spbutToClipbrd = new QToolButton(gbox);
  spbutToClipbrd->setObjectName("spbutToClipbrd");
  spbutToClipbrd->setGeometry(164, 94, 25, 25);
  spbutToClipbrd->setIcon(QIcon::fromTheme("edit-copy"));
  if (spbutToClipbrd->icon().isNull()) spbutToClipbrd->setText("C");

  pDolny = DialogPanel(this, 130, 205, 39);
  // Enter acts as OK through the check boxes, and only while OK is enabled.
  bbutOK = PanelButton(pDolny, "&OK", 23);
  bbutCancel = PanelButton(pDolny, "&Cancel", 110);

  chbDoSuboru->setToolTip("Redirect crossword output from printer to file");
  chbFZadania->setToolTip("Do not print and export colored clue cells");
  const QString QualityHint = "Resolution of crossword bitmap \n(doubleclick for default value)";
  lHustota->setToolTip(QualityHint);
  slidKvalita->setToolTip(QualityHint);
  spbutToClipbrd->setToolTip("Copy crossword to clipboard");

  // The handlers are connected after the slider has its range, because setRange can move the value
  // and the valueChanged handler would then overwrite the size in Settings.
  connect(chbTlacMapa, &QCheckBox::toggled, this, [this] { chbTlacMapaClick(); });
  connect(chbDoSuboru, &QCheckBox::toggled, this, [this] { chbDoSuboruClick(); });
  connect(chbFZadania, &QCheckBox::toggled, this, [](bool On) { Settings.ColourlessClues = On; });
  connect(chbTlacTabulka, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  connect(slidKvalita, &QSlider::valueChanged, this, [](int Dots) { Settings.ExportDotsPerCell = Dots; });
  connect(slidKvalita, &QAbstractSlider::actionTriggered, this, [this](int Action) { slidKvalitaMoved(Action); });
  connect(spbutToClipbrd, &QToolButton::clicked, this, [this] { spbutToClipbrdClick(); });
  connect(bbutOK, &QPushButton::clicked, this, [this] { bbutOKClick(); });
  connect(bbutCancel, &QPushButton::clicked, this, [this] { reject(); });
  for (QCheckBox* Box : {chbTlacMapa, chbDoSuboru, chbFZadania, chbTlacTabulka}) Box->installEventFilter(this);
  slidKvalita->installEventFilter(this);
}

// OK, FileCount and the export caption follow from the three check boxes alone, so this has to run
// after a change of any of them.
void TfTlacKriz::UpdateControls() {
  const TPrintDialogStates S =
      PrintDialogStatesFor(chbTlacMapa->isChecked(), chbDoSuboru->isChecked(), chbTlacTabulka->isChecked());
  bbutOK->setEnabled(S.OkEnabled);
  FileCount = S.FileCount;
  chbDoSuboru->setText(QString::fromStdString(S.ExportCaption));
}

void TfTlacKriz::chbTlacMapaClick() {
  // The two output boxes exclude each other. Ticking the grid box unticks the file box, whose
  // toggled handler runs at once and sets PrintToFile to false; unticking does not tick the other,
  // so the chain stops there and both may be clear.
  if (chbTlacMapa->isChecked()) chbDoSuboru->setChecked(false);
  UpdateControls();
}

void TfTlacKriz::chbDoSuboruClick() {
  Settings.PrintToFile = chbDoSuboru->isChecked();
  if (chbDoSuboru->isChecked()) chbTlacMapa->setChecked(false);
  UpdateControls();
}

void TfTlacKriz::slidKvalitaDblClick() { slidKvalita->setValue(MiddleDotsPerCell); }

void TfTlacKriz::slidKvalitaMoved(int Action) {
  // The position has moved by the action, the value not yet: the user's
  // moves land on the steps, also from a stored size between two of them.
  int Landing = slidKvalita->sliderPosition();
  // Single and page steps count from value(), which is still the old size, and not from the
  // position, which has already moved.
  switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
      Landing = NextQualityStep(slidKvalita->value(), +1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
      Landing = NextQualityStep(slidKvalita->value(), -1);
      break;
    case QAbstractSlider::SliderMove:
      Landing = NearestQualityStep(Landing);
      break;
    default:
      break;
  }
  // Qt sets the value from the slider position once this handler returns, so correcting the
  // position is enough. Jumps to the range ends fall to the default case and stay where Qt put
  // them.
  slidKvalita->setSliderPosition(Landing);
}

void TfTlacKriz::spbutToClipbrdClick() {
  TCursorGuard Hourglass(crHourGlass);
  // The picture object is gone when this returns, so the screen grid is drawn again before a
  // message shows.
  if (CopyGridToClipboard(main_))
    main_.ShowMessageCentered(ClipboardCopiedText(), miInformation);
  else
    main_.ShowMessageCentered("The crossword picture could not be made for the clipboard.", miError);
}

void TfTlacKriz::bbutOKClick() {
  // The event filter calls this directly for Enter, past the button, so the enabled state is
  // checked here.
  if (bbutOK->isEnabled()) accept();
}

void TfTlacKriz::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (bbutOK->isEnabled())
    bbutOK->setFocus();
  else
    bbutCancel->setFocus();
}

bool TfTlacKriz::eventFilter(QObject* Watched, QEvent* Event) {
  if (IsEnterPress(Event) && qobject_cast<QCheckBox*>(Watched)) {
    bbutOKClick();
    return true;
  }
  if (Event->type() == QEvent::MouseButtonDblClick && Watched == slidKvalita) {
    slidKvalitaDblClick();
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TfTlacKriz::Output() {
  if (!Kriz) return;
  const bool ToFile = Settings.PrintToFile;
  if (ToFile) {
    // File names are made from the title, so one that is still "Noname" leads to the save command
    // first.
    if (main_.FileTitle == "Noname") {
      Kriz->SetModified();
      main_.spbutSaveClick();
      // The user cancelled the save: nothing is written, nothing reported.
      if (main_.FileTitle == "Noname") return;
    }
    // Both output methods append the file name directly to ExportDir, so it needs its closing
    // slash; if the last folder does not exist, the program's own folder is used.
    ExportDir = WithSeparator(TKriz::FolderExists(Settings.LastDir)
                                  ? Settings.LastDir
                                  : QCoreApplication::applicationDirPath().toStdString());
  }
  std::vector<std::string> Written;
  std::string FileName;
  // The call stands first so that it runs for paper too; only a file name is noted for the report.
  if (OutputGrid(ToFile, FileName) && ToFile) Written.push_back(FileName);
  if (chbTlacTabulka->isChecked() && OutputWordList(ToFile, FileName)) Written.push_back(FileName);
  // Only what was written is reported; a failure has had its own message.
  if (ToFile && !Written.empty()) main_.ShowMessageCentered(ExportReportText(ExportDir, Written), miInformation);
}

bool TfTlacKriz::OutputGrid(bool ToFile, std::string& FileName) {
  FileName.clear();
  std::string Error;
  if (!ToFile) {
    std::unique_ptr<QPrinter> Printer = OutputPrinter(Error);
    if (Printer && PrintGrid(main_, *Printer, Error)) return true;
    main_.ShowMessageCentered(Error, miError);
    return false;
  }
  FileName = main_.FileTitle + ".bmp";
  const std::string Path = ExportDir + FileName;
  bool Saved = false;
  {
    // The block ends the picture's life, and with it the hold on screen painting, before an error
    // message opens.
    TGridPicture Picture(main_);
    Saved = SavePictureFile(Picture.Image(), Path, Error);
  }
  if (!Saved) main_.ShowMessageCentered(PictureWriteErrorText(Path, Error), miError);
  return Saved;
}

bool TfTlacKriz::OutputWordList(bool ToFile, std::string& FileName) {
  FileName.clear();
  // A printed page holds the grid only; there is nothing to ask then.
  if (!ToFile || !Kriz) return false;
  // The question comes only when ConfirmDataLoss is on. Any answer but Yes skips the word list
  // without a message, while a grid file already written stays and is still reported.
  const int Undefined = UndefinedClueCount(*Kriz);
  if (Undefined > 0 && Settings.ConfirmDataLoss &&
      main_.AskCentered(UndefinedCluesQuestion(Undefined, ToFile), miConfirmation, mbYes | mbNo) != mrYes)
    return false;
  FileName = main_.FileTitle + ".csv";
  const std::string Path = ExportDir + FileName;
  std::string Error;
  if (SaveBytesFile(WordListFileBytes(*Kriz), Path, Error)) return true;
  main_.ShowMessageCentered(WordListWriteErrorText(Path, Error), miError);
  return false;
}

void ShowPrintDialog(TfKrizovka& Main) {
  TCursorGuard Arrow(crDefault);
  // Taken before the controls are filled, so a stored size that the slider has to replace also
  // counts as a change and is stored.
  const TOutputSettings Opened = CurrentOutputSettings();
  TfTlacKriz* Dialog = nullptr;
  try {
    Dialog = new TfTlacKriz(Main);
    fTlacKriz = Dialog;
    Dialog->setWindowTitle(QString::fromStdString(CaptionPrefix() + "Crossword output"));
    PlaceDialogNearCell(Dialog, TCellPos{});
    {
      // Filling the controls is no change of the settings.
      const QSignalBlocker A(Dialog->chbTlacMapa), B(Dialog->chbDoSuboru), C(Dialog->chbFZadania),
          D(Dialog->chbTlacTabulka), E(Dialog->slidKvalita);
      // The word list needs a crossword whose state is at least ksReady; it is then ticked by
      // default.
      const bool WordList = Kriz && Kriz->GetState() >= ksReady;
      Dialog->chbTlacTabulka->setChecked(WordList);
      Dialog->chbTlacTabulka->setEnabled(WordList);
      Dialog->chbTlacMapa->setEnabled(true);
      Dialog->chbTlacMapa->setChecked(!Settings.PrintToFile);
      Dialog->chbDoSuboru->setChecked(Settings.PrintToFile);
      Dialog->chbFZadania->setChecked(Settings.ColourlessClues);
      Dialog->slidKvalita->setValue(QualitySliderValue(Settings.ExportDotsPerCell));
    }
    // A stored size beyond the slider's range becomes the one it shows.
    Settings.ExportDotsPerCell = Dialog->slidKvalita->value();
    // No toggled handler ran while the signals were blocked, so OK, FileCount and the caption are
    // brought up to date here.
    Dialog->UpdateControls();
    // The dialog object outlives exec, which only hides it on closing, so Output can still read
    // its check boxes.
    if (Dialog->exec() == QDialog::Accepted) {
      Main.Repaint();
      TCursorGuard Hourglass(crHourGlass);
      Dialog->Output();
    }
  } catch (...) {
    // The pointer is cleared before the delete so that nothing reaches a dying dialog through it;
    // when the constructor threw, Dialog is still null and the delete does nothing.
    fTlacKriz = nullptr;
    delete Dialog;
    StoreChangedSettings(Opened);
    throw;
  }
  fTlacKriz = nullptr;
  delete Dialog;
  // This runs after Cancel as well, because the controls have already changed Settings.
  StoreChangedSettings(Opened);
}
