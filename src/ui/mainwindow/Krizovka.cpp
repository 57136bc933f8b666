// The main window's frame: its form, show, first activation and close, the
// services the model calls, and the messages placed near a cell.
#include "ui/mainwindow/Krizovka.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "platform/Random.h"
#include "store/ConfigurationStore.h"
#include "store/Settings.h"
#include "platform/Win1250.h"
#include "ui/common/DialogSupport.h"
#include "ui/common/Fonts.h"
#include "ui/common/Glyphs.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/Sound.h"
#include "ui/common/Splash.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/ControlRules.h"
#include "ui/mainwindow/PaintBox.h"
#include "ui/mainwindow/WordListPage.h"
#include "ui/wordselection/ManIns.h"

TfKrizovka* fKrizovka = nullptr;

namespace {

// Creates a frame at a fixed place, owned by its parent. A plain shadow leaves the frame style
// unset, so such a panel groups its children without a visible border.
QFrame* Panel(QWidget* Parent, int X, int Y, int W, int H, QFrame::Shadow Shadow = QFrame::Plain) {
  auto* Frame = new QFrame(Parent);
  Frame->setGeometry(X, Y, W, H);
  if (Shadow != QFrame::Plain) Frame->setFrameStyle(QFrame::Panel | Shadow);
  return Frame;
}

QLabel* Label(QWidget* Parent, int X, int Y, int W, int H, const char* Text = "") {
  auto* L = new QLabel(Text, Parent);
  L->setGeometry(X, Y, W, H);
  return L;
}

QToolButton* Button(QWidget* Parent, int X, int Y, int W, int H, const char* Text, const char* Hint,
                    const QIcon& Glyph = QIcon()) {
  auto* B = new QToolButton(Parent);
  B->setGeometry(X, Y, W, H);
  B->setText(Text);
  B->setIcon(Glyph);
  B->setToolTip(Hint);
  // Many buttons carry only a picture, so the hint also serves as the name read out by assistive
  // tools.
  B->setAccessibleName(Hint);
  B->setAutoRaise(false);
  B->setFocusPolicy(Qt::NoFocus);  // the arrow keys belong to the grid
  return B;
}

// Thin panels of the metering: centre and the four sides.
QLabel* MeteringPanel(QWidget* Parent, int X, int Y, int W, int H) {
  QLabel* L = Label(Parent, X, Y, W, H);
  L->setAlignment(Qt::AlignCenter);
  // These labels lie over other drawing, and without a filled background it would show through.
  L->setAutoFillBackground(true);
  return L;
}

}  // namespace

// Last stop for an error of a handler. Showing the message can itself fail, and that second error
// is dropped here rather than thrown out of the error report.
void TfKrizovka::ReportHandlerError(const char* What) {
  try {
    ShowMessageCentered(std::string("An error occurred:\r\r") + What, miError);
  } catch (...) {
    // Nothing more can be told.
  }
}

