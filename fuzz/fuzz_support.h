#pragma once
// What every fuzz target shares: a broken promise stops the run loudly, and a scratch folder
// lives as long as the fuzzing process.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tw::fuzz {

/// A failed round trip or contract is a finding: libFuzzer keeps the input that made it.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

/// Lifetime: the process. A fresh folder in the fastest temporary place there is (memory
/// when /dev/shm exists), because most targets write a file or a database on every run.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tw-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Require(false, "a scratch folder can be made");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace tw::fuzz
