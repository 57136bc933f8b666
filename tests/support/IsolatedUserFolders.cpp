// Every test program runs with HOME and the XDG folders in a temporary
// folder of its own, removed when the program ends, so that no test, and
// nothing a test calls (Qt, fontconfig), writes into the user's own folders.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TIsolatedUserFolders {
 public:
  TIsolatedUserFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvm-test-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    setenv("HOME", root_.c_str(), 1);
    const std::pair<const char*, const char*> folders[] = {{"XDG_DATA_HOME", ".local/share"},
                                                           {"XDG_CONFIG_HOME", ".config"},
                                                           {"XDG_CACHE_HOME", ".cache"},
                                                           {"XDG_STATE_HOME", ".local/state"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders) {
      const std::filesystem::path path = root_ / folder;
      std::filesystem::create_directories(path);
      setenv(variable, path.c_str(), 1);
    }
    // The runtime folder must be the user's alone.
    chmod((root_ / "runtime").c_str(), 0700);
  }
  ~TIsolatedUserFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TIsolatedUserFolders(const TIsolatedUserFolders&) = delete;
  TIsolatedUserFolders& operator=(const TIsolatedUserFolders&) = delete;

 private:
  std::filesystem::path root_;
};

const TIsolatedUserFolders IsolatedUserFolders;

}  // namespace
