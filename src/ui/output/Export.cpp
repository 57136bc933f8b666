/*
 * Draws the crossword grid into a picture or onto a printer page and writes pictures and bytes to
 * files. TGridPicture and PrintGrid both borrow the main window's grid painter, so each has the
 * screen grid drawn again when it is done. A picture goes on to SavePictureFile or the clipboard,
 * and both file writers share WriteFileReplacing. The printer and the drawing can be swapped
 * through two function objects, which must be set before the output that is to use them.
 */
#include "ui/output/Export.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "model/Kriz.h"
#include "store/Settings.h"
#include "ui/common/Startup.h"
#include "ui/mainwindow/Krizovka.h"
#include "ui/output/PrintRules.h"

namespace {

// The factory is built at the first call and handed out by reference, so SetPrinterFactory can
// replace it; it starts empty, and OutputPrinter then uses DefaultPrinter.
TPrinterFactory& PrinterFactory() {
  static TPrinterFactory Factory;
  return Factory;
}

TPictureDrawing& PictureDrawing() {
  static TPictureDrawing Drawing;
  return Drawing;
}

// The device's own account of a failure, or the system's for the last call
// where the device gives only its default text ("Unknown error"), as a write
// failing halfway through a picture leaves it.
std::string FailureReason(const QFileDevice& File, int Errno) {
  const QString DefaultText = QFile().errorString();
  if (File.error() != QFileDevice::NoError && File.errorString() != DefaultText)
    return File.errorString().toStdString();
  if (Errno != 0) return std::strerror(Errno);
  return "the file could not be written";
}

// The screen grid again, with the screen's layout.
void RedrawScreen(TfKrizovka& Main) {
  if (Kriz && Kriz->GetState() > ksClosed)
    Main.DrawScreenGrid(dfProtectedLime);
  else
    Main.DrawScreenGrid(dfGeometryOnly);
}

}  // namespace

TGridPicture::TPaintSuppression::TPaintSuppression(TfKrizovka& Main) : main_(Main) { main_.SuppressPaint = true; }

TGridPicture::TPaintSuppression::~TPaintSuppression() {
  main_.SuppressPaint = false;
  // An exception leaving a destructor would end the program, so a failed redraw is dropped here.
  try {
    RedrawScreen(main_);
  } catch (...) {
  }
}

// An early return leaves image_ null, which SavePictureFile and CopyGridToClipboard answer with
// false; the suppression is already in place by then and still ends with a screen redraw.
TGridPicture::TGridPicture(TfKrizovka& Main) : main_(Main), suppression_(Main) {
  if (!Kriz) return;
  const TPictureSize Size = ExportPictureSize(Kriz->GridWidth(), Kriz->GridHeight(), Settings.ExportDotsPerCell);
  if (Size.Width <= 0 || Size.Height <= 0) return;
  image_ = QImage(Size.Width, Size.Height, QImage::Format_RGB32);
  if (image_.isNull()) return;
  // A new QImage holds undefined pixels, so it is filled before anything is drawn.
  image_.fill(Qt::white);
  QPainter Canvas(&image_);
  if (PictureDrawing())
    PictureDrawing()(main_, Canvas, Size.Height, Size.Width);
  else
    main_.DrawGrid(Size.Height, Size.Width, &Canvas, cvPicture, dfNone);
}

void SetPictureDrawing(TPictureDrawing Drawing) { PictureDrawing() = std::move(Drawing); }

bool WriteFileReplacing(const std::string& Path, const std::function<bool(QIODevice&)>& Write, std::string& Reason) {
  QSaveFile File(QString::fromStdString(Path));
  if (!File.open(QIODevice::WriteOnly)) {
    Reason = FailureReason(File, errno);
    return false;
  }
  // The buffered bytes are written out and forced to the disk here, where a
  // full disk still shows with its reason; the commit only renames.
  errno = 0;
  bool Written = Write(File) && File.flush();
  // errno is kept at once, since later calls may change it before the reason is built.
  const int WriteErrno = errno;
  // fsync works on the bare handle without Qt's knowledge, so its failure shows in errno and not
  // in File.error().
  if (Written && ::fsync(File.handle()) != 0) {
    Reason = std::strerror(errno);
    Written = false;
  } else if (!Written) {
    Reason = FailureReason(File, WriteErrno);
  }
  if (!Written) {
    File.cancelWriting();
    return false;
  }
  errno = 0;
  if (!File.commit()) {
    Reason = FailureReason(File, errno);
    return false;
  }
  return true;
}

