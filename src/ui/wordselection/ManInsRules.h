#pragma once

// The word selection window's enable rules and row colours as plain
// functions of the current row and the crossword, checked without a screen.

// The font colour of a candidate row, first match: used in the crossword
// (red), blocked (grey), rejected for this crossword (aqua when selected,
// else blue), otherwise the grid's own colour.
enum TCandidateColour { ccNormal, ccUsed, ccBlocked, ccRejectedSelected, ccRejected };
TCandidateColour CandidateColourFor(bool Used, int Category, bool Rejected, bool Selected);

// What the word buttons depend on.
struct TWordButtonInput {
  bool HasRow = false;            // the list shows a current row
  bool Placeable = true;          // every letter column holds a cell code
  bool Used = false;              // the word, or the same text, is in another slot
  bool CategoryDisabled = false;  // blocked, or its category is off in the active schema
  bool TermUsed = false;          // the same term is in another slot
  int Category = 0;               // the row's KATEGORIA
};
struct TWordButtonStates {
  bool Ok = false;
  bool ClueLabel = false;  // the clue label and the clue edit button
  bool DeleteVisible = false;
  bool ExcludeVisible = false;
  bool ActivateVisible = false;
};
TWordButtonStates WordButtonsFor(const TWordButtonInput& In);

// The schema buttons: Up below 9, Down above 0.
struct TSchemaButtons {
  bool Up = false;
  bool Down = false;
};
TSchemaButtons SchemaButtonsFor(int Schema);
// One step up (+1) or down (-1), kept within 0..9.
int SteppedSchema(int Schema, int Step);

// Which direction picture the button row shows for a slot direction: 0 the
// across picture, 1 the down picture, -1 neither.
int DirectionPictureFor(int Dir);
// The picture's top left in the button row: at the right end, 10 pixels in,
// vertically centred.
void DirectionPicturePlace(int PanelWidth, int PanelHeight, int PictureWidth, int PictureHeight, int& X, int& Y);
