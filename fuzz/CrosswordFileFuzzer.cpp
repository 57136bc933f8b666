// Feeds arbitrary bytes to the crossword file reader as a file on disk and,
// whenever it opens one, does with the crossword what the program does with
// an opened file: the slot patterns, the word and secret rows, the design
// checks, the removal of insolvable areas, an area fill and the removal of
// every secret. A crash, an overrun, undefined behaviour or a broken
// promise of the reader ends the run.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/Kriz.h"

namespace {

std::filesystem::path Folder;
std::string FilePath;

void RemoveFolder() {
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
}

void Require(bool Condition, const char* What) {
  if (Condition) return;
  std::fprintf(stderr, "broken promise: %s\n", What);
  std::abort();
}

void Exercise(TKriz& K) {
  const int Height = K.Header.Height;
  const int Width = K.Header.Width;
  Require(Height >= 4 && Height <= MaxGridSize && Width >= 4 && Width <= MaxGridSize, "an opened size is valid");
  for (int Row = 1; Row <= Height; ++Row)
    for (int Col = 1; Col <= Width; ++Col)
      if (Row == 1 || Row == Height || Col == 1 || Col == Width)
        Require(K.Cells[Row][Col].Kind == ckOutside, "the frame is outside cells");

  std::string A, B, C, D, E, F;
  bool Solved = false;
  bool Protected = false;
  for (int Slot = 1; Slot <= K.ZadaniaCount; ++Slot) {
    K.PrepareSlot(Slot, false);
    K.WordRow(Slot, A, B, C, D, E, F, Solved, Protected);
  }
  const int Secrets = K.CountSecrets();
  for (int Number = 0; Number <= Secrets + 1; ++Number) K.SecretRow(Number, A, B, C, D, E);
  K.RefreshWordTexts();

  std::string Msg;
  TCellPos ErrPos;
  K.CheckSecretNumbers(Msg, ErrPos);
  K.CheckSecretEnds(Msg, ErrPos);
  K.CheckSecretSolvable(Msg, ErrPos);
  K.CheckWordCellsCrossed(Msg, ErrPos);
  K.CheckWordLengths(Msg, ErrPos);

  K.RemoveInsolvableAreas();
  K.Recalculate(false);
  K.RestoreInsolvableAreas();
  K.NextSecretNumber();
  for (int Row = 1; Row <= Height; ++Row)
    for (int Col = 1; Col <= Width; ++Col)
      if (K.Cells[Row][Col].Kind == ckSecret || K.Cells[Row][Col].Kind == ckClue) K.RemoveSecret({Row, Col});
  K.Recalculate(false);
  K.FillArea({Height / 2, Width / 2}, ckOutside, 0, 0);
  K.FillArea({Height / 2, Width / 2}, ckLetter, ckClue, 0);
  K.Recalculate(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string Pattern = (std::filesystem::temp_directory_path() / "tvm-fuzz-XXXXXX").string();
  if (mkdtemp(Pattern.data()) == nullptr) std::abort();
  Folder = Pattern;
  FilePath = (Folder / "input.tvm").string();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FILE* File = std::fopen(FilePath.c_str(), "wb");
  if (!File) std::abort();
  if (Size > 0 && std::fwrite(Data, 1, Size, File) != Size) std::abort();
  if (std::fclose(File) != 0) std::abort();

  // No dictionary here: an open that reads the crossword whole answers -1,
  // as its category flags have no table to go to.
  auto K = std::make_unique<TKriz>();
  const int Code = K->LoadFromFile(FilePath);
  Require(Code == 0 || Code == -1 || Code == -3 || Code == -4 || Code == -6 || Code == -7, "a known result code");
  if (Code == -3 || Code == -6 || Code == -7) {
    Require(K->GetState() == ksClosed, "a failed open closes the crossword");
    return 0;
  }
  Require(K->GetState() >= ksClosed && K->GetState() <= ksCompleted, "an opened state is valid");
  Exercise(*K);
  return 0;
}
