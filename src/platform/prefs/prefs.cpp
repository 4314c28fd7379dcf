/*
 * Finds or adds the engine's Prefs system and opens its store lazily, so a folder can be chosen
 * only until store() first succeeds.
 */
#include "platform/prefs/prefs.h"

namespace tw {

Prefs& Prefs::Of(Engine& engine) {
  if (auto* p = engine.GetSystem<Prefs>()) return *p;
  return *engine.AddSystem(std::make_unique<Prefs>());
}

bool Prefs::SetDataDir(std::string chosen) {
  if (store_) return false;
  chosen_ = std::move(chosen);
  return true;
}

PrefsStore& Prefs::store() {
  if (!store_) store_ = std::make_unique<PrefsStore>(ResolveDataDir(chosen_));
  return *store_;
}

}  // namespace tw
