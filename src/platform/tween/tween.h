#pragma once
// Tween handles: a small value naming one running tween or sequence, with a fluent API.
//
//   Tweens::Scale(mark, {1.2f, 1.2f, 1.2f}, 0.5f)
//       .SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//
// Options take effect when the tween first runs (its first frame), so set them at once.
// A handle to a tween that has ended or been killed is harmless: every call does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/ease.h"

namespace tw {

class Object;
class Tweens;
class Tween;
struct TweenSlot;

enum class LoopType : std::uint8_t {
  Restart,      // every loop starts over from the start value
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop continues from where the last ended
};

enum class RotateMode : std::uint8_t {
  Fast,           // each angle goes the short way round (never more than 180 degrees)
  FastBeyond360,  // angles go exactly from start to end, 450 degrees is a turn and a quarter
};

/// When a tween linked to an object stops because of it.
enum class LinkMode : std::uint8_t {
  KillOnDestroy,  // when the object is destroyed (what every target does anyway)
  KillOnDisable,  // also as soon as it is inactive (a component: disabled or inactive)
};

/// The options shared by tweens and sequences. Lifetime: a handle never owns its tween.
template <class Self>
class TweenOptions {
 public:
  TweenOptions() = default;

  /// True while the tween runs (or waits for its delay); false once ended or killed.
  bool IsActive() const;
  bool IsPlaying() const;

  /// The default is Ease::OutQuad for tweens and Ease::Linear for sequences.
  Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Self& SetDelay(float seconds);
  /// `loops` = -1 repeats forever; 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Real time: driven by unscaled time, so it runs on while the game is paused (timeScale 0).
  Self& SetUpdate(bool realTime);
  /// Binds the tween to an object: it is killed, silently, once the object is destroyed,
  /// and Tweens::Kill(object) finds it. Transform tweens are bound to their transform.
  Self& SetTarget(Object* target);
  /// A second object the tween depends on (the owner of its callbacks, say).
  Self& SetLink(Object* owner, LinkMode mode = LinkMode::KillOnDestroy);
  Self& SetId(std::string id);
  Self& OnComplete(std::function<void()> callback);
  /// Called every frame the tween advances, after its value is set.
  Self& OnUpdate(std::function<void()> callback);

  Self& Pause();
  Self& Play();
  /// Stops the tween; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end (the end of the current loop for endless loops) and completes.
  void Complete() { Kill(true); }

  /// Seconds of one loop (after speed-based durations are worked out, at the first frame).
  float Duration() const;
  /// Seconds since the tween was created, delay included.
  float Elapsed() const;

 protected:
  friend class Tweens;
  friend class Sequence;
  TweenOptions(Tweens* system, std::uint32_t slot, std::uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenSlot* Get() const;

  Tweens* system_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

/// One tween of a value.
class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;
  /// The duration passed at creation is a speed (units, or degrees, per second).
  Tween& SetSpeedBased(bool on = true);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool on = true);
  /// Plays from the given value to the current one; the given value is applied at once.
  Tween& From();

 private:
  friend class Tweens;
  using TweenOptions::TweenOptions;
};

/// Tweens and callbacks laid out on one timeline. Items are placed when added, so set a
/// tween's own options (loops, delay, ease) before appending it.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;
  /// Adds at the end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  /// Adds alongside the item appended last (at its start time).
  Sequence& Join(const Tween& tween);
  /// Adds at an absolute time of the timeline.
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class Tweens;
  template <class Item>
  Sequence& Add(const Item& item, int place, float at);
  using TweenOptions::TweenOptions;
};

extern template class TweenOptions<Tween>;
extern template class TweenOptions<Sequence>;

}  // namespace tw
