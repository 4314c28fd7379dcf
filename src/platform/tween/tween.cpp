/*
 * Implements the handles through which tweens and sequences are configured and controlled. A
 * handle holds no tween state: option calls look the slot up afresh and write into it, and do
 * nothing when the lookup fails. Sequence building is handed to the system, which receives the
 * sequence's handle and the item to place. Most options are merely stored for later, but From()
 * runs the tween's startup on the spot.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/tween/tween_slot.h"
#include "platform/tween/tweens.h"

namespace tw {

// Null for a default-made handle, or when the system finds no tween for this slot and generation.
// Callers fetch the pointer per call and do not keep it, because the tween may end between calls.
template <class Self>
TweenSlot* TweenOptions<Self>::Get() const {
  return system_ ? system_->Find(slot_, generation_) : nullptr;
}

template <class Self>
bool TweenOptions<Self>::IsActive() const {
  return Get() != nullptr;
}

// A tween still waiting for its delay counts as playing; only a pause or its end makes this false.
template <class Self>
bool TweenOptions<Self>::IsPlaying() const {
  const TweenSlot* s = Get();
  return s && !s->paused;
}

template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease, float overshoot) {
  if (TweenSlot* s = Get()) {
    s->ease = ease;
    s->overshoot = overshoot;
  }
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
  if (TweenSlot* s = Get()) s->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
  if (TweenSlot* s = Get()) {
    // Any negative count is stored as -1, the endless mark, and 0 becomes 1.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetUpdate(bool realTime) {
  if (TweenSlot* s = Get()) s->realTime = realTime;
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetTarget(Object* target) {
  // The false means that disabling the target does not kill the tween; SetLink can ask for that.
  if (TweenSlot* s = Get()) s->target.Bind(target, false);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetLink(Object* owner, LinkMode mode) {
  if (TweenSlot* s = Get()) s->link.Bind(owner, mode == LinkMode::KillOnDisable);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::SetId(std::string id) {
  // Extra() allocates its block on first use, so tweens without an id or callbacks do not pay for
  // one.
  if (TweenSlot* s = Get()) s->Extra().id = std::move(id);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(std::function<void()> callback) {
  if (TweenSlot* s = Get()) s->Extra().onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* s = Get()) s->Extra().onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& TweenOptions<Self>::Pause() {
  if (TweenSlot* s = Get()) s->paused = true;
  return self();
}

template <class Self>
Self& TweenOptions<Self>::Play() {
  if (TweenSlot* s = Get()) s->paused = false;
  return self();
}

template <class Self>
void TweenOptions<Self>::Kill(bool complete) {
  TweenSlot* s = Get();
  if (!s) return;
  // The sequence drives its nested tweens, so a direct kill is refused with a warning, and so is
  // Complete(), which comes through here.
  if (s->nested) {
    log::Warn("a tween inside a sequence ends with its sequence: kill the sequence");
    return;
  }
  if (complete)
    system_->CompleteNow(slot_);
  else
    system_->KillSlot(slot_);
}

template <class Self>
float TweenOptions<Self>::Duration() const {
  const TweenSlot* s = Get();
  return s ? s->duration : 0.0f;
}

template <class Self>
float TweenOptions<Self>::Elapsed() const {
  const TweenSlot* s = Get();
  return s ? static_cast<float>(s->elapsed) : 0.0f;
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so other files link against the two made here. Another handle type built on TweenOptions needs
// its own line.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

// ---------------------------------------------------------------- Tween

Tween& Tween::SetSpeedBased(bool on) {
  // Ignored once the tween has started, because the duration is worked out from the speed at that
  // point.
  if (TweenSlot* s = Get(); s && !s->started) s->speedBased = on;
  return *this;
}

Tween& Tween::SetRelative(bool on) {
  if (TweenSlot* s = Get(); s && !s->started) s->relative = on;
  return *this;
}

Tween& Tween::From() {
  TweenSlot* s = Get();
  if (!s || s->started) return *this;
  if (s->kind == TweenKind::Callback || s->kind == TweenKind::PunchPosition ||
      s->kind == TweenKind::PunchScale || s->kind == TweenKind::PunchRotation) {
    log::Warn("From() does not apply to punches and delayed calls");
    return *this;
  }
  // Set before Startup, which is handed the slot and so finds the flag in place. As this starts
  // the tween early, call SetRelative and SetSpeedBased before From().
  s->from = true;
  system_->Startup(*s);
  system_->Write(*s, 0, 0);  // the start value shows at once, not a frame late
  return *this;
}

// ---------------------------------------------------------------- Sequence

template <class Item>
Sequence& Sequence::Add(const Item& item, int place, float at) {
  if (!system_) return *this;
  // Also catches a default-made item: its system is null, while this one's is known not to be.
  if (item.system_ != system_) {
    log::Error("sequence item is missing or belongs to another engine: not added");
    return *this;
  }
  // `place` travels as an int because the header only forward-declares Tweens and cannot name its
  // nested enum; the cast restores it.
  system_->Nest(*this, item.slot_, item.generation_, static_cast<Tweens::Place>(place), at);
  return *this;
}

Sequence& Sequence::Append(const Tween& t) { return Add(t, int(Tweens::Place::Append), 0); }
Sequence& Sequence::Append(const Sequence& s) { return Add(s, int(Tweens::Place::Append), 0); }
Sequence& Sequence::Join(const Tween& t) { return Add(t, int(Tweens::Place::Join), 0); }
Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  return Add(t, int(Tweens::Place::Insert), atSeconds);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (system_) system_->AddInterval(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // The negative time stands for "at the end". InsertCallback clamps its time to 0 or more, so a
  // caller's -2 means the start of the timeline and is not mistaken for an append.
  if (system_) system_->AddCallback(*this, -1, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (system_) system_->AddCallback(*this, std::max(0.0f, atSeconds), std::move(callback));
  return *this;
}

}  // namespace tw
