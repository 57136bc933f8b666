#pragma once

class TfKrizovka;

// The verify and generate commands' work once the command is known to be
// enabled: highlights cleared, the crossword page shown, the run inside the
// wait window, then blinking stopped, the insolvable areas restored after a
// verification that did not confirm the design, the window repainted and
// the pointer tracking run once. Nothing happens in state 0 (generate) or
// outside state 1 (verify).
void GenerateCommand(TfKrizovka& Main);
void VerifyCommand(TfKrizovka& Main);
