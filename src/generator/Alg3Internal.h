#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/KrizRecords.h"

// Small helpers shared by the generator's files; not part of its interface.
namespace alg3 {

inline int32_t ToInt32(int64_t Value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline bool IsLetterKind(uint8_t Kind) { return Kind == ckSecret || Kind == ckLetter; }

}  // namespace alg3
