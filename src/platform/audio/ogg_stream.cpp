/*
 * Loads sound files whole and learns two things from Ogg page headers without decoding: playing
 * time and integrity. OggSeconds takes the rate from the first packet and the end position from
 * the back of the data, and checks no checksums. OggPagesIntact walks the pages forwards, stops at
 * the first bad one and knows nothing of codecs. Neither calls the other, so a good duration does
 * not prove an undamaged file.
 */
#include "platform/audio/ogg_stream.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip.h"

namespace tw {

namespace {

constexpr std::size_t kPageHeader = 27;

// Works from the last byte down, so the first ends up lowest: 44 AC (hex) gives 0xAC, then 0xAC44
// = 44100. The result holds at most 8 bytes.
std::uint64_t ReadLE(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, no final xor.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      // For i = 1 the set bit reaches the top after seven shifts and the eighth drops it, so t[1]
      // is the polynomial itself.
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

}  // namespace

std::vector<unsigned char> ReadSoundFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AudioError(path, "cannot be read");
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) throw AudioError(path, "cannot be read");
  return data;
}

double OggSeconds(const std::string& path, const std::vector<unsigned char>& data) {
  if (data.size() < kPageHeader || std::memcmp(data.data(), "OggS", 4) != 0)
    throw AudioError(path, "not an Ogg file");
  const std::size_t segments = data[26];
  const std::size_t body = kPageHeader + segments;
  // Covers the fixed offsets read below, the furthest being packet + 15 for the Vorbis rate.
  if (data.size() < body + 19) throw AudioError(path, "truncated Ogg header");
  const unsigned char* packet = data.data() + body;
  double rate = 0;
  std::uint64_t skip = 0;
  if (std::memcmp(packet, "\x01vorbis", 7) == 0) {
    rate = static_cast<double>(ReadLE(packet + 12, 4));
  } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus positions count at 48 kHz whatever the input rate was
    skip = ReadLE(packet + 10, 2);
  } else {
    throw AudioError(path, "an Ogg stream that is neither Vorbis nor Opus");
  }
  if (rate <= 0) throw AudioError(path, "a sample rate of 0");
  const std::uint32_t serial = static_cast<std::uint32_t>(ReadLE(data.data() + 14, 4));
  // The last page of this stream with a known position.
  for (std::size_t at = data.size() - kPageHeader + 1; at-- > 0;) {
    const unsigned char* page = data.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0 || ReadLE(page + 14, 4) != serial) continue;
    const std::uint64_t granule = ReadLE(page + 6, 8);
    // All ones marks a page on which no packet ends, so it carries no position.
    if (granule == ~std::uint64_t{0}) continue;
    // For Opus, position 96312 with skip 312 gives 96000 / 48000 = 2 seconds. A position below the
    // skip counts as 0 instead of wrapping.
    return static_cast<double>(granule > skip ? granule - skip : 0) / rate;
  }
  throw AudioError(path, "no audio in the Ogg stream");
}

bool OggPagesIntact(const std::vector<unsigned char>& data) {
  const auto& table = CrcTable();
  std::size_t at = 0;
  // Empty data would skip the loop and pass.
  if (data.empty()) return false;
  while (at < data.size()) {
    if (data.size() - at < kPageHeader) return false;
    const unsigned char* page = data.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return false;
    const std::size_t segments = page[26];
    if (data.size() - at < kPageHeader + segments) return false;
    std::size_t bodySize = 0;
    // Each table byte is one segment's length: 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
    for (std::size_t i = 0; i < segments; ++i) bodySize += page[kPageHeader + i];
    const std::size_t pageSize = kPageHeader + segments + bodySize;
    if (data.size() - at < pageSize) return false;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < pageSize; ++i) {
      // The checksum is taken with its own four bytes read as zero.
      const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
      crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    if (crc != static_cast<std::uint32_t>(ReadLE(page + 22, 4))) return false;
    at += pageSize;
  }
  return true;
}

}  // namespace tw
