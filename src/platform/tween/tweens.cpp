/*
 * Runs tweens over time: once a frame AfterUpdate passes the entries of active_ to Advance, which
 * adds the frame time, moves the tween to its position through Goto, and ends it through Finish.
 * Leaf tweens take their start value in Startup and are written by Write; a sequence moves a
 * playhead across its items, and those items are no longer advanced on their own. Slots are
 * addressed by index plus generation, so a handle to an ended tween finds nothing. User callbacks
 * may kill or create tweens at any point, so slot storage is recycled only once depth_ is back to
 * zero.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween_slot.h"

namespace tw {

namespace {

// Slots live in blocks of 256 that stay put when more are added, so a TweenSlot reference held
// across a callback survives new tweens. Index 300 is block 1, place 44.
constexpr std::uint32_t kChunkBits = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
// Float sums of frame times drift; a 1 s tween must end on the 60th frame at 60 fps.
constexpr double kTimeSlack = 1e-5;

bool IsPunch(TweenKind k) {
  return k == TweenKind::PunchPosition || k == TweenKind::PunchScale ||
         k == TweenKind::PunchRotation;
}
bool IsRotation(TweenKind k) { return k == TweenKind::Rotation || k == TweenKind::LocalRotation; }

// A swing about the resting value that dies away to exactly nothing at the end.
float PunchCurve(float t, float duration, float vibrato, float elasticity) {
  // A whole number of swings, at least one: vibrato 10 over 0.25 s gives 2.5, rounded to 3.
  const float cycles = std::max(1.0f, std::round(vibrato * duration));
  float s = std::sin(t * cycles * 2 * kPi);
  // Elasticity scales only the swing opposite to the punch. At 0 the value never goes past rest on
  // that side; at 1 both sides are equal.
  if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
  return s * (1 - t);
}

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

// Only the masked components change; the others keep whatever they have now.
Vec3 Masked(Vec3 current, const float* v, std::uint8_t mask) {
  if (mask & 1) current.x = v[0];
  if (mask & 2) current.y = v[1];
  if (mask & 4) current.z = v[2];
  return current;
}

struct LoopPlace {
  int loop;
  double frac;  // 0..1 through that loop
};

// Which loop a timeline position (delay included) falls in, and how far through it.
LoopPlace LoopAt(const TweenSlot& s, double pos) {
  // Positions inside the delay count as the very start of loop 0.
  const double local = std::max(0.0, pos - s.delay);
  const int loops = std::max(1, s.loops);
  // A zero-length tween stands at the end of its last loop at once; this also keeps the division
  // below from dividing by zero.
  if (s.duration <= 0) return {s.infinite() ? 0 : loops - 1, 1.0};
  const double q = local / s.duration;
  const int loop = static_cast<int>(std::floor(q));
  // The very end belongs to the last loop, not to the start of one more. With delay 1, duration 2
  // and 3 loops, position 4 gives loop 1 at 0.5, and position 7 gives loop 2 at 1.0 instead of
  // loop 3 at 0.
  if (!s.infinite() && loop >= loops) return {loops - 1, 1.0};
  return {loop, q - loop};
}

}  // namespace

// ---------------------------------------------------------------- bindings

void TweenBinding::Bind(const Object* o, bool onDisable) {
  *this = {};
  // A null object leaves the binding cleared, which also drops whatever was bound before.
  if (!o) return;
  life = o->lifeToken();
  object = o;
  component = dynamic_cast<const Component*>(o);
  gameObject = dynamic_cast<const GameObject*>(o);
  killOnDisable = onDisable;
}

bool TweenBinding::Alive() const {
  // The token is read first because component and gameObject are raw pointers that may no longer
  // point at anything. Call this only on a bound binding, since life is dereferenced unchecked.
  if (!life->object) return false;
  if (component)
    return !component->isDestroyed() && (!killOnDisable || component->isActiveAndEnabled());
  if (gameObject)
    return !gameObject->isDestroyed() && (!killOnDisable || gameObject->activeInHierarchy());
  return true;
}

// ---------------------------------------------------------------- storage

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() = default;

Tweens& Tweens::Of(Engine& engine) {
  if (auto* t = engine.GetSystem<Tweens>()) return *t;
  return *engine.AddSystem(std::make_unique<Tweens>(engine));
}

// No range or liveness check: for indices known to be valid. Handles and stored entries go through
// Find.
TweenSlot& Tweens::slot(std::uint32_t i) const {
  return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
}

// The generation tells a reused slot from the tween a handle was made for, so a stale handle gets
// null instead of someone else's tween.
TweenSlot* Tweens::Find(std::uint32_t i, std::uint32_t generation) const {
  if (i >= slotCount_) return nullptr;
  TweenSlot& s = slot(i);
  return s.alive && s.generation == generation ? &s : nullptr;
}

std::uint32_t Tweens::Allocate(TweenKind kind) {
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    // True only when the next index opens a new block: with one block, at slotCount_ 256, where
    // 256 >> 8 equals 1.
    if ((slotCount_ >> kChunkBits) == chunks_.size())
      chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    i = slotCount_++;
  }
  TweenSlot& s = slot(i);
  // The generation must survive the reset below; starting it over would let old handles match the
  // new tween.
  const std::uint32_t generation = s.generation;
  std::unique_ptr<TweenExtra> extra = std::move(s.extra);  // keeps its buffers for reuse
  s = TweenSlot{};
  s.generation = generation;
  s.extra = std::move(extra);
  s.alive = true;
  s.kind = kind;
  // Advance compares this with the current frame to hold the tween still during the frame it was
  // made in.
  s.bornFrame = engine_.time().frameCount;
  if (kind == TweenKind::Sequence) {
    s.ease = Ease::Linear;  // a sequence keeps the timing its items were given
    s.Extra();
  }
  return i;
}

Tween Tweens::NewTween(TweenKind kind) {
  const std::uint32_t i = Allocate(kind);
  const std::uint32_t generation = slot(i).generation;
  active_.push_back({i, generation});
  return Tween(this, i, generation);
}

// Ends a tween without calling OnComplete. A second call does nothing, so a slot enters the free
// list once per life. The generation changes at once, so handles go stale even while the storage
// waits for the pass to end.
void Tweens::KillSlot(std::uint32_t i) {
  TweenSlot& s = slot(i);
  if (!s.alive) return;
  s.alive = false;
  ++s.generation;
  // The entry in active_ stays until AfterUpdate sweeps it; until then its old generation makes
  // Find skip it.
  activeDirty_ = true;
  if (s.kind == TweenKind::Sequence)
    for (const SequenceItem& item : s.extra->items)
      if (!item.callback) KillSlot(item.slot);
  // A callback of this very tween may be running: its storage goes once the pass ends.
  if (depth_ > 0)
    pendingFree_.push_back(i);
  else
    Release(i);
}

// Expects a slot that KillSlot has already ended. Callbacks and bindings are dropped here, while
// the extra block itself stays with the slot for its next user.
void Tweens::Release(std::uint32_t i) {
  TweenSlot& s = slot(i);
  if (s.extra) s.extra->Clear();
  s.subject = {};
  s.target = {};
  s.link = {};
  s.transform = nullptr;
  free_.push_back(i);
}

void Tweens::FlushFrees() {
  for (std::uint32_t i : pendingFree_) Release(i);
  pendingFree_.clear();
}

// ---------------------------------------------------------------- creation

Tween Tweens::TransformTween(Transform* t, TweenKind kind, const char* what, const float* end,
                             int width, float duration, std::uint8_t axisMask) {
  if (!t) {
    log::Error("{} tween on a missing transform: nothing tweened", what);
    return {};
  }
  Tweens& tweens = Of(t->engine());
  Tween h = tweens.NewTween(kind);
  TweenSlot& s = tweens.slot(h.slot_);
  s.transform = t;
  // Both bindings name the transform at first: subject is the object being written, target the one
  // a tween is looked up by. Neither ends the tween on a mere disable, because the flag is false.
  s.subject.Bind(t, false);
  s.target.Bind(t, false);
  s.width = static_cast<std::uint8_t>(width);
  s.axisMask = axisMask;
  s.duration = duration;
  std::copy(end, end + width, s.end);
  return h;
}

Tween Tweens::Punch(Transform* t, TweenKind kind, const char* what, Vec3 punch, float duration,
                    int vibrato, float elasticity) {
  const float end[3] = {punch.x, punch.y, punch.z};
  Tween h = TransformTween(t, kind, what, end, 3, duration);
  // With a missing transform the handle is empty, so there is no slot to set options on.
  if (TweenSlot* s = h.Get()) {
    s->vibrato = static_cast<float>(std::max(vibrato, 1));
    s->elasticity = elasticity;
  }
  return h;
}

#define TW_VEC3_TWEEN(Name, Kind, mask)                               \
  Tween Tweens::Name(Transform* t, Vec3 to, float duration) {          \
    const float end[3] = {to.x, to.y, to.z};                           \
    return TransformTween(t, TweenKind::Kind, #Name, end, 3, duration, mask); \
  }
// The unused components are passed as zero but never written, because the mask holds just the
// chosen axis: axis 1 gives mask 2, so only y moves.
#define TW_AXIS_TWEEN(Name, Kind, axis)                                \
  Tween Tweens::Name(Transform* t, float to, float duration) {         \
    float end[3] = {};                                                 \
    end[axis] = to;                                                    \
    return TransformTween(t, TweenKind::Kind, #Name, end, 3, duration, 1 << (axis)); \
  }
TW_VEC3_TWEEN(Move, Position, 7)
TW_VEC3_TWEEN(LocalMove, LocalPosition, 7)
TW_VEC3_TWEEN(Scale, LocalScale, 7)
TW_AXIS_TWEEN(MoveX, Position, 0)
TW_AXIS_TWEEN(MoveY, Position, 1)
TW_AXIS_TWEEN(LocalMoveX, LocalPosition, 0)
TW_AXIS_TWEEN(LocalMoveY, LocalPosition, 1)
#undef TW_VEC3_TWEEN
#undef TW_AXIS_TWEEN

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

Tween Tweens::AnchoredMove(RectTransform* t, Vec2 to, float duration) {
  const float end[2] = {to.x, to.y};
  return TransformTween(t, TweenKind::AnchoredPosition, "anchored move", end, 2, duration, 3);
}
Tween Tweens::AnchoredMoveX(RectTransform* t, float to, float duration) {
  // The zero for y is ignored: mask 1 lets only x through.
  const float end[2] = {to, 0};
  return TransformTween(t, TweenKind::AnchoredPosition, "anchored move", end, 2, duration, 1);
}
Tween Tweens::AnchoredMoveY(RectTransform* t, float to, float duration) {
  const float end[2] = {0, to};
  return TransformTween(t, TweenKind::AnchoredPosition, "anchored move", end, 2, duration, 2);
}

Tween Tweens::Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  const float end[3] = {euler.x, euler.y, euler.z};
  Tween h = TransformTween(t, TweenKind::Rotation, "rotate", end, 3, duration);
  if (TweenSlot* s = h.Get()) s->rotateMode = mode;
  return h;
}
Tween Tweens::LocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  const float end[3] = {euler.x, euler.y, euler.z};
  Tween h = TransformTween(t, TweenKind::LocalRotation, "rotate", end, 3, duration);
  if (TweenSlot* s = h.Get()) s->rotateMode = mode;
  return h;
}

Tween Tweens::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenKind::PunchPosition, "punch position", punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenKind::PunchScale, "punch scale", punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenKind::PunchRotation, "punch rotation", punch, duration, vibrato, elasticity);
}

// Nothing is bound here, so the tween does not depend on an object's life unless the caller adds a
// binding, as Fade does. The getter fills `width` floats and the setter reads as many, at most
// four.
Tween Tweens::ValueTween(int width, std::function<void(float*)> get,
                         std::function<void(const float*)> set, const float* end, float duration) {
  Tween h = NewTween(TweenKind::Value);
  TweenSlot& s = slot(h.slot_);
  s.width = static_cast<std::uint8_t>(width);
  s.duration = duration;
  std::copy(end, end + width, s.end);
  TweenExtra& x = s.Extra();
  x.get = std::move(get);
  x.set = std::move(set);
  return h;
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
  // Tested before a slot is taken, since calling an empty std::function throws, and that would
  // happen later, in the middle of a frame pass.
  if (!get || !set) {
    log::Error("value tween without a getter or setter: nothing tweened");
    return {};
  }
  return ValueTween(
      1, [g = std::move(get)](float* o) { o[0] = g(); },
      [s = std::move(set)](const float* v) { s(v[0]); }, &end, duration);
}

Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                 float duration) {
  if (!get || !set) {
    log::Error("value tween without a getter or setter: nothing tweened");
    return {};
  }
  const float e[3] = {end.x, end.y, end.z};
  return ValueTween(
      3,
      [g = std::move(get)](float* o) {
        const Vec3 v = g();
        o[0] = v.x, o[1] = v.y, o[2] = v.z;
      },
      [s = std::move(set)](const float* v) { s(ToVec3(v)); }, e, duration);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration) {
  if (!get || !set) {
    log::Error("colour tween without a getter or setter: nothing tweened");
    return {};
  }
  const float e[4] = {end.r, end.g, end.b, end.a};
  return ValueTween(
      4,
      [g = std::move(get)](float* o) {
        const Color c = g();
        o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a;
      },
      [s = std::move(set)](const float* v) { s(Color{v[0], v[1], v[2], v[3]}); }, e, duration);
}

Tween Tweens::Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                   float endAlpha, float duration) {
  if (!target || !get || !set) {
    log::Error("fade without a target, getter or setter: nothing faded");
    return {};
  }
  auto getter = [g = get](float* o) { o[0] = g().a; };
  // The setter reads the colour afresh on each write and replaces only alpha, so changes made to
  // red, green or blue during the fade are kept. That is why the getter is copied into one lambda
  // and moved into the other.
  auto setter = [g = std::move(get), s = std::move(set)](const float* v) {
    Color c = g();
    c.a = v[0];
    s(c);
  };
  Tween h = ValueTween(1, std::move(getter), std::move(setter), &endAlpha, duration);
  slot(h.slot_).target.Bind(target, false);
  return h;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
  Tween h = NewTween(TweenKind::Callback);
  TweenSlot& s = slot(h.slot_);
  // The wait is the tween's duration and not its delay; the callback is an ordinary OnComplete,
  // run by Finish. Negative waits count as zero.
  s.duration = std::max(0.0f, delay);
  s.ease = Ease::Linear;
  s.Extra().onComplete = std::move(callback);
  return h;
}

Sequence Tweens::NewSequence() {
  const std::uint32_t i = Allocate(TweenKind::Sequence);
  const std::uint32_t generation = slot(i).generation;
  active_.push_back({i, generation});
  return Sequence(this, i, generation);
}

// ---------------------------------------------------------------- sequences

TweenSlot* Tweens::OpenSequence(const Sequence& seq, const char* what) {
  TweenSlot* s = seq.Get();
  if (!s) return nullptr;
  // Item times must not change once the playhead moves or a parent has noted this sequence's
  // length, so both states refuse edits. An ended sequence is ignored without a message.
  if (s->started || s->nested) {
    log::Error("cannot {} a sequence that is already playing or nested", what);
    return nullptr;
  }
  return s;
}

void Tweens::Nest(const Sequence& seq, std::uint32_t child, std::uint32_t childGeneration,
                  Place place, float at) {
  TweenSlot* s = OpenSequence(seq, "add to");
  if (!s) return;
  TweenSlot* c = Find(child, childGeneration);
  if (!c || c == s) {
    log::Error("sequence item is missing or has ended: not added");
    return;
  }
  if (c->nested || c->started || c->elapsed > 0) {
    log::Error("sequence item already plays on its own or in a sequence: not added");
    return;
  }
  // An endless item has no end time, and the sequence needs one to place what follows.
  if (c->infinite()) {
    log::Warn("endless loops inside a sequence play once");
    c->loops = 1;
  }
  // A speed becomes a duration only in Startup, when the distance is known, but the item's end is
  // needed now.
  if (c->speedBased) {
    log::Warn("speed-based tweens inside a sequence take their value as seconds");
    c->speedBased = false;
  }
  TweenExtra& x = s->Extra();
  // Append starts at the current end, Join with the item added last. From an empty sequence,
  // appending 1 s gives 0 to 1, appending 0.5 s gives 1 to 1.5, and joining 2 s gives 1 to 3, so
  // the next append starts at 3.
  const float start = place == Place::Append ? s->duration
                      : place == Place::Join ? x.lastJoinStart
                                             : std::max(0.0f, at);
  const float end = start + static_cast<float>(c->FullDuration());
  c->nested = true;
  // -1 marks an item the playhead has not reached yet; MoveHead leaves such items alone when going
  // backward.
  c->lastPos = -1;
  // The child still has its own entry in active_; the next sweep removes it, and the nested flag
  // keeps it from being advanced until then.
  activeDirty_ = true;
  x.items.push_back({child, start, end, nullptr});
  x.lastJoinStart = start;
  s->duration = std::max(s->duration, end);
}

void Tweens::AddCallback(const Sequence& seq, float at, std::function<void()> callback) {
  TweenSlot* s = OpenSequence(seq, "add a callback to");
  if (!s || !callback) return;
  // A negative time means the current end. The slot number in a callback item is a filler, so
  // loops over items test `callback` before using it. lastJoinStart is untouched: a later Join
  // still lines up with the last tween added.
  const float start = at < 0 ? s->duration : at;
  s->extra->items.push_back({0, start, start, std::move(callback)});
  s->duration = std::max(s->duration, start);
}

void Tweens::AddInterval(const Sequence& seq, float seconds) {
  if (TweenSlot* s = OpenSequence(seq, "add an interval to")) s->duration += std::max(0.0f, seconds);
}

bool Tweens::GotoSequence(std::uint32_t i, double pos) {
  TweenSlot& s = slot(i);
  if (!s.started) {
    if (pos < s.delay) return true;
    s.started = true;
    s.seqLoop = 0;
    // Just before time zero, so that callbacks placed at 0 are crossed by the first move.
    s.seqHead = -1;
  }
  const std::uint32_t generation = s.generation;
  const auto [loop, frac] = LoopAt(s, pos);
  const bool yoyo = s.loopType == LoopType::Yoyo;
  // Plays out each loop the position has passed, so a long frame skips no callbacks. With 1 s
  // restarting loops, going from 0.9 to 2.3 moves to 1, rewinds, moves to 1, rewinds, then moves
  // to 0.3. Yoyo loops need no rewind, as each starts where the last one stopped.
  while (s.seqLoop < loop) {
    const bool backward = yoyo && (s.seqLoop & 1);
    if (!MoveHead(i, s.seqHead, backward ? 0 : s.duration)) return false;
    if (s.generation != generation) return false;
    ++s.seqLoop;
    if (!yoyo) {  // start over: items rewind to their start, callbacks fire again
      if (!MoveHead(i, s.seqHead, -1)) return false;
      s.seqHead = -1;
    }
  }
  double p = frac;
  if (yoyo && (loop & 1)) p = 1 - p;
  // The ease bends the playhead of the whole loop, not the separate items. A zero-length sequence
  // has only two places: 0, where items and callbacks at time 0 run, and -1, before them.
  const float head = s.duration > 0 ? EaseValue(s.ease, static_cast<float>(p), s.overshoot) * s.duration
                                    : (p > 0 ? 0.0f : -1.0f);
  return MoveHead(i, s.seqHead, head);
}

// Moves the playhead and brings the items along. Returns false once a callback has ended this
// sequence, and callers must then stop touching it. Within one move, items run in the order they
// were added, even if Insert gave a later one an earlier time.
bool Tweens::MoveHead(std::uint32_t i, float from, float to) {
  TweenSlot& s = slot(i);
  if (to == from) return true;
  const std::uint32_t generation = s.generation;
  // Stored before any callback runs, so one that completes this sequence continues from the new
  // place and does not replay this move.
  s.seqHead = to;
  // Items are never added to a playing sequence, and a killed one keeps its storage
  // until the pass ends, so this reference stays good through callbacks.
  std::vector<SequenceItem>& items = s.extra->items;
  const std::size_t n = items.size();
  auto stillAlive = [&] { return s.alive && s.generation == generation; };
  auto place = [&](const SequenceItem& item) {
    TweenSlot& c = slot(item.slot);
    // Time within the item, held to its ends: for an item from 1 to 1.5, head 1.2 gives 0.2 and
    // head 3 gives 0.5. An unchanged result is skipped below, so finished items are not written
    // again each frame.
    const float cp = std::clamp(to - item.start, 0.0f, item.end - item.start);
    if (c.lastPos == cp) return true;
    c.lastPos = cp;
    if (!Goto(item.slot, cp) || !stillAlive()) return false;
    // Advance skips nested tweens, so their OnUpdate has to be called from here.
    if (c.extra && c.extra->onUpdate && c.started) {
      c.extra->onUpdate();
      if (!stillAlive()) return false;
    }
    return true;
  };
  if (to > from) {
    for (std::size_t k = 0; k < n; ++k) {
      const SequenceItem& item = items[k];
      if (item.callback) {
        // The start is left out and the end included: a callback at exactly `to` fires in this
        // move and not again in the next.
        if (from < item.start && item.start <= to) {
          item.callback();
          if (!stillAlive()) return false;
        }
        continue;
      }
      // Items still ahead stay untouched, so they read their starting value only when the head
      // arrives, after earlier items have changed it.
      if (to < item.start) continue;
      if (!place(item)) return false;
      if (from < item.end && item.end <= to) {
        TweenSlot& c = slot(item.slot);
        // Called in place and not moved out as in Finish, because a looping sequence crosses this
        // end again and must find it still there.
        if (c.extra && c.extra->onComplete) {
          c.extra->onComplete();
          if (!stillAlive()) return false;
        }
      }
    }
  } else {
    // Undone in reverse order, so where two items drive the same value the earlier one has the
    // last word and its start value is restored. Callbacks do not fire backward.
    for (std::size_t k = n; k-- > 0;) {
      const SequenceItem& item = items[k];
      if (item.callback || slot(item.slot).lastPos < 0) continue;
      if (!place(item)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- leaves

void Tweens::Read(TweenSlot& s, float* out) {
  Vec3 v{};
  switch (s.kind) {
    case TweenKind::Position: v = s.transform->position(); break;
    case TweenKind::LocalPosition:
    case TweenKind::PunchPosition: v = s.transform->localPosition(); break;
    case TweenKind::AnchoredPosition:
      // The cast holds because this kind is created only by the AnchoredMove functions, which take
      // a RectTransform.
      v = Vec3{static_cast<RectTransform*>(s.transform)->anchoredPosition()};
      break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale: v = s.transform->localScale(); break;
    case TweenKind::Rotation: v = s.transform->eulerAngles(); break;
    case TweenKind::LocalRotation:
    case TweenKind::PunchRotation: v = s.transform->localEulerAngles(); break;
    case TweenKind::Value: s.extra->get(out); return;
    case TweenKind::Callback:
    case TweenKind::Sequence: return;
  }
  out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

// Fixes the start and end values from what the object has at this moment, after any delay, not
// from when the tween was made.
void Tweens::Startup(TweenSlot& s) {
  s.started = true;
  if (s.kind == TweenKind::Callback || s.kind == TweenKind::Sequence) return;
  float current[4] = {};
  Read(s, current);
  if (IsPunch(s.kind)) {  // `end` holds the punch itself
    std::copy(current, current + 4, s.start);
    return;
  }
  const int w = s.width;
  float given[4], a[4], b[4];
  std::copy(s.end, s.end + 4, given);
  for (int c = 0; c < w; ++c) {
    // With current 2 and given 3, a relative tween runs from 2 to 5, and with `from` set as well
    // from 5 to 2.
    const float value = s.relative ? current[c] + given[c] : given[c];
    a[c] = s.from ? value : current[c];
    b[c] = s.from ? current[c] : value;
    // Masked-out components get equal ends, so they add nothing to the distance used for speed
    // below. Value tweens are exempt because ValueTween sets no mask.
    if (!(s.axisMask & (1 << c)) && s.kind != TweenKind::Value) a[c] = b[c] = current[c];
    // The end is restated as the start plus the wrapped difference, because Write interpolates the
    // angles as plain numbers.
    if (IsRotation(s.kind) && s.rotateMode == RotateMode::Fast) b[c] = a[c] + WrapAngle(b[c] - a[c]);
  }
  std::copy(a, a + w, s.start);
  std::copy(b, b + w, s.end);
  // Until now `duration` held a speed in units per second. From (0,0,0) to (3,4,0) at speed 2 the
  // distance is 5, so it becomes 2.5 s. A speed of zero or less makes the tween end at once.
  if (s.speedBased) {
    float sq = 0;
    for (int c = 0; c < w; ++c) sq += (b[c] - a[c]) * (b[c] - a[c]);
    const float speed = s.duration;
    s.duration = speed > 0 ? std::sqrt(sq) / speed : 0;
  }
}

void Tweens::Write(TweenSlot& s, float eased, int loop) {
  float v[4];
  const int w = s.width;
  if (IsPunch(s.kind)) {
    const float k = PunchCurve(eased, s.duration, s.vibrato, s.elasticity);
    for (int c = 0; c < w; ++c) v[c] = s.start[c] + s.end[c] * k;
  } else {
    // Each finished incremental loop adds the whole change again: from 0 to 2, halfway through
    // loop 3, gives 2 * 3.5 = 7.
    const float steps = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    for (int c = 0; c < w; ++c) {
      const float change = s.end[c] - s.start[c];
      v[c] = s.start[c] + change * (eased + steps);
    }
  }
  Transform* t = s.transform;
  const std::uint8_t mask = s.axisMask;
  switch (s.kind) {
    case TweenKind::Position:
      // With a partial mask the other components are read back at each write, so MoveX and MoveY
      // can run side by side on one transform.
      t->SetPosition(mask == 7 ? ToVec3(v) : Masked(t->position(), v, mask));
      break;
    case TweenKind::LocalPosition:
      t->SetLocalPosition(mask == 7 ? ToVec3(v) : Masked(t->localPosition(), v, mask));
      break;
    case TweenKind::PunchPosition: t->SetLocalPosition(ToVec3(v)); break;
    case TweenKind::AnchoredPosition: {
      auto* rt = static_cast<RectTransform*>(t);
      Vec2 p = rt->anchoredPosition();
      if (mask & 1) p.x = v[0];
      if (mask & 2) p.y = v[1];
      rt->SetAnchoredPosition(p);
      break;
    }
    case TweenKind::LocalScale:
      t->SetLocalScale(mask == 7 ? ToVec3(v) : Masked(t->localScale(), v, mask));
      break;
    case TweenKind::PunchScale: t->SetLocalScale(ToVec3(v)); break;
    case TweenKind::Rotation: t->SetEulerAngles(ToVec3(v)); break;
    case TweenKind::LocalRotation:
    case TweenKind::PunchRotation: t->SetLocalEulerAngles(ToVec3(v)); break;
    case TweenKind::Value: s.extra->set(v); break;
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
  }
}

void Tweens::ApplyLeaf(TweenSlot& s, double pos) {
  const auto [loop, frac] = LoopAt(s, pos);
  // Time is reversed before easing, so the way back retraces the same curve. Two yoyo loops
  // therefore end on the start value.
  const double t = s.loopType == LoopType::Yoyo && (loop & 1) ? 1 - frac : frac;
  Write(s, EaseValue(s.ease, static_cast<float>(t), s.overshoot), loop);
}

// Returns false only when a sequence was ended by a callback. A leaf returns true even if its
// setter killed it, so callers look the slot up again.
bool Tweens::Goto(std::uint32_t i, double pos) {
  TweenSlot& s = slot(i);
  if (s.kind == TweenKind::Sequence) return GotoSequence(i, pos);
  if (!s.started) {
    if (pos < s.delay) return true;
    Startup(s);
  }
  if (s.kind != TweenKind::Callback) ApplyLeaf(s, pos);
  return true;
}

// ---------------------------------------------------------------- frame

bool Tweens::Alive(const TweenSlot& s) const {
  // A binding that was never set does not count against the tween. For a sequence, one dead item
  // is enough to end the whole.
  if (s.subject.bound() && !s.subject.Alive()) return false;
  if (s.target.bound() && s.target.object != s.subject.object && !s.target.Alive()) return false;
  if (s.link.bound() && !s.link.Alive()) return false;
  if (s.kind == TweenKind::Sequence)
    for (const SequenceItem& item : s.extra->items)
      if (!item.callback && !Alive(slot(item.slot))) return false;
  return true;
}

void Tweens::Advance(const Entry& e, double dt) {
  TweenSlot* s = Find(e.slot, e.generation);
  if (!s || s->nested || s->paused) return;
  if (!Alive(*s)) {
    KillSlot(e.slot);  // its objects are gone: no callback may reach them
    return;
  }
  // Born this frame: it runs from the next frame on, as a timed task does.
  if (s->bornFrame >= engine_.time().frameCount) dt = 0;
  s->elapsed += dt;
  double pos = s->elapsed;
  // Must come before the end test: for a speed-based tween the duration is not in seconds until
  // Startup has converted it.
  if (!s->started && s->kind != TweenKind::Sequence && pos >= s->delay) Startup(*s);
  bool done = false;
  if (!s->infinite() && pos + kTimeSlack >= s->FullDuration()) {
    // Pinned to the exact end, so the last write lands on the end value and not a rounding error
    // short of it.
    pos = s->FullDuration();
    done = true;
  }
  if (!Goto(e.slot, pos)) return;
  if (!(s = Find(e.slot, e.generation))) return;
  if (s->started && s->extra && s->extra->onUpdate) {
    s->extra->onUpdate();
    if (!(s = Find(e.slot, e.generation))) return;
  }
  if (done) Finish(e.slot);
}

void Tweens::Finish(std::uint32_t i) {
  TweenSlot& s = slot(i);
  std::function<void()> callback;
  // Taken out of the slot first, so the function being called no longer depends on storage that
  // ending the tween may clear.
  if (s.extra) callback = std::move(s.extra->onComplete);
  KillSlot(i);  // first, so the callback sees it ended and may start a new one
  if (callback) callback();
}

void Tweens::CompleteNow(std::uint32_t i) {
  ++depth_;
  TweenSlot& s = slot(i);
  const std::uint32_t generation = s.generation;
  if (!Alive(s)) {
    KillSlot(i);
    if (--depth_ == 0) FlushFrees();
    return;
  }
  // Done even while the delay is still running, so a completed tween has real start and end values
  // and a duration in seconds.
  if (!s.started && s.kind != TweenKind::Sequence) Startup(s);
  if (s.infinite()) {  // end the loop it is in
    if (s.kind == TweenKind::Sequence) {
      // An endless tween has no final position, so it is given a last loop: after 2.5 s of 1 s
      // loops a leaf gets 3 and jumps to 3 s. A sequence uses its own loop counter.
      s.loops = s.seqLoop + 1;
    } else {
      const double local = std::max(0.0, s.elapsed - s.delay);
      s.loops = s.duration > 0 ? static_cast<int>(std::floor(local / s.duration)) + 1 : 1;
    }
  }
  // For a sequence this jump runs the callbacks still ahead, and one of them may end it; then
  // Finish must not run a second time.
  if (Goto(i, s.FullDuration()) && Find(i, generation)) Finish(i);
  if (--depth_ == 0) FlushFrees();
}

void Tweens::AfterUpdate(Engine& engine) {
  const Time& time = engine.time();
  ++depth_;
  // Tweens started by callbacks in this pass wait for the next frame.
  const std::size_t n = active_.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Copied, and reached by index, because a callback that starts a tween can make active_
    // reallocate.
    const Entry e = active_[k];
    const TweenSlot& s = slot(e.slot);
    if (s.generation != e.generation) continue;
    Advance(e, s.realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  if (--depth_ == 0) FlushFrees();
  // Swept only after the loop, since removing entries earlier would shift the ones still to be
  // visited. Nested tweens go too, as their sequence drives them now.
  if (activeDirty_) {
    std::erase_if(active_, [this](const Entry& e) {
      const TweenSlot* s = Find(e.slot, e.generation);
      return !s || s->nested;
    });
    activeDirty_ = false;
  }
}

// ---------------------------------------------------------------- control

bool Tweens::Holds(const TweenSlot& s, const Object* target) const {
  auto names = [target](const TweenBinding& b) {
    // The object must still exist before its component pointer is followed. Matching the
    // component's game object is what lets a game object stand for tweens bound to its components.
    if (!b.bound() || !b.life->object) return false;
    return b.object == target || (b.component && b.component->gameObject() == target);
  };
  if (names(s.target) || names(s.subject)) return true;
  if (s.kind == TweenKind::Sequence)
    for (const SequenceItem& item : s.extra->items)
      if (!item.callback && Holds(slot(item.slot), target)) return true;
  return false;
}

template <class F>
int Tweens::KillMatching(F&& match, bool complete) {
  // Gathered before anything ends, because completion callbacks may add to active_ while it would
  // be walked.
  std::vector<Entry> victims;
  for (const Entry& e : active_)
    if (const TweenSlot* s = Find(e.slot, e.generation); s && !s->nested && match(*s))
      victims.push_back(e);
  int killed = 0;
  ++depth_;
  for (const Entry& e : victims) {
    if (!Find(e.slot, e.generation)) continue;  // a completion before it ended it already
    ++killed;
    // A tween whose object is gone is ended without OnComplete, even when completion was asked
    // for.
    if (complete && Alive(slot(e.slot)))
      CompleteNow(e.slot);
    else
      KillSlot(e.slot);
  }
  if (--depth_ == 0) FlushFrees();
  return killed;
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return KillMatching([&](const TweenSlot& s) { return Holds(s, target); }, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
  // An empty id matches nothing, so it cannot sweep up tweens that were never named. Only a
  // sequence's own id counts, not those of its items.
  return KillMatching([&](const TweenSlot& s) { return s.extra && !id.empty() && s.extra->id == id; },
                      complete);
}

int Tweens::KillAll(bool complete) {
  return KillMatching([](const TweenSlot&) { return true; }, complete);
}

// Tweens that are paused or waiting on their delay count too. The liveness test matters because a
// tween whose object is gone stays listed until the next pass.
bool Tweens::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const Entry& e : active_)
    if (const TweenSlot* s = Find(e.slot, e.generation);
        s && !s->nested && Alive(*s) && Holds(*s, target))
      return true;
  return false;
}

// Counted by walking, since active_ can still hold ended and nested entries. Unlike IsTweening
// this does not test the bound objects, so a tween on a destroyed object counts until the next
// pass ends it.
std::size_t Tweens::activeCount() const {
  std::size_t n = 0;
  for (const Entry& e : active_)
    if (const TweenSlot* s = Find(e.slot, e.generation); s && !s->nested) ++n;
  return n;
}

}  // namespace tw
