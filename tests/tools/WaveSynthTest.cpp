/*
 * Writes the synthesized sounds into a temporary folder and checks that each listed file is a
 * valid wave file and that no two have the same bytes.
 */
#include <gtest/gtest.h>

#include <set>

#include "ToolsTestSupport.h"
#include "installdata/WaveSynth.h"

TEST(WaveSynth, EverySoundIsAValidWaveFileOfItsOwn) {
  TTempFolder folder;
  std::string error;
  ASSERT_TRUE(TWaveSynth::WriteAll(folder.Path() / "sounds", error)) << error;
  std::set<std::string> contents;
  for (const char* name : {"trcss.wav", "woow.wav", "laugh.wav", "uh_oh.wav", "glasbrk.wav", "piano.wav", "click.wav",
                           "bonewah.wav", "charge.wav"}) {
    std::filesystem::path file = folder.Path() / "sounds" / name;
    EXPECT_EQ(WaveProblem(file), "") << name;
    contents.insert(FileBytes(file));
  }
  // A set drops duplicates, so two identical sounds would leave fewer than nine.
  EXPECT_EQ(contents.size(), 9u);
  EXPECT_EQ(TWaveSynth::SoundNames().size(), 9u);
}
