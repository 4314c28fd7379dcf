#pragma once
// The storage of one tween inside Tweens; private to the tween library.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/tween/tween.h"

namespace tw {

class Component;
class GameObject;
class Transform;

enum class TweenKind : std::uint8_t {
  Position,
  LocalPosition,
  AnchoredPosition,
  LocalScale,
  Rotation,       // world Euler angles
  LocalRotation,  // local Euler angles
  PunchPosition,  // local position
  PunchScale,
  PunchRotation,  // local Euler angles
  Value,          // through a getter and a setter of up to four floats
  Callback,       // nothing to set: a delayed call
  Sequence,
};

/// An object a tween depends on; checked every frame, so kept to two pointer reads.
struct TweenBinding {
  std::shared_ptr<LifeToken> life;
  const Object* object = nullptr;
  const Component* component = nullptr;  // set when the object is a component
  const GameObject* gameObject = nullptr;  // set when it is a game object
  bool killOnDisable = false;

  bool bound() const { return static_cast<bool>(life); }
  void Bind(const Object* o, bool onDisable);
  /// False once the object is gone or marked for destruction (or inactive, if asked).
  bool Alive() const;
};

struct SequenceItem {
  std::uint32_t slot = 0;  // the nested tween, when callback is empty
  float start = 0;
  float end = 0;
  std::function<void()> callback;
};

/// What few tweens need: callbacks, generic accessors, ids and sequence timelines.
struct TweenExtra {
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void(float*)> get;  // fills `width` floats
  std::function<void(const float*)> set;
  std::string id;
  std::vector<SequenceItem> items;
  float lastJoinStart = 0;
  void Clear() {
    onComplete = nullptr;
    onUpdate = nullptr;
    get = nullptr;
    set = nullptr;
    id.clear();
    items.clear();
    lastJoinStart = 0;
  }
};

struct TweenSlot {
  std::uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool nested = false;  // owned by a sequence, which drives it
  bool realTime = false;
  bool speedBased = false;
  bool relative = false;
  bool paused = false;
  bool from = false;
  TweenKind kind = TweenKind::Value;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  std::uint8_t axisMask = 7;  // which components a move or scale writes
  std::uint8_t width = 3;     // how many of the value floats are used
  std::int32_t loops = 1;     // -1: forever
  std::int64_t bornFrame = 0;
  double elapsed = 0;  // seconds since creation, delay included
  float delay = 0;
  float duration = 0;  // after speed-based durations are worked out
  float overshoot = kDefaultOvershoot;
  float vibrato = 10;
  float elasticity = 1;
  // Nested tweens: the last position they were put at; sequences: loop and head.
  float lastPos = -1;
  std::int32_t seqLoop = 0;
  float seqHead = -1;
  float start[4] = {};
  float end[4] = {};
  Transform* transform = nullptr;
  TweenBinding subject;  // the transform being written, when there is one
  TweenBinding target;
  TweenBinding link;
  std::unique_ptr<TweenExtra> extra;

  TweenExtra& Extra() {
    if (!extra) extra = std::make_unique<TweenExtra>();
    return *extra;
  }
  bool infinite() const { return loops < 0; }
  /// Delay plus every loop; meaningless for endless loops.
  double FullDuration() const { return delay + static_cast<double>(duration) * (loops < 1 ? 1 : loops); }
};

}  // namespace tw