TfKrizovka::TfKrizovka() {
  setWindowTitle(QString::fromStdString(AppTitle()));
  setFont(ProgramFont("arial", 11));
  setMinimumSize(468, 270);
  setFocusPolicy(Qt::StrongFocus);
  resize(658, 569);
  // The available area leaves out task bars and need not start at 0, so its left and top are
  // added. An area 1920 wide starting at 0 puts the window at (1920 - 658) / 2 = 631.
  if (QScreen* Screen = QGuiApplication::primaryScreen()) {
    QRect Area = Screen->availableGeometry();
    move(Area.left() + (Area.width() - 658) / 2, Area.top() + (Area.height() - 569) / 2);
  }

  // Only three parts take part in this layout: the tool bar, the pages and the bottom bar. The
  // bars have fixed heights and the pages the only stretch, so they take all the height that is
  // left. The controls inside the bars stand at fixed coordinates.
  auto* Column = new QVBoxLayout(this);
  Column->setContentsMargins(0, 0, 0, 0);
  Column->setSpacing(0);

  // Tool bar: the document commands and the zoom; the other buttons come
  // with the commands.
  pHorny = Panel(this, 0, 0, 658, 37, QFrame::Sunken);
  pHorny->setFixedHeight(37);
  Column->addWidget(pHorny);
  auto* ZoomPanel = Panel(pHorny, 356, 5, 97, 27, QFrame::Raised);
  ZoomPanel->setToolTip("Actual zoom");
  spbutZoomOut = Button(ZoomPanel, 1, 1, 25, 25, "", "Zoom out", ZoomOutIcon());
  spbutZoomIn = Button(ZoomPanel, 71, 1, 25, 25, "", "Zoom in", ZoomInIcon());
  pAcutalZoom = Label(ZoomPanel, 26, 1, 45, 25);
  pAcutalZoom->setAlignment(Qt::AlignCenter);
  CreateCommands();
  // Qt does not support exceptions that leave a slot or an event handler, so the handlers
  // connected here run inside Guarded.
  connect(spbutZoomIn, &QToolButton::clicked, this, [this] { Guarded([this] { spbutZoomInClick(); }); });
  connect(spbutZoomOut, &QToolButton::clicked, this, [this] { Guarded([this] { spbutZoomOutClick(); }); });

  // Pages.
  pcBasic = new QTabWidget(this);
  pcBasic->setFocusPolicy(Qt::NoFocus);
  Column->addWidget(pcBasic, 1);
  tsKrizovka = new QWidget;
  tsRiesenia = new QWidget;
  tsKategorie = new QWidget;
  pcBasic->addTab(tsKrizovka, "Crossword grid");
  pcBasic->addTab(tsRiesenia, "Clues / Words");
  pcBasic->addTab(tsKategorie, "");
  // The page stays in the tab widget, which owns it; only its tab is hidden.
  pcBasic->setTabVisible(2, false);
  auto* GridColumn = new QVBoxLayout(tsKrizovka);
  GridColumn->setContentsMargins(0, 0, 0, 0);
  scrlbPlocha = new QScrollArea(tsKrizovka);
  scrlbPlocha->setFrameStyle(QFrame::NoFrame);
  scrlbPlocha->setStyleSheet("QScrollArea { background: rgb(128,128,128); }");
  scrlbPlocha->setWidgetResizable(true);
  scrlbPlocha->setFocusPolicy(Qt::NoFocus);  // its own arrow-key scrolling would bypass the grid's
  GridColumn->addWidget(scrlbPlocha);
  // Created without a parent, since setWidget hands it to the scroll area, which owns it from then
  // on.
  pboxPlocha = new TPaintBox(nullptr);
  scrlbPlocha->setWidget(pboxPlocha);
  pboxPlocha->ShowsImage = true;
  // The grid is kept as an image and redrawn only when it is marked stale or its size no longer
  // fits the box; other paint events reuse it. The mark is cleared before the drawing, so that an
  // InvalidateGrid during the drawing is kept for the next paint. The grey fill removes the old
  // picture around and under the new grid.
  pboxPlocha->OnPaint = [this](QPainter&, const QRect&) {
    Guarded([this] {
      if (!GridStale && pboxPlocha->Image.size() == pboxPlocha->size()) return;
      GridStale = false;
      bool Own = false;
      QPainter* Canvas = BeginScreen(Own);
      Canvas->fillRect(pboxPlocha->Image.rect(), QColor(128, 128, 128));
      EndScreen(Canvas, Own);
      pboxPlochaPaint();
    });
  };
  // A resize only marks the image stale; the drawing waits for the paint event that follows, so a
  // row of resizes does not redraw the grid each time.
  pboxPlocha->OnResize = [this] { InvalidateGrid(); };
  pboxPlocha->OnMouseMove = [this](QMouseEvent* E) {
    Guarded([&] { pboxPlochaMouseMove(E->modifiers(), E->position().toPoint().x(), E->position().toPoint().y()); });
  };
  pboxPlocha->OnMouseDown = [this](QMouseEvent* E) {
    Guarded([&] {
      pboxPlochaMouseDown(E->button(), E->modifiers(), E->position().toPoint().x(), E->position().toPoint().y());
    });
  };
  pboxPlocha->OnMouseUp = [this](QMouseEvent* E) {
    Guarded([&] {
      pboxPlochaMouseUp(E->button(), E->modifiers(), E->position().toPoint().x(), E->position().toPoint().y());
    });
  };
  for (QScrollBar* Bar : {scrlbPlocha->horizontalScrollBar(), scrlbPlocha->verticalScrollBar()}) Bar->setTracking(true);

  // The metering panel is a child of the page but not in its layout, so it floats over the grid.
  // Being created after the scroll area puts it on top.
  pVzdialenosti = Panel(tsKrizovka, 4, 4, 118, 90, QFrame::Raised);
  pVzdialenosti->setAutoFillBackground(true);
  pOkoliePozicia = MeteringPanel(pVzdialenosti, 20, 33, 78, 24);
  pOkolieNahor = MeteringPanel(pVzdialenosti, 44, 4, 30, 26);
  pOkolieNadol = MeteringPanel(pVzdialenosti, 44, 60, 30, 26);
  pOkolieVlavo = MeteringPanel(pVzdialenosti, 2, 33, 18, 24);
  pOkolieVpravo = MeteringPanel(pVzdialenosti, 98, 33, 18, 24);

  // Bottom bar.
  pSpodny = Panel(this, 0, 0, 658, 50, QFrame::Sunken);
  pSpodny->setFixedHeight(50);
  Column->addWidget(pSpodny);
  pPozicia = Label(pSpodny, 2, 2, 70, 22);
  pPozicia->setAutoFillBackground(true);
  pPozicia->setStyleSheet("QLabel { background: rgb(128,128,128); color: rgb(255,255,0); }");
  pPozicia->setAlignment(Qt::AlignCenter);
  // The progress bar has no place yet: FormShow hides it and lays it exactly over the position
  // label.
  gaugSaveLoad = new QProgressBar(pSpodny);
  gaugSaveLoad->setRange(0, 100);
  gaugSaveLoad->setTextVisible(false);
  pStavKrizovky = Panel(pSpodny, 2, 25, 70, 22, QFrame::Sunken);
  pboxStav = new TPaintBox(pStavKrizovky);
  pboxStav->setGeometry(1, 1, 68, 20);
  pboxStav->setAttribute(Qt::WA_OpaquePaintEvent, false);
  pboxStav->OnPaint = [this](QPainter& G, const QRect&) { Guarded([&] { pboxStavPaint(G); }); };
  spbutVRiesenia = Button(pSpodny, 85, 3, 25, 22, "", "Show / Hide words and secrets");
  spbutOkolie = Button(pSpodny, 85, 25, 25, 22, "", "Activate / Deactivate grid metering", QIcon(MeteringGlyph()));
  spbutVRiesenia->setCheckable(true);
  spbutOkolie->setCheckable(true);
  connect(spbutVRiesenia, &QToolButton::clicked, this, [this] { Guarded([this] { spbutVRieseniaClick(); }); });
  connect(spbutOkolie, &QToolButton::clicked, this, [this] { Guarded([this] { spbutOkolieClick(); }); });
  // fImages may be missing; the button and the arrows then stay without pictures but keep their
  // hints.
  if (fImages) spbutVRiesenia->setIcon(QIcon(fImages->spbutOko));
  imgVpravo = Label(pSpodny, 125, 8, 16, 16);
  imgNadol = Label(pSpodny, 125, 27, 16, 16);
  if (fImages) {
    imgVpravo->setPixmap(fImages->ArrowAcross);
    imgNadol->setPixmap(fImages->ArrowDown);
  }
  imgVpravo->setToolTip("Clue across");
  imgNadol->setToolTip("Clue down");
  lVpravoTxt = new TClueLine(pSpodny);
  lNadolTxt = new TClueLine(pSpodny);
  lVpravoTxt->setGeometry(147, 6, 400, 19);
  lNadolTxt->setGeometry(147, 25, 400, 19);

  // This panel, the clue lines and the drawing tools share the same stretch of the bar. The
  // coordinates are provisional, as FormShow moves the panels to line up with the arrows.
  pRiesenia = Panel(pSpodny, 123, 6, 380, 38);
  lPT = Label(pRiesenia, 0, 2, 180, 16, "Number of secrets:");
  lZV = Label(pRiesenia, 0, 20, 180, 16, "Number of solved clues / all clues:");
  lPocetTajniciek = Label(pRiesenia, 0, 2, 80, 16);
  lPocetZadani = Label(pRiesenia, 0, 20, 80, 16);

  pKreslenie = Panel(pSpodny, 123, 7, 150, 36, QFrame::Raised);
  // The panels of the bottom bar stand over the clue lines, which must not show through.
  pKreslenie->setAutoFillBackground(true);
  lNavrhKrizovky = Label(pKreslenie, 4, 8, 30, 18, "Cell:");
  spbutZadanie = Button(pKreslenie, 34, 5, 25, 25, "", "Clue cell", QIcon(ClueToolGlyph()));
  spbutRiesenie = Button(pKreslenie, 62, 5, 25, 25, "", "Word cell", QIcon(WordToolGlyph()));
  spbutMimo = Button(pKreslenie, 90, 5, 25, 25, "", "Dummy cell", QIcon(DummyToolGlyph()));
  spbutTajnicka = Button(pKreslenie, 118, 5, 25, 25, "", "Secret cell", QIcon(SecretToolGlyph()));
  // Auto-exclusive buttons work as a group among children of one parent, so checking one tool
  // releases the other three. The symmetry buttons below are checkable without being exclusive, so
  // they can be combined.
  for (QToolButton* Tool : {spbutZadanie, spbutRiesenie, spbutMimo, spbutTajnicka}) {
    Tool->setCheckable(true);
    Tool->setAutoExclusive(true);
  }
  spbutZadanie->setChecked(true);
  pSymetria = Panel(pSpodny, 283, 7, 140, 36, QFrame::Raised);
  pSymetria->setAutoFillBackground(true);
  lSymetria = Label(pSymetria, 4, 8, 60, 18, "Symmetry:");
  spbutHorizontal = Button(pSymetria, 66, 5, 22, 25, "h", "Horizontal symmetry");
  spbutVertikal = Button(pSymetria, 90, 5, 22, 25, "v", "Vertical symmetry");
  spbutStred = Button(pSymetria, 114, 5, 22, 25, "s", "Central symmetry");
  for (QToolButton* Toggle : {spbutHorizontal, spbutVertikal, spbutStred}) Toggle->setCheckable(true);

  // The timers are only created and connected here. The one that watches the pointer is started by
  // FormShow.
  timBlikanie = new QTimer(this);
  timBlikanieStavu = new QTimer(this);
  timWatchCursor = new QTimer(this);
  timBlikanieStavu->setInterval(500);
  connect(timBlikanie, &QTimer::timeout, this, [this] { Guarded([this] { timBlikanieTimer(); }); });
  connect(timBlikanieStavu, &QTimer::timeout, this, [this] { Guarded([this] { timBlikanieStavuTimer(); }); });
  connect(timWatchCursor, &QTimer::timeout, this, [this] { Guarded([this] { timWatchCursorTimer(); }); });

  CreateDesignPopup();
  CreateWordCommands();
  // This comes last because it makes the window known as the main window services, and calls such
  // as SetPositionText use the widgets built above.
  FormCreate();
}

