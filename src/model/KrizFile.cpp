// The crossword file (".tvm"): the header, every cell record of the framed
// grid with the clue texts of the clue cells that have any, then one enabled
// flag per row of the category table. The records are stored as they lie in
// memory, so the file is little-endian like the records.
//
// A crossword file is outside input: the reader checks every length and
// code before it uses it, reads into a copy of its own and changes the
// crossword only once the grid has been read whole.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "model/Kriz.h"
#include "model/MainWindowServices.h"
#include "platform/DatabaseSession.h"
#include "platform/Field.h"
#include "platform/Table.h"
#include "store/Dm.h"

static_assert(std::endian::native == std::endian::little, "the crossword file stores the records as they lie");

namespace {

namespace fs = std::filesystem;

constexpr int MinFileGridSize = MinInnerSize + 2;
// The flags beyond this many bytes would be ignored by any real category
// table; a damaged file may be endless.
constexpr size_t MaxCategoryFlagBytes = size_t(1) << 20;
constexpr size_t WriteBufferSize = size_t(1) << 16;

const char* const SavingLogLine = "Saving crossword: ";
// A save writes "<file>.~<process id>-<attempt>" and renames it into place.
const char* const TemporaryMark = ".~";
const char* const SchemaColumnPrefix = "POVOLENA_";

// The early versions 1.0 to 1.2 stored the whole 256-byte clue texts record.
bool HasOldClueTexts(const TKrizHeader& Header) { return Header.VersionMajor == 1 && Header.VersionMinor < 3; }

bool HasClueTexts(const TCell& Cell) {
  return Cell.Kind == ckClue && (Cell.ClueCell.Across.HasText == 1 || Cell.ClueCell.Down.HasText == 1);
}

// Collects the output and writes it in large blocks; the first failure
// sticks, so the writer is tested once at the end.
class TFileWriter {
 public:
  explicit TFileWriter(int Fd) : Fd(Fd) { Buffer.reserve(WriteBufferSize); }

  void Put(const void* Data, size_t Size) {
    const auto* Bytes = static_cast<const unsigned char*>(Data);
    Buffer.insert(Buffer.end(), Bytes, Bytes + Size);
    if (Buffer.size() >= WriteBufferSize) Flush();
  }

  bool Flush() {
    size_t Done = 0;
    while (!Failed && Done < Buffer.size()) {
      const ssize_t Written = ::write(Fd, Buffer.data() + Done, Buffer.size() - Done);
      if (Written < 0 && errno == EINTR) continue;
      if (Written <= 0) {
        Failed = true;
      } else {
        Done += static_cast<size_t>(Written);
      }
    }
    Buffer.clear();
    return !Failed;
  }

