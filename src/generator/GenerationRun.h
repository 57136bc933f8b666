#pragma once

#include <string>

// The verification and generation run: checks a design still in phase 1,
// then (unless only verifying) fills the crossword from the dictionary with
// the letter generator, or resumes one in process. It writes its progress
// through the wait services (WaitServices.h), calls the main window through
// MainWindowServices.h and the small host below, and works on Kriz, Alg3,
// dm and Settings; so it runs headless in tests.

// The main window's own part of the run: its busy state, timers and the
// repaints the model services do not cover. Every default does nothing.
class TGenerationRunHost {
 public:
  virtual ~TGenerationRunHost() = default;

  // Start of the run: busy on, cursor watch stopped, state pictogram lit
  // and its heartbeat started.
  virtual void RunStarted() {}
  // End of the run: busy off, cursor watch on, heartbeat off, pictogram lit
  // and repainted.
  virtual void RunEnded() {}
  // True only while the filling algorithm itself runs.
  virtual void SetGeneratorRunning(bool Running) { (void)Running; }
  // Repaints the whole grid at once.
  virtual void RepaintGrid() {}
  // The word list and its counters follow the crossword.
  virtual void UpdateLists() {}
  // After the run: when the clue texts can show again, the clue cells are
  // repainted so that they come back.
  virtual void RestoreLegends() {}
  // Plays a sound of the sound folder once.
  virtual void PlaySound(const std::string& Name) { (void)Name; }
};

// Knobs of the run; the defaults are the program's.
struct TGenerationRunOptions {
  // Every pause and sleep of the run lasts this share of its length; the
  // tests pass 0 so that a run takes no time beyond its work.
  double PauseFactor = 1.0;
};

// The options the verify and generate commands run with; the user
// interface tests shorten the pauses here.
extern TGenerationRunOptions GenerationRunOptions;

// What the run came to.
struct TGenerationRunOutcome {
  bool DesignError = false;
  bool Interrupted = false;
  bool Success = false;
  // Still True when the design did not pass its checks (or the run stopped
  // before they passed); the verify command then restores the insolvable
  // areas the run removed.
  bool DesignNotConfirmed = true;
};

// The work of the verify (VerifyOnly) and generate commands, run inside the
// wait window. Host may be null (nothing of the main window's own part).
// Exceptions of the steps still run the consolidation, the closing of the
// dictionary tables and the closing part, then travel on.
TGenerationRunOutcome VerifyAndGenerate(bool VerifyOnly, TGenerationRunHost* Host,
                                        const TGenerationRunOptions& Options = {});
