#pragma once
// The outside services the game core reads through its engine: the preferences store,
// remote configuration and the local clock.
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/os/date_time.h"
#include "platform/prefs/prefs_store.h"

namespace tw {

class RemoteConfigService;

/// Lifetime: owned by the engine (AddSystem) and torn down after its scenes, so components
/// may still save in OnDestroy. Hands remote-configuration results back at frame start.
class CoreServices final : public EngineSystem {
 public:
  /// Attaches the services to `engine`; `remoteConfig` may be null (nothing fetches then).
  static CoreServices& Attach(Engine& engine, std::unique_ptr<PrefsStore> prefs,
                              std::unique_ptr<RemoteConfigService> remoteConfig = nullptr);
  /// The same with a store that the engine already owns (Prefs::Of): every write then goes
  /// through the one store, and its write listeners see them all.
  static CoreServices& AttachShared(Engine& engine, PrefsStore& prefs,
                                    std::unique_ptr<RemoteConfigService> remoteConfig = nullptr);
  CoreServices(std::unique_ptr<PrefsStore> prefs, std::unique_ptr<RemoteConfigService> remoteConfig);
  CoreServices(PrefsStore& prefs, std::unique_ptr<RemoteConfigService> remoteConfig);
  ~CoreServices() override;

  /// The engine's services; throws std::logic_error naming what is missing when none
  /// were attached, since no progress can be kept without them.
  static CoreServices& Of(Engine& engine);
  static PrefsStore& Prefs(Engine& engine) { return *Of(engine).prefs_; }
  /// Whether services were attached to `engine`.
  static bool Attached(Engine& engine) { return engine.GetSystem<CoreServices>() != nullptr; }

  PrefsStore& prefs() { return *prefs_; }
  /// Null when the game runs without remote configuration.
  RemoteConfigService* remoteConfig() { return remoteConfig_.get(); }

  /// Local date and time as the game sees it; a scenario may pin it.
  DateTime Now() const { return clock_ ? clock_() : LocalNow(); }
  void SetClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }

  /// A shipped game silences its log when progress loads; tests and scenarios set this
  /// to keep every line.
  bool keepLog = false;

  void BeginFrame(Engine& engine) override;

 private:
  std::unique_ptr<PrefsStore> ownedPrefs_;
  PrefsStore* prefs_ = nullptr;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::function<DateTime()> clock_;
};

}  // namespace tw
