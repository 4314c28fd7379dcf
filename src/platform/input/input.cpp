/*
 * Collects raw input in a queue and turns it into touches, button and key states once per frame in
 * BeginFrame. Mouse and key calls queue their own event and also pass it to DesktopGestures, which
 * may queue finger events behind it. BeginFrame clears last frame's edges, lets the gestures and
 * then the sources add events, and drains the queue through Apply. Channel decides which events
 * compete for a frame's single state change. Focus loss and CancelTouches travel in the same
 * queue, so they act at their place among the other events.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/desktop_gestures.h"
#include "platform/log/log.h"

namespace tw {

namespace {
// Taps this close in time and place count as one multi-tap; a finger that strayed
// farther than the slop while down was a drag, not a tap.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kTapSlopPixels = 60;

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

Input::Input() : gestures_(std::make_unique<DesktopGestures>(*this)) {}
Input::~Input() = default;

Input& Input::Of(Engine& engine) {
  if (Input* in = engine.GetSystem<Input>()) return *in;
  return *engine.AddSystem(std::make_unique<Input>());
}

// ---------------------------------------------------------------- reading

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range(fmt::format("GetTouch({}): there are {} touches", index, touchCount()));
  return touches_[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtonCount && buttons_[b].held; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtonCount && buttons_[b].down; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtonCount && buttons_[b].up; }

// The difference is taken from the position saved by BeginFrame, so a pointer that went from 300
// to 340 this frame reads 4. One flag serves every unknown name, so just the first is logged.
float Input::GetAxis(std::string_view axis) const {
  if (axis == "Mouse X") return (mouse_.x - mouseFrameStart_.x) * kMouseAxisPerPixel;
  if (axis == "Mouse Y") return (mouse_.y - mouseFrameStart_.y) * kMouseAxisPerPixel;
  if (!warnedAxis_) {
    warnedAxis_ = true;
    log::Warn("input: no axis named '{}'", axis);
  }
  return 0;
}

bool Input::IsPointerOverUI(int fingerId) const { return overUI_ && overUI_(fingerId); }

// ---------------------------------------------------------------- mapping

void Input::SetWindowToScreen(std::function<Vec2(float, float)> map) { windowToScreen_ = std::move(map); }

void Input::SetWindowSize(float width, float height) {
  if (width > 0 && height > 0) {
    windowWidth_ = width;
    windowHeight_ = height;
  }
}

Vec2 Input::WindowToScreen(float wx, float wy) const {
  if (windowToScreen_) return windowToScreen_(wx, wy);
  return {wx, windowHeight_ - wy};
}

// ---------------------------------------------------------------- sources

void Input::AddSource(InputSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(sources_, source); }

void Input::FingerDown(int id, Vec2 p) { QueueFinger(Event::Kind::Down, id, p, Origin::Finger); }
void Input::FingerMove(int id, Vec2 p) { QueueFinger(Event::Kind::Move, id, p, Origin::Finger); }
void Input::FingerUp(int id, Vec2 p) { QueueFinger(Event::Kind::Up, id, p, Origin::Finger); }
void Input::FingerCancel(int id) { QueueFinger(Event::Kind::Cancel, id, {}, Origin::Finger); }

void Input::MouseMove(Vec2 p) {
  Queue({Event::Kind::MouseMove, 0, p, Origin::Mouse});
  gestures_->MouseMove(p);
}

void Input::MouseButton(int button, bool down, Vec2 p) {
  if (button < 0 || button >= kMouseButtonCount) return;
  Queue({down ? Event::Kind::MouseDown : Event::Kind::MouseUp, button, p, Origin::Mouse});
  gestures_->MouseButton(button, down, p);
}

void Input::KeyEvent(Key key, bool down) {
  Queue({down ? Event::Kind::KeyDown : Event::Kind::KeyUp, Index(key), {}, Origin::Mouse});
  gestures_->KeyEvent(key, down);
}

void Input::FocusLost() {
  Queue({Event::Kind::Focus, 0, {}, Origin::Mouse});
  gestures_->Reset();
}

void Input::CancelTouches() {
  Queue({Event::Kind::CancelTouches, 0, {}, Origin::Mouse});
  gestures_->Reset();
}

void Input::Wheel(float notches) { gestures_->Wheel(notches); }

// Tries ids upwards from 0, so with 0 and 2 taken it gives 1. A queued Down counts as taken, which
// lets a caller reserve an id by queueing the press before asking again.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    // A finger that ended this frame is gone by the time a queued press is read.
    bool used = std::any_of(touches_.begin(), touches_.end(), [&](const Finger& f) {
      return f.touch.fingerId == id && f.touch.phase != TouchPhase::Ended &&
             f.touch.phase != TouchPhase::Canceled;
    });
    used = used || std::any_of(queue_.begin(), queue_.end(), [&](const Event& e) {
             return e.kind == Event::Kind::Down && e.id == id;
           });
    used = used || std::any_of(sdlFingers_.begin(), sdlFingers_.end(),
                               [&](const SdlFinger& f) { return f.id == id; });
    if (!used) return id;
  }
}

// ---------------------------------------------------------------- the frame

void Input::BeginFrame(Engine& engine) {
  const double now = engine.time().unscaledTime;
  // Ended and canceled touches stayed readable for a whole frame and go before new events are
  // read; left in, they would be found by Find and make a new press with the same id be ignored.
  std::erase_if(touches_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : touches_) {
    f.frameStart = f.touch.position;
    f.touch.phase = TouchPhase::Stationary;
  }
  for (Held& b : buttons_) b.down = b.up = false;
  for (Held& k : keys_) k.down = k.up = false;
  mouseFrameStart_ = mouse_;

  gestures_->Pump();
  // Walks a copy, so a source may add or remove sources from inside its Pump. One added there is
  // first pumped next frame.
  for (InputSource* s : std::vector<InputSource*>(sources_)) s->Pump(*this);

  // A channel (a finger, the mouse, a key) changes state at most once a frame; what comes
  // after waits for the next frame, so a press and release inside one frame still shows
  // as a press, then a release.
  std::vector<int> locked;
  // Example: Down, Move and Up for finger 0 arrive together. Down applies and locks the channel,
  // the other two are carried, and next frame Move and Up both apply, because a move locks
  // nothing.
  std::deque<Event> carry;
  while (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    if (e.kind == Event::Kind::Focus || e.kind == Event::Kind::CancelTouches) {
      CancelEverything(locked, carry, e.kind == Event::Kind::Focus);
      continue;
    }
    const int ch = Channel(e);
    if (Contains(locked, ch)) {
      carry.push_back(e);
      continue;
    }
    if (Apply(e, now)) locked.push_back(ch);
  }
  queue_.swap(carry);

  for (Finger& f : touches_) {
    Touch& t = f.touch;
    // The net movement decides: a finger that left and came back within the frame stays
    // Stationary. Ended and Canceled keep their phase but still get a delta.
    if (t.phase == TouchPhase::Stationary && !(t.position == f.frameStart)) t.phase = TouchPhase::Moved;
    t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - f.frameStart;
  }
}

// Finger ids must be zero or more, since -1 is the mouse and keys take -100 and below. Movement
// and all buttons share the mouse channel, so after a left press a right press waits a frame.
int Input::Channel(const Event& e) const {
  switch (e.kind) {
    case Event::Kind::Down:
    case Event::Kind::Move:
    case Event::Kind::Up:
    case Event::Kind::Cancel: return e.id;
    case Event::Kind::KeyDown:
    case Event::Kind::KeyUp: return -100 - e.id;
    default: return -1;  // the mouse
  }
}

Input::Finger* Input::Find(int id) {
  for (Finger& f : touches_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

void Input::PressMouse(int button, Vec2 pos, bool down) {
  mouse_ = pos;
  Held& b = buttons_[button];
  b.held = down;
  (down ? b.down : b.up) = true;
}

bool Input::Apply(const Event& e, double now) {
  using K = Event::Kind;
  Finger* f = (e.kind == K::Down || e.kind == K::Move || e.kind == K::Up || e.kind == K::Cancel)
                  ? Find(e.id) : nullptr;
  const bool gone = f && (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled);
  switch (e.kind) {
    case K::Down: {
      if (f) {
        // A second down for a finger that is down already is only news about where it is.
        if (!gone) f->touch.position = e.pos;
        return false;
      }
      Finger n;
      n.touch.fingerId = e.id;
      n.touch.position = e.pos;
      n.touch.phase = TouchPhase::Began;
      n.frameStart = n.downAt = e.pos;
      n.origin = e.origin;
      // Time runs from the last tap's release to this press. After a tap released at 2.0 s at
      // (100, 100), a press at 2.3 s at (130, 140) is 50 pixels away and counts as tap 2; at 2.6 s
      // it would be 1.
      const bool multi = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapSeconds &&
                         Vec2::Distance(e.pos, lastTapPos_) <= kTapSlopPixels;
      n.touch.tapCount = multi ? lastTapCount_ + 1 : 1;
      touches_.push_back(n);
      // Testing up as well keeps button 0 from going up and down in one frame when one finger
      // replaces another. The test is made at the press alone, so a finger already down does not
      // take over the mouse later.
      if (e.origin == Origin::Finger && emulatingFinger_ < 0 && !buttons_[0].held && !buttons_[0].up) {
        emulatingFinger_ = e.id;
        PressMouse(0, e.pos, true);
      }
      return true;
    }
    case K::Move:
      if (!f || gone) return false;
      f->touch.position = e.pos;
      if (e.id == emulatingFinger_) mouse_ = e.pos;
      return false;
    case K::Up:
      if (!f || gone) return false;
      f->touch.position = e.pos;
      f->touch.phase = TouchPhase::Ended;
      // Only the press and release points are compared, not the path between: from (100, 100) to
      // (150, 120) is about 54 pixels and counts as a tap.
      if (Vec2::Distance(e.pos, f->downAt) <= kTapSlopPixels) {
        lastTapTime_ = now;
        lastTapPos_ = e.pos;
        lastTapCount_ = f->touch.tapCount;
      } else {
        lastTapCount_ = 0;
      }
      if (e.id == emulatingFinger_) {
        emulatingFinger_ = -1;
        PressMouse(0, e.pos, false);
      }
      return true;
    case K::Cancel:
      if (!f || gone) return false;
      f->touch.phase = TouchPhase::Canceled;
      // Unlike a lift, a cancel sets no up edge, so it adds no release for GetMouseButtonUp to
      // report.
      if (e.id == emulatingFinger_) {
        emulatingFinger_ = -1;
        buttons_[0].held = false;
      }
      return true;
    case K::MouseMove:
      mouse_ = e.pos;
      return false;
    case K::MouseDown:
    case K::MouseUp: {
      const bool down = e.kind == K::MouseDown;
      // A repeated state is dropped without an edge. This also swallows the real release that
      // arrives after CancelEverything has already let the button go.
      if (buttons_[e.id].held == down) return false;
      PressMouse(e.id, e.pos, down);
      return true;
    }
    case K::KeyDown:
    case K::KeyUp: {
      const bool down = e.kind == K::KeyDown;
      Held& k = keys_[e.id];
      if (k.held == down) return false;
      k.held = down;
      (down ? k.down : k.up) = true;
      return true;
    }
    case K::Focus:
    case K::CancelTouches: break;
  }
  return false;
}

void Input::CancelEverything(std::vector<int>& locked, std::deque<Event>& carry, bool keysToo) {
  // What was queued for the mouse (and the keys, with the focus) before it went is void now.
  std::erase_if(carry, [&](const Event& e) {
    const int ch = Channel(e);
    return ch == -1 || (keysToo && ch < 0);
  });
  std::vector<int> fingers;
  for (const Finger& f : touches_) fingers.push_back(f.touch.fingerId);
  for (const Event& e : carry)
    if (!Contains(fingers, e.id)) fingers.push_back(e.id);
  for (int id : fingers) {
    const Event cancel{Event::Kind::Cancel, id, {}, Origin::Finger};
    // A finger that went down this frame shows its Began first and is canceled next frame.
    if (Contains(locked, id)) {
      carry.push_back(cancel);
    } else if (Apply(cancel, 0)) {
      // With the channel locked, later events of this finger wait until the touch is gone; then a
      // Move or Up finds nothing and is ignored, while a Down starts a new touch.
      locked.push_back(id);
    }
  }
  for (Held& b : buttons_) b.held = false;
  if (keysToo)
    for (Held& k : keys_) k.held = false;
  emulatingFinger_ = -1;
  // Without their entries, SDL fingers still held give no id, so their motion and lift are dropped
  // until they go down again.
  sdlFingers_.clear();
}

}  // namespace tw
