#pragma once

#include "installdata/InstallDataWriter.h"

// One row of a fixture's category table, enabled in every schema.
inline TCategoryRow CategoryRow(int Code, int Parent, const char* Name, int From, int To, int Count) {
  TCategoryRow Row;
  Row.code = Code;
  Row.parent = Parent;
  Row.name = Name;
  Row.codeFrom = From;
  Row.codeTo = To;
  Row.wordCount = Count;
  return Row;
}