// Each global is cleared only while it still points to this window, so a successor that has
// already registered is left in place.
TfKrizovka::~TfKrizovka() {
  if (MainWindowServices() == this) SetMainWindowServices(nullptr);
  if (fKrizovka == this) fKrizovka = nullptr;
}

void TfKrizovka::FormCreate() {
  // The direction cursors are pictures of fImages, made with it; the texts
  // are English from the start.
  SetMainWindowServices(this);
}

// Marks the kept image as out of date and asks for a paint. update() only queues the request, so
// several calls in a row end in one redraw.
void TfKrizovka::InvalidateGrid() {
  GridStale = true;
  pboxPlocha->update();
}

bool TfKrizovka::ListPageActive() const { return pcBasic->currentWidget() == tsRiesenia; }

void TfKrizovka::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (shown_) return;
  // Set before FormShow, so a second show event does nothing. The flag also opens resizeEvent:
  // resizes that arrive before the first showing never reach FormResize.
  shown_ = true;
  Guarded([this] { FormShow(); });
  // The start-up steps follow the first showing, not the first activation,
  // which a window manager that prevents focus stealing may never give.
  // Queued, so that the window is on the screen first.
  QTimer::singleShot(0, this, [this] { Guarded([this] { FormActivate(); }); });
}

void TfKrizovka::FormShow() {
  // Static, so the random generator is seeded once per process, not once per window.
  static bool Seeded = false;
  if (!Seeded) {
    RandomizeFromClock();
    Seeded = true;
  }
  HotCell = TCellPos{};
  PopupOpen = HotCellStale = FileDialogOpen = LeftDown = SkipNextMouseDown = SuppressPaint = false;
  SkipNextResize = true;
  // Only the resizes of showing the window itself are skipped, not the
  // user's first one.
  QTimer::singleShot(0, this, [this] { SkipNextResize = false; });
  ScrollFracX = ScrollFracY = 0.5;
  Busy = GeneratorRunning = VerifyOnly = false;
  HeartbeatLit = true;
  FShowWords = true;
  FCategorySchema = 0;

  pcBasic->setCurrentWidget(tsKrizovka);
  for (QWidget* Part : {static_cast<QWidget*>(imgVpravo), static_cast<QWidget*>(imgNadol),
                        static_cast<QWidget*>(lVpravoTxt), static_cast<QWidget*>(lNadolTxt)})
    Part->hide();
  // An empty name gives the plain program title and clears FileTitle.
  SetTitle("");
  gaugSaveLoad->hide();
  gaugSaveLoad->setGeometry(pPozicia->geometry());

  // The window may be shown at its size without a resize that would lay them out.
  LayOutClueLines();
  pKreslenie->move(imgVpravo->x() - 2, 7);
  pSymetria->move(pKreslenie->x() + pKreslenie->width() + 10, 7);
  pRiesenia->move(imgVpravo->x() - 2, 6);
  // The numbers follow their captions with a gap of 15 pixels, measured from the caption's size
  // hint because the text width depends on the font in use.
  lPocetTajniciek->move(lPT->x() + lPT->sizeHint().width() + 15, lPT->y());
  lPocetZadani->move(lZV->x() + lZV->sizeHint().width() + 15, lZV->y());

  pPozicia->setText(QString(16, ' '));
  // The pointer is checked ten times a second. A generation run stops this timer and starts it
  // again when it ends.
  timWatchCursor->setInterval(100);
  timWatchCursor->start();
  pVzdialenosti->hide();
  LoadSettings(false);
  UpdateControls();
}

