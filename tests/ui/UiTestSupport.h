#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "model/Kriz.h"
#include "ui/Images.h"
#include "ui/Krizovka.h"
#include "ui/Message.h"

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

// The main window shown over a fresh model, with the picture container and
// the message window it needs; a test's own SetUp calls this one first and
// then makes its crossword.
class TMainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApplication();
    if (!fImages) fImages = new TfImages();
    if (!fMessage) fMessage = new TfMessage();
  }
  void SetUp() override {
    CreateKriz();
    Window = new TfKrizovka();
    Window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete Window;
    Window = nullptr;
    FreeKriz();
  }

  TfKrizovka* Window = nullptr;
};
