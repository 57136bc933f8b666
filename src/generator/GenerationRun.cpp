/*
 * Takes a crossword through design checks, dictionary opening and word filling, reporting each
 * stage to the wait window and the log. Steps picks the path from the state of Kriz: a grid in
 * ksDesign is verified first, any other goes straight on, and a verify-only run ends there. The
 * steps tell their result through the shared out_ record and by returning early. Closing then
 * turns out_ and the final state into the summary, also after an exception, which is rethrown only
 * afterwards.
 */
#include "generator/GenerationRun.h"

#include <chrono>
#include <exception>
#include <thread>

#include "generator/Alg3.h"
#include "generator/WaitServices.h"
#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/Cursor.h"
#include "store/Dm.h"
#include "store/Settings.h"

namespace {

// The summary lines of the run (broken by "\r"), its log text and its
// sound (empty: none).
struct TRunSummary {
  std::string Lines;
  std::string LogText;
  std::string Sound;
};

// The order of the tests sets the precedence: a design error hides an interruption, and an
// interruption hides success. A run cancelled just as its last word was placed is thus reported as
// interrupted.
TRunSummary RunSummary(bool VerifyOnly, const TGenerationRunOutcome& Outcome, int State) {
  if (VerifyOnly) {
    if (Outcome.DesignError)
      return {"- The design is incorrect, crossword remains not verified",
              "The design is incorrect, crossword remains not verified", ""};
    if (Outcome.Interrupted)
      return {"- Verification of crossword was manually interrupted",
              "Verification of crossword was manually interrupted", ""};
    return {"- Crossword design is correct", "Crossword design is correct", ""};
  }
  if (Outcome.DesignError)
    return {"- Content generation did not start due to errors\r  in crossword design",
            "Content generation did not start due to errors in crossword design", ""};
  if (Outcome.Interrupted) {
    // The state still being ksDesign means that the run was stopped before Generation raised it to
    // ksReady, so the message speaks of verification even in a full run.
    if (State == ksDesign)
      return {"- Verification of crossword was manually interrupted",
              "Verification of crossword was manually interrupted", "bonewah.wav"};
    return {"- Crossword content generation was interrupted\r  (existing words remain valid)",
            "Crossword content generation was interrupted\rExisting words remain valid", "bonewah.wav"};
  }
  if (Outcome.Success) return {"- Done, all words generated", "Done, all words generated", "charge.wav"};
  // Above ksReady the grid may hold words from this or an earlier run, hence the longer text about
  // existing words.
  if (State > ksReady)
    return {"- Failed generating crossword content\r  (existing words remain valid)",
            "Failed generating crossword content\rExisting words remain valid", ""};
  return {"- Failed generating crossword content", "Failed generating crossword content", ""};
}

// One run's flow: each step that "finishes" returns false, and the closing
// part runs whatever way the steps ended.
class TRun {
 public:
  // A null Host selects the run's own default host. A caller's host is held by reference, not
  // copied, so it must outlive the run.
  TRun(bool VerifyOnly, TGenerationRunHost* Host, const TGenerationRunOptions& Options)
      : verifyOnly_(VerifyOnly), host_(Host ? *Host : defaultHost_), options_(Options) {}

  TGenerationRunOutcome Run() {
    out_.DesignNotConfirmed = true;
    host_.RunStarted();
    std::exception_ptr Error;
    try {
      Steps();
    } catch (...) {
      // The exception is parked so that Closing can still end the run for the host and write the
      // summary. The caller then gets the exception instead of an outcome.
      Error = std::current_exception();
    }
    Closing();
    if (Error) std::rethrow_exception(Error);
    return out_;
  }

 private:
  // Closes the dictionary tables when the steps leave, however they leave.
  struct TTablesGuard {
    ~TTablesGuard() {
      // The guard is built before Generation tests dm, so it can meet a null pointer here.
      if (dm) dm->CloseTables();
    }
  };

  void Sleep(int Ms) const {
    // The product is cut to whole milliseconds, and nothing is slept at zero or below. With a
    // factor of 0.5 a pause of 50 takes 25 ms; with a factor of 0 Pause still processes window
    // messages.
    const int Scaled = int(Ms * options_.PauseFactor);
    if (Scaled > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Scaled));
  }
  void Pause(int Ms) const {
    MainWindowProcessMessages();
    Sleep(Ms);
  }
  // True when the user asked to stop; the run then counts as interrupted.
  bool CancelTest() {
    if (!WaitCancelRequested()) return false;
    out_.Interrupted = true;
    return true;
  }

