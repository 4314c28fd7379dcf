#pragma once
// Input: touches with phases, the mouse, a few keys, and the over-UI test, read once per
// frame. Everything that produces input (SDL events, the desktop pinch, scripted runs)
// only queues raw events; BeginFrame turns the queue into this frame's state.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/touch.h"

union SDL_Event;

namespace tw {

enum class Key { Escape, LeftControl };
constexpr int kKeyCount = 2;
constexpr int kMouseButtonCount = 3;

/// "Mouse X" and "Mouse Y" read the pointer's movement this frame in screen pixels times this.
constexpr float kMouseAxisPerPixel = 0.1f;

class Input;

/// Something that feeds events once per frame, before the frame's queue is read.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Pump(Input& input) = 0;
};

class DesktopGestures;

/// Lifetime: an engine system, owned by the Engine; one per engine.
class Input final : public EngineSystem {
 public:
  Input();
  ~Input() override;
  /// The engine's input, added on first use.
  static Input& Of(Engine& engine);

  void BeginFrame(Engine& engine) override;

  // ---- what the game reads
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touches in the order their fingers went down. Throws std::out_of_range past the end.
  const Touch& GetTouch(int index) const;
  Vec2 mousePosition() const { return mouse_; }
  /// Buttons 0 (left), 1 (right), 2 (middle); anything else reads false.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// "Mouse X" / "Mouse Y"; an unknown axis reads 0 and is logged once.
  float GetAxis(std::string_view axis) const;
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
  /// Whether the finger (or, for -1, the mouse) is over a UI element that takes pointer
  /// events, as the UI event system answers it; false while no UI has installed its hook.
  bool IsPointerOverUI(int fingerId = -1) const;
  void SetPointerOverUIHook(std::function<bool(int fingerId)> hook) { overUI_ = std::move(hook); }

  // ---- screen mapping
  /// Window coordinates (as SDL mouse events give them, origin top left) to screen pixels.
  /// Defaults to the identity with y flipped by the window height.
  void SetWindowToScreen(std::function<Vec2(float wx, float wy)> map);
  /// Window size in window coordinates: scales SDL's normalised finger positions and
  /// flips y for the default mapping. Headless default 1080 x 1920.
  void SetWindowSize(float width, float height);
  Vec2 WindowToScreen(float wx, float wy) const;

  // ---- sources
  /// Translates one SDL event. The left button drives touch 0, real fingers get small
  /// ids of their own, and SDL's mouse events synthesised from touches are ignored.
  void HandleSdlEvent(const SDL_Event& event);
  /// Sources are pumped in the order added; the caller keeps them alive.
  void AddSource(InputSource* source);
  void RemoveSource(InputSource* source);

  // Raw events at screen points, applied at the next BeginFrame in order.
  // A finger that is not the mouse also drives mouse button 0 while it is the only one
  // down, as phones do, so code that reads the mouse works under a finger too.
  void FingerDown(int fingerId, Vec2 screen);
  void FingerMove(int fingerId, Vec2 screen);
  void FingerUp(int fingerId, Vec2 screen);
  /// The system took this finger away: it ends as Canceled, not Ended.
  void FingerCancel(int fingerId);
  void MouseMove(Vec2 screen);
  void MouseButton(int button, bool down, Vec2 screen);
  void KeyEvent(Key key, bool down);
  /// Focus loss: every touch ends as Canceled, buttons and keys are let go.
  void FocusLost();
  /// Something took the whole screen (a full-screen video): every touch ends as Canceled
  /// and the mouse buttons are let go, as a phone cancels the fingers that are down. A
  /// finger held through it counts again only once it has been lifted and put down.
  void CancelTouches();
  /// A wheel turn at the pointer: positive spreads two fingers, negative pinches them.
  void Wheel(float notches);

  /// The smallest finger id nobody holds or has queued (for sources that invent fingers).
  int FreeFingerId() const;

 private:
  enum class Origin { Finger, Mouse, Synthetic };
  struct Event {
    enum class Kind { Down, Move, Up, Cancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Focus, CancelTouches };
    Kind kind;
    int id = 0;  // finger, button or key
    Vec2 pos;
    Origin origin = Origin::Finger;
  };
  struct Finger {
    Touch touch;
    Vec2 frameStart;
    Vec2 downAt;
    Origin origin = Origin::Finger;
  };
  struct SdlFinger {
    std::int64_t touch, finger;
    int id;
  };
  struct Held { bool held = false, down = false, up = false; };

  static int Index(Key key) { return static_cast<int>(key); }
  void Queue(Event e) { queue_.push_back(e); }
  void QueueFinger(Event::Kind kind, int id, Vec2 pos, Origin origin) {
    queue_.push_back({kind, id, pos, origin});
  }
  // True when the event changed a state that may change only once per frame.
  bool Apply(const Event& e, double now);
  int SdlFingerId(std::int64_t touch, std::int64_t finger, bool create, bool release);
  Finger* Find(int fingerId);
  // Channels keep one state change per frame: a second change waits for the next frame.
  int Channel(const Event& e) const;
  void PressMouse(int button, Vec2 pos, bool down);
  void CancelEverything(std::vector<int>& locked, std::deque<Event>& carry, bool keysToo);
  friend class DesktopGestures;

  std::vector<Finger> touches_;
  std::deque<Event> queue_;
  Vec2 mouse_;
  Vec2 mouseFrameStart_;
  Held buttons_[kMouseButtonCount];
  Held keys_[kKeyCount];
  int emulatingFinger_ = -1;  // the finger that stands in for mouse button 0
  float windowWidth_ = 1080, windowHeight_ = 1920;
  std::function<Vec2(float, float)> windowToScreen_;
  std::function<bool(int)> overUI_;
  std::vector<InputSource*> sources_;
  std::vector<SdlFinger> sdlFingers_;
  std::unique_ptr<DesktopGestures> gestures_;
  // Quick taps close together count up.
  double lastTapTime_ = -1;
  Vec2 lastTapPos_;
  int lastTapCount_ = 0;
  mutable bool warnedAxis_ = false;
};

}  // namespace tw