// Runs once, queued by the first show event. The window is painted before the splash goes, so that
// no empty window appears, and a file named on the command line is opened only afterwards. The
// short sleep blocks the interface thread, so nothing is handled during it.
void TfKrizovka::FormActivate() {
  ReadCommandLine();
  Log("APPLICATION START: " + QCoreApplication::applicationFilePath().toStdString());
  Repaint();
  if (fLSpl) fLSpl->HideSplash();
  SetScreenCursor(crDefault);
  if (!StartupFile.empty()) {
    QThread::msleep(200);
    OpenCrossword(StartupFile);
    Repaint();
  }
}

void TfKrizovka::closeEvent(QCloseEvent* Event) {
  // Starts as true, so the window still closes when FormClose ends without giving an answer; only
  // a clear refusal keeps it open.
  bool Close = true;
  Guarded([&] { Close = FormClose(); });
  if (Close)
    Event->accept();
  else
    Event->ignore();
}

// Answers whether the window may close. The question about unsaved changes comes before anything
// is altered, so a refusal leaves the crossword open as it was. After it the model is set to
// closed and the settings to be kept are written, provided the configuration store exists.
bool TfKrizovka::FormClose() {
  if (!MayDiscardChanges()) return false;
  if (Kriz) Kriz->SetState(ksClosed);
  setWindowTitle(QString::fromStdString(AppTitle() + " - closing the application, time: " +
                                        QTime::currentTime().toString("hh:mm:ss").toStdString() + " ..."));
  if (dmKonfig) {
    dmKonfig->SetValue("KRIZOVKA_POCET_RIADKOV", TVariant(Settings.NewRows));
    dmKonfig->SetValue("KRIZOVKA_POCET_STLPCOV", TVariant(Settings.NewCols));
    dmKonfig->SetValue("ROZPTYL_MAX_DLZKA", TVariant(Settings.DispersionMaxLength));
    dmKonfig->SetValue("ROZPTYL_PRIECNA_MAX_DLZKA", TVariant(Settings.DispersionCrossLength));
    dmKonfig->SetValue("ROZPTYL_PRIECNYCH_MAX_COUNT", TVariant(Settings.DispersionMaxCrossCount));
    // A blank folder is not written, so the one stored earlier survives a session that has none.
    if (!QString::fromStdString(Settings.LastDir).trimmed().isEmpty())
      dmKonfig->SetValue("LAST_KRIZOVKY_DIR", TVariant(Settings.LastDir));
  }
  Log("PROGRAM TERMINATION: " + QCoreApplication::applicationFilePath().toStdString());
  return true;
}

