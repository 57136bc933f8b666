/*
 * Turns plain values into answers for the main window: which controls are enabled, which action a
 * key stands for, where a mirrored cell lies, which text a message shows. No function keeps
 * anything between calls or touches a widget, so the same input gives the same answer. The
 * crossword state, 0 to 4, is the main selector, and the answers change mostly at 1 (design) and
 * at 2 and above (content).
 */
#include "ui/mainwindow/ControlRules.h"

#include <cstdio>

#include "ui/common/GridLayout.h"

TControlStates ControlStatesFor(const TControlInput& In) {
  TControlStates Out;
  const int S = In.State;
  Out.Statistics = S > 0;
  Out.Save = S > 0 && In.Modified;
  if (S < 2) {
    Out.DeleteContentEnabled = false;
    Out.DeleteContentVisible = true;
    Out.DeleteUnprotectedVisible = false;
  } else {
    Out.DeleteContentEnabled = true;
    // The two delete commands are shown in turn, never together. With 3 protected and 5 solved
    // words the one for unprotected words shows; with 3 and 3, or with none protected, the plain
    // one does.
    bool Unprotected = In.Protected > 0 && In.Solved > In.Protected;
    Out.DeleteContentVisible = !Unprotected;
    Out.DeleteUnprotectedVisible = Unprotected;
  }
  Out.Verify = S == 1;
  Out.Generate = S > 0 && S < 4;
  switch (S) {
    case 0:
    case 1: Out.GenerateHint = "Verify design and generate crossword content"; break;
    case 2: Out.GenerateHint = "Generate crossword content"; break;
    case 3: Out.GenerateHint = "Proceed generating of crossword content"; break;
    default: Out.GenerateHint.clear();
  }
  Out.Print = S > 0;
  // In state 0 both zoom flags keep their default of false, whatever zoom was passed in.
  if (S > 0) {
    Out.ZoomOut = In.Zoom > MinZoom;
    Out.ZoomIn = In.Zoom < MaxZoom;
  }
  Out.SwitchesVisible = S >= 1;
  Out.ShowWordsDown = Out.SwitchesVisible && In.ShowWords;
  Out.MeteringDown = Out.SwitchesVisible && In.ShowMetering;
  if (S >= 1) Out.ZoomText = ZoomText(In.Zoom);
  Out.Popup = S <= 0 ? gpNone : S == 1 ? gpDesign : gpWords;
  return Out;
}

bool MayDiscardWithoutAsking(int State, bool Modified, bool ConfirmDataLoss) {
  return State <= 0 || !Modified || !ConfirmDataLoss;
}

int CurrentToolOf(bool PanelUsable, bool ClueDown, bool WordDown, bool DummyDown, bool SecretDown) {
  if (!PanelUsable) return dtNone;
  if (DummyDown) return dtDummy;
  if (WordDown) return dtWord;
  if (ClueDown) return dtClue;
  if (SecretDown) return dtSecret;
  return dtNone;
}

bool InMirrorArea(const TCellPos& Pos, int Height, int Width) {
  return Pos.Row >= 3 && Pos.Row <= Height - 1 && Pos.Col >= 3 && Pos.Col <= Width - 1;
}

// The sum of a position and its mirror is Height + 2 or Width + 2. With Height 12, row 3 goes to
// 11 and row 7 to itself. Row 2 would land on 12, the frame, which is why InMirrorArea starts at
// 3. An unknown mode counts as central.
TCellPos MirrorOf(const TCellPos& Pos, int Mode, int Height, int Width) {
  switch (Mode) {
    case 0: return {Height + 2 - Pos.Row, Pos.Col};
    case 1: return {Pos.Row, Width + 2 - Pos.Col};
    default: return {Height + 2 - Pos.Row, Width + 2 - Pos.Col};
  }
}

TDesignPopupStates DesignPopupStatesFor(const TDesignPopupInput& In) {
  TDesignPopupStates Out;
  Out.ItemsVisible = In.InnerCell;
  Out.SymmetryEnabled = In.Height >= 5 && In.Width >= 5;
  Out.DispersionEnabled = In.WordCount >= 1;
  Out.CheckedTool = In.Tool;
  Out.FillsEnabled = !(In.InnerCell && In.SecretCell);
  return Out;
}

