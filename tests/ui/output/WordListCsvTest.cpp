/*
 * Builds a small crossword with one secret and one placed word and checks its word list export at
 * three levels: a single quoted field, the list of text lines, and the encoded bytes of the file.
 * The lines come in a fixed order, header, secrets, then one line for each slot, and several
 * checks index into that order. Whether letters are shown is read from the recording window, not
 * passed as an argument.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/KrizDesign.h"
#include "support/KrizSecretsSupport.h"
#include "support/RecordingMainWindow.h"
#include "ui/output/WordListCsv.h"

namespace {

// A five-letter secret in row 3, a five-letter word in row 4 and five
// two-letter words down the columns.
class WordListCsvTest : public testing::Test {
 protected:
  void SetUp() override {
    // The first text row is grid row 2 and the first character column 2, so the clue cell of the
    // last row is (4, 2).
    K = MakeDesign({
        "######",
        "#.....",
        "#.....",
    });
    LaySecret(*K, 3, 2, drAcross, 1, "HELLO");
    K->Recalculate(false);
    K->Header.TajnickyCount = 1;
    Word = SlotAt(*K, 4, 2, drAcross);
    ASSERT_NE(Word, -1);
    // The $ fills one cell but is written as the two letters DŽ: the export shows DZDŽAR with
    // length 5, which counts cells. Category 37 is written with four digits, 0037.
    ASSERT_TRUE(K->PlaceSolution(Word, 7, "DZ$AR", 37, 255));
  }

  TRecordingMainWindow Window;
  std::unique_ptr<TKriz> K;
  int Word = -1;
};

TEST_F(WordListCsvTest, TheHeaderThenTheSecretsThenTheWords) {
  K->SetClueText({4, 2}, drAcross, "Šport", "1");
  const std::vector<std::string> Lines = WordListLines(*K);
  ASSERT_EQ(Lines.size(), size_t(2 + K->ZadaniaCount));
  EXPECT_EQ(Lines[0], "Cell;Direction;Clue;Length;Word;Category");
  // A secret line has no category: it ends with the separator.
  EXPECT_EQ(Lines[1], "S 1;across;1. part of the secret;5;HELLO;");
  const std::string WordLine = "1;across;Šport;5;DZDŽAR;0037";
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), WordLine), Lines.end());
  // An unsolved word has its legend, direction and length only.
  const int Down = SlotAt(*K, 2, 3, drDown);
  std::string Legend, Clue, Letters, Length, Dir, Category;
  bool Solved = false, Protected = false;
  K->WordRow(Down, Legend, Clue, Letters, Length, Dir, Category, Solved, Protected);
  EXPECT_EQ(Lines[1 + Down], Legend + ";down;;2;;");
}

TEST_F(WordListCsvTest, TheFileIsWindows1250WithCrLf) {
  K->SetClueText({4, 2}, drAcross, "Šport", "1");
  const std::string Bytes = WordListFileBytes(*K);
  // The literal is split after \x8E because a hex escape takes every hex digit that follows, and
  // the A of "AR" is one.
  const std::string Expected = std::string("1;across;\x8Aport;5;DZD\x8E" "AR;0037\r\n");
  EXPECT_NE(Bytes.find(Expected), std::string::npos);
  // A reverse search limited to position 0 is a "starts with" test: nothing, not even a byte order
  // mark, may precede the header.
  EXPECT_EQ(Bytes.rfind("Cell;Direction;Clue;Length;Word;Category\r\nS 1;", 0), 0u);
  EXPECT_EQ(Bytes.find('\n', 0), Bytes.find("\r\n", 0) + 1);
  EXPECT_EQ(Bytes.substr(Bytes.size() - 2), "\r\n");
}

TEST_F(WordListCsvTest, HiddenLettersReadUnderscoreBlank) {
  // The flag hides letters but not the length. Each cell becomes an underscore and a blank, so a
  // blank also stands before the separator.
  Window.ShowWordsAnswer = false;
  const std::vector<std::string> Lines = WordListLines(*K);
  EXPECT_EQ(Lines[1], "S 1;across;1. part of the secret;5;_ _ _ _ _ ;");
  EXPECT_EQ(Lines.back(), "6;across;;5;_ _ _ _ _ ;0037");
}

TEST_F(WordListCsvTest, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
  struct {
    const char* Field;
    const char* Written;
  } const Cases[] = {
      {"plain text", "plain text"},
      {"one; two", "\"one; two\""},
      {"a \"word\"", "\"a \"\"word\"\"\""},
      {"two\rlines", "\"two\rlines\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  for (const auto& Case : Cases) EXPECT_EQ(CsvField(Case.Field), Case.Written) << Case.Field;

  K->SetClueText({4, 2}, drAcross, "fish; or fowl", "1");
  const std::vector<std::string> Lines = WordListLines(*K);
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), "1;across;\"fish; or fowl\";5;DZDŽAR;0037"), Lines.end());
}

TEST_F(WordListCsvTest, ASecretNumberNoClueCellCarriesWritesNoRow) {
  // A part removed after the last check leaves the count one too high.
  K->Header.TajnickyCount = 3;
  const std::vector<std::string> Lines = WordListLines(*K);
  ASSERT_EQ(Lines.size(), size_t(2 + K->ZadaniaCount));
  EXPECT_EQ(Lines[1], "S 1;across;1. part of the secret;5;HELLO;");
  // The count is 3 but the design carries number 1 only; numbers 2 and 3 must not repeat its row.
  EXPECT_EQ(std::count(Lines.begin(), Lines.end(), Lines[1]), 1);

  // The secret still lies in the grid, yet a count of 0 writes none of its rows.
  K->Header.TajnickyCount = 0;
  EXPECT_EQ(WordListLines(*K).size(), size_t(1 + K->ZadaniaCount));
}

TEST_F(WordListCsvTest, UndefinedCluesAreCounted) {
  EXPECT_EQ(UndefinedClueCount(*K), 0);
  K->SetClueText({4, 2}, drAcross, "???", "1");
  EXPECT_EQ(UndefinedClueCount(*K), 1);
  const int Down = SlotAt(*K, 2, 3, drDown);
  ASSERT_TRUE(K->PlaceSolution(Down, 8, "LD", 37, 255));
  K->SetClueText({2, 3}, drDown, "a ??? clue", "2");
  EXPECT_EQ(UndefinedClueCount(*K), 2);
}

}  // namespace
