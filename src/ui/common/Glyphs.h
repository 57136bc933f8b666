#pragma once

#include <QIcon>
#include <QPixmap>

// The glyphs of the program's buttons, one function each. The general
// commands take the desktop's icon theme (freedesktop names) and fall back
// to a drawing of our own; the crossword's own commands and tools are always
// our own drawings. A button added later brings its glyph function here.

inline constexpr int GlyphSide = 16;

// Our own drawings, GlyphSide x GlyphSide; the document, zoom, print and
// settings ones stand in for the theme.
QPixmap AboutGlyph();
QPixmap PictogramsGlyph();
QPixmap StatisticsGlyph();
QPixmap NewGlyph();
QPixmap OpenGlyph();
QPixmap SaveGlyph();
QPixmap VerifyGlyph();
QPixmap GenerateGlyph();
QPixmap DeleteContentGlyph();
QPixmap DeleteUnprotectedGlyph();
QPixmap ZoomInGlyph();
QPixmap ZoomOutGlyph();
QPixmap MeteringGlyph();
QPixmap PrintGlyph();
QPixmap SettingsGlyph();
QPixmap CategoryRestrictionGlyph();

// The category tree's buttons of the word selection window.
QPixmap EnableAllCategoriesGlyph();
QPixmap DisableAllCategoriesGlyph();
QPixmap DatabaseRootGlyph();
QPixmap UserWordsGlyph();
QPixmap CollapseCategoriesGlyph();
QPixmap ExpandCategoriesGlyph();
QPixmap EditClueGlyph();

// The themed icons of the document, zoom, print and settings commands and
// the About box.
QIcon AboutIcon();
QIcon NewIcon();
QIcon OpenIcon();
QIcon SaveIcon();
QIcon ZoomInIcon();
QIcon ZoomOutIcon();
QIcon PrintIcon();
QIcon SettingsIcon();

// The design tools show the cell they paint, drawn by the grid's painter.
QPixmap ClueToolGlyph();
QPixmap WordToolGlyph();
QPixmap DummyToolGlyph();
QPixmap SecretToolGlyph();
