#include <cstdio>

// The main window comes with the user interface; until then the program only
// says so.
int main() {
  std::puts("Tavelmirenox 3.5: the main window is not built yet.");
  return 0;
}
