#pragma once
// ServiceKits: the engine's ad network, analytics service, operating system and notifications
// package, found by the game's services through their engine. The front end, the runner or a test installs them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace tw {

class AdNetwork;
class AnalyticsService;
class NotificationCenter;
class OsKit;

/// Lifetime: an engine system; owns the kits it is given until the engine ends. Each frame it
/// delivers the kits' finished background work on the main thread.
class ServiceKits final : public EngineSystem {
 public:
  /// A kit that needs a turn of the main thread every frame to post its completions.
  class Pump {
   public:
    virtual ~Pump() = default;
    virtual void DeliverCompletions() = 0;
  };

  ServiceKits();
  ~ServiceKits() override;
  /// The engine's kits, or null when none were installed.
  static ServiceKits* Find(Engine& engine) { return engine.GetSystem<ServiceKits>(); }
  /// The engine's kits, added empty on first use.
  static ServiceKits& Of(Engine& engine);

  AdNetwork* ads() const { return ads_.get(); }
  AnalyticsService* analytics() const { return analytics_.get(); }
  OsKit* os() const { return os_.get(); }
  NotificationCenter* notifications() const { return notifications_.get(); }
  /// Each replaces (and ends) the kit of its kind.
  void SetAds(std::unique_ptr<AdNetwork> ads);
  void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
  void SetOs(std::unique_ptr<OsKit> os);
  void SetNotifications(std::unique_ptr<NotificationCenter> notifications);

  /// The player's words by key, for what the kits and the services show outside the game's
  /// screens (toasts, a video's card). The game connects it to its text table.
  void SetTextLookup(std::function<std::string(std::string_view key)> lookup) { textOf_ = std::move(lookup); }
  /// The looked-up words, or `english` when there is no lookup or it has nothing for the key.
  std::string Words(std::string_view key, std::string_view english) const;

  void BeginFrame(Engine&) override;

 private:
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<OsKit> os_;
  std::function<std::string(std::string_view)> textOf_;
  std::unique_ptr<NotificationCenter> notifications_;
};

}  // namespace tw
