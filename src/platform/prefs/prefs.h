#pragma once
// Prefs: the game's one preferences store, opened on first use in the chosen data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace tw {

/// Lifetime: an engine system, owned by the Engine; added on first use by Of(). The store
/// lives from its first use until the engine goes.
class Prefs final : public EngineSystem {
 public:
  static Prefs& Of(Engine& engine);

  /// The folder the store opens in: the command line's choice, or the default one when
  /// empty. Only before the store is first used; afterwards it is refused (false).
  bool SetDataDir(std::string chosen);
  /// Opens the store when this is its first use. Throws PrefsError as PrefsStore does.
  PrefsStore& store();
  bool opened() const { return store_ != nullptr; }

 private:
  std::string chosen_;
  std::unique_ptr<PrefsStore> store_;
};

}  // namespace tw
