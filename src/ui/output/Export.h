#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>

class QIODevice;
class QPainter;
class QPrinter;
class TfKrizovka;

// The grid's output through the main window's one grid painter: the export
// picture, the printed page and the clipboard copy, and the files they are
// written to.

// Draws the grid into a new picture of the export size for the current
// cell-size setting. The screen grid is not repainted while the object
// lives; when it goes, the picture is freed and the screen grid is drawn
// again, since the layout then describes the picture. Painting comes back
// also when drawing the picture fails.
class TGridPicture {
 public:
  explicit TGridPicture(TfKrizovka& Main);
  TGridPicture(const TGridPicture&) = delete;
  TGridPicture& operator=(const TGridPicture&) = delete;

  // Null when a picture of that size could not be made.
  const QImage& Image() const { return image_; }

 private:
  // Holds the screen grid's painting off for its lifetime, then lifts it
  // and draws the screen grid again; made first, so that it outlives the
  // picture and also runs when the drawing throws.
  class TPaintSuppression {
   public:
    explicit TPaintSuppression(TfKrizovka& Main);
    ~TPaintSuppression();
    TPaintSuppression(const TPaintSuppression&) = delete;
    TPaintSuppression& operator=(const TPaintSuppression&) = delete;

   private:
    TfKrizovka& main_;
  };

  TfKrizovka& main_;
  TPaintSuppression suppression_;
  QImage image_;
};

// How the picture is drawn: the main window's grid painter, or, for the
// tests, a drawing of their own (empty: the grid painter).
using TPictureDrawing = std::function<void(TfKrizovka& Main, QPainter& Canvas, int Height, int Width)>;
void SetPictureDrawing(TPictureDrawing Drawing);

// Writes a file through a temporary file beside it that is renamed over the
// target only once written whole, so a failure leaves the old file. False
// with the reason when writing failed.
bool WriteFileReplacing(const std::string& Path, const std::function<bool(QIODevice&)>& Write,
                        std::string& Reason);
bool SavePictureFile(const QImage& Picture, const std::string& Path, std::string& Reason);
bool SaveBytesFile(const std::string& Bytes, const std::string& Path, std::string& Reason);

// Prints the grid on one page of Printer: landscape when the grid is wider
// than high, the document named after the crossword, drawn at the page's
// full printable size; then the screen grid is drawn again. False with the
// message when the job could not be started or ended.
bool PrintGrid(TfKrizovka& Main, QPrinter& Printer, std::string& Error);

// The printer that printing uses: the system's default printer, or nullptr
// with the message when there is none. Tests put a PDF printer in its place.
using TPrinterFactory = std::function<std::unique_ptr<QPrinter>(std::string& Error)>;
std::unique_ptr<QPrinter> DefaultPrinter(std::string& Error);
void SetPrinterFactory(TPrinterFactory Factory);  // empty: the default printer
std::unique_ptr<QPrinter> OutputPrinter(std::string& Error);

// Puts the grid picture on the clipboard; False when no picture could be
// made.
bool CopyGridToClipboard(TfKrizovka& Main);
