/*
 * Opens one font file in both FreeType, which draws the glyphs, and HarfBuzz, which supplies the
 * metrics and the character lookup. Metrics are stored as fractions of the em, so callers scale
 * them by the font size. Raster draws on demand and caches by glyph, size and subpixel step;
 * although const, it changes the cache and the face's current size and glyph slot, so calls on one
 * face must not overlap.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fmt/format.h>

#include <cmath>

namespace tw {
namespace {

// Enough glyphs for every label on a few screens in two scripts at a handful of sizes;
// past it the cache starts again rather than growing without bound.
constexpr std::size_t kMaxCachedRasters = 4096;

}  // namespace

FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&handle) != 0) throw FontError("text: FreeType could not start");
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(handle); }

FontFace::FontFace(std::shared_ptr<FreeTypeLibrary> library, const std::filesystem::path& path)
    : library_(std::move(library)), path_(path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec))
    throw FontError(fmt::format("text: font file not found: {}", path_.string()));
  if (FT_New_Face(library_->handle, path_.c_str(), 0, &ftFace_) != 0 || !ftFace_ ||
      !FT_IS_SCALABLE(ftFace_)) {
    if (ftFace_) FT_Done_Face(ftFace_);
    ftFace_ = nullptr;
    throw FontError(fmt::format("text: not a scalable font file: {}", path_.string()));
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path_.c_str());
  if (!blob) {
    // The destructor does not run when a constructor throws, so the face is released by hand.
    FT_Done_Face(ftFace_);
    throw FontError(fmt::format("text: cannot read font file: {}", path_.string()));
  }
  hb_face_t* face = hb_face_create(blob, 0);
  // HarfBuzz objects are reference-counted: the face keeps the blob and the font keeps the face,
  // so the local references can be dropped.
  hb_blob_destroy(blob);
  hbFont_ = hb_font_create(face);
  unitsPerEm_ = static_cast<float>(hb_face_get_upem(face));
  hb_face_destroy(face);

  hb_font_extents_t extents{};
  hb_font_get_h_extents(hbFont_, &extents);
  ascender_ = static_cast<float>(extents.ascender) / unitsPerEm_;
  // HarfBuzz gives the descender as negative below the baseline; it is stored as a positive depth.
  // With 2048 units per em, -512 becomes 0.25.
  descender_ = static_cast<float>(-extents.descender) / unitsPerEm_;
  lineGap_ = static_cast<float>(extents.line_gap) / unitsPerEm_;
}

FontFace::~FontFace() {
  hb_font_destroy(hbFont_);
  // Runs before the library_ member is released, as a face must be freed while its FreeType
  // library still exists.
  if (ftFace_) FT_Done_Face(ftFace_);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hbFont_, codepoint, &glyph) != 0;
}

std::shared_ptr<const GlyphBitmap> FontFace::Raster(std::uint32_t glyph, float sizePx, int subpixel) const {
  // FreeType sizes are in 64ths of a pixel here: 12.5 px becomes 800. The minimum of 1 keeps tiny
  // or zero sizes from asking for size 0.
  const long size26_6 = std::max(1L, std::lround(sizePx * 64.0f));
  // Packs the glyph into the top 32 bits, the size into the next 30 and the subpixel step into the
  // lowest 2.
  const std::uint64_t key = (static_cast<std::uint64_t>(glyph) << 32) |
                            (static_cast<std::uint64_t>(size26_6 & 0x3fffffff) << 2) |
                            static_cast<std::uint64_t>(subpixel & 3);
  if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
  if (rasters_.size() >= kMaxCachedRasters) rasters_.clear();

  auto bitmap = std::make_shared<GlyphBitmap>();
  // Cached before drawing, so a glyph that fails to load or render stays as an empty bitmap and is
  // not tried again at each call.
  rasters_[key] = bitmap;
  GlyphBitmap& out = *bitmap;
  if (currentSize26_6_ != size26_6) {
    // At 72 dpi one point equals one pixel, so the pixel size passes unchanged.
    if (FT_Set_Char_Size(ftFace_, 0, size26_6, 72, 72) != 0) return bitmap;
    currentSize26_6_ = size26_6;
  }
  // Unhinted outlines: the layout places glyphs at unhinted advances, and hinting would
  // make the ink drift from them at small sizes.
  if (FT_Load_Glyph(ftFace_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return bitmap;
  FT_GlyphSlot slot = ftFace_->glyph;
  // Steps are quarter pixels: subpixel 3 shifts the outline by 48/64, or 0.75 px, to the right.
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && subpixel != 0)
    FT_Outline_Translate(&slot->outline, subpixel * 16, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // FreeType rows may be padded, so they are found by pitch and copied into tightly packed rows
    // of width bytes.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + out.width, out.alpha.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return bitmap;
}

}  // namespace tw
