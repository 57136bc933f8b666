/*
 * Shows a frameless splash window and runs its logo animation in a blocking loop on the calling
 * thread. ShowSplash returns only after the last frame and leaves both the window and the
 * hour-glass cursor in place; HideSplash later removes the window but not the cursor.
 */
#include "ui/common/Splash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include "platform/Cursor.h"
#include "ui/common/Images.h"
#include "ui/common/Sound.h"

TfLSpl* fLSpl = nullptr;

TfLSpl::TfLSpl() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
  setFixedSize(276, 215);
  imSplashBmp = new QLabel(this);
  imSplashBmp->setGeometry(10, 26, 256, 138);
  imSplashBmp->setScaledContents(true);
  lSplashTitle = new QLabel(this);
  QFont F("Times New Roman");
  F.setPixelSize(15);
  F.setBold(true);
  lSplashTitle->setFont(F);
  lSplashTitle->setStyleSheet("color: black;");
  lSplashTitle->move(0, 177);
  if (QScreen* Screen = QGuiApplication::primaryScreen()) {
    QRect Area = Screen->geometry();
    move(Area.left() + (Area.width() - width()) / 2, Area.top() + (Area.height() - height()) / 2);
  }
}

void TfLSpl::paintEvent(QPaintEvent*) {
  QPainter G(this);
  G.fillRect(rect(), Qt::white);
  // The raised bevel, 2 pixels wide, and the grey outline inset by 4.
  G.setPen(QPen(QColor(240, 240, 240), 2));
  G.drawLine(1, 1, width() - 1, 1);
  G.drawLine(1, 1, 1, height() - 1);
  G.setPen(QPen(QColor(128, 128, 128), 2));
  G.drawLine(1, height() - 1, width() - 1, height() - 1);
  G.drawLine(width() - 1, 1, width() - 1, height() - 1);
  G.setPen(QColor(128, 128, 128));
  // The outline covers one pixel more than the width given: 4 + 267 = 271 leaves 4 columns free at
  // the right, as at the left.
  G.drawRect(4, 4, width() - 9, height() - 9);
}

void TfLSpl::ShowSplash(const std::string& TitleText) {
  SetScreenCursor(crHourGlass);
  Animating = true;
  Title = TitleText;
  if (fImages) imSplashBmp->setPixmap(fImages->imMBlurLogo[8]);
  lSplashTitle->setText(QString::fromStdString(Title));
  lSplashTitle->adjustSize();
  // The label must have its new size before it is centred.
  lSplashTitle->move((width() - lSplashTitle->width()) / 2, 177);
  show();
  raise();
  QApplication::processEvents();
  repaint();
  PlaySoundFile("trcss.wav");
  // Counts down from frame 8 to 1, at least 8 x 90 = 720 ms; without pictures the loop is skipped.
  for (int Frame = 8; Frame >= 1 && fImages; --Frame) {
    imSplashBmp->setPixmap(fImages->imMBlurLogo[Frame]);
    imSplashBmp->repaint();
    // User input is held back, so no click or key is handled in the middle of the animation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(90);
  }
  Animating = false;
  show();
  repaint();
}

void TfLSpl::HideSplash() {
  QThread::msleep(1000);
  hide();
}