// The texts end in a blank line because the caller appends the file name directly.
std::string OpenErrorText(int Result) {
  switch (Result) {
    case -2: return "Error on opening file:\r\r";
    case -3: return "Error on reading file:\r\r";
    case -4: return "Error on closing file:\r\r";
    case -5: return "You selected a non-existing file:\r\r";
    case -6: return "Bad file format:\r\r";
    case -7: return "Incorrect language version in:\r\r";
    default: return "Unknown error on opening file:\r\r";
  }
}

std::string SaveErrorText(int Result) {
  switch (Result) {
    case -1:
      return "The crossword was saved, but not its word category switches (the category table could not be "
             "opened):\r\r";
    case -2: return "Error on creating file:\r\r";
    case -3: return "Error on writing to file:\r\r";
    case -4: return "Error on closing file:\r\r";
    default: return "Unknown error on writing to file:\r\r";
  }
}

bool SaveResultIsWarning(int Result) { return Result == -1; }

std::string SecretRemovalQuestion(bool BothSecrets) {
  return BothSecrets ? "This operation will remove both secrets!\r\rAre you sure you want to continue?"
                     : "This operation will remove the secret!\r\rAre you sure you want to continue?";
}

TKeyAction KeyActionFor(const TKeyInput& In) {
  const char K = In.Key;
  // Plain char may be signed, and a byte such as 0xE8 would then be negative and never equal the
  // constants below.
  const unsigned char U = static_cast<unsigned char>(K);
  // Space toggles the pages: it matches here on the grid page and in the next line on the other
  // one. Where the list is not available it falls through to kaNone.
  if ((K == ' ' || K == 't' || K == 'T') && In.GridPageShown && In.ListTabVisible && In.State >= 2) return kaShowList;
  if ((K == ' ' || K == 'g' || K == 'G') && !In.GridPageShown) return kaShowGrid;
  if (K == '+') return kaZoomIn;
  if (K == '-') return kaZoomOut;
  if (K == 'c' || K == 'C') return In.MouseOverGrid ? kaCentre : kaNone;
  if (K == 'r' || K == 'R') return kaGenerate;
  // The number row; a Slovak keyboard types these letters on 2 to 6.
  int Digit = 0;
  if (K >= '1' && K <= '6')
    Digit = K - '0';
  else if (U == 0xBE)
    Digit = 2;
  else if (U == 0x9A)
    Digit = 3;
  else if (U == 0xE8)
    Digit = 4;
  else if (U == 0x9D)
    Digit = 5;
  else if (U == 0x9E)
    Digit = 6;
  if (Digit == 0) return kaNone;
  // In design, keys 5 and 6 have no tool, and the bound also keeps the index inside the five
  // entries. On the list page a digit does nothing in this state.
  if (In.State == 1 && In.GridPageShown) {
    static const TKeyAction Tools[] = {kaNone, kaToolClue, kaToolWord, kaToolDummy, kaToolSecret};
    return Digit <= 4 ? Tools[Digit] : kaNone;
  }
  if (In.State >= 2) {
    static const TKeyAction Words[] = {kaNone,       kaEditClue, kaProtect,       kaExclude,
                                       kaInsertWord, kaListGrid, kaSwitchCellType};
    return Words[Digit];
  }
  return kaNone;
}

std::string StatisticsText(const TStatisticsInput& In) {
  // Each label is padded to 32 characters after its leading blank.
  auto Line = [](const std::string& Label, const std::string& Value) {
    std::string Text = " " + Label;
    // The 32 include the leading blank: "Crossword size:" makes 16 characters with it and gets 16
    // more. A longer label would run straight into its value.
    if (Text.size() < 32) Text.append(32 - Text.size(), ' ');
    return "\r" + Text + Value;
  };
  char Average[32];
  std::snprintf(Average, sizeof Average, "%.2f", In.AverageWordLen);
  return Line("Crossword status:", In.StateText) + Line("Crossword size:", In.SizeText) +
         Line("Number of secrets:", std::to_string(In.Secrets)) +
         Line("Solved / All clues:", std::to_string(In.Solved) + " / " + std::to_string(In.Words)) +
         Line("Min. / Max. word length:", std::to_string(In.MinWordLen) + " / " + std::to_string(In.MaxWordLen)) +
         Line("Average word length:", Average) + "\r";
}

std::string AboutText(const std::string& Version, const std::string& Web, const std::string& Email) {
  return "\r          Tavelmirenox, ver. " + Version + " (EN)\r\r  " + Web + " / " + Email;
}
