#pragma once
// Inside the text library only: a face is FreeType (rasterising) plus HarfBuzz (shaping and
// metrics) over the same file. Keep this header out of public headers.
#include <hb.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/font_library.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tw {

/// Owns the FreeType library handle; every face keeps it alive.
struct FreeTypeLibrary {
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_LibraryRec_* handle = nullptr;
};

/// A coverage bitmap of one glyph at one size; left/top place it relative to the pen.
struct GlyphBitmap {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
};

class FontFace {
 public:
  /// Throws FontError naming the path when the file is missing or not a font.
  FontFace(std::shared_ptr<FreeTypeLibrary> library, const std::filesystem::path& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Shaping font at the face's own scale, so shaped positions come out in font units.
  hb_font_t* hbFont() const { return hbFont_; }
  float unitsPerEm() const { return unitsPerEm_; }
  bool HasGlyph(char32_t codepoint) const;
  float ascender() const { return ascender_; }  ///< ems
  float descender() const { return descender_; }  ///< ems, positive
  float lineGap() const { return lineGap_; }  ///< ems

  /// The glyph's coverage at `sizePx`, shifted right by `subpixel` quarters of a pixel.
  /// Cached; shared so that a full cache starting again leaves drawn glyphs valid.
  std::shared_ptr<const GlyphBitmap> Raster(std::uint32_t glyph, float sizePx, int subpixel) const;

 private:
  std::shared_ptr<FreeTypeLibrary> library_;
  std::filesystem::path path_;
  FT_FaceRec_* ftFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  float unitsPerEm_ = 1000;
  float ascender_ = 0, descender_ = 0, lineGap_ = 0;
  mutable std::unordered_map<std::uint64_t, std::shared_ptr<const GlyphBitmap>> rasters_;
  mutable long currentSize26_6_ = -1;
};

}  // namespace tw
