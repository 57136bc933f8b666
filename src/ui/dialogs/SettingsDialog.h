#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "model/MainWindowServices.h"
#include "store/Settings.h"
#include "ui/dialogs/SettingsRules.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

// The settings dialog: design verification, generation, clue text and
// confirmation settings, and the open crossword's three floating-clue
// options. It edits the live values: every change of a control goes at once
// into Settings or the crossword's header. Filling the controls writes
// nothing back, so a value a control has to show at its bound stays as
// stored until the user changes that control.
class TfSettings : public QDialog {
 public:
  TfSettings();

  // Where the dialog was placed, and whether a clue-text option changed.
  int PlacedLeft = 0, PlacedTop = 0;
  bool LegendChanged = false;

  // Fills every control from the record and the header, with the enabling
  // and the hidden groups' visibility.
  void LoadControls();
  // Writes the seventeen settings; answers the writes that failed.
  std::vector<TStoreFailure> SaveSettings();
  TScreenRect GetBounds() const;
  // Centres the dialog over the main window and remembers the place.
  void PlaceOverMainWindow();

  // Handlers.
  void chbFloatingZadanieClick();
  void chbMaxSpatneChodyClick();
  void chbCheckRepeatRieseniClick();
  void cboxAlgoritmusChange();
  void chbVpisovanieLegiendClick();
  void bbitSetDefaultClick();

  QGroupBox *grboxOverenie, *grboxGenerovanie, *grboxLegendy, *grboxOstatne, *grboxZacyklenie, *grboxPlavajuce;
  QCheckBox *chbForceTajnicka, *chbKontrolaMimoBuniek, *chbKrizovanieTEnabled;
  QLabel* lMinDlzkaRiesenia;
  QSpinBox* edMinDlzkaRiesenia;
  QLabel *lPredpocet, *lObtiaznost, *lMiesanie, *lSuvislost;
  QSlider *slidPredpocet, *slidObtiaznost, *slidMiesanie, *slidSuvislost;
  QCheckBox *chbVpisovanieLegiend, *chbPridavanieCisel;
  QLabel* lHustotaLegiend;
  QSlider* slidHustotaLegiend;
  QCheckBox* chbMaxSpatneChody;
  QLabel* lMaxSpatnychChodovKoef;
  QDoubleSpinBox* edMaxSpatnychChodovKoef;
  QCheckBox* chbCheckRepeatRieseni;
  QLabel* lCheckRepeatRieseniOdDl;
  QSpinBox* edCheckRepeatRieseniOdDl;
  QCheckBox *chbShowSafeDialog, *chbAnimatedWinMove;
  QLabel *lHistoryLenKoef, *lMaxHistoryCycleCount, *lAlgoritmus;
  QSpinBox *edHistoryLenKoef, *edMaxHistoryCycleCount;
  QComboBox* cboxAlgoritmus;
  QCheckBox* chbFloatingZadanie;
  QLabel* lMaxZadanieStornoCount;
  QSpinBox* edMaxZadanieStornoCount;
  QCheckBox *chbOdstranZbytozneFZadania, *chbNulujStornoKrizom;
  QFrame* pDolny;
  QPushButton *bbutOK, *bbutCancel, *bbitSetDefault;

 public:
  void setVisible(bool Visible) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ConnectHandlers();
  void SetTexts();
  // Fixes the floating clue cells of an open crossword once the option is off.
  void FloatingCluesSwitchedOff();
  bool shownOnce_ = false;
};

// Opens the dialog over the main window. OK stores the seventeen settings
// (a failed write is reported) and answers True; any other close puts back
// the settings and the crossword's three options as they were when the
// dialog opened. Errors inside the dialog end it quietly.
bool ShowSettings();

// The dialog while ShowSettings shows it, else nullptr (for the tests).
extern TfSettings* fSettings;
