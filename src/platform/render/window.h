#pragma once
// Window: the desktop window the game view is letterboxed into, and its event pump.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/app_identity.h"

struct SDL_Window;
union SDL_Event;

namespace tw {

struct WindowOptions {
  std::string title = kProductName;
  /// Zero fits a portrait 9:16 window to the desktop (90 % of its usable height).
  int width = 0, height = 0;
  bool resizable = true;
};

/// Lifetime: one per desktop session, owned by the front end. It starts SDL's video
/// subsystem on creation and stops it when destroyed.
class Window {
 public:
  /// Null with `error` set when there is no video device or the window cannot be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }

  using EventListener = std::function<void(const SDL_Event&)>;
  /// Every event the pump reads goes to every listener, in the order they registered.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);
  void SetQuitHandler(std::function<void()> handler) { onQuit_ = std::move(handler); }
  /// True when minimised, false when restored.
  void SetMinimizeHandler(std::function<void(bool)> handler) { onMinimize_ = std::move(handler); }
  /// True when the window gains input focus, false when it loses it.
  void SetFocusHandler(std::function<void(bool)> handler) { onFocus_ = std::move(handler); }

  /// Reads every pending event, keeps the screen's view in step with the window's size
  /// and hands each event on. Returns false once the player asked to quit.
  bool PumpEvents();
  /// Handles one event as the pump would (tests feed events through this).
  void Dispatch(const SDL_Event& event);
  bool quitRequested() const { return quit_; }
  bool minimized() const { return minimized_; }
  bool focused() const { return focused_; }

  /// Sets the screen's view from the window's current size in pixels and in points.
  void UpdateScreen();

 private:
  explicit Window(SDL_Window* window) : window_(window) {}
  SDL_Window* window_;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  std::function<void()> onQuit_;
  std::function<void(bool)> onMinimize_, onFocus_;
  bool quit_ = false, minimized_ = false, focused_ = true;
};

}  // namespace tw
