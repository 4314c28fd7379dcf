#pragma once
// Installs the kits that work offline: the local ad network, the SQLite analytics queue and
// the OS stand-in, whose toasts are drawn in the game's window. The desktop front end, the
// scenario runner and tests use them; each kit takes a listener through which every ad step,
// analytics event, user property and toast of a run can be watched.
#include <filesystem>

#include "platform/services/local_ad_network.h"
#include "platform/services/local_analytics.h"
#include "platform/services/os_kit.h"

namespace tw {

class Engine;
class ToastOverlay;

struct LocalServiceKits {
  LocalAdNetwork* ads = nullptr;
  LocalAnalytics* analytics = nullptr;
  LocalOsKit* os = nullptr;
  /// Draws the OS kit's toasts; lives in the persistent scene, so it outlasts every load.
  ToastOverlay* toasts = nullptr;
};

/// Replaces the engine's kits with local ones; the analytics queue lives in `dataDir`, next
/// to the preferences store. The kits belong to the engine; the pointers stay valid as long
/// as it lives. Throws AnalyticsError if the queue cannot be opened.
LocalServiceKits InstallLocalServiceKits(Engine& engine, const std::filesystem::path& dataDir,
                                         const LocalAdSettings& ads = {}, LocalAnalyticsOptions analytics = {});

}  // namespace tw
