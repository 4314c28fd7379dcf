/*
 * Loads the regular and bold fonts into a family afresh for each test, since gtest builds a new
 * fixture object every time. CountInk walks a rendered image through Pixel to show whether text
 * was drawn and whether it spilled out of its box.
 */
#pragma once
// The game's shipped fonts as one family, and pixel helpers for text tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/text/font_library.h"
#include "platform/text/text_render.h"
#include "platform/text/text_style.h"

namespace tw::testing {

inline std::filesystem::path FontPath(const char* file) {
  return std::filesystem::path(TW_SOURCE_CONTENT_DIR) / "fonts" / file;
}

class TextTest : public ::testing::Test {
 protected:
  TextTest() {
    family = fonts.AddFamily("sans", {FontPath("NotoSans-Regular.ttf"), FontPath("NotoSansDevanagari-Regular.ttf")},
                             {FontPath("NotoSans-Bold.ttf"), FontPath("NotoSansDevanagari-Bold.ttf")});
    style.family = family;
    style.size = 32;
  }

  struct PixelCount {
    int any = 0;      // alpha > 0
    int outside = 0;  // alpha > 0 but outside the box
  };
  static PixelCount CountInk(const TextImage& image, int boxWidth, int boxHeight) {
    PixelCount n;
    const SDL_Surface* s = image.surface.get();
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // Byte 3 is alpha; the loops stay within the surface, so Pixel cannot return null here.
        if (Pixel(image, x, y)[3] == 0) continue;
        ++n.any;
        // Moves from surface to box coordinates: with originX 4, column 3 gives -1 and counts as
        // outside, as does bx equal to boxWidth.
        const int bx = x - image.originX, by = y - image.originY;
        if (bx < 0 || by < 0 || bx >= boxWidth || by >= boxHeight) ++n.outside;
      }
    return n;
  }
  /// Null outside the surface.
  static const std::uint8_t* Pixel(const TextImage& image, int x, int y) {
    const SDL_Surface* s = image.surface.get();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return nullptr;
    // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
    return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  }

  FontLibrary fonts;
  std::shared_ptr<const FontFamily> family;
  TextStyle style;
};

}  // namespace tw::testing