void TfKrizovka::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (shown_) Guarded([this] { FormResize(); });
}

// A key is offered first as a key code and, if nobody takes it, as a typed character. The
// character is turned into one Windows-1250 byte, the form KeyActionFor compares: "č" becomes
// 0xE8, which counts as 4. Text that does not give exactly one byte is ignored. A typed character
// does not set Handled, so the event still goes on to QWidget.
void TfKrizovka::keyPressEvent(QKeyEvent* Event) {
  bool Handled = false;
  Guarded([&] {
    Handled = FormKeyDown(Event->key());
    if (!Handled && Event->text().size() == 1) {
      std::string Typed = Utf8ToWin1250(Event->text().toStdString());
      if (Typed.size() == 1) FormKeyPress(Typed[0]);
    }
  });
  if (!Handled) QWidget::keyPressEvent(Event);
}

// ---- services ----

void TfKrizovka::SetTitle(const std::string& Name) {
  QString Text = QString::fromStdString(Name);
  // The caption shows the name as given, while FileTitle keeps it trimmed. A name of blanks only
  // counts as no name.
  setWindowTitle(Text.trimmed().isEmpty() ? QString::fromStdString(AppTitle())
                                          : QString::fromStdString(CaptionPrefix()) + Text);
  FileTitle = Text.trimmed().toStdString();
}

