#pragma once
// Application pause, focus and quit as the operating system reports them. The desktop front
// end raises them from the window (minimise, focus, close), the scenario runner from its
// script; the game listens to save progress and to stop or resume what runs.
#include <functional>
#include <vector>

#include "platform/core/ref.h"

namespace tw {

/// Lifetime: held by the Device. Listeners run in the order added; one added with an owner
/// is dropped, never called, once the owner is gone.
class AppLifecycle {
 public:
  enum class Kind { Pause, Focus, Quit };
  /// Pause: true when the app goes to the background. Focus: true when it gains focus.
  /// Quit: always true.
  using Listener = std::function<void(bool)>;

  /// Returns an id for Remove.
  int Add(Kind kind, Listener listener, Object* owner = nullptr);
  void Remove(int id);

  void RaisePause(bool paused);
  void RaiseFocus(bool focused);
  void RaiseQuit();

  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

 private:
  struct Entry {
    int id;
    Kind kind;
    Listener listener;
    bool owned;
    Ref<Object> owner;
  };
  void Raise(Kind kind, bool value);

  std::vector<Entry> entries_;
  int nextId_ = 1;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace tw