  // Needs an unfinished progress line as the last one in the wait window, because "ERROR!" is
  // appended to it.
  void DesignError(const std::string& Message) {
    out_.DesignError = true;
    WaitAppendToLastLine("ERROR!");
    WaitAddLine("  > " + Message);
    MainWindowLog("ERROR!: " + Message);
  }
  // The faulty cell blinks and the wait window stands beside it.
  void ShowFaultyCell(const TCellPos& Cell) {
    MainWindowStartBlink(Cell, 1);
    int X = 0, Y = 0;
    MainWindowPlaceNearCell(X, Y, Cell, WaitGetBounds());
    WaitMoveWindow(X, Y, Settings.AnimateWaitWindow);
  }
  void CheckFailure(const std::string& Message, const TCellPos& Cell) {
    DesignError(Message);
    ShowFaultyCell(Cell);
  }

  void Steps() {
    if (!Kriz) return;
    // Verify leaves the state at ksDesign even on success. The raise to ksReady happens below for
    // a verify-only run, and in Generation otherwise.
    if (Kriz->GetState() == ksDesign && !Verify()) return;
    out_.DesignNotConfirmed = false;
    if (verifyOnly_) {
      if (Kriz->GetState() == ksDesign) Kriz->SetState(ksReady);
      return;
    }
    Generation();
  }

  // Steps 2 to 8: false when the run finishes.
  bool Verify() {
    Pause(50);
    WaitAddLine("");
    WaitAddLine("- Removing insolvable areas ... ");
    Kriz->RemoveInsolvableAreas();
    host_.RepaintGrid();
    WaitAppendToLastLine("OK");
    if (CancelTest()) return false;

    Pause(50);
    WaitAddLine("");
    WaitAddLine("- Verifying crossword design " + Kriz->SizeText() + ":");
    WaitAddLine("");
    MainWindowLog("Verifying crossword design ...");
    if (CancelTest()) return false;

    std::string Msg, NumbersMsg;
    TCellPos Cell, NumbersCell;
    WaitAddLine("  1. Analysing secrets ... ");
    Pause(100);
    // The numbering is examined here but judged in step 2. Its message and cell have their own
    // variables, so that the result survives until the line of step 2 is on screen.
    Kriz->CheckSecretNumbers(NumbersMsg, NumbersCell);
    if (Kriz->Header.TajnickyCount < 1) {
      // Without secrets the run ends only if the settings demand one; otherwise it is a warning
      // and the remaining checks still run.
      if (Settings.SecretRequired) {
        out_.DesignError = true;
        WaitAppendToLastLine("ERROR!");
        WaitAddLine("   > crossword contains no secrets");
        MainWindowLog("ERROR!: the crossword contains no secrets");
        return false;
      }
      WaitAppendToLastLine("WARNING!");
      WaitAddLine("  > crossword contains no secrets");
    } else {
      WaitAppendToLastLine("OK");
    }
    if (CancelTest()) return false;

    WaitAddLine("  2. Checking numbering of secrets ... ");
    Pause(100);
    // The checks report through the cell: a valid position means a fault was found there, an
    // invalid one means the check passed.
    if (Kriz->IsValidPos(NumbersCell)) {
      CheckFailure(NumbersMsg, NumbersCell);
      return false;
    }
    WaitAppendToLastLine("OK");
    if (CancelTest()) return false;

    using TCheck = void (TKriz::*)(std::string&, TCellPos&);
    const struct {
      const char* Line;
      TCheck Check;
    } SecretChecks[] = {
        {"  3. Checking terminations of secrets ... ", &TKriz::CheckSecretEnds},
        {"  4. Checking solvability of secrets ... ", &TKriz::CheckSecretSolvable},
    };
    // Msg and Cell are shared by the checks. Since the first valid cell ends Verify, Cell is still
    // invalid whenever the next check starts.
    for (const auto& C : SecretChecks) {
      WaitAddLine(C.Line);
      Pause(100);
      (Kriz->*C.Check)(Msg, Cell);
      if (Kriz->IsValidPos(Cell)) {
        CheckFailure(Msg, Cell);
        return false;
      }
      WaitAppendToLastLine("OK");
      if (CancelTest()) return false;
    }

    WaitAddLine("  5. Clue analysis ... ");
    Pause(100);
    if (Settings.CheckCrossedCells) {
      Kriz->CheckWordCellsCrossed(Msg, Cell);
      if (Kriz->IsValidPos(Cell)) {
        CheckFailure(Msg, Cell);
        return false;
      }
    }
    if (!Kriz->Header.FloatingClues) {
      Kriz->CheckWordLengths(Msg, Cell);
      if (Kriz->IsValidPos(Cell)) {
        CheckFailure(Msg, Cell);
        return false;
      }
    }
    // The clue count tested next is read after this rebuild, so that it reflects the grid as
    // RemoveInsolvableAreas left it.
    Kriz->Recalculate(true);
    if (Kriz->ZadaniaCount < 1) {
      Kriz->ClearContent();
      Kriz->Recalculate(true);
      DesignError("the crossword must contain at least one solvable clue");
      return false;
    }
    WaitAppendToLastLine("OK");
    return true;
  }

