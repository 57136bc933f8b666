#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Designs the way crossword authors draw them for clues inside the grid: the
// whole first row and column are clue cells, every other cell is a clue cell
// ('#') or a letter cell ('.'), every run of letters has 2 cells up to the
// profile's longest both ways (so every letter is crossed), clue cells take
// about 21 to 25 % of the grid (more for short words), and the run lengths
// follow a profile. A seeded local search makes them; the generator is
// std::mt19937, whose sequence the standard fixes, and no library
// distribution is used, so a seed gives the same design everywhere. The text
// format is that of MakeDesign.

// Share of the runs of each length 2..MaxRunLength (index = length).
struct TDesignProfile {
  static constexpr int MaxRunLength = 10;
  std::array<double, MaxRunLength + 1> Share{};
  // Share of clue cells in the grid.
  double MinClues = 0.21;
  double MaxClues = 0.25;
};

// Swedish-style designs: 16 % two letters, 18 % three, 18 % four, 16 % five,
// 14 % six, 9 % seven and 10 % eight to ten.
inline TDesignProfile RealisticProfile() {
  TDesignProfile P;
  P.Share = {0, 0, 0.16, 0.18, 0.18, 0.16, 0.14, 0.09, 0.05, 0.03, 0.02};
  return P;
}

// Short words only: 2 to 6 letters.
inline TDesignProfile ShortWordProfile() {
  TDesignProfile P;
  P.Share = {0, 0, 0.20, 0.25, 0.25, 0.18, 0.12, 0, 0, 0, 0};
  P.MinClues = 0.25;
  P.MaxClues = 0.32;
  return P;
}

class TRealisticDesigner {
 public:
  TRealisticDesigner(int Rows, int Cols, const TDesignProfile& Profile, uint32_t Seed)
      : rows_(Rows), cols_(Cols), profile_(Profile), random_(Seed), clue_(size_t(Rows * Cols), 0),
        rowRuns_(size_t(Rows)), colRuns_(size_t(Cols)), blind_(size_t(Rows * Cols), 0) {
    for (int L = 2; L <= Max; ++L)
      if (profile_.Share[size_t(L)] > 0) longest_ = L;
  }

  std::vector<std::string> Make() {
    Start();
    // Anneal until no run breaks the rules, then a little longer for the profile.
    const long Steps = 400L * rows_ * cols_;
    double Cost = TotalCost();
    for (long Step = 0; Step < Steps || bad_ > 0; ++Step) {
      if (Step > 20 * Steps) {
        Start();
        Cost = TotalCost();
        Step = 0;
      }
      const double Temperature = 2.0 * std::max(0.02, 1.0 - double(Step) / double(Steps));
      const int R = 1 + int(Next() % uint32_t(rows_ - 1));
      const int C = 1 + int(Next() % uint32_t(cols_ - 1));
      Toggle(R, C);
      const double Fresh = TotalCost();
      if (Fresh <= Cost || Fraction() < std::exp((Cost - Fresh) / Temperature)) {
        Cost = Fresh;
      } else {
        Toggle(R, C);
      }
    }
    std::vector<std::string> Grid(size_t(rows_), std::string(size_t(cols_), '.'));
    for (int R = 0; R < rows_; ++R)
      for (int C = 0; C < cols_; ++C)
        if (IsClue(R, C)) Grid[size_t(R)][size_t(C)] = '#';
    return Grid;
  }

 private:
  static constexpr int Max = TDesignProfile::MaxRunLength;

  // The runs of one line: counts by length, and how far its runs break the
  // rules (a run of 1, or longer than the profile's longest).
  struct TRuns {
    std::array<int, Max + 1> Count{};
    int Bad = 0;
    int Total = 0;
  };

  uint32_t Next() { return uint32_t(random_()); }
  double Fraction() { return double(Next() >> 8) / 16777216.0; }
  bool IsClue(int R, int C) const { return clue_[size_t(R * cols_ + C)] != 0; }
  int PickLength() {
    double X = Fraction();
    for (int L = 2; L <= longest_; ++L) {
      X -= profile_.Share[size_t(L)];
      if (X < 0) return L;
    }
    return 3;
  }

