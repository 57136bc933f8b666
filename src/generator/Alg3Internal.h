#pragma once

#include <cstdint>

#include "model/KrizRecords.h"

// Small helpers shared by the generator's files; not part of its interface.
namespace alg3 {

inline bool IsLetterKind(uint8_t Kind) { return Kind == ckSecret || Kind == ckLetter; }

}  // namespace alg3
