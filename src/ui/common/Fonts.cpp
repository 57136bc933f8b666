/*
 * Turns a design-time font name into a family name and builds a font of a given pixel height.
 */
#include "ui/common/Fonts.h"

QString FontFamily(const QString& DesignName) {
  QString Family = DesignName.trimmed();
  // Drops the space too: "Arial CE" becomes "Arial".
  if (Family.endsWith(" CE", Qt::CaseInsensitive)) Family.chop(3);
  if (Family.compare("arial", Qt::CaseInsensitive) == 0) Family = "Arial";
  return Family;
}

QFont ProgramFont(const QString& DesignName, int PixelSize) {
  QFont Font(FontFamily(DesignName));
  Font.setPixelSize(PixelSize);
  return Font;
}