  // Rows laid out by the profile, the first row and column clue cells.
  void Start() {
    for (int R = 0; R < rows_; ++R) {
      int Run = 0;
      int Want = PickLength();
      for (int C = 0; C < cols_; ++C) {
        bool Clue = R == 0 || C == 0;
        if (!Clue && Run == Want && cols_ - C > 2) {
          Clue = true;
          Run = 0;
          Want = PickLength();
        } else if (!Clue) {
          ++Run;
        }
        clue_[size_t(R * cols_ + C)] = Clue ? 1 : 0;
      }
    }
    // A restart counts every line afresh.
    totals_ = TRuns();
    bad_ = 0;
    rowRuns_.assign(size_t(rows_), TRuns());
    colRuns_.assign(size_t(cols_), TRuns());
    for (int R = 0; R < rows_; ++R) Account(rowRuns_[size_t(R)], LineRuns(R, -1));
    for (int C = 0; C < cols_; ++C) Account(colRuns_[size_t(C)], LineRuns(-1, C));
    clues_ = 0;
    blindCount_ = 0;
    for (int R = 0; R < rows_; ++R)
      for (int C = 0; C < cols_; ++C) {
        clues_ += IsClue(R, C) ? 1 : 0;
        blind_[size_t(R * cols_ + C)] = 0;
        UpdateBlind(R, C);
      }
  }

  void Toggle(int R, int C) {
    clues_ += IsClue(R, C) ? -1 : 1;
    clue_[size_t(R * cols_ + C)] ^= 1;
    Account(rowRuns_[size_t(R)], LineRuns(R, -1));
    Account(colRuns_[size_t(C)], LineRuns(-1, C));
    UpdateBlind(R, C);
    if (R > 0) UpdateBlind(R - 1, C);
    if (C > 0) UpdateBlind(R, C - 1);
  }

  // Replaces a line's share of the totals by Fresh.
  void Account(TRuns& Line, const TRuns& Fresh) {
    for (int L = 0; L <= Max; ++L) totals_.Count[size_t(L)] += Fresh.Count[size_t(L)] - Line.Count[size_t(L)];
    totals_.Total += Fresh.Total - Line.Total;
    bad_ += Fresh.Bad - Line.Bad;
    Line = Fresh;
  }

  // The runs of row R (C = -1) or column C (R = -1).
  TRuns LineRuns(int R, int C) const {
    TRuns Runs;
    const int Cells = R >= 0 ? cols_ : rows_;
    int Run = 0;
    for (int I = 0; I <= Cells; ++I) {
      if (I < Cells && !(R >= 0 ? IsClue(R, I) : IsClue(I, C))) {
        ++Run;
        continue;
      }
      if (Run == 1 || Run > longest_) {
        Runs.Bad += Run == 1 ? 1 : Run - longest_;
      } else if (Run > 0) {
        ++Runs.Count[size_t(Run)];
        ++Runs.Total;
      }
      Run = 0;
    }
    return Runs;
  }

  // A clue cell without a word after it either way, the corner aside.
  void UpdateBlind(int R, int C) {
    bool Blind = false;
    if (IsClue(R, C) && (R > 0 || C > 0)) {
      const bool Across = C + 1 < cols_ && !IsClue(R, C + 1);
      const bool Down = R + 1 < rows_ && !IsClue(R + 1, C);
      Blind = !Across && !Down;
    }
    uint8_t& Flag = blind_[size_t(R * cols_ + C)];
    blindCount_ += int(Blind) - int(Flag);
    Flag = Blind ? 1 : 0;
  }

  double TotalCost() const {
    double Profile = 0;
    for (int L = 2; L <= Max; ++L)
      Profile += std::abs(double(totals_.Count[size_t(L)]) / std::max(1, totals_.Total) - profile_.Share[size_t(L)]);
    const double Share = double(clues_) / double(rows_ * cols_);
    const double Outside = Share < profile_.MinClues   ? profile_.MinClues - Share
                           : Share > profile_.MaxClues ? Share - profile_.MaxClues
                                                       : 0;
    return 10.0 * bad_ + 40.0 * Profile + 2000.0 * Outside + 0.5 * blindCount_;
  }

  int rows_;
  int cols_;
  TDesignProfile profile_;
  int longest_ = 2;
  std::mt19937 random_;
  std::vector<uint8_t> clue_;
  std::vector<TRuns> rowRuns_;
  std::vector<TRuns> colRuns_;
  TRuns totals_;
  int bad_ = 0;
  int clues_ = 0;
  std::vector<uint8_t> blind_;
  int blindCount_ = 0;
};

inline std::vector<std::string> RealisticDesign(int Rows, int Cols, uint32_t Seed,
                                                const TDesignProfile& Profile = RealisticProfile()) {
  return TRealisticDesigner(Rows, Cols, Profile, Seed).Make();
}