 private:
  int Fd;
  std::vector<unsigned char> Buffer;
  bool Failed = false;
};

void PutText(TFileWriter& Writer, const TShortString<MaxClueTextLength>& Text) {
  const int32_t Length = static_cast<int32_t>(Text.Size());
  const uint8_t LengthByte = static_cast<uint8_t>(Length);
  Writer.Put(&Length, sizeof Length);
  Writer.Put(&LengthByte, 1);
  Writer.Put(Text.Chars, Text.Size());
}

void PutClueTexts(TFileWriter& Writer, const TClueTexts& Texts) {
  const int32_t Id = Texts.Id;
  Writer.Put(&Id, sizeof Id);
  PutText(Writer, Texts.AcrossText);
  PutText(Writer, Texts.DownText);
}

// A new file beside Target under a name of its own; -1 when none can be
// made. It gets the permissions of the file it is to replace.
int CreateFileBeside(const fs::path& Target, fs::path& Temporary) {
  for (int Attempt = 0; Attempt < 100; ++Attempt) {
    Temporary = Target;
    Temporary += TemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(Attempt);
    const int Fd = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd >= 0) {
      struct stat Old;
      if (::stat(Target.c_str(), &Old) == 0) ::fchmod(Fd, Old.st_mode & 07777);
      return Fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

// The flags of the category rows in the schema the main window has active;
// -1 when the table cannot be opened or read.
int ReadCategoryFlags(std::vector<uint8_t>& Flags) {
  if (!dm) return -1;
  bool Opened = false;
  try {
    Opened = dm->OpenKategorie();
  } catch (...) {
  }
  if (!Opened) return -1;
  TTable& Table = dm->tKategorie;
  int Code = 0;
  try {
    const std::string Column = SchemaColumnPrefix + std::to_string(MainWindowCategorySchema());
    Table.First();
    if (!Table.Eof()) {
      TField& Enabled = Table.FieldByName(Column);
      for (; !Table.Eof(); Table.Next()) Flags.push_back(Enabled.AsBoolean() ? 1 : 0);
    }
  } catch (...) {
    Flags.clear();
    Code = -1;
  }
  try {
    Table.Close();
  } catch (...) {
  }
  return Code;
}

// What the reader holds until the grid has been read whole.
struct TLoadedCrossword {
  TKrizHeader Header{};
  TCell Cells[MaxGridSize + 1][MaxGridSize + 1];
  TClueTexts ClueTexts[MaxGridSize + 1][MaxGridSize + 1]{};
};

bool ReadBlock(FILE* File, void* Data, size_t Size) { return std::fread(Data, 1, Size, File) == Size; }

// One text of the current form: a 32-bit length, then the text as a short
// string whose length byte must say the same.
int ReadText(FILE* File, TShortString<MaxClueTextLength>& Text) {
  int32_t Length = 0;
  if (!ReadBlock(File, &Length, sizeof Length)) return -3;
  if (Length < 0 || Length > MaxClueTextLength) return -6;
  unsigned char Bytes[MaxClueTextLength + 1];
  if (!ReadBlock(File, Bytes, static_cast<size_t>(Length) + 1)) return -3;
  if (Bytes[0] != Length) return -6;
  Text.Length = Bytes[0];
  std::memcpy(Text.Chars, Bytes + 1, static_cast<size_t>(Length));
  return 0;
}

int ReadClueTexts(FILE* File, TClueTexts& Texts, bool OldForm) {
  if (OldForm) {
    if (!ReadBlock(File, &Texts, sizeof Texts)) return -3;
    return Texts.AcrossText.LengthValid() && Texts.DownText.LengthValid() ? 0 : -6;
  }
  int32_t Id = 0;
  if (!ReadBlock(File, &Id, sizeof Id)) return -3;
  Texts.Id = Id;
  const int Code = ReadText(File, Texts.AcrossText);
  return Code != 0 ? Code : ReadText(File, Texts.DownText);
}

bool IsFrame(const TKrizHeader& Header, int Row, int Col) {
  return Row == 1 || Row == Header.Height || Col == 1 || Col == Header.Width;
}

// The header and the cells: 0, or the code of the first fault found.
int ReadGrid(FILE* File, TLoadedCrossword& Loaded) {
  TKrizHeader& Header = Loaded.Header;
  if (!ReadBlock(File, &Header, sizeof Header)) return -3;
  if (!Header.Signature.LengthValid() || !Header.Language.LengthValid()) return -6;
  if (Header.Signature.View().find(KrizSignaturePrefix) == std::string_view::npos) return -6;
  const int Height = Header.Height;
  const int Width = Header.Width;
  if (Height < MinFileGridSize || Height > MaxGridSize || Width < MinFileGridSize || Width > MaxGridSize) return -6;
  // The program saves only the states 1 to 4; any other is a damaged file.
  if (Header.State < ksDesign || Header.State > ksCompleted) return -6;
  if (Header.VersionMajor * 10 + Header.VersionMinor > 27 && Header.Language.View() != "EN") return -7;

  const bool OldTexts = HasOldClueTexts(Header);
  const int Total = Height * Width;
  int Count = 0;
  for (int Row = 1; Row <= Height; ++Row) {
    for (int Col = 1; Col <= Width; ++Col) {
      TCell& Cell = Loaded.Cells[Row][Col];
      if (!ReadBlock(File, &Cell, sizeof Cell)) return -3;
      ++Count;
      if (Cell.Id != Count || Cell.Kind < ckOutside || Cell.Kind > ckLetter) return -6;
      // Walks along the grid stop at the frame, so it must be outside cells.
      if (IsFrame(Header, Row, Col) && Cell.Kind != ckOutside) return -6;
      if (Cell.Kind == ckClue) {
        if (!Cell.ClueCell.Across.Legend.LengthValid() || !Cell.ClueCell.Down.Legend.LengthValid()) return -6;
        if (HasClueTexts(Cell)) {
          const int Code = ReadClueTexts(File, Loaded.ClueTexts[Row][Col], OldTexts);
          if (Code != 0) return Code;
        }
      } else if (Cell.Kind == ckSecret || Cell.Kind == ckLetter) {
        const TShortString<1>& Letter = Cell.LetterCell.Letter;
        if (!Letter.LengthValid()) return -6;
        if (Cell.Kind == ckSecret || !Letter.Empty()) {
          const char Ch = Letter.Chars[0];
          if (!TKriz::IsSpecialLetter(Ch) && !(Ch >= 'A' && Ch <= 'Z')) return -7;
        }
      }
      if (Count % 4 == 0) MainWindowShowProgress(Count, Total);
    }
  }
  return 0;
}

// The category flags: whatever the file holds after the cells, up to a
// bound no category table reaches. False on an input/output error.
bool ReadCategoryBytes(FILE* File, std::vector<uint8_t>& Flags) {
  unsigned char Buffer[4096];
  while (Flags.size() < MaxCategoryFlagBytes) {
    const size_t Wanted = std::min(sizeof Buffer, MaxCategoryFlagBytes - Flags.size());
    const size_t Got = std::fread(Buffer, 1, Wanted, File);
    Flags.insert(Flags.end(), Buffer, Buffer + Got);
    if (Got < Wanted) return std::ferror(File) == 0;
  }
  return true;
}

// Schema 0 gets every category enabled, then the file's flags row by row,
// all in one transaction: schema 0 takes both steps or stays as it was.
// -1 when the table cannot be opened or written.
int ApplyCategoryFlags(const std::vector<uint8_t>& Flags) {
  if (!dm) return -1;
  TTable& Table = dm->tKategorie;
  TDatabaseSession* Session = nullptr;
  bool OwnTransaction = false;
  int Code = -1;
  try {
    Session = &Table.Session();
    if (!Session->InTransaction(Table.DatabaseName())) {
      Session->StartTransaction(Table.DatabaseName());
      OwnTransaction = true;
    }
    if (dm->SetAllCategoriesEnabled(true, 0) && dm->OpenKategorie()) {
      Table.First();
      if (!Table.Eof() && !Flags.empty()) {
        TField& Enabled = Table.FieldByName(std::string(SchemaColumnPrefix) + "0");
        for (size_t I = 0; I < Flags.size() && !Table.Eof(); ++I) {
          Table.Edit();
          Enabled.SetAsBoolean(Flags[I] != 0);
          Table.Post();
          Table.Next();
        }
      }
      if (OwnTransaction) {
        OwnTransaction = false;
        Session->Commit(Table.DatabaseName());
      }
      Code = 0;
    }
  } catch (...) {
    Code = -1;
  }
  try {
    if (Table.Active() && Table.State() != TDataSetState::Browse) Table.Cancel();
  } catch (...) {
  }
  if (OwnTransaction) {
    try {
      Session->Rollback(Table.DatabaseName());
    } catch (...) {
    }
  }
  try {
    Table.Close();
  } catch (...) {
  }
  return Code;
}

// The temporary files of this program beside Target whose saves ended
// without cleaning up (a kill, a crash, a power cut): their process is gone.
void RemoveStaleTemporaries(const fs::path& Target) {
  const std::string Prefix = Target.filename().string() + TemporaryMark;
  std::error_code Error;
  fs::directory_iterator Entries(Target.parent_path().empty() ? fs::path(".") : Target.parent_path(), Error);
  for (; !Error && Entries != fs::directory_iterator(); Entries.increment(Error)) {
    const std::string Name = Entries->path().filename().string();
    if (Name.compare(0, Prefix.size(), Prefix) != 0) continue;
    // The name goes on with the process id, "-" and the attempt number.
    const std::string Rest = Name.substr(Prefix.size());
    const size_t Dash = Rest.find('-');
    const auto IsNumber = [](std::string_view Text) {
      return !Text.empty() && Text.size() <= 9 &&
             std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
    };
    if (Dash == std::string::npos || !IsNumber(std::string_view(Rest).substr(0, Dash)) ||
        !IsNumber(std::string_view(Rest).substr(Dash + 1)))
      continue;
    const pid_t Owner = static_cast<pid_t>(std::stol(Rest.substr(0, Dash)));
    const bool Gone = Owner == ::getpid() || (::kill(Owner, 0) != 0 && errno == ESRCH);
    std::error_code Ignored;
    if (Gone && !Entries->is_directory(Ignored)) fs::remove(Entries->path(), Ignored);
  }
}

}  // namespace

int TKriz::SaveToFile(const std::string& FileName) {
  fs::path Target(FileName);
  std::error_code Error;
  if (Target.filename().empty() || fs::is_directory(Target, Error)) return -2;
  // Saving through a link replaces the file it points to, not the link.
  if (fs::is_symlink(Target, Error)) {
    const fs::path Resolved = fs::canonical(Target, Error);
    if (!Error) Target = Resolved;
  }

  // The crossword goes into a file of its own beside the target and
  // replaces it only when written whole: a failed save leaves the old file.
  RemoveStaleTemporaries(Target);
  fs::path Temporary;
  const int Fd = CreateFileBeside(Target, Temporary);
  if (Fd < 0) return -2;

  Header.Language.Assign("EN");
  Header.VersionMajor = ProgramVersionMajor;
  Header.VersionMinor = ProgramVersionMinor;

  int Result = 0;
  try {
    TFileWriter Writer(Fd);
    Writer.Put(&Header, sizeof Header);
    const int Height = GridHeight();
    const int Width = GridWidth();
    const int Total = Height * Width;
    int Count = 0;
    for (int Row = 1; Row <= Height; ++Row) {
      for (int Col = 1; Col <= Width; ++Col) {
        const TCell& Cell = Cells[Row][Col];
        Writer.Put(&Cell, sizeof Cell);
        if (HasClueTexts(Cell)) PutClueTexts(Writer, ClueTexts[Row][Col]);
        if (++Count % 4 == 0) MainWindowShowProgress(Count, Total);
      }
    }
    if (!Writer.Flush()) {
      Result = -3;
    } else {
      // Without the category table the crossword is saved all the same: the
      // file ends after the cells and the code tells that the flags are lost.
      std::vector<uint8_t> Flags;
      if (ReadCategoryFlags(Flags) != 0) {
        Result = -1;
      } else if (!Flags.empty()) {
        Writer.Put(Flags.data(), Flags.size());
      }
      if (!Writer.Flush() || ::fsync(Fd) != 0) Result = -3;
    }
  } catch (...) {
    Result = -3;
  }
  if (::close(Fd) != 0) Result = -4;
  const bool Whole = Result == 0 || Result == -1;
  if (Whole && ::rename(Temporary.c_str(), Target.c_str()) != 0) Result = -4;
  if (Result != 0) {
    if (Result != -1) ::unlink(Temporary.c_str());
    return Result;
  }

  MainWindowSetTitle(FileTitle(FileName));
  MainWindowLog(SavingLogLine + FileName);
  return 0;
}

int TKriz::LoadFromFile(const std::string& FileName) {
  std::error_code Error;
  if (!fs::is_regular_file(fs::path(FileName), Error)) return -5;
  FILE* File = std::fopen(FileName.c_str(), "rb");
  if (!File) return -2;

  std::unique_ptr<TLoadedCrossword> Loaded;
  std::vector<uint8_t> Flags;
  int Code = 0;
  try {
    Loaded = std::make_unique<TLoadedCrossword>();
    Code = ReadGrid(File, *Loaded);
    if (Code == 0 && !ReadCategoryBytes(File, Flags)) Code = -3;
  } catch (...) {
    Code = -3;
  }
  const bool CloseFailed = std::fclose(File) != 0;

  // The crossword in memory is closed, but stays whole: its grid, size and
  // slot list still agree.
  if (Code != 0) {
    SetState(ksClosed);
    MainWindowSetTitle("");
    return Code;
  }

  Header = Loaded->Header;
  for (int Row = 1; Row <= Header.Height; ++Row)
    for (int Col = 1; Col <= Header.Width; ++Col) Cells[Row][Col] = Loaded->Cells[Row][Col];
  std::memcpy(static_cast<void*>(ClueTexts), Loaded->ClueTexts, sizeof ClueTexts);
  Loaded.reset();

  // Without the category table the crossword itself is still complete; it
  // is opened all the same and the code tells that its flags were lost.
  int Result = ApplyCategoryFlags(Flags);
  // The category step, rolled back, may have cleared the disabled categories.
  if (Result != 0) LoadDisabledCategories(MainWindowCategorySchema());
  if (CloseFailed) Result = -4;
  Recalculate(false);
  RefreshWordTexts();
  ClearRejected();
  Header.VersionMajor = ProgramVersionMajor;
  Header.VersionMinor = ProgramVersionMinor;
  Header.Modified = 0;
  MainWindowSetTitle(FileTitle(FileName));
  return Result;
}

void TKriz::AfterLoad() {
  MainWindowProcessMessages();
  ReloadClueTexts();
}

std::string TKriz::FileTitle(const std::string& FileName) {
  const size_t Slash = FileName.find_last_of('/');
  std::string Name = Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
  const size_t Dot = Name.find_last_of('.');
  if (Dot != std::string::npos) Name.erase(Dot);
  return Name;
}

bool TKriz::FolderExists(const std::string& Folder) {
  if (Folder.empty()) return false;
  std::error_code Error;
  return fs::is_directory(fs::path(Folder), Error);
}
