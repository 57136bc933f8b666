#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class TfKrizovka;

// The output dialog of the print command: print the grid on the default
// printer, or export it as a picture and, from the verified design on, a
// word list into the last crossword folder; copy the picture to the
// clipboard. Its three settings change in memory with the controls and are
// stored when it closes, whichever button closed it.
class TfTlacKriz : public QDialog {
 public:
  explicit TfTlacKriz(TfKrizovka& Main);

  // The export folder, with its separator, and the number of files an
  // export writes.
  std::string ExportDir;
  int FileCount = 1;

  void UpdateControls();
  // The output after OK: printing, or the export with its report.
  void Output();
  // Print the grid, or write the picture file; the file name (without the
  // folder) comes back for an export. False when nothing was output; the
  // failure has been reported then.
  bool OutputGrid(bool ToFile, std::string& FileName);
  // The word list file; False when none was written.
  bool OutputWordList(bool ToFile, std::string& FileName);

  void chbTlacMapaClick();
  void chbDoSuboruClick();
  void slidKvalitaDblClick();
  // A move of the slider by the user (a QAbstractSlider action).
  void slidKvalitaMoved(int Action);
  void spbutToClipbrdClick();
  void bbutOKClick();

  QGroupBox* gbox;
  QCheckBox *chbTlacMapa, *chbDoSuboru, *chbFZadania, *chbTlacTabulka;
  QLabel* lHustota;
  QSlider* slidKvalita;
  QToolButton* spbutToClipbrd;
  QFrame* pDolny;
  QPushButton *bbutOK, *bbutCancel;

 protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TfKrizovka& main_;
};

// Opens the dialog over the main window and, after OK, prints or exports.
void ShowPrintDialog(TfKrizovka& Main);

// The dialog while ShowPrintDialog shows it, else nullptr (for the tests).
extern TfTlacKriz* fTlacKriz;
