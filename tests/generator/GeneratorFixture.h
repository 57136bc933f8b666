#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/Alg3.h"
#include "generator/WaitServices.h"
#include "support/KrizDesign.h"
#include "support/PlacedWords.h"
#include "support/TestDictionary.h"
#include "support/TestSettings.h"

// A wait window that keeps its lines as the real one shows them and answers
// the cancel question: never, or from the CancelAfter-th question on.
class TRecordingWaitWindow : public TWaitServices {
 public:
  TRecordingWaitWindow() { SetWaitServices(this); }
  ~TRecordingWaitWindow() override {
    if (WaitServices() == this) SetWaitServices(nullptr);
  }

  std::vector<std::string> Lines;
  std::vector<std::string> Moves;
  int CancelAfter = -1;  // -1 never
  int CancelQuestions = 0;

  void AddLine(const std::string& Text) override {
    std::string Piece;
    for (char Ch : Text) {
      if (Ch == '\r') {
        Lines.push_back(Piece);
        Piece.clear();
      } else {
        Piece += Ch;
      }
    }
    Lines.push_back(Piece);
  }
  void ReplaceLine(const std::string& Text, int N) override {
    if (int(Lines.size()) > N) Lines[Lines.size() - 1 - size_t(N)] = Text;
  }
  void AppendToLastLine(const std::string& Text) override {
    if (Lines.empty()) Lines.emplace_back();
    Lines.back() += Text;
  }
  bool CancelRequested() override {
    ++CancelQuestions;
    return CancelAfter >= 0 && CancelQuestions >= CancelAfter;
  }
  void MoveWindow(int X, int Y, bool Animated) override {
    Moves.push_back(std::to_string(X) + " " + std::to_string(Y) + (Animated ? " animated" : ""));
  }
  void Stopwatch(bool) override {}
  void SoundButton(bool) override {}
  void SoundFinish() override {}
  TScreenRect GetBounds() override { return {10, 20, 110, 70}; }

  bool HasLine(const std::string& Line) const {
    for (const std::string& L : Lines)
      if (L == Line) return true;
    return false;
  }
};

inline std::vector<TDictionaryEntry> Words(const std::vector<std::string>& Cells) {
  std::vector<TDictionaryEntry> Entries;
  for (const std::string& C : Cells) Entries.push_back(TDictionaryEntry{.cells = C});
  return Entries;
}

// A fixture dictionary, a design and a generator of the test's own, reached
// through the program's globals (dm, Kriz, Alg3) as the generator reaches
// them. Settings are the fallbacks with the letter generator chosen.
class GeneratorTest : public testing::Test {
 protected:
  TFallbackSettings Defaults;
  std::unique_ptr<TTestDictionary> Dictionary;
  std::unique_ptr<TKriz> K;
  std::unique_ptr<TAlg3> G = std::make_unique<TAlg3>();
  TRecordingWaitWindow Wait;

  void SetUp() override {
    Settings.Algorithm = 2;
    Alg3 = G.get();
  }
  void TearDown() override {
    Alg3 = nullptr;
    Kriz = nullptr;
  }

  // The dictionary first: the model reads its disabled categories when it
  // is made.
  void Use(const std::vector<std::string>& Dict, const std::vector<std::string>& Design) {
    Kriz = nullptr;
    K.reset();
    Dictionary.reset();
    Dictionary = std::make_unique<TTestDictionary>(Words(Dict), TInstallDataWriter::OwnWordsCategories());
    ASSERT_TRUE(Dictionary->Ready());
    K = MakeDesign(Design);
    Kriz = K.get();
    K->SetState(ksReady);
    K->Header.BacktrackLimit = -1;
  }

  TAlg3Cell& Cell(int Row, int Col) { return G->Cells[Row][Col]; }
  std::string Letter(int Row, int Col) const { return K->Cells[Row][Col].LetterCell.Letter.Str(); }
  void Put(int Row, int Col, const std::string& L) { K->Cells[Row][Col].LetterCell.Letter.Assign(L); }
  int Index(char L) const { return TAlg3::LetterIndex(L); }

  // Every placed word is one of Dict, and none is placed twice.
  void ExpectDictionaryWordsOnce(const std::vector<std::string>& Dict) const {
    std::vector<std::string> Seen;
    for (int I = 1; I <= K->ZadaniaCount; ++I) {
      const std::string W = K->SlotWord(I);
      EXPECT_NE(K->Slots[I].TermId, -1) << "slot " << I;
      EXPECT_NE(std::find(Dict.begin(), Dict.end(), W), Dict.end()) << W;
      EXPECT_EQ(std::find(Seen.begin(), Seen.end(), W), Seen.end()) << W << " twice";
      Seen.push_back(W);
    }
  }
};

// A 3 x 3 block of letters under a row and beside a column of clue cells:
// across words in rows 3..5 from column 2, down words in columns 3..5 from
// row 2.
inline const std::vector<std::string> Square3 = {"####", "#...", "#...", "#..."};
// Its one fill (and its mirror): rows BAT ORE WED, columns BOW ARE TED.
inline const std::vector<std::string> SquareWords = {"BAT", "ORE", "WED", "BOW", "ARE", "TED"};

// The smallest dead end found: a 2 x 2 block whose six words no fill
// completes (every fill needs one of them twice). With seed 1 the fill
// places three words and fails at the last cell, whose letter completes a
// down word, which is placed, and an across word that has no term left.
inline const std::vector<std::string> Square2 = {"###", "#..", "#.."};
inline const std::vector<std::string> DeadEndWords = {"AA", "AI", "EE", "EI", "IE", "II"};
