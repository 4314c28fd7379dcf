/*
 * Keeps view and sound listeners in two lists that draw ids from one counter, so an id names one
 * listener across both and RemoveListener need not be told its kind.
 */
#include "game_core/ui_hooks.h"

#include <algorithm>
#include <memory>

namespace tw {

const char* ViewKindName(ViewKind kind) { return kind == ViewKind::Screen ? "screen" : "popup"; }

UiHooks& UiHooks::Of(Engine& engine) {
  if (UiHooks* hooks = engine.GetSystem<UiHooks>()) return *hooks;
  return *engine.AddSystem(std::make_unique<UiHooks>());
}

int UiHooks::AddViewListener(ViewListener listener) {
  // The counter is raised before use, so the first id is 1.
  views_.push_back({++nextId_, std::move(listener)});
  return nextId_;
}

int UiHooks::AddSoundListener(SoundListener listener) {
  sounds_.push_back({++nextId_, std::move(listener)});
  return nextId_;
}

void UiHooks::RemoveListener(int id) {
  std::erase_if(views_, [id](const View& v) { return v.id == id; });
  std::erase_if(sounds_, [id](const Sound& s) { return s.id == id; });
}

// Copies first: a listener may add or remove listeners while it is told.
void UiHooks::Report(const ViewChange& change) {
  if (views_.empty()) return;
  // A listener removed during the round is still called in it; one added waits for the next
  // report.
  auto listeners = views_;
  for (const View& v : listeners) v.call(change);
}

void UiHooks::Report(const SoundChange& change) {
  if (sounds_.empty()) return;
  auto listeners = sounds_;
  for (const Sound& s : listeners) s.call(change);
}

}  // namespace tw