void TfKrizovka::Log(const std::string&) {
  // The program keeps no log.
}

void TfKrizovka::SetPositionText(const std::string& Text) { pPozicia->setText(QString::fromStdString(Text)); }


// repaint() paints at once instead of waiting for the event loop. Without the stale mark before
// it, the grid would only show its kept image again.
void TfKrizovka::Repaint() {
  InvalidateGrid();
  repaint();
}

// Handlers for keys, mouse and timers can run inside this call, so a caller must expect state to
// have changed when it returns.
void TfKrizovka::ProcessMessages() { QCoreApplication::processEvents(); }

// Argument 0 is the program itself. Only the first one after it counts, and only when it names an
// existing file; otherwise StartupFile is empty and FormActivate opens nothing.
void TfKrizovka::ReadCommandLine() {
  QStringList Arguments = QCoreApplication::arguments();
  StartupFile.clear();
  if (Arguments.size() > 1 && QFileInfo(Arguments[1]).isFile()) StartupFile = Arguments[1].toStdString();
}

void TfKrizovka::LoadSettings(bool FromDefaults) { ::LoadSettings(FromDefaults); }

void TfKrizovka::NewCrossword(int Rows, int Cols) {
  // When the model refuses the size, nothing else happens: title, zoom and grid stay as they are.
  if (!Kriz || !Kriz->NewCrossword(Rows, Cols)) return;
  Kriz->Recalculate(false);
  SetTitle("Noname");
  ApplyZoom();
  InvalidateGrid();
  Log("New crossword was created " + Kriz->SizeText());
}

