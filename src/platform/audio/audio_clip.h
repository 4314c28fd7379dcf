#pragma once
// A loaded sound, as the device that loaded it holds it.
#include <stdexcept>
#include <string>

namespace tw {

/// A sound file that cannot be used; the message names the file and why.
class AudioError : public std::runtime_error {
 public:
  AudioError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Lifetime: shared by the clip cache and every source that uses it; it may only be
/// played on the device that loaded it.
class AudioClip {
 public:
  AudioClip(std::string path, double seconds, const void* device)
      : path_(std::move(path)), seconds_(seconds), device_(device) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  /// Playing time in seconds.
  double length() const { return seconds_; }
  const void* device() const { return device_; }

  /// Throws AudioError unless `path` names a readable regular file.
  static void CheckReadable(const std::string& path);

 private:
  std::string path_;
  double seconds_;
  const void* device_;
};

}  // namespace tw
