#pragma once
// LevelStage: what the level lifecycle asks of the screen its levels are played on. The
// in-game screen provides it; the core reaches it through Provided<LevelStage>, so it needs
// no screen code and the screens can change without touching the lifecycle.
#include <functional>

#include "platform/math/vec.h"

namespace tw {

class Transform;

/// Lifetime: implemented by the in-game screen, which provides it while it lives.
class LevelStage {
 public:
  virtual ~LevelStage() = default;

  /// The plain background shows while no level does.
  virtual void ShowBg(bool isShow) = 0;
  virtual void SetBgColor(Color color) = 0;
  /// Fades the cover in, runs `onCovered` while it is opaque, then fades it out.
  virtual void ShowCover(std::function<void()> onCovered) = 0;
  /// The mark the win pulse scales; null when the screen has none.
  virtual Transform* DoneMark() = 0;
  /// The result popup learns what it will show once the result is due.
  virtual void PrepareResult(bool isWin, bool isReward) = 0;
  /// The fanfare at the moment the result is due.
  virtual void PlayWinSound() = 0;
  /// The result popup shows and the done mark goes.
  virtual void ShowResult() = 0;
  /// A level coming on screen closes the tips of the one before it.
  virtual void HideTips() = 0;
};

}  // namespace tw
