// The reminder configuration: the shipped file gives every planned type a channel and icons
// that exist, and a broken file fails with the file, the entry and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/content_path.h"
#include "services/notification_config.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using ::testing::HasSubstr;

// The load is itself the icon check: an entry whose icon is absent under the third argument's
// folder makes the loader throw, so the test needs no file checks of its own. The second argument
// is the name that error messages carry in place of the full path.
TEST(NotificationConfigFile, GivesEveryPlannedTypeAChannelAndIcons) {
  const NotificationConfig config =
      LoadNotificationConfig(ContentRoot() / "config/notifications.json", "config/notifications.json", ContentRoot());
  for (NotiType t : {NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, NotiType::WEEKEND_11AM, NotiType::WEEKEND_15PM,
                     NotiType::WEEKEND_19PM, NotiType::WEEKEND_22PM}) {
    const auto* entry = config.FindByType(t);
    // Stops the test here, since the next line dereferences the entry.
    ASSERT_NE(entry, nullptr) << NotiTypeName(t);
    EXPECT_FALSE(entry->ChannelName().empty()) << NotiTypeName(t);
  }
  EXPECT_EQ(config.FindByType(NotiType::NONE), nullptr);
}

// Each bad entry comes second, after a valid one. Expecting dataList[1] therefore shows that
// entries count from zero and that the first was accepted.
TEST(NotificationConfigFile, ABrokenEntryNamesTheFileTheEntryAndTheField) {
  test::TempDir dir;
  // Must exist before any load, or the valid first entry would fail on its icons and hide the case
  // under test.
  std::ofstream(dir.path() / "icon.svg") << "<svg/>";
  // Kept without braces so that a case can append a field to it. Appending a second notiType
  // expects the later value to be the one judged.
  const std::string good =
      R"("notiType": "DAILY_12_AM", "channelID": "daily", "channelName": "Daily", "smallIconName": "icon.svg", "largeIconName": "icon.svg")";
  struct Case {
    std::string entry, message;
  };
  for (const Case& c : {
           Case{"{" + good + ", \"colour\": 1}", "n.json: dataList[1].colour: unknown field"},
           Case{R"({"channelID": "daily", "channelName": "Daily"})", "n.json: dataList[1].notiType: missing"},
           Case{"{" + good + R"(, "notiType": "DAILY_13_AM"})", "dataList[1].notiType: expected a reminder type"},
           Case{R"({"notiType": "WEEKEND_11AM", "channelName": "W", "smallIconName": "icon.svg", "largeIconName": "icon.svg"})",
                "dataList[1].channelID: missing"},
           Case{R"({"notiType": "WEEKEND_11AM", "channelID": "w", "channelName": "W", "smallIconName": "gone.svg", "largeIconName": "icon.svg"})",
                "dataList[1].smallIconName: no file gone.svg"},
           Case{"{" + good + R"(, "importance": "Loud"})", "dataList[1].importance: expected one of Low, Default, High"},
       }) {
    const auto file = dir.path() / "n.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Its first line also requires the loader to accept comments.
    std::ofstream(file) << "// a comment\n{\"dataList\": [{" << good << "}, " << c.entry << "]}";
    try {
      LoadNotificationConfig(file, "n.json", dir.path());
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.entry;
    } catch (const NotificationConfigError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.entry;
    }
  }
}

}  // namespace
}  // namespace tw
