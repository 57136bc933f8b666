#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// The one application object of the widget tests; the tests run under the
// offscreen platform.
inline QApplication& TestApplication() {
  static int Argc = 1;
  static char Name[] = "tvm_ui_tests";
  static char* Argv[] = {Name, nullptr};
  static QApplication* App = new QApplication(Argc, Argv);
  return *App;
}

// Runs Action inside the next modal loop, as a user would act on a box.
inline void WhenModalOpens(std::function<void()> Action) { QTimer::singleShot(0, qApp, std::move(Action)); }
