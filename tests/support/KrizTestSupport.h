#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "model/Kriz.h"

// The model is far too large for the stack: every test makes its own on the
// heap.
inline std::unique_ptr<TKriz> MakeKriz() { return std::make_unique<TKriz>(); }

inline std::unique_ptr<TKriz> MakeCrossword(int Rows, int Cols) {
  auto K = MakeKriz();
  K->NewCrossword(Rows, Cols);
  return K;
}

inline int CellId(const TKriz& K, int Row, int Col) { return (Row - 1) * K.Header.Width + Col; }

// The object's bytes, to show that an operation changed nothing at all.
inline std::vector<unsigned char> Snapshot(const TKriz& K) {
  std::vector<unsigned char> Bytes(sizeof(TKriz));
  std::memcpy(Bytes.data(), static_cast<const void*>(&K), sizeof(TKriz));
  return Bytes;
}
