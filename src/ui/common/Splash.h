#pragma once

#include <QWidget>
#include <string>

class QLabel;

// The splash window: the logo comes into focus with a sound and stays on
// top until the main window has been activated.
class TfLSpl : public QWidget {
 public:
  TfLSpl();

  void ShowSplash(const std::string& Title);
  // Waits a second, then hides the window.
  void HideSplash();

  std::string Title;
  bool Animating = false;
  QLabel* imSplashBmp;
  QLabel* lSplashTitle;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

extern TfLSpl* fLSpl;
