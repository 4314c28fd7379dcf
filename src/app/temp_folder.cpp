/*
 * Makes a uniquely named folder and deletes its whole tree on destruction.
 */
#include "app/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace tw::app {

namespace fs = std::filesystem;

TempFolder::TempFolder(const fs::path& root, const std::string& prefix) {
  std::string pattern = ((root.empty() ? fs::temp_directory_path() : root) / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so `pattern` then holds the real name.
  if (!mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(), "cannot create a folder for the run's store");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace tw::app
