#pragma once

#include <cstddef>
#include <vector>

// Scripts the program's random generator for its lifetime: the draws answer
// the given values in order, then After for every further draw. Draws()
// tells how many values were taken.
class TScriptedRandom {
 public:
  explicit TScriptedRandom(std::vector<double> Values, double After = 0.999);
  ~TScriptedRandom();
  TScriptedRandom(const TScriptedRandom&) = delete;
  TScriptedRandom& operator=(const TScriptedRandom&) = delete;

  size_t Draws() const { return draws_; }
  // Replaces the values still to come; the count of draws goes on.
  void Script(std::vector<double> Values, double After = 0.999);

 private:
  double Next();

  std::vector<double> values_;
  double after_;
  size_t next_ = 0;
  size_t draws_ = 0;
};
