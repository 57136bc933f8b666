#pragma once

#include <string>
#include <string_view>
#include <vector>

class TKriz;

// The word list export: a header line, one line per secret part, then one
// line per word, fields separated by ";". Hidden letters read "_ " as in the
// word list page.

inline constexpr const char* WordListHeader = "Cell;Direction;Clue;Length;Word;Category";

// A field as the list writes it: quoted, with inner quotes doubled, when it
// holds ";", a double quote or a line break, so that a spreadsheet reads it
// as one field; every other field as it stands.
std::string CsvField(std::string_view Text);

// The lines of the list (UTF-8, without line ends). A secret number that no
// clue cell carries has no line.
std::vector<std::string> WordListLines(const TKriz& Kriz);

// The whole file: the lines in Windows-1250, each ended by CR LF.
std::string WordListFileBytes(const TKriz& Kriz);

// The words whose clue text holds "???", the mark of a clue not yet defined.
int UndefinedClueCount(const TKriz& Kriz);
