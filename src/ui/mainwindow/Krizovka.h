#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "ui/common/GridLayout.h"
#include "ui/mainwindow/ClueLine.h"

class QFrame;
class QAction;
class QLabel;
class QMenu;
class QPainter;
class QProgressBar;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;
class TPaintBox;
class TWordListGrid;

// Flags of a DrawGrid call.
enum TDrawFlags : unsigned {
  dfNone = 0,
  dfGeometryOnly = 1,
  dfClearFirst = 2,
  dfOnlyClueCells = 4,
  dfOnlyLetterCells = 8,
  dfProtectedLime = 16,
};

// The main window: the grid page with the grid's drawing and view, the tool
// bar and the bottom bar, and the services the model and the generator call.
// Everything runs on the user-interface thread.
class TfKrizovka : public QWidget, public TMainWindowServices {
 public:
  TfKrizovka();
  ~TfKrizovka() override;

  // ---- main-window services ----
  void DrawCell(int Row, int Col) override;
  void UpdateControls() override;
  void SetTitle(const std::string& Name) override;
  void StartBlink(const TCellPos& Pos, int Mode) override;
  void ShowProgress(double Done, double Total) override;
  void Log(const std::string& Line) override;
  void RefreshWordList() override;
  void SetPositionText(const std::string& Text) override;
  bool ResetUnprotectedShown() override;
  bool ShowWords() override { return FShowWords; }
  int CategorySchema() override { return FCategorySchema; }
  void PlaceNearCell(int& X, int& Y, const TCellPos& Cell, const TScreenRect& Bounds) override;
  void Repaint() override;
  void ProcessMessages() override;

  // ---- grid rendering ----
  // The one painter of the grid, for the screen, paper and the picture.
  // Canvas may be null only with dfGeometryOnly.
  void DrawGrid(int PixelHeight, int PixelWidth, QPainter* Canvas, TCanvasKind Kind, unsigned Flags);
  // DrawGrid on the screen's image with the paint box's size, shown at once.
  void DrawScreenGrid(unsigned Flags);
  void DrawCell(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, int TopMargin, bool ProtectedLime);
  void DrawCellContent(QPainter& Canvas, TCanvasKind Kind, int Row, int Col, const std::string& Text,
                       bool ProtectedLime);
  TIntRect CellRect(int Row, int Col) const { return CellRectOf(Layout, Row, Col); }
  void ClearGridBackground(QPainter& Canvas, TCanvasKind Kind);
  QColor CellColor(TCanvasKind Kind, const TCellPos& Pos) const;
  QColor TextColor(TCanvasKind Kind, const TCellPos& Pos, int Part) const;
  TIntRect LegendRect(const TIntRect& R, bool Half) const { return LegendRectOf(Layout, R, Half); }
  std::string LegendText(const TCellPos& Pos, int Part) const;
  bool LegendVisible(TCanvasKind Kind, const TCellPos& Pos, int Part) const;
  bool LegendsEnabled() const;
  void DrawWrappedText(QPainter& Canvas, const TIntRect& R, int MaxLines, const std::string& Text);
  void pboxPlochaPaint();
  void HideProgress();
  void pboxStavPaint(QPainter& Canvas);
  void timBlikanieStavuTimer();

  // ---- grid view ----
  TCellPos CellAt(int X, int Y) const;
  int HalfAt(int X, int Y) const;
  int MouseX() const;
  int MouseY() const;
  bool MouseOverGrid() const;
  bool PanActive(Qt::KeyboardModifiers Shift) const;
  void SetGridCursor(const TCellPos& Pos, int Half);
  void CenterOnCell(const TCellPos& Pos);
  void MoveMouseToCell(const TCellPos& Pos, int Dir);
  void spbutZoomInClick();
  void spbutZoomOutClick();
  void ApplyZoom();
  void FormResize();
  // The clue lines stretch to 5 pixels short of the bottom bar's right edge.
  void LayOutClueLines();
  void StopBlink();
  void timBlikanieTimer();
  void timWatchCursorTimer();
  void ShowMetering(const TCellPos& Pos);
  void ShowClueTexts(const TCellPos& Pos);
  // No crossword is open (also after a failed open): the grid, the panels
  // and the clue lines show nothing of the one that was.
  void ShowClosedView();
  // The pointer tracking; X, Y in paint box pixels.
  void pboxPlochaMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  void pboxPlochaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void pboxPlochaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  // The pointer tracking once at the pointer, after a dialog or a message.
  void RefreshHotCell();

