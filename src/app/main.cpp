// The program's entry: the single-instance test, the global objects in their
// order, the main window's message loop and the shutdown in order.
#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

#include "generator/Alg3.h"
#include "model/Kriz.h"
#include "platform/Cursor.h"
#include "store/Dm.h"
#include "store/DmKonfig.h"
#include "ui/common/Images.h"
#include "ui/common/Message.h"
#include "ui/common/QtCursorService.h"
#include "ui/common/Splash.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/wordselection/ClueEditor.h"
#include "ui/wordselection/ManIns.h"
#include "ui/wordselection/OwnWordDialog.h"

namespace {

void FreeGlobals() {
  FreeKriz();
  FreeAlg3();
  FreeKonfig();
  FreeDm();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Window placement and pointer moves need X11 (through XWayland on a
  // Wayland desktop); a platform set by the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication Application(argc, argv);

  std::string LockProblem;
  if (AnotherInstanceRunning("Tavelmirenox", &LockProblem)) {
    QMessageBox::critical(nullptr, "Tavelmirenox",
                          LockProblem.empty() ? QString("The program is already running!")
                                              : QString::fromStdString(LockProblem));
    return 1;
  }
  InitApplication();
  TQtCursorService Cursors;
  SetCursorService(&Cursors);

  fImages = new TfImages();
  fMessage = new TfMessage();

  try {
    CreateDm();
  } catch (...) {
    QMessageBox::critical(nullptr, "Tavelmirenox", "Failed to initialize the database engine (BDE)!");
    delete fMessage;
    delete fImages;
    return 1;
  }

  int ExitCode = 0;
  try {
    CreateKonfig();
    CreateKriz();
    ConnectModelToDictionary();
    CreateAlg3();
    StartupInit();
    fLSpl = new TfLSpl();
    fLSpl->ShowSplash("Tavelmirenox, ver. " + ProgramVersion);
    fKrizovka = new TfKrizovka();
    fKrizovka->ConnectWordSelection(ShowManualWordSelection);
    ConnectClueEditor();
    ConnectOwnWordDialog();
    fKrizovka->show();
    ExitCode = Application.exec();
  } catch (...) {
    ExitCode = 1;
  }
  // The model, the generator and both stores go first; the windows, which
  // the application owns in spirit, go with it afterwards.
  FreeGlobals();
  FreeManIns();
  delete fKrizovka;
  delete fLSpl;
  delete fMessage;
  delete fImages;
  SetCursorService(nullptr);
  return ExitCode;
}
