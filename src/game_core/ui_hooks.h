#pragma once
// What the screen framework and the sound service tell whoever watches a run: every
// screen or popup shown or hidden, every effect and every music change, named as the
// game names them. A normal run has no listener and each report costs one check.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace tw {

enum class ViewKind { Screen, Popup };
/// "screen" or "popup".
const char* ViewKindName(ViewKind kind);

/// A screen or popup was shown (every show, a repeated one too) or hidden (only when it
/// was visible).
struct ViewChange {
  ViewKind kind = ViewKind::Screen;
  std::string_view name;  // the class name, the registry key
  bool shown = false;
};

/// An effect that played or a change of the music.
struct SoundChange {
  bool music = false;
  std::string_view type;  // the AudioType name, or the clip's file stem without one
  float volume = 0;
  /// Music only: "play", "pause", "resume" or "stop".
  std::string_view action;
};

/// Lifetime: an engine system, added by Of() when a watcher sets it up; listeners live
/// until removed. The game itself only looks it up (Find): adding a system from inside a
/// frame would change the engine's system list while the frame walks it.
class UiHooks final : public EngineSystem {
 public:
  static UiHooks& Of(Engine& engine);
  /// The engine's hooks, or null when nobody watches.
  static UiHooks* Find(Engine& engine) { return engine.GetSystem<UiHooks>(); }

  using ViewListener = std::function<void(const ViewChange&)>;
  using SoundListener = std::function<void(const SoundChange&)>;
  /// Each returns an id for RemoveListener.
  int AddViewListener(ViewListener listener);
  int AddSoundListener(SoundListener listener);
  void RemoveListener(int id);

  void Report(const ViewChange& change);
  void Report(const SoundChange& change);

  /// Whether the device can reach a network; the popup manager asks it once at start.
  /// Unset reads as online, since the device kit is not part of every run.
  std::function<bool()> isOnline;
  bool online() const { return !isOnline || isOnline(); }

  /// A layer over every view (a rewarded video) gets the back key before them; it returns
  /// whether it took the press. Unset: nothing lies over the views.
  std::function<bool()> backKeyOverViews;
  bool TakeBackKeyOverViews() const { return backKeyOverViews && backKeyOverViews(); }

 private:
  struct View { int id; ViewListener call; };
  struct Sound { int id; SoundListener call; };
  std::vector<View> views_;
  std::vector<Sound> sounds_;
  int nextId_ = 0;
};

}  // namespace tw
