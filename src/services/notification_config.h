#pragma once
// NotificationConfig: one entry per reminder type, naming the system channel it is filed
// under and the icons it shows. Read from a configuration file of the content.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/noti_type.h"

namespace tw {

/// Lifetime: a plain record, shared read-only by whoever planned with it.
class NotificationConfig {
 public:
  /// The channel's importance on systems that rank channels.
  enum class Importance { Low, Default, High };

  struct NotiData {
    std::string channelID, channelName, channelDes;
    /// Content paths of the icon files ("sprites/notifications/reminder_small.svg").
    std::string smallIconName, largeIconName;
    NotiType notiType = NotiType::NONE;
    // Channel options, title, text, group and id of the entry; planning uses none of them.
    Importance importance = Importance::Default;
    bool enableVibration = false;
    bool enableLights = false;
    std::string title, content, group;
    int id = 0;

    const std::string& ChannelID() const { return channelID; }
    const std::string& ChannelName() const { return channelName; }
    const std::string& ChannelDes() const { return channelDes; }
    const std::string& SmallIconName() const { return smallIconName; }
    const std::string& LargeIconName() const { return largeIconName; }
  };

  std::vector<NotiData> dataList;

  /// The first entry of that type, or null.
  const NotiData* FindByType(NotiType type) const;
};

/// A configuration file that cannot be used; the message names the file, the entry and
/// the field.
class NotificationConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads a configuration file (JSON with comments): {"dataList": [{"notiType": ...}, ...]}.
/// `contentRoot` is where icon paths are looked up; each must name an existing file.
NotificationConfig LoadNotificationConfig(const std::filesystem::path& file, const std::string& shownName,
                                          const std::filesystem::path& contentRoot);

}  // namespace tw
