#pragma once

#include <QFont>
#include <QString>

// The program's fonts by the names its windows were designed with. The
// Central European variants ("Arial CE") are no faces of their own here:
// fontconfig matches no such name and falls back to a wider face, which cuts
// labels, so they map to the face itself (Liberation Sans stands in for
// Arial with the same metrics).
QString FontFamily(const QString& DesignName);
QFont ProgramFont(const QString& DesignName, int PixelSize);