  // ---- design editing ----
  int CurrentTool() const;
  // The painting step of the pointer tracking; false when the tracking ends
  // here (a border cell).
  bool PaintStep(Qt::KeyboardModifiers Shift, int X, int Y, const TCellPos& Pos);
  void popINICIALIZOVANAPopup();
  // Tag 0 dummy, 1 word, 2 clue, 3 secret: the tool, applied at the press.
  void MenuItem5Click(int Tag);
  // Tag 4 dummy cells, 5 word cells.
  void Vyplnenieplochymimo1Click(int Tag);
  // The symmetry menu items (mode 0 horizontal, 1 vertical, 2 central)
  // switch the symmetry and mirror the whole grid; the buttons only switch.
  void SymmetryMenuClick(int Mode);
  void SymmetryButtonClick(int Mode);
  void MirrorAll(int Mode);
  void MirrorCell(const TCellPos& Pos, int Mode);
  // The button of a symmetry mode, and its menu item.
  QToolButton* SymmetryButton(int Mode) const;
  QAction* SymmetryItem(int Mode) const;

  // ---- commands ----
  bool MayDiscardChanges();
  void ShowAbout();
  void spbutAboutClick();
  void spbutLegendaClick();
  void spbutStatistikyClick();
  void spbutNewClick();
  void spbutOpenClick();
  void spbutSaveClick();
  void spbutOverClick();
  void spbutGenerujClick();
  void spbutSoftResetClick();
  void spbutResetNeblokClick();
  void spbutVRieseniaClick();
  void spbutOkolieClick();
  // The doors to the print and export dialog and the settings dialog.
  void spbutPrintClick();
  void spbutNastaveniaClick();
  // Key is the typed character in Windows-1250.
  void FormKeyPress(char Key);
  // The page-change handling: which panels of the bottom bar show.
  void pcBasicChange();
  // The file dialogs of Open and Save; an empty answer when cancelled.
  std::string AskOpenFileName();
  std::string AskSaveFileName(const std::string& Proposed);

  // ---- word list page and word commands ----
  // The list page's refresh: the row count, the counters and, before the
  // design is verified, the page's tab hidden.
  void UpdateLists();
  // The popup cell, the selected word and the word popup's items for the
  // page shown; before every word key too.
  void UpdateWordMenu();
  void dgRieseniaClick();
  void dgRieseniaRightPress(int ListRow, const QPoint& Global);
  void dgRieseniaDblClick();
  void pboxPlochaDblClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  // A word key (a TKeyAction from state 2 on): acts when its command is enabled.
  void WordKey(int Action);
  // Runs the word popup's item that was chosen, after the menu is gone.
  void RunWordCommand(QAction* Item);
  void Premenovaniezadania1Click();     // edit the clue
  void Zabetnovanierieenia1Click();     // protect or unprotect
  void preaktulnukrovku1Click();        // exclude from this crossword
  void trvaleajprebudcekrovky1Click();  // exclude for ever
  void Vkladrieenia1Click();            // insert a word by hand
  void Prepnutiedozoznamu51Click();     // jump between list and grid
  void Prepnutietypu1Click();           // switch the cell type
  void spbutKategorieClick();
  void Rozptylzadan1Click();            // clue dispersion, from the design popup
  // The word selection window connects itself here (Mode 0: a word for
  // Slot; 1: the category restriction). Until it does, the commands that
  // open it stay disabled.
  void ConnectWordSelection(std::function<void(int Mode, int Slot)> Show);
  std::function<void(int Mode, int Slot)> ShowManualWordSelection;
  // The slot the word commands act on (0 or less: none) and their cell.
  int SelectedWord = 0;
  TCellPos PopupCell;

  // ---- messages and placement ----
  TScreenRect GetBounds() const;
  void ShowMessageNearCell(const std::string& Text, int Icon, const TCellPos& Cell, int BlinkMode);
  void ShowMessageCentered(const std::string& Text, int Icon);
  int AskNearCell(const std::string& Text, int Icon, int Buttons, const TCellPos& Cell, int BlinkMode);
  int AskCentered(const std::string& Text, int Icon, int Buttons);

  // ---- frame ----
  void ReadCommandLine();
  void LoadSettings(bool FromDefaults);
  // The New command's work once the size is known, and the open routine of
  // the Open command.
  void NewCrossword(int Rows, int Cols);
  void OpenCrossword(const std::string& FileName);
  // Runs an event handler's work; an error reaching here is shown in the
  // program's message box instead of crossing the event loop.
  template <class F>
  void Guarded(F&& Work);
  // The message of an error caught at an event handler's edge.
  void ReportHandlerError(const char* What);

  // Layout of the last canvas drawn.
  TGridLayout Layout;

