#pragma once
// One finger on the screen as the game reads it in a frame.
#include "platform/math/vec.h"

namespace tw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  /// Stays the same from the frame the finger goes down to the frame it lifts.
  int fingerId = 0;
  /// Screen pixels of the game view, origin bottom left, y up.
  Vec2 position;
  /// Movement since the previous frame; zero on the frame the finger went down.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  /// 1 for a lone tap; counts up for quick taps close together (double tap is 2).
  int tapCount = 1;
};

}  // namespace tw