  // Steps 11 to 21.
  void Generation() {
    std::string Msg;
    TCellPos Cell;
    // Verify makes the same test, but it is skipped for a grid already past ksDesign, so a resumed
    // crossword is tested only here.
    if (!Kriz->Header.FloatingClues) {
      Kriz->CheckWordLengths(Msg, Cell);
      if (Kriz->IsValidPos(Cell)) {
        // The flag is set directly, not through CheckFailure, because no progress line is waiting
        // for an "ERROR!" at this point.
        out_.DesignError = true;
        WaitAddLine("");
        WaitAddLine("- ERROR!: The word is too long");
        MainWindowLog("ERROR!: " + Msg);
        ShowFaultyCell(Cell);
        return;
      }
    }
    if (Kriz->GetState() < ksReady) MainWindowLog("Crossword design is correct");
    if (CancelTest()) return;

    Pause(50);
    WaitAddLine("");
    WaitAddLine("- Initiating internal structures ... ");
    // Declared before the tables are opened and living to the end of Generation, so the early
    // returns below close them too, and Consolidate still runs with them open.
    TTablesGuard Tables;
    {
      TCursorGuard Hourglass(crHourGlass);
      if (Kriz->GetState() == ksDesign) Kriz->SetState(ksReady);
      if (!dm || !dm->OpenKategorie()) {
        WaitAppendToLastLine("ERROR!");
        WaitAddLine("  > failed to open Tavelmirenox dictionary");
        MainWindowLog("ERROR!: failed to open Tavelmirenox dictionary");
        // Neither DesignError nor Interrupted is set, so the closing summary reports a plain
        // generation failure. The empty dictionary below ends the same way.
        return;
      }
      MainWindowProcessMessages();
      WaitAppendToLastLine("OK");
    }
    const int Words = dm->CountEnabledWords(MainWindowCategorySchema());
    if (Words <= 0) {
      WaitAddLine("  > ERROR!: current dictionary is empty");
      MainWindowLog("ERROR!: current dictionary is empty");
      return;
    }
    WaitAddLine("  > number of available words: " + std::to_string(Words));

    Kriz->Header.BacktrackLimit = Kriz->ComputeBacktrackLimit();
    WaitAddLine("  > max. number of backtracks allowed: " + (Kriz->Header.BacktrackLimit == -1
                                                                 ? std::string("UNLIMITED")
                                                                 : std::to_string(Kriz->Header.BacktrackLimit)));
    WaitAddLine("");
    MainWindowProcessMessages();
    if (CancelTest()) return;

    WaitMoveWindow(0, 0, Settings.AnimateWaitWindow);
    host_.RepaintGrid();

    // A cancellation may have turned a floating clue cell back into letters
    // since the slots were built; the generator must see the slots as the
    // grid now is.
    if (Kriz->StructureChanged) Kriz->Recalculate(true);

    // Each run counts its own steps against the limit just computed, its
    // synchronising run too: counting on from the stored count would stop a
    // crossword resumed after the limit at its first dead end.
    Kriz->Header.BacktrackCount = 0;
    bool PreparationCancelled = false;
    if (Settings.Algorithm == 2) {
      StartGenerationControls();
      // A failed preparation also leaves Success false. A cancelled one returns true with
      // Cancelled set and is turned into an interruption.
      if (!Alg3 || !Alg3->Prepare()) return;
      if (Alg3->Cancelled) {
        out_.Interrupted = true;
        PreparationCancelled = true;
      } else {
        WaitAppendToLastLine(" OK");
        WaitAddLine("");
      }
    }
    if (PreparationCancelled) return;

    if (Kriz->GetState() == ksInProcess) {
      WaitAddLine("- Resuming content generation:");
      MainWindowLog("Resuming content generation ...");
    } else {
      WaitAddLine("- Generating crossword content:");
      MainWindowLog("Generating crossword content ...");
    }
    WaitAddLine("");
    try {
      // Set to zero a second time so that backtracks counted during Prepare do not use up the
      // limit of the actual fill.
      Kriz->Header.BacktrackCount = 0;
      if (Settings.Algorithm == 1) {
        StartGenerationControls();
        out_.Success = RunAlgorithm([] { return Kriz->Generate(); });
      } else if (Settings.Algorithm == 2) {
        out_.Success = RunAlgorithm([] { return Alg3->Fill(false); });
      }
      // The return value is not needed: the call records a stop requested during the fill, even if
      // the algorithm reported success.
      CancelTest();
    } catch (...) {
      // A failed fill may leave words in the grid, so it is consolidated on this path as well
      // before the exception goes on to Run.
      Consolidate();
      throw;
    }
    Consolidate();
  }

