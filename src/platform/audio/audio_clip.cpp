/*
 * Builds the load error's message and checks a path before a device reads it, throwing at the
 * first test that fails.
 */
#include "platform/audio/audio_clip.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace tw {

AudioError::AudioError(const std::string& path, const std::string& reason)
    : std::runtime_error(fmt::format("cannot load sound '{}': {}", path, reason)), path_(path) {}

void AudioClip::CheckReadable(const std::string& path) {
  std::error_code ec;
  // With the error_code overload a failed lookup comes back as a status, so it ends as AudioError,
  // not filesystem_error.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw AudioError(path, "no such file");
  if (!std::filesystem::is_regular_file(status)) throw AudioError(path, "not a file");
  if (!std::ifstream(path, std::ios::binary)) throw AudioError(path, "cannot be read");
}

}  // namespace tw
