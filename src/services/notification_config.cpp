/*
 * Loads the reminder configuration from JSON and answers lookups by type. LoadNotificationConfig
 * checks the outer shape, then hands each list element to ReadEntry, which reads it field by field
 * through an EntryReader carrying the element's place for error texts. Reading is strict: the
 * first fault throws, so a caller gets a complete list or none. Unknown fields, wrong types and
 * missing icon files are faults, while absent optional fields fall back to defaults.
 */
#include "services/notification_config.h"

#include <fstream>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/field_traits.h"

namespace tw {

using json = nlohmann::json;

const NotificationConfig::NotiData* NotificationConfig::FindByType(NotiType type) const {
  // With duplicate types the first entry in file order wins. The pointer refers into dataList, so
  // it lasts only while that list is unchanged.
  for (const NotiData& d : dataList)
    if (d.notiType == type) return &d;
  return nullptr;
}

namespace {

// One entry being read, for messages that name where the fault is.
struct EntryReader {
  const json& entry;
  std::string where;  // "config/notifications.json: dataList[2]"

  // Being noreturn lets Named and ReadType end in a Fail call without a return value.
  [[noreturn]] void Fail(std::string_view field, std::string_view why) const {
    throw NotificationConfigError(fmt::format("{}.{}: {}", where, field, why));
  }
  // Null means the field is absent; a JSON null is a present value, so the type checks that follow
  // reject it.
  const json* Find(const char* field) const {
    auto it = entry.find(field);
    return it == entry.end() ? nullptr : &*it;
  }
  std::string Text(const char* field, bool required) const {
    const json* v = Find(field);
    if (!v) {
      if (required) Fail(field, "missing");
      return {};
    }
    if (!v->is_string()) Fail(field, "expected a string, got " + v->dump());
    if (required && v->get_ref<const std::string&>().empty()) Fail(field, "must not be empty");
    return v->get<std::string>();
  }
  bool Flag(const char* field) const {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_boolean()) Fail(field, "expected true or false, got " + v->dump());
    return v->get<bool>();
  }
  template <class E>
  E Named(const char* field, std::initializer_list<std::pair<const char*, E>> names, bool required, E fallback) const {
    const json* v = Find(field);
    if (!v) {
      if (required) Fail(field, "missing");
      return fallback;
    }
    // A value that is not a string skips the search and ends in the same message as an unknown
    // name, with the accepted names listed.
    if (v->is_string())
      for (const auto& [name, value] : names)
        if (v->get_ref<const std::string&>() == name) return value;
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Fail(field, fmt::format("expected one of {}, got {}", known, v->dump()));
  }
};

// A new field must be added here as well as in ReadEntry, or entries using it are refused.
constexpr std::initializer_list<const char*> kFields = {
    "notiType", "channelID", "channelName", "channelDes", "smallIconName", "largeIconName", "importance",
    "enableVibration", "enableLights", "title", "content", "group", "id"};

NotiType ReadType(const EntryReader& r) {
  const json* v = r.Find("notiType");
  if (!v) r.Fail("notiType", "missing");
  // The two lists run in parallel: the index of the matching name picks the value.
  // DefineNotiTypeNames fills them, so it has to run first.
  const auto& names = EnumNames<NotiType>::names();
  if (v->is_string())
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == v->get_ref<const std::string&>()) return EnumNames<NotiType>::values()[i];
  r.Fail("notiType", "expected a reminder type such as DAILY_12_AM, got " + v->dump());
}

std::string ReadIcon(const EntryReader& r, const char* field, const std::filesystem::path& contentRoot) {
  std::string path = r.Text(field, /*required=*/true);
  std::error_code ec;
  // The error_code overload returns false for a path it cannot examine instead of throwing its own
  // exception, so that case also ends in Fail. A directory is refused as well.
  if (!std::filesystem::is_regular_file(contentRoot / path, ec)) r.Fail(field, "no file " + path + " in the content");
  return path;
}

NotificationConfig::NotiData ReadEntry(const EntryReader& r, const std::filesystem::path& contentRoot) {
  if (!r.entry.is_object()) throw NotificationConfigError(r.where + ": expected an object, got " + r.entry.dump());
  // Checked before the fields are read, so a misspelt "chanelID" is reported as unknown rather
  // than as a missing "channelID".
  for (const auto& [key, value] : r.entry.items()) {
    bool known = false;
    for (const char* f : kFields) known = known || key == f;
    if (!known) r.Fail(key, "unknown field");
  }
  NotificationConfig::NotiData d;
  d.notiType = ReadType(r);
  d.channelID = r.Text("channelID", true);
  d.channelName = r.Text("channelName", true);
  d.channelDes = r.Text("channelDes", false);
  d.smallIconName = ReadIcon(r, "smallIconName", contentRoot);
  d.largeIconName = ReadIcon(r, "largeIconName", contentRoot);
  using I = NotificationConfig::Importance;
  d.importance = r.Named<I>("importance", {{"Low", I::Low}, {"Default", I::Default}, {"High", I::High}}, false, I::Default);
  d.enableVibration = r.Flag("enableVibration");
  d.enableLights = r.Flag("enableLights");
  d.title = r.Text("title", false);
  d.content = r.Text("content", false);
  d.group = r.Text("group", false);
  if (const json* id = r.Find("id")) {
    if (!id->is_number_integer()) r.Fail("id", "expected a whole number, got " + id->dump());
    d.id = id->get<int>();
  }
  return d;
}

}  // namespace

NotificationConfig LoadNotificationConfig(const std::filesystem::path& file, const std::string& shownName,
                                          const std::filesystem::path& contentRoot) {
  DefineNotiTypeNames();
  std::ifstream in(file);
  if (!in) throw NotificationConfigError(shownName + ": cannot be read");
  const json j = json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) throw NotificationConfigError(shownName + ": not valid JSON");
  if (!j.is_object() || !j.contains("dataList") || !j["dataList"].is_array())
    throw NotificationConfigError(shownName + ": expected {\"dataList\": [...]}");
  for (const auto& [key, value] : j.items())
    if (key != "dataList") throw NotificationConfigError(shownName + ": " + key + ": unknown field");
  NotificationConfig config;
  const json& list = j["dataList"];
  // The index in the error text counts from 0: an empty channelID in the third entry reads
  // "dataList[2].channelID: must not be empty" after the shown file name.
  for (std::size_t i = 0; i < list.size(); ++i)
    config.dataList.push_back(ReadEntry({list[i], fmt::format("{}: dataList[{}]", shownName, i)}, contentRoot));
  return config;
}

}  // namespace tw
