/*
 * Makes a uniquely named folder with mkdtemp and deletes the tree again without throwing.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvm-test-XXXXXX").string();
  // mkdtemp replaces the six X in the buffer itself, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