  void StartGenerationControls() {
    WaitStopwatch(true);
    WaitSoundButton(Settings.GenerationSound);
  }

  template <class F>
  bool RunAlgorithm(F&& Algorithm) {
    try {
      // Both ways out reset the flag, so an exception cannot leave the host believing that the
      // generator still runs.
      host_.SetGeneratorRunning(true);
      const bool Result = Algorithm();
      host_.SetGeneratorRunning(false);
      return Result;
    } catch (...) {
      host_.SetGeneratorRunning(false);
      throw;
    }
  }

  // Step 20.6.
  void Consolidate() {
    // The grid is recalculated before stray letters are removed and clue texts reloaded; the
    // host's lists are updated last, from the finished content.
    Kriz->Recalculate(false);
    WaitAddLine("- Final consolidation ... ");
    if (Settings.Algorithm == 2 && Alg3) Alg3->RemoveStrayLetters();
    WaitAppendToLastLine(Kriz->ReloadClueTexts() ? "OK" : "ERROR!");
    host_.UpdateLists();
  }

  // Steps 22 to 24.
  void Closing() {
    WaitSoundFinish();
    host_.RunEnded();
    WaitAddLine("");
    // A run that failed without a design error or a cancellation and has no clue left is cleared.
    // This comes before RunSummary, which reads the state that results.
    if (!verifyOnly_ && !out_.DesignError && !out_.Interrupted && !out_.Success && Kriz && Kriz->ZadaniaCount < 1) {
      WaitAddLine("  > ERROR!: floating clue overload");
      MainWindowLog("ERROR!: floating clue overload");
      Sleep(250);
      Kriz->ClearContent();
      Kriz->Recalculate(true);
      host_.RepaintGrid();
    }
    const TRunSummary Summary = RunSummary(verifyOnly_, out_, Kriz ? Kriz->GetState() : int(ksClosed));
    if (verifyOnly_ && !out_.DesignError && !out_.Interrupted) out_.DesignNotConfirmed = false;
    WaitAddLine(Summary.Lines);
    MainWindowLog(Summary.LogText);
    if (!Summary.Sound.empty()) host_.PlaySound(Summary.Sound);
    host_.RestoreLegends();
  }

  bool verifyOnly_;
  // Must stay declared before host_: members are initialised in this order, and host_ may refer to
  // this one.
  TGenerationRunHost defaultHost_;
  TGenerationRunHost& host_;
  TGenerationRunOptions options_;
  TGenerationRunOutcome out_;
};

}  // namespace

TGenerationRunOptions GenerationRunOptions;

TGenerationRunOutcome VerifyAndGenerate(bool VerifyOnly, TGenerationRunHost* Host,
                                        const TGenerationRunOptions& Options) {
  // Each call builds a new TRun, so no outcome or interruption carries over from an earlier run.
  return TRun(VerifyOnly, Host, Options).Run();
}