void TfKrizovka::OpenCrossword(const std::string& FileName) {
  if (!Kriz) return;
  QFileInfo Info(QString::fromStdString(FileName));
  // The folder is remembered before loading, so it also changes when the file then cannot be
  // opened.
  Settings.LastDir = Info.absolutePath().toStdString() + "/";
  int Result = 0;
  {
    // The block ends the hourglass before the error message below is shown. The progress bar is
    // hidden on both ways out, and an exception travels on to the caller.
    TCursorGuard Hourglass(crHourGlass);
    QCoreApplication::processEvents();
    try {
      Result = Kriz->LoadFromFile(FileName);
    } catch (...) {
      HideProgress();
      throw;
    }
    HideProgress();
  }
  if (Result != 0) {
    ShowMessageCentered(OpenErrorText(Result) + FileName, miError);
    InvalidateGrid();
    return;
  }
  Kriz->AfterLoad();
  UpdateLists();
  dgRiesenia->SelectListRow(1);
  RefreshWordList();
  pcBasicChange();
  // The header's sizes count the frame on both sides: a height of 17 gives 15 rows for the next
  // new crossword.
  Settings.NewRows = Kriz->Header.Height - 2;
  Settings.NewCols = Kriz->Header.Width - 2;
  // A file opens at zoom 1 whatever its header says. ApplyZoom must come after this value, and
  // ClearModified after both, so that preparing the view does not count as a change by the user.
  Kriz->Header.Zoom = TReal48::FromDouble(1.0);
  ScrollFracX = ScrollFracY = 0.5;
  ApplyZoom();
  Kriz->ClearModified();
  Log("Opening crossword: " + FileName);
  FCategorySchema = 0;
  Kriz->LoadDisabledCategories(0);
  // The file rewrote schema 0: the word selection window's marks follow.
  TfManIns::TreeMarksStale = true;
  InvalidateGrid();
}

// ---- messages ----

TScreenRect TfKrizovka::GetBounds() const { return FrameBounds(this); }

// Finds the top left corner, in X and Y, for a box of the size of Bounds. For a valid cell the box
// goes beside it; the cell's rectangle is relative to the paint box, so the box's screen origin is
// passed along. For any other position it is centred over the main window.
void TfKrizovka::PlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) {
  int W = Bounds.Right - Bounds.Left, H = Bounds.Bottom - Bounds.Top;
  const QRect Area = ScreenArea();
  if (Kriz && Kriz->IsValidPos(Cell)) {
    QPoint Origin = pboxPlocha->mapToGlobal(QPoint(0, 0));
    PlaceBesideCell(X, Y, CellRect(Cell.Row, Cell.Col), Origin.x(), Origin.y(), W, H, Area.width(), Area.height());
  } else {
    TScreenRect Main = GetBounds();
    PlaceCentred(X, Y, {Main.Left, Main.Top, Main.Right, Main.Bottom}, W, H, Area.width(), Area.height());
  }
}

// Errors are dropped here because this is itself the way errors are reported. Blinking starts only
// for a valid cell, and StopBlink stands after the try block so that it also ends when the box
// fails.
void TfKrizovka::ShowMessageNearCell(const std::string& Text, int Icon, const TCellPos& Cell, int Mode) {
  try {
    int X = 0, Y = 0;
    PlaceNearCell(X, Y, Cell, fMessage ? fMessage->GetBounds() : TScreenRect{});
    if (Kriz && Kriz->IsValidPos(Cell)) StartBlink(Cell, Mode);
    ShowMessageBox(Text, Icon, X, Y);
  } catch (...) {
  }
  StopBlink();
  // The box took the button's release: the press that opened it is over.
  pboxPlochaMouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
}

void TfKrizovka::ShowMessageCentered(const std::string& Text, int Icon) {
  // A default position is not a valid cell, so the box is centred and no cell blinks.
  ShowMessageNearCell(Text, Icon, TCellPos{}, 0);
}

// Works like ShowMessageNearCell but returns the button chosen. The answer is mrNone when there is
// no message window or something fails, so a caller must not take mrNone for consent.
int TfKrizovka::AskNearCell(const std::string& Text, int Icon, int Buttons, const TCellPos& Cell, int Mode) {
  int Result = mrNone;
  try {
    int X = 0, Y = 0;
    PlaceNearCell(X, Y, Cell, fMessage ? fMessage->GetBounds() : TScreenRect{});
    if (Kriz && Kriz->IsValidPos(Cell)) StartBlink(Cell, Mode);
    if (Icon == miConfirmation) PlaySoundFile("glasbrk.wav");
    if (fMessage) Result = fMessage->ShowBox(Text, Icon, Buttons, X, Y);
  } catch (...) {
    Result = mrNone;
  }
  StopBlink();
  // The release of the button went to the box, so it is supplied here; without it the grid would
  // still believe the button is down.
  pboxPlochaMouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
  return Result;
}

int TfKrizovka::AskCentered(const std::string& Text, int Icon, int Buttons) {
  return AskNearCell(Text, Icon, Buttons, TCellPos{}, 0);
}
