#pragma once
// Draws laid-out text into an RGBA surface: white glyph coverage times each run's colour.
#include <memory>
#include <string_view>

#include "platform/text/text_layout.h"

struct SDL_Surface;

namespace tw {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Pixels of laid-out text. The surface is SDL_PIXELFORMAT_RGBA32 with straight alpha.
/// It covers the box (an unbounded side: the text's extent); with overflow it grows to hold
/// all the ink, and (originX, originY) is where the box's top-left corner lies in it.
struct TextImage {
  SurfacePtr surface;
  int originX = 0, originY = 0;
};

/// Throws std::runtime_error if SDL cannot make the surface.
TextImage RenderText(const TextLayout& layout);
TextImage RenderText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

}  // namespace tw