  // State of the view.
  TCellPos HotCell, MeteringCell, BlinkCell;
  bool HotCellStale = false, MouseOutside = false, PopupOpen = false, FileDialogOpen = false, LeftDown = false,
       SkipNextMouseDown = false, SuppressPaint = false, SkipNextResize = true;
  int PanX = 0, PanY = 0;
  double ScrollFracX = 0.5, ScrollFracY = 0.5;
  int BlinkMode = 0;
  bool BlinkPhase = false;
  bool Busy = false, GeneratorRunning = false, VerifyOnly = false, HeartbeatLit = true, DesignNotConfirmed = false;
  // Paint box point of the last press; the popup commands act there.
  int MouseDownX = 0, MouseDownY = 0;
  bool FShowWords = true;
  int FCategorySchema = 0;
  bool Printing = false;  // the printer is printing
  TCursorShape GridCursor = crDefault;  // the paint box's cursor, as SetGridCursor chose it
  // The screen's image must be drawn again before it is shown.
  bool GridStale = true;
  void InvalidateGrid();
  std::string FileTitle, StartupFile;

  // The form's parts.
  QFrame* pHorny;
  QToolButton *spbutAbout, *spbutLegenda, *spbutStatistiky, *spbutNew, *spbutOpen, *spbutSave, *spbutOver,
      *spbutGeneruj, *spbutSoftReset, *spbutResetNeblok, *spbutZoomIn, *spbutZoomOut;
  QToolButton *spbutPrint, *spbutNastavenia;
  QFrame* Panel1;
  QLabel* pAcutalZoom;
  QTabWidget* pcBasic;
  QWidget *tsKrizovka, *tsRiesenia, *tsKategorie;
  QScrollArea* scrlbPlocha;
  TPaintBox* pboxPlocha;
  QFrame* pVzdialenosti;
  QLabel *pOkoliePozicia, *pOkolieNahor, *pOkolieNadol, *pOkolieVlavo, *pOkolieVpravo;
  QFrame* pSpodny;
  QLabel* pPozicia;
  QProgressBar* gaugSaveLoad;
  QFrame* pStavKrizovky;
  TPaintBox* pboxStav;
  QToolButton *spbutVRiesenia, *spbutOkolie;
  QLabel *imgVpravo, *imgNadol;
  TClueLine *lVpravoTxt, *lNadolTxt;
  QFrame* pRiesenia;
  QLabel *lPT, *lPocetTajniciek, *lZV, *lPocetZadani;
  QFrame* pKreslenie;
  QLabel* lNavrhKrizovky;
  QToolButton *spbutZadanie, *spbutRiesenie, *spbutMimo, *spbutTajnicka;
  QFrame* pSymetria;
  QLabel* lSymetria;
  QToolButton *spbutHorizontal, *spbutVertikal, *spbutStred;
  QTimer *timBlikanie, *timBlikanieStavu, *timWatchCursor;
  QMenu* popINICIALIZOVANA;
  QAction *MenuItem7, *MenuItem6, *MenuItem5, *MenuItem8, *Vyplnenieplochymimo1, *Vyplnenieplochyrieen1;
  QMenu* Zrkadlenie1;
  QAction *Horizontlnasymetria1, *Vertiklnasymetria1, *Stredovsymetria1, *Rozptylzadan1;
  TWordListGrid* dgRiesenia;
  QMenu* popOVERENA;
  QMenu* Vylenierieenia1;
  QAction *Premenovaniezadania1, *Zabetnovanierieenia1, *preaktulnukrovku1, *trvaleajprebudcekrovky1,
      *Vkladrieenia1, *Prepnutiedozoznamu51, *N4, *Prepnutietypu1;
  QToolButton* spbutKategorie;

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void FormCreate();
  void CreateCommands();
  void CreateDesignPopup();
  void CreateWordCommands();
  void ShowGridPopup(const TCellPos& Pos, int X, int Y);
  void FormShow();
  void FormActivate();
  bool FormClose();
  bool FormKeyDown(int Key);
  void TakeScrollFractions();
  void SetScrollFromFractions();
  QPainter* BeginScreen(bool& Own);
  void EndScreen(QPainter* Canvas, bool Own);
  void ShowScreenRect(const QRect& R);
  bool ListPageActive() const;

  bool shown_ = false;
  QPainter* screenPainter_ = nullptr;  // while DrawGrid paints the screen
};

extern TfKrizovka* fKrizovka;

template <class F>
void TfKrizovka::Guarded(F&& Work) {
  try {
    Work();
  } catch (const std::exception& Error) {
    ReportHandlerError(Error.what());
  } catch (...) {
    ReportHandlerError("unknown error");
  }
}
