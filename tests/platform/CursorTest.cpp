/*
 * Checks that a cursor guard sets a shape on creation and puts the earlier one back when its scope
 * ends, including nested scopes and exceptions. Without a cursor service, setting does nothing and
 * the cursor reads as crDefault.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Cursor.h"
#include "support/RecordingCursorService.h"

TEST(Cursor, WithoutAServiceNothingHappens) {
  ASSERT_EQ(CursorService(), nullptr);
  {
    TCursorGuard Hourglass(crHourGlass);
    EXPECT_EQ(ScreenCursor(), crDefault);
  }
  SetScreenCursor(crDrag);
  EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST(Cursor, AGuardPutsBackTheCursorItFound) {
  TRecordingCursorService Screen;
  Screen.Current = crAcross;
  {
    TCursorGuard Hourglass(crHourGlass);
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    {
      TCursorGuard Arrow(crDefault);
      EXPECT_EQ(ScreenCursor(), crDefault);
    }
    EXPECT_EQ(ScreenCursor(), crHourGlass);
  }
  EXPECT_EQ(Screen.Current, crAcross);
  // Each guard sets the cursor twice, on entry and on exit, so two nested guards leave four
  // entries, the inner pair in the middle.
  EXPECT_EQ(Screen.History, (std::vector<TCursorShape>{crHourGlass, crDefault, crHourGlass, crAcross}));
}

TEST(Cursor, AGuardRestoresAlsoWhenTheWorkFails) {
  TRecordingCursorService Screen;
  try {
    TCursorGuard Hourglass(crHourGlass);
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Screen.Current, crDefault);
}

TEST(Cursor, ARememberingGuardUndoesChangesMadeInside) {
  TRecordingCursorService Screen;
  Screen.Current = crDownward;
  {
    // Without a shape the guard only remembers the current cursor, so nothing is set until the
    // scope ends.
    TCursorGuard Remember;
    EXPECT_TRUE(Screen.History.empty());
    SetScreenCursor(crHourGlass);
  }
  EXPECT_EQ(Screen.Current, crDownward);
}
