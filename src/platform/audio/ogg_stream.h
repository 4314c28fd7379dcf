#pragma once
// What can be read from an Ogg file without decoding its sound.
#include <string>
#include <vector>

namespace tw {

/// The whole file, byte for byte. Throws AudioError when it cannot be read.
std::vector<unsigned char> ReadSoundFile(const std::string& path);

/// The playing time of the Ogg Vorbis or Opus stream in `data` (the file `path`): the last
/// page's sample position over the stream's rate. Throws AudioError naming `path` when the
/// data is not such a stream.
double OggSeconds(const std::string& path, const std::vector<unsigned char>& data);

/// True when `data` is a whole Ogg file: pages back to back from the first byte to the
/// last, each with its checksum right. A damaged or cut-off file fails this.
bool OggPagesIntact(const std::vector<unsigned char>& data);

}  // namespace tw