bool SavePictureFile(const QImage& Picture, const std::string& Path, std::string& Reason) {
  if (Picture.isNull()) {
    Reason = "there is no picture of the crossword";
    return false;
  }
  return WriteFileReplacing(Path, [&](QIODevice& File) { return Picture.save(&File, "BMP"); }, Reason);
}

bool SaveBytesFile(const std::string& Bytes, const std::string& Path, std::string& Reason) {
  // A short write counts as a failure too, so the target is not replaced by half a file.
  return WriteFileReplacing(
      Path, [&](QIODevice& File) { return File.write(Bytes.data(), qint64(Bytes.size())) == qint64(Bytes.size()); },
      Reason);
}

bool PrintGrid(TfKrizovka& Main, QPrinter& Printer, std::string& Error) {
  const int Height = Kriz ? Kriz->GridHeight() : 0, Width = Kriz ? Kriz->GridWidth() : 0;
  // The orientation has to be set before the printer's height and width are read for drawing,
  // because turning the page swaps them.
  Printer.setPageOrientation(PrintLandscape(Height, Width) ? QPageLayout::Landscape : QPageLayout::Portrait);
  Printer.setDocName(QString::fromStdString(CaptionPrefix() + Main.FileTitle));
  Printer.setFullPage(false);
  const std::string Name =
      (Printer.outputFormat() == QPrinter::PdfFormat ? Printer.outputFileName() : Printer.printerName()).toStdString();

  bool Done = false;
  Main.Printing = true;
  {
    QPainter Canvas;
    if (Canvas.begin(&Printer)) {
      try {
        // Lines as wide on paper as a pixel on a 96 dpi screen.
        QPen Pen(Qt::black);
        // A 600 dpi printer gives 6 and a 1200 dpi one 12; below 96 dpi the division gives 0,
        // which Qt takes as a cosmetic pen, so 1 is the least.
        Pen.setWidth(std::max(1, Printer.resolution() / 96));
        Canvas.setPen(Pen);
        Main.DrawGrid(Printer.height(), Printer.width(), &Canvas, cvPaper, dfClearFirst);
      } catch (...) {
        Canvas.end();
        Main.Printing = false;
        RedrawScreen(Main);
        throw;
      }
      // Ending the painter finishes the job, so success is judged only after it.
      Done = Canvas.end() && Printer.printerState() != QPrinter::Error;
    }
  }
  Main.Printing = false;
  RedrawScreen(Main);
  if (!Done) Error = PrintErrorText(Name);
  return Done;
}

std::unique_ptr<QPrinter> DefaultPrinter(std::string& Error) {
  const QPrinterInfo Info = QPrinterInfo::defaultPrinter();
  if (Info.isNull()) {
    Error = NoPrinterText();
    return nullptr;
  }
  return std::make_unique<QPrinter>(Info, QPrinter::HighResolution);
}

void SetPrinterFactory(TPrinterFactory Factory) { PrinterFactory() = std::move(Factory); }

std::unique_ptr<QPrinter> OutputPrinter(std::string& Error) {
  return PrinterFactory() ? PrinterFactory()(Error) : DefaultPrinter(Error);
}

bool CopyGridToClipboard(TfKrizovka& Main) {
  TGridPicture Picture(Main);
  if (Picture.Image().isNull()) return false;
  // The clipboard's QImage shares the pixel data by reference count, so the data outlives Picture.
  QApplication::clipboard()->setImage(Picture.Image());
  return true;
}
