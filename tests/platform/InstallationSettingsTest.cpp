/*
 * Writes small ini files into a temporary folder and checks what Load accepts and what Value
 * returns afterwards. A refused file is tried on settings that already hold a key, which shows
 * that Load drops earlier values even when it returns false.
 */
#include "platform/InstallationSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(InstallationSettingsTest, ReadsKeyValueLinesAndSkipsTheRest) {
  TTempFolder folder;
  // Blanks around the key and value and the carriage return are cut, blanks inside the value stay.
  // Other is split at its first equals sign only, which leaves "x=y".
  std::ofstream(folder / "install.ini") << "# comment\n\n  Key = value with blanks \r\nno equals sign\nOther=x=y\n";
  TInstallationSettings settings;
  ASSERT_TRUE(settings.Load(folder / "install.ini"));
  EXPECT_EQ(settings.Value("Key"), "value with blanks");
  EXPECT_EQ(settings.Value("Other"), "x=y");
  EXPECT_EQ(settings.Value("Missing"), "");
}

TEST(InstallationSettingsTest, OnlyASmallRegularFileIsRead) {
  TTempFolder folder;
  std::ofstream(folder / "big.ini") << "Key=value\n" << std::string(64 * 1024, '#');
  ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.ini");
  // The device behind this link reports no size yet never ends, so a check of the size alone would
  // let it through.
  fs::create_symlink("/dev/zero", folder / "endless.ini");
  for (const char* name : {"big.ini", "fifo.ini", "folder.ini", "endless.ini", "missing.ini"}) {
    SCOPED_TRACE(name);
    TInstallationSettings settings;
    settings.SetValue("Key", "before");
    // A FIFO without a writer would block a plain read for ever.
    EXPECT_FALSE(settings.Load(folder / name));
    EXPECT_EQ(settings.Value("Key"), "");
  }
}

// 64 KiB or more is no settings file; one byte less still is.
TEST(InstallationSettingsTest, TheSizeBoundLiesAt64KiB) {
  TTempFolder folder;
  const std::string line = "Key=value\n";
  for (const size_t size : {size_t(64 * 1024 - 1), size_t(64 * 1024)}) {
    SCOPED_TRACE(size);
    const fs::path file = folder / "install.ini";
    // The line takes 10 bytes and the filler the rest, so the file has exactly 65535 bytes, which
    // load, or 65536, which do not.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << line << std::string(size - line.size(), '#');
    ASSERT_EQ(fs::file_size(file), size);
    TInstallationSettings settings;
    const bool small = size < 64 * 1024;
    EXPECT_EQ(settings.Load(file), small);
    EXPECT_EQ(settings.Value("Key"), small ? "value" : "");
  }
}

}  // namespace
