#pragma once
// Screen: the size of the game view and where it sits in the window.
#include "platform/math/vec.h"

namespace tw {

/// A rectangle of whole pixels, origin at the top left (the device's own orientation).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
  static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

/// The game view is the 9:16 area of the output that the game draws into, in output
/// pixels (high-DPI aware). Screen coordinates are pixels of that view, origin at the
/// bottom left, y up. Headless runs have no window: the view is the whole output.
class Screen {
 public:
  static int width() { return view_.w; }
  static int height() { return view_.h; }
  /// The view inside the output, top-left origin, in output pixels.
  static const PixelRect& viewRect() { return view_; }
  static int outputWidth() { return outputW_; }
  static int outputHeight() { return outputH_; }

  /// A headless view of exactly this size (no bars).
  static void SetSize(int width, int height);
  /// Fits the 9:16 view into an output of the given pixel size, centred between black
  /// bars. `windowW`/`windowH` are the window's size in its own coordinates (points),
  /// which differ from pixels on high-DPI displays.
  static void SetOutput(int outputW, int outputH, int windowW, int windowH);
  /// The letterboxed view for an output size, without changing anything.
  static PixelRect Letterbox(int outputW, int outputH);
  /// Converts a window position (as SDL reports mouse and touch) to screen coordinates.
  /// Points outside the view map outside 0..width / 0..height.
  static Vec2 WindowToScreen(Vec2 window);

  /// Everything the screen holds, to put back after a temporary change (screenshots).
  struct State {
    PixelRect view;
    int outputW, outputH;
    float pixelsPerPointX, pixelsPerPointY;
  };
  static State Save() { return {view_, outputW_, outputH_, pixelsPerPointX_, pixelsPerPointY_}; }
  static void Restore(const State& s) {
    view_ = s.view;
    outputW_ = s.outputW;
    outputH_ = s.outputH;
    pixelsPerPointX_ = s.pixelsPerPointX;
    pixelsPerPointY_ = s.pixelsPerPointY;
  }

  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

 private:
  static inline PixelRect view_{0, 0, kDefaultWidth, kDefaultHeight};
  static inline int outputW_ = kDefaultWidth, outputH_ = kDefaultHeight;
  static inline float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
};

}  // namespace tw
