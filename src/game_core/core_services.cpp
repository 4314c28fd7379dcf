/*
 * Keeps one set of outside services per engine, as an engine system that is looked up by type and
 * polled at frame start. Readers go through prefs_, whether the store is owned here or elsewhere.
 */
#include "game_core/core_services.h"

#include <stdexcept>

#include "platform/services/remote_config.h"

namespace tw {

// ownedPrefs_ must stay declared before prefs_, because members initialise in declaration order
// and prefs_ takes its address from it.
CoreServices::CoreServices(std::unique_ptr<PrefsStore> prefs, std::unique_ptr<RemoteConfigService> remoteConfig)
    : ownedPrefs_(std::move(prefs)), prefs_(ownedPrefs_.get()), remoteConfig_(std::move(remoteConfig)) {
  if (!prefs_) throw std::logic_error("CoreServices needs a preferences store");
}

// ownedPrefs_ stays null here, so this object never frees the store, which must outlive it.
CoreServices::CoreServices(PrefsStore& prefs, std::unique_ptr<RemoteConfigService> remoteConfig)
    : prefs_(&prefs), remoteConfig_(std::move(remoteConfig)) {}

// Defined here because the header only forward-declares RemoteConfigService, and unique_ptr needs
// the full type to delete it.
CoreServices::~CoreServices() = default;

CoreServices& CoreServices::Attach(Engine& engine, std::unique_ptr<PrefsStore> prefs,
                                   std::unique_ptr<RemoteConfigService> remoteConfig) {
  if (engine.GetSystem<CoreServices>()) throw std::logic_error("CoreServices attached to this engine twice");
  return *engine.AddSystem(std::make_unique<CoreServices>(std::move(prefs), std::move(remoteConfig)));
}

CoreServices& CoreServices::AttachShared(Engine& engine, PrefsStore& prefs,
                                         std::unique_ptr<RemoteConfigService> remoteConfig) {
  if (engine.GetSystem<CoreServices>()) throw std::logic_error("CoreServices attached to this engine twice");
  return *engine.AddSystem(std::make_unique<CoreServices>(prefs, std::move(remoteConfig)));
}

CoreServices& CoreServices::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<CoreServices>()) return *s;
  throw std::logic_error("no preferences store: CoreServices::Attach was not called for this engine");
}

void CoreServices::BeginFrame(Engine&) {
  if (remoteConfig_) remoteConfig_->Poll();
}

}  // namespace tw
