/*
 * Runs VerifyAndGenerate on small crosswords and checks what each run leaves behind: the
 * crossword's state, the wait window's lines, the log, the sounds and the calls to the host. A
 * test builds dictionary and grid with Use, then sets the state and the settings, since the state
 * decides whether the run verifies, generates or resumes. Run then makes the call and checks that
 * the placed words are whole. The recorders keep adding to their lists, so a test with several
 * runs clears the ones it reads before the next run.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "generator/GenerationRun.h"
#include "platform/Random.h"
#include "support/RecordingMainWindow.h"

namespace {

// The main window's own part of the run, written down call by call.
class TRecordingRunHost : public TGenerationRunHost {
 public:
  std::vector<std::string> Calls;
  std::vector<std::string> Sounds;
  // True from RunStarted to RunEnded, so a false value after a run that started shows that the run
  // was closed as well.
  bool Busy = false;
  bool GeneratorRunningDuringFill = false;

  void RunStarted() override {
    Busy = true;
    Calls.push_back("RunStarted");
  }
  void RunEnded() override {
    Busy = false;
    Calls.push_back("RunEnded");
  }
  void SetGeneratorRunning(bool Running) override {
    Calls.push_back(Running ? "GeneratorRunning on" : "GeneratorRunning off");
    if (Running) GeneratorRunningDuringFill = true;
  }
  void RepaintGrid() override { Calls.push_back("RepaintGrid"); }
  void UpdateLists() override { Calls.push_back("UpdateLists"); }
  void RestoreLegends() override { Calls.push_back("RestoreLegends"); }
  // Sounds are kept out of Calls, so the first and last entries there stay the host's steps
  // whatever is played.
  void PlaySound(const std::string& Name) override { Sounds.push_back(Name); }
  int Count(const std::string& Call) const { return int(std::count(Calls.begin(), Calls.end(), Call)); }
};

// Records the stopwatch and sound calls too, and can cancel once a given
// line has been written (after a number of further questions).
class TRunWaitWindow : public TRecordingWaitWindow {
 public:
  std::vector<std::string> Controls;
  std::string CancelOnceLine;
  // Counts down once the line is there: 0 cancels at the first question after it, 2 lets two
  // questions pass and cancels at the third. It goes below zero and stays there, so later
  // questions are answered yes too until it is set again.
  int QuestionsAfterLine = 0;

  bool CancelRequested() override {
    // The base window is asked first, so its own CancelAfter still works; an empty CancelOnceLine
    // leaves the decision to it alone.
    if (TRecordingWaitWindow::CancelRequested()) return true;
    if (CancelOnceLine.empty() || !HasLine(CancelOnceLine)) return false;
    return --QuestionsAfterLine < 0;
  }
  void Stopwatch(bool Start) override { Controls.push_back(Start ? "Stopwatch start" : "Stopwatch stop"); }
  void SoundButton(bool On) override { Controls.push_back(On ? "SoundButton on" : "SoundButton off"); }
  void SoundFinish() override { Controls.push_back("SoundFinish"); }
};

class GenerationRun : public GeneratorTest {
 protected:
  TRecordingMainWindow Main;
  TRunWaitWindow W;  // installed after the fixture's own, so it is the one used
  TRecordingRunHost Host;

  void SetUp() override {
    GeneratorTest::SetUp();
    // A fixed seed makes each test's fill repeatable. A test that needs another course of the fill
    // seeds again after this.
    Randomize(7);
  }

  // As the fixture's, but the category table counts the words, as the run
  // asks it how many words the schema enables.
  void Use(const std::vector<std::string>& Dict, const std::vector<std::string>& Design) {
    // Taken down in reverse order: first the global pointer to the crossword, then the crossword,
    // then its dictionary. The explicit reset also matters for the dictionary, as make_unique
    // below would otherwise build the new one while the old one still exists.
    Kriz = nullptr;
    K.reset();
    Dictionary.reset();
    std::vector<TCategoryRow> Categories = TInstallDataWriter::OwnWordsCategories();
    // Top categories, those with parent -1, keep their count; the ones below them get the size of
    // the word list. The run's line "number of available words: 6" comes from here.
    for (TCategoryRow& Row : Categories)
      if (Row.parent != -1) Row.wordCount = int(Dict.size());
    Dictionary = std::make_unique<TTestDictionary>(Words(Dict), Categories);
    ASSERT_TRUE(Dictionary->Ready());
    K = MakeDesign(Design);
    Kriz = K.get();
    // Every test starts past the verification; one that wants the design checked sets ksDesign
    // after Use. The limit of -1 means unlimited.
    K->SetState(ksReady);
    K->Header.BacktrackLimit = -1;
  }

  // The run, and the check that holds after any end of it.
  TGenerationRunOutcome Run(bool VerifyOnly) {
    const TGenerationRunOutcome Out = VerifyAndGenerate(VerifyOnly, &Host, TGenerationRunOptions{.PauseFactor = 0});
    ExpectPlacedWordsWhole(*K);
    return Out;
  }
  bool Logged(const std::string& Text) const { return Main.Count("Log " + Text) > 0; }
  // The lines from the first equal to From on.
  std::vector<std::string> LinesFrom(const std::string& From) const {
    // When no line equals From, the result is empty, so a comparison with the expected lines fails
    // instead of reading past the end.
    auto It = std::find(W.Lines.begin(), W.Lines.end(), From);
    return {It, W.Lines.end()};
  }
};

// The lines for Square3, whose three-letter words and clue cells make a 4 x 4 grid. The missing
// secret is a mere warning as long as SecretRequired is off; with it on, the first check ends in
// an error.
const std::vector<std::string> VerifiedLines = {
    "",
    "- Removing insolvable areas ... OK",
    "",
    "- Verifying crossword design (4 x 4):",
    "",
    "  1. Analysing secrets ... WARNING!",
    "  > crossword contains no secrets",
    "  2. Checking numbering of secrets ... OK",
    "  3. Checking terminations of secrets ... OK",
    "  4. Checking solvability of secrets ... OK",
    "  5. Clue analysis ... OK",
};

TEST_F(GenerationRun, VerifyingASoundDesignMakesItReadyWithoutSound) {
  Use(SquareWords, Square3);
  K->SetState(ksDesign);
  const TGenerationRunOutcome Out = Run(true);
  std::vector<std::string> Expected = VerifiedLines;
  Expected.insert(Expected.end(), {"", "- Crossword design is correct"});
  // The whole list is compared, so a line too many fails as well as a missing one.
  EXPECT_EQ(W.Lines, Expected);
  EXPECT_EQ(K->GetState(), ksReady);
  // Success stands for a finished fill, so it stays false here although the design is correct.
  EXPECT_FALSE(Out.DesignError || Out.Interrupted || Out.Success || Out.DesignNotConfirmed);
  EXPECT_TRUE(Logged("Verifying crossword design ..."));
  EXPECT_TRUE(Logged("Crossword design is correct"));
  EXPECT_TRUE(Host.Sounds.empty());
  EXPECT_EQ(Host.Calls.front(), "RunStarted");
  EXPECT_FALSE(Host.Busy);
  // RestoreLegends comes after RunEnded: the host is already idle, yet this is the last call.
  EXPECT_EQ(Host.Calls.back(), "RestoreLegends");
  // Nothing of the generation: no stopwatch, no sound toggle; the toggle is
  // still finished so that its setting is stored.
  EXPECT_EQ(W.Controls, std::vector<std::string>{"SoundFinish"});
  EXPECT_EQ(Host.Count("GeneratorRunning on"), 0);
}

TEST_F(GenerationRun, ARequiredSecretThatIsMissingIsADesignError) {
  Use(SquareWords, Square3);
  K->SetState(ksDesign);
  Settings.SecretRequired = true;
  // Both passes use the same crossword. The error leaves it in ksDesign, so the second pass
  // verifies it again from the start.
  for (bool VerifyOnly : {true, false}) {
    SCOPED_TRACE(VerifyOnly);
    W.Lines.clear();
    const TGenerationRunOutcome Out = Run(VerifyOnly);
    EXPECT_TRUE(Out.DesignError);
    EXPECT_TRUE(Out.DesignNotConfirmed);
    EXPECT_EQ(K->GetState(), ksDesign);
    const std::vector<std::string> Tail = LinesFrom("  1. Analysing secrets ... ERROR!");
    // The message is indented by three spaces here, while the warning in VerifiedLines has two.
    // The two kinds of run differ in the closing lines alone.
    const std::vector<std::string> Expected =
        VerifyOnly
            ? std::vector<std::string>{"  1. Analysing secrets ... ERROR!", "   > crossword contains no secrets", "",
                                       "- The design is incorrect, crossword remains not verified"}
            : std::vector<std::string>{"  1. Analysing secrets ... ERROR!", "   > crossword contains no secrets", "",
                                       "- Content generation did not start due to errors", "  in crossword design"};
    EXPECT_EQ(Tail, Expected);
    EXPECT_TRUE(Logged("ERROR!: the crossword contains no secrets"));
    EXPECT_TRUE(Host.Sounds.empty());
  }
  // The window splits this sentence over two lines, the log has it in one.
  EXPECT_TRUE(Logged("Content generation did not start due to errors in crossword design"));
}

// A failing check ends the run with the check's message, blinks its cell and
// moves the wait window beside it.
TEST_F(GenerationRun, AFailingCheckReportsItsCell) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Design;
    TCellPos Secret;  // made a secret cell when valid
    bool CheckCrossed;
    std::string FailedLine;
    std::vector<std::string> Message;
    TCellPos Cell;
  };
  // Designs start at grid position (2, 2), and messages show positions one lower. In the first
  // case the secret letter at (3, 3), shown as [2, 2], has an outside cell above it and so no clue
  // for the down direction. In the second the outside cell at (2, 4), shown as [1, 3], stands
  // above two letters that lack a down clue.
  const TCase Cases[] = {
      {"an unsolvable secret cell",
       {"#x##", "#...", "#..."},
       {3, 3},
       false,
       "  4. Checking solvability of secrets ... ERROR!",
       {"  > secret cell [2, 2] is insolvable", "    (missing corresponding clue)"},
       {3, 3}},
      {"a letter cell below an outside cell",
       {"##x", "#..", "#.."},
       {},
       true,
       "  5. Clue analysis ... ERROR!",
       {"  > cell [1, 3] causes insolvability of other cells,", "    direction: down"},
       {2, 4}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Use(SquareWords, C.Design);
    if (K->IsValidPos(C.Secret)) K->SetCellKind(C.Secret, ckSecret);
    K->SetState(ksDesign);
    Settings.CheckCrossedCells = C.CheckCrossed;
    // With this on, the move is recorded with "animated" after the position; the position itself
    // must be the one the main window answers, 123 and 45.
    Settings.AnimateWaitWindow = true;
    Main.PlaceX = 123;
    Main.PlaceY = 45;
    W.Lines.clear();
    W.Moves.clear();
    // Drops the calls of the case before, so that the counts of exactly one below belong to this
    // case.
    Main.Clear();
    const TGenerationRunOutcome Out = Run(true);
    EXPECT_TRUE(Out.DesignError);
    EXPECT_TRUE(Out.DesignNotConfirmed);
    EXPECT_EQ(K->GetState(), ksDesign);
    const std::vector<std::string> Tail = LinesFrom(C.FailedLine);
    ASSERT_GE(Tail.size(), 1 + C.Message.size());
    // The message must follow the failed check at once. Lines between it and the closing line are
    // not compared.
    EXPECT_EQ(std::vector<std::string>(Tail.begin() + 1, Tail.begin() + 1 + long(C.Message.size())), C.Message);
    EXPECT_EQ(Tail.back(), "- The design is incorrect, crossword remains not verified");
    EXPECT_EQ(Main.Count("StartBlink " + std::to_string(C.Cell.Row) + " " + std::to_string(C.Cell.Col) + " 1"), 1);
    // The recording wait window is 100 x 50.
    EXPECT_EQ(Main.Count("PlaceNearCell " + std::to_string(C.Cell.Row) + " " + std::to_string(C.Cell.Col) + " 100 50"),
              1);
    EXPECT_EQ(W.Moves, std::vector<std::string>{"123 45 animated"});
  }
}

TEST_F(GenerationRun, GeneratingAReadyCrosswordCompletesItWithTheSuccessSound) {
  Use(SquareWords, Square3);
  Settings.GenerationSound = true;
  const TGenerationRunOutcome Out = Run(false);
  EXPECT_TRUE(Out.Success);
  EXPECT_FALSE(Out.DesignNotConfirmed);
  EXPECT_EQ(K->GetState(), ksCompleted);
  ExpectDictionaryWordsOnce(SquareWords);
  // No verification lines in state 2.
  ASSERT_GE(W.Lines.size(), 5u);
  const std::vector<std::string> Head(W.Lines.begin(), W.Lines.begin() + 5);
  EXPECT_EQ(Head,
            (std::vector<std::string>{"", "- Initiating internal structures ... OK", "  > number of available words: 6",
                                      "  > max. number of backtracks allowed: UNLIMITED", ""}));
  EXPECT_TRUE(W.HasLine("- Generating crossword content:"));
  EXPECT_TRUE(W.HasLine("- Final consolidation ... OK"));
  const std::vector<std::string> End(W.Lines.end() - 2, W.Lines.end());
  EXPECT_EQ(End, (std::vector<std::string>{"", "- Done, all words generated"}));
  EXPECT_EQ(Host.Sounds, std::vector<std::string>{"charge.wav"});
  EXPECT_TRUE(Logged("Generating crossword content ..."));
  EXPECT_TRUE(Logged("Done, all words generated"));
  EXPECT_FALSE(Logged("Crossword design is correct"));  // only logged for a design in phase 1
  // The window went to the top left corner before the fill.
  EXPECT_EQ(W.Moves, std::vector<std::string>{"0 0"});
  EXPECT_EQ(W.Controls, (std::vector<std::string>{"Stopwatch start", "SoundButton on", "SoundFinish"}));
  // One on and one off: the generator is marked as running for a single stretch and released
  // again.
  EXPECT_EQ(Host.Count("GeneratorRunning on"), 1);
  EXPECT_EQ(Host.Count("GeneratorRunning off"), 1);
  EXPECT_EQ(Host.Count("UpdateLists"), 1);
  EXPECT_FALSE(Host.Busy);
}

TEST_F(GenerationRun, GeneratingADesignVerifiesItFirst) {
  Use(SquareWords, Square3);
  K->SetState(ksDesign);
  Settings.GenerationSound = false;
  const TGenerationRunOutcome Out = Run(false);
  EXPECT_TRUE(Out.Success);
  EXPECT_EQ(K->GetState(), ksCompleted);
  ASSERT_GT(W.Lines.size(), VerifiedLines.size());
  EXPECT_EQ(std::vector<std::string>(W.Lines.begin(), W.Lines.begin() + long(VerifiedLines.size())), VerifiedLines);
  // The fill's first lines follow the verification directly. A verify-only run writes "- Crossword
  // design is correct" to the window at this point; a generating run has that text in the log but
  // not here.
  EXPECT_EQ(W.Lines[VerifiedLines.size()], "");
  EXPECT_EQ(W.Lines[VerifiedLines.size() + 1], "- Initiating internal structures ... OK");
  EXPECT_TRUE(Logged("Crossword design is correct"));
  EXPECT_EQ(W.Controls, (std::vector<std::string>{"Stopwatch start", "SoundButton off", "SoundFinish"}));
}

TEST_F(GenerationRun, ACancelledRunSaysWhereItStopped) {
  struct TCase {
    const char* Name;
    int State;
    int CancelAfter;  // questions, -1: use the line below
    std::string CancelOnceLine;
    std::vector<std::string> Summary;
    const char* LogText;
  };
  // The first case cancels by the number of questions, early enough to fall into the verification.
  // The second waits for the heading of the fill, so that preparation is over; the words are still
  // consolidated before the run ends.
  const TCase Cases[] = {
      {"during the verification",
       ksDesign,
       1,
       "",
       {"", "- Verification of crossword was manually interrupted"},
       "Verification of crossword was manually interrupted"},
      {"during the fill",
       ksReady,
       -1,
       "- Generating crossword content:",
       {"- Final consolidation ... OK", "", "- Crossword content generation was interrupted",
        "  (existing words remain valid)"},
       "Crossword content generation was interrupted\rExisting words remain valid"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Use(SquareWords, Square3);
    K->SetState(C.State);
    W.Lines.clear();
    // The window lives through both cases, so the question counters must start afresh, or the
    // first case's questions would count towards the second.
    W.CancelQuestions = 0;
    W.CancelAfter = C.CancelAfter;
    W.CancelOnceLine = C.CancelOnceLine;
    W.QuestionsAfterLine = 0;
    Host.Sounds.clear();
    const TGenerationRunOutcome Out = Run(false);
    EXPECT_TRUE(Out.Interrupted);
    EXPECT_FALSE(Out.Success);
    ASSERT_GE(W.Lines.size(), C.Summary.size());
    EXPECT_EQ(std::vector<std::string>(W.Lines.end() - long(C.Summary.size()), W.Lines.end()), C.Summary);
    EXPECT_TRUE(Logged(C.LogText));
    EXPECT_EQ(Host.Sounds, std::vector<std::string>{"bonewah.wav"});
    EXPECT_NE(K->GetState(), ksCompleted);
  }
}

TEST_F(GenerationRun, AResumedCrosswordKeepsItsWordsAndSaysSo) {
  Use(SquareWords, Square3);
  // The slot is found by its clue cell (3, 2); its letters begin one column on, which is why the
  // word is read back from (3, 3).
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "BAT", 10, 255));
  K->SetState(ksInProcess);
  // Any count but zero would do: it has to differ from what the reset leaves, so that the check at
  // the end can tell.
  K->Header.BacktrackCount = 17;
  const TGenerationRunOutcome Out = Run(false);
  EXPECT_TRUE(Out.Success);
  EXPECT_EQ(K->GetState(), ksCompleted);
  EXPECT_EQ(GridLine(*K, 3, 3, drAcross, 3), "BAT");
  const auto Sync = std::find(W.Lines.begin(), W.Lines.end(), "- Synchronizing with already generated words ... OK");
  const auto Resume = std::find(W.Lines.begin(), W.Lines.end(), "- Resuming content generation:");
  EXPECT_NE(Sync, W.Lines.end());
  EXPECT_LT(Sync, Resume);
  EXPECT_FALSE(W.HasLine("- Generating crossword content:"));
  EXPECT_TRUE(Logged("Resuming content generation ..."));
  // The count is reset just before the fill, after the synchronising run.
  EXPECT_EQ(+K->Header.BacktrackCount, 0);
}

TEST_F(GenerationRun, ACrosswordStoppedAtTheBacktrackLimitCanBeResumed) {
  Use(DeadEndWords, Square2);
  Settings.LimitBacktracks = true;
  Settings.BacktrackRatio = 0.5;  // two steps for the four words
  // Replaces the seed from SetUp, so that the course which runs into the limit is the same each
  // time.
  Randomize(1);
  EXPECT_FALSE(Run(false).Success);
  ASSERT_TRUE(W.HasLine("  > ERROR!: too many backtrack steps"));
  ASSERT_EQ(K->GetState(), ksInProcess);
  // The limit is two, and the step that goes past it is counted before the fill stops, which
  // leaves three.
  EXPECT_EQ(+K->Header.BacktrackCount, 3);

  // The resumed run counts its own steps: its synchronising run drops the
  // letter that cannot stay instead of stopping at the stored count, and the
  // fill goes on.
  W.Lines.clear();
  Main.Clear();
  EXPECT_FALSE(Run(false).Success);
  EXPECT_TRUE(W.HasLine("- Synchronizing with already generated words ... OK"));
  EXPECT_TRUE(W.HasLine("- Resuming content generation:"));
  // The count starts again from zero before the fill, so anything above zero comes from steps of
  // the resumed fill itself.
  EXPECT_GT(+K->Header.BacktrackCount, 0);
}

TEST_F(GenerationRun, TheBacktrackLimitIsComputedAndShown) {
  struct TCase {
    bool Limit;
    double Ratio;
    std::string Line;
    int Value;
  };
  // The limit is the ratio times the six words of the grid: 2.0 gives 12 and 0.5 gives 3. With the
  // limit off the ratio is ignored and -1 is stored.
  const TCase Cases[] = {
      {false, 2.0, "  > max. number of backtracks allowed: UNLIMITED", -1},
      {true, 2.0, "  > max. number of backtracks allowed: 12", 12},
      {true, 0.5, "  > max. number of backtracks allowed: 3", 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Line);
    Use(SquareWords, Square3);
    // A value no case expects, so a run that left the header alone would be noticed.
    K->Header.BacktrackLimit = 99;
    Settings.LimitBacktracks = C.Limit;
    Settings.BacktrackRatio = C.Ratio;
    W.Lines.clear();
    // The outcome is left open, since a low limit may stop the fill; the line and the stored limit
    // are what counts.
    Run(false);
    EXPECT_TRUE(W.HasLine(C.Line));
    EXPECT_EQ(+K->Header.BacktrackLimit, C.Value);
  }
}

TEST_F(GenerationRun, AnUnusableDictionaryEndsTheRunAsFailed) {
  Use(SquareWords, Square3);
  K->SetState(ksDesign);
  Tdm* Saved = dm;
  dm = nullptr;
  const TGenerationRunOutcome Out = Run(false);
  // Put back before the checks, because the second half of the test needs the dictionary module
  // again.
  dm = Saved;
  // With none of the three flags set, the run simply failed: the design was in order and nobody
  // cancelled.
  EXPECT_FALSE(Out.Success || Out.DesignError || Out.Interrupted);
  // The design was verified before the dictionary was opened.
  EXPECT_EQ(K->GetState(), ksReady);
  const std::vector<std::string> Tail = LinesFrom("- Initiating internal structures ... ERROR!");
  EXPECT_EQ(Tail, (std::vector<std::string>{"- Initiating internal structures ... ERROR!",
                                            "  > failed to open Tavelmirenox dictionary", "",
                                            "- Failed generating crossword content"}));
  EXPECT_TRUE(Logged("ERROR!: failed to open Tavelmirenox dictionary"));
  EXPECT_TRUE(Host.Sounds.empty());

  // A schema without enabled words.
  Use(SquareWords, Square3);
  // The schema the main window answers must be the one emptied on the next line. With different
  // numbers the run would still find enabled words. Both come after Use, which builds a new
  // dictionary.
  Main.CategorySchemaAnswer = 3;
  dm->SetAllCategoriesEnabled(false, 3);
  W.Lines.clear();
  Run(false);
  EXPECT_EQ(LinesFrom("  > ERROR!: current dictionary is empty"),
            (std::vector<std::string>{"  > ERROR!: current dictionary is empty", "",
                                      "- Failed generating crossword content"}));
  EXPECT_EQ(K->GetState(), ksReady);
}

TEST_F(GenerationRun, TheWordByWordAlgorithmVerifiesAndFails) {
  Use(SquareWords, Square3);
  // The placed word gives the failed run something to keep: the closing lines then add that
  // existing words remain valid, which the failures on an empty grid above do not.
  ASSERT_TRUE(K->PlaceSolution(SlotAt(*K, 3, 2, drAcross), 1, "BAT", 10, 255));
  K->SetState(ksInProcess);
  Settings.Algorithm = 1;
  Settings.GenerationSound = false;
  const TGenerationRunOutcome Out = Run(false);
  EXPECT_FALSE(Out.Success);
  EXPECT_FALSE(W.HasLine("- Creating problem tree ."));
  const std::vector<std::string> End(W.Lines.end() - 3, W.Lines.end());
  EXPECT_EQ(End,
            (std::vector<std::string>{"", "- Failed generating crossword content", "  (existing words remain valid)"}));
  EXPECT_TRUE(Logged("Failed generating crossword content\rExisting words remain valid"));
  EXPECT_EQ(W.Controls, (std::vector<std::string>{"Stopwatch start", "SoundButton off", "SoundFinish"}));
  // The run got as far as starting the generator, so this failure is not one of preparation.
  EXPECT_EQ(Host.Count("GeneratorRunning on"), 1);
}

TEST_F(GenerationRun, StaleSlotsAreRebuiltBeforeTheGeneratorIsPrepared) {
  Use(SquareWords, Square3);
  // As a cancellation leaves them: the grid changed, the slot list not yet.
  K->ZadaniaCount = 0;
  // The flag asks for the rebuild. Without it the run would have no slots to fill; with it the
  // three across and three down words are found again, six in all, and the flag is cleared.
  K->StructureChanged = 1;
  const TGenerationRunOutcome Out = Run(false);
  EXPECT_TRUE(Out.Success);
  EXPECT_EQ(K->StructureChanged, 0);
  EXPECT_EQ(K->ZadaniaCount, 6);
  EXPECT_EQ(K->ZadaniaNevyrieseneCount, 0);
  ExpectDictionaryWordsOnce(SquareWords);
}

TEST_F(GenerationRun, AnErrorOfAStepStillClosesTheRun) {
  Use(SquareWords, Square3);
  // Throws when the generator is switched on, after the call has been recorded. Switching it off
  // does not throw, so the closing steps can go through.
  class TThrowingHost : public TRecordingRunHost {
   public:
    void SetGeneratorRunning(bool Running) override {
      TRecordingRunHost::SetGeneratorRunning(Running);
      if (Running) throw std::runtime_error("boom");
    }
  } Throwing;
  // Called directly and not through Run: the exception would leave Run before its check of the
  // placed words, so that check is repeated below. The error must reach the caller and not end as
  // a mere failed outcome.
  EXPECT_THROW(VerifyAndGenerate(false, &Throwing, TGenerationRunOptions{.PauseFactor = 0}), std::runtime_error);
  ExpectPlacedWordsWhole(*K);
  // Consolidated, closed, and the main window idle again.
  EXPECT_TRUE(W.HasLine("- Final consolidation ... OK"));
  EXPECT_EQ(W.Lines.back(), "- Failed generating crossword content");
  EXPECT_FALSE(Throwing.Busy);
  // The lists are refreshed once even though the fill never began.
  EXPECT_EQ(Throwing.Count("UpdateLists"), 1);
  EXPECT_EQ(W.Controls.back(), "SoundFinish");
}

}  // namespace
