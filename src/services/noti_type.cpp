/*
 * Ties each reminder type to the text that content uses for it, through the shared enum name
 * table: DefineNotiTypeNames fills the table and NotiTypeName reads from it.
 */
#include "services/noti_type.h"

#include "platform/content/field_traits.h"

namespace tw {

std::string_view NotiTypeName(NotiType type) { return EnumName(type); }

void DefineNotiTypeNames() {
  using T = NotiType;
  // Content must match these texts exactly, including case; renaming one makes the notification
  // loader refuse entries that still use the old text.
  DefineEnumNames<T>({{"NONE", T::NONE},
                      {"DAILY_12_AM", T::DAILY_12_AM},
                      {"DAILY_9_PM", T::DAILY_9_PM},
                      {"DAILY_RW_AVAILABLE_12", T::DAILY_RW_AVAILABLE_12},
                      {"DAILY_RW_AVAILABLE_9", T::DAILY_RW_AVAILABLE_9},
                      {"OFFLINE_3_DAY", T::OFFLINE_3_DAY},
                      {"STAGE_REQUIRE_12", T::STAGE_REQUIRE_12},
                      {"STAGE_REQUIRE_9", T::STAGE_REQUIRE_9},
                      {"WEEKEND_11AM", T::WEEKEND_11AM},
                      {"WEEKEND_15PM", T::WEEKEND_15PM},
                      {"WEEKEND_19PM", T::WEEKEND_19PM},
                      {"WEEKEND_22PM", T::WEEKEND_22PM}});
}

}  // namespace tw
