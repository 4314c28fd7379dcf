#pragma once
// RiseDipRise: follows one coordinate of a drag for a flick that rises above where it
// started, sinks back a little while still above it, and rises again past its earlier peak,
// the motion of flipping a card over. The state outlives a single drag, so the gesture can be
// made across several.
namespace tw {

/// Lifetime: a value owned by whatever is dragged.
struct RiseDipRise {
  /// The coordinate last rose to a new peak.
  bool isUp = false;
  /// It has sunk back under a peak while above its start.
  bool isDown = false;
  /// The highest point since the current drag began.
  float maxY = 0;

  /// A drag begins at `y`: the peak starts there.
  void Begin(float y) { maxY = y; }
  /// The coordinate is now `y` and its rest is `startY`; true on every step on which the
  /// gesture is complete (a dip has been seen and the coordinate is rising or back at rest).
  bool Update(float y, float startY) {
    if (y > startY) {
      if (y > maxY) {
        maxY = y;
        isUp = true;
        return isDown;
      }
      isUp = false;
      isDown = true;
      return false;
    }
    return isUp && isDown;
  }
};

}  // namespace tw
