#pragma once
// Tweens: the engine system that runs every tween, once a frame after the timed tasks.
//
// A tween created during a frame runs from the next frame on, as a timed task does, so a
// 1 s tween started in an Update ends 60 frames later at 60 fps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/vec.h"
#include "platform/tween/tween.h"

namespace tw {

class Object;
class Transform;
class RectTransform;
struct TweenSlot;
enum class TweenKind : std::uint8_t;

/// Lifetime: owned by the Engine, added on first use by Of().
class Tweens final : public EngineSystem {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  static Tweens& Of(Engine& engine);

  // ---- transform tweens; a null transform logs an error and gives an empty handle
  static Tween Move(Transform* t, Vec3 to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, Vec3 to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween AnchoredMove(RectTransform* t, Vec2 to, float duration);
  static Tween AnchoredMoveX(RectTransform* t, float to, float duration);
  static Tween AnchoredMoveY(RectTransform* t, float to, float duration);
  static Tween Scale(Transform* t, Vec3 to, float duration);
  static Tween Scale(Transform* t, float to, float duration);
  /// World rotation to Euler angles in degrees.
  static Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vec3 euler, float duration,
                           RotateMode mode = RotateMode::Fast);
  /// Shakes about the current value and comes back to it exactly. `vibrato` is the number of
  /// swings per second; `elasticity` (0..1) how far each swing goes past the resting value.
  static Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);

  // ---- value tweens through a getter and a setter (renderers plug their colour in here)
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  /// Tweens only the alpha of a colour, bound to `target` (the renderer or canvas group).
  Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
             float endAlpha, float duration);
  /// Calls back after `delay` seconds (scaled; SetUpdate(true) for real time).
  Tween DelayedCall(float delay, std::function<void()> callback);
  Sequence NewSequence();
  static Sequence NewSequence(Engine& engine) { return Of(engine).NewSequence(); }

  // ---- control
  /// Kills every tween bound to `target` (for a game object, also those bound to its
  /// components), and every sequence holding one. With `complete` each first jumps to
  /// its end and calls OnComplete. Returns how many were killed.
  int Kill(const Object* target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  /// Tweens and sequences running or waiting on their delay (nested ones not counted).
  std::size_t activeCount() const;

  void AfterUpdate(Engine& engine) override;

 private:
  template <class> friend class TweenOptions;
  friend class Tween;
  friend class Sequence;
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  TweenSlot& slot(std::uint32_t i) const;
  TweenSlot* Find(std::uint32_t i, std::uint32_t generation) const;
  std::uint32_t Allocate(TweenKind kind);
  Tween NewTween(TweenKind kind);
  static Tween TransformTween(Transform* t, TweenKind kind, const char* what, const float* end,
                              int width, float duration, std::uint8_t axisMask = 7);
  static Tween Punch(Transform* t, TweenKind kind, const char* what, Vec3 punch, float duration,
                     int vibrato, float elasticity);
  Tween ValueTween(int width, std::function<void(float*)> get, std::function<void(const float*)> set,
                   const float* end, float duration);
  void Read(TweenSlot& s, float* out);

  // The timeline. Every call that may run user callbacks re-reads slots afterwards.
  void Advance(const Entry& e, double dt);
  bool Goto(std::uint32_t i, double pos);
  bool GotoSequence(std::uint32_t i, double pos);
  bool MoveHead(std::uint32_t i, float from, float to);
  void Startup(TweenSlot& s);
  void ApplyLeaf(TweenSlot& s, double pos);
  void Write(TweenSlot& s, float eased, int loop);
  void Finish(std::uint32_t i);
  void CompleteNow(std::uint32_t i);
  void KillSlot(std::uint32_t i);
  void Release(std::uint32_t i);
  bool Alive(const TweenSlot& s) const;
  bool Holds(const TweenSlot& s, const Object* target) const;
  enum class Place { Append, Join, Insert };
  void Nest(const Sequence& seq, std::uint32_t child, std::uint32_t childGeneration, Place place,
            float at);
  void AddCallback(const Sequence& seq, float at, std::function<void()> callback);
  void AddInterval(const Sequence& seq, float seconds);
  TweenSlot* OpenSequence(const Sequence& seq, const char* what);
  void FlushFrees();
  template <class F>
  int KillMatching(F&& match, bool complete);

  Engine& engine_;
  std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> pendingFree_;
  std::vector<Entry> active_;
  bool activeDirty_ = false;
  int depth_ = 0;  // inside a pass that may call back: frees wait for its end
};

}  // namespace tw
