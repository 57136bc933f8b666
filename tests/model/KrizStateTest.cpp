/*
 * Checks the life of the crossword model, its state and its modified flag, and above all which
 * main window calls each change causes. The tests write the starting value straight into the
 * header, create a recording window, make one change and compare the recorded calls. Calls go out
 * only when a value really changes, so the order of those steps matters: a window created earlier
 * could also record the preparation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/KrizTestSupport.h"
#include "support/RecordingMainWindow.h"

namespace {

// The log entry in the form the recording window stores it, with the word Log ahead of the
// message.
const std::string ManualRemovalLog = "Log Ručné odstránenie riešenia - zmena stavu krížovky";

TEST(KrizLife, ANewModelIsClosedAndCallsNothing) {
  TRecordingMainWindow Window;
  auto K = MakeKriz();
  EXPECT_EQ(K->GetState(), ksClosed);
  EXPECT_EQ(+K->Header.Height, 0);
  EXPECT_EQ(K->ZadaniaCount, 0);
  EXPECT_FALSE(K->IsModified());
  EXPECT_TRUE(Window.Calls.empty());
}

TEST(KrizLife, CreateAndFreeTheGlobalModel) {
  TRecordingMainWindow Window;
  // The global model must not exist yet, otherwise the checks after CreateKriz could pass on one
  // left by another test.
  ASSERT_EQ(Kriz, nullptr);
  CreateKriz();
  ASSERT_NE(Kriz, nullptr);
  EXPECT_EQ(Kriz->GetState(), ksClosed);
  EXPECT_TRUE(Window.Calls.empty());
  FreeKriz();
  EXPECT_EQ(Kriz, nullptr);
  FreeKriz();  // nothing left to free
  EXPECT_EQ(Kriz, nullptr);
}

TEST(KrizLife, WithoutAMainWindowNothingIsCalled) {
  // Holds only while no recording window is alive, so none may be created in this test.
  ASSERT_EQ(MainWindowServices(), nullptr);
  auto K = MakeKriz();
  K->Header.State = ksCompleted;
  K->SetState(ksReady);  // would log
  K->SetModified();
  EXPECT_EQ(K->GetState(), ksReady);
  EXPECT_TRUE(K->IsModified());
}

struct TStateChange {
  int From;
  int To;
  std::vector<std::string> Calls;
};

// GoogleTest finds PrintTo through the namespace of the type and uses it to describe the
// parameter; without it the struct would appear as raw bytes.
void PrintTo(const TStateChange& Case, std::ostream* Out) { *Out << Case.From << " to " << Case.To; }

class KrizSetState : public testing::TestWithParam<TStateChange> {};

TEST_P(KrizSetState, CallsTheMainWindowAsTheStateMoves) {
  const TStateChange& Case = GetParam();
  auto K = MakeKriz();
  // Set directly, since going through SetState would itself be a state change.
  K->Header.State = Case.From;
  TRecordingMainWindow Window;
  K->SetState(Case.To);
  EXPECT_EQ(K->GetState(), Case.To);
  EXPECT_EQ(Window.Calls, Case.Calls);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KrizSetState,
    testing::Values(
        // The same state again calls nothing.
        TStateChange{1, 1, {}}, TStateChange{4, 4, {}}, TStateChange{0, 0, {}},
        // Drops to 2 or 3 are a manually removed solution.
        TStateChange{4, 3, {"UpdateControls", ManualRemovalLog}},
        TStateChange{4, 2, {"UpdateControls", ManualRemovalLog}},
        TStateChange{3, 2, {"UpdateControls", ManualRemovalLog}},
        // Drops to 1 and 0 and every rise only update the controls.
        TStateChange{4, 1, {"UpdateControls"}}, TStateChange{3, 0, {"UpdateControls"}},
        TStateChange{2, 1, {"UpdateControls"}}, TStateChange{0, 1, {"UpdateControls"}},
        TStateChange{1, 2, {"UpdateControls"}}, TStateChange{2, 3, {"UpdateControls"}},
        TStateChange{2, 4, {"UpdateControls"}}, TStateChange{3, 4, {"UpdateControls"}}));

struct TModifiedCase {
  uint8_t Initial;
  bool Set;  // SetModified, else ClearModified
  uint8_t Expected;
  int UpdateCalls;
};

// The cast matters: a uint8_t is streamed as a character, so 0 or 1 would print as an unreadable
// sign.
void PrintTo(const TModifiedCase& Case, std::ostream* Out) {
  *Out << (Case.Set ? "set" : "clear") << " from " << int(Case.Initial);
}

class KrizModifiedFlag : public testing::TestWithParam<TModifiedCase> {};

TEST_P(KrizModifiedFlag, UpdatesTheControlsOnlyWhenTheFlagChanges) {
  const TModifiedCase& Case = GetParam();
  auto K = MakeKriz();
  // Taken as a raw byte so that values other than 0 and 1 can be tried. From 2, both setting and
  // clearing are real changes and update the controls once.
  K->Header.Modified = Case.Initial;
  TRecordingMainWindow Window;
  if (Case.Set) {
    K->SetModified();
  } else {
    K->ClearModified();
  }
  EXPECT_EQ(K->Header.Modified, Case.Expected);
  EXPECT_EQ(K->IsModified(), Case.Expected == 1);
  EXPECT_EQ(Window.Count("UpdateControls"), Case.UpdateCalls);
  // Together with the count above this proves that no other window call was made.
  EXPECT_EQ(static_cast<int>(Window.Calls.size()), Case.UpdateCalls);
}

INSTANTIATE_TEST_SUITE_P(Flags, KrizModifiedFlag,
                         testing::Values(TModifiedCase{0, true, 1, 1}, TModifiedCase{1, true, 1, 0},
                                         TModifiedCase{1, false, 0, 1}, TModifiedCase{0, false, 0, 0},
                                         // A file may bring any byte: only 1 counts as modified.
                                         TModifiedCase{2, true, 1, 1}, TModifiedCase{2, false, 0, 1}));

TEST(KrizModifiedFlag, RepeatedChangesUpdateOnce) {
  auto K = MakeCrossword(3, 3);
  TRecordingMainWindow Window;
  K->SetModified();
  K->SetModified();
  // Changing a cell while the flag is already set causes no second update.
  K->SetCellKind({3, 3}, ckClue);
  EXPECT_EQ(Window.Calls, std::vector<std::string>{"UpdateControls"});
  EXPECT_FALSE(MakeKriz()->IsModified());
}

TEST(KrizStateText, NamesTheFiveStatesAndNothingElse) {
  // The values 5 and -1 lie just outside the five states and must give an empty text, not an
  // access past the known names.
  const std::vector<std::pair<int, std::string>> Cases = {
      {0, "closed"}, {1, "in design phase"}, {2, "ready for generation"}, {3, "in-process"},
      {4, "completed"}, {5, ""}, {-1, ""}};
  auto K = MakeKriz();
  for (const auto& [State, Text] : Cases) {
    K->Header.State = State;
    EXPECT_EQ(K->StateText(), Text) << "state " << State;
  }
}

}  // namespace
