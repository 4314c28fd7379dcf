/*
 * Builds the ad settings from an optional JSON file and two environment variables, and reports the
 * outcome as data: `problem` stays empty on success. The file is read first, giving the ids and
 * then the "local" block; a fault found in it ends the load there. The environment then overrides
 * the ids, and the results are checked for presence before form. Problem texts name the setting
 * and the expected form, not the id itself.
 */
#include "services/ads_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/content/content_path.h"

namespace tw {
namespace fs = std::filesystem;

bool IsValidSdkKey(std::string_view key) {
  // The unsigned char parameter matters: isalnum is undefined for a negative char, which a
  // non-ASCII byte can be.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool IsValidAdUnitId(std::string_view id) {
  return id.size() == 16 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

namespace {

using nlohmann::json;

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to empty text counts as unset, so it cannot blank out an id from the file.
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// Reads the optional "local" block; returns a problem text or empty.
std::string ReadLocal(const json& j, LocalAdSettings& out) {
  if (!j.is_object()) return "\"local\" must be an object";
  // An absent key keeps the field's default. Both bounds are accepted, so a "failure_rate" of 1
  // passes and 1.5 is refused.
  auto number = [&](const char* key, auto& field, double lo, double hi) -> std::string {
    if (!j.contains(key)) return {};
    const json& v = j.at(key);
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      return fmt::format("\"local.{}\" must be a number from {} to {}", key, lo, hi);
    field = static_cast<std::remove_reference_t<decltype(field)>>(v.get<double>());
    return {};
  };
  if (j.contains("fill")) {
    if (!j.at("fill").is_boolean()) return "\"local.fill\" must be true or false";
    out.fill = j.at("fill").get<bool>();
  }
  // The braces call `number` for all four keys before the loop looks at a result, so a bad "load"
  // does not stop a good "seconds" from being stored; the first problem in this order is returned.
  for (std::string p : {number("load", out.loadSeconds, 0, 3600), number("seconds", out.videoSeconds, 0.001, 3600),
                        number("failure_rate", out.failureRate, 0, 1),
                        number("close_after_reward", out.closeAfterRewardSeconds, 0, 3600)})
    if (!p.empty()) return p;
  if (j.contains("seed")) {
    const json& v = j.at("seed");
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > UINT32_MAX)
      return "\"local.seed\" must be a whole number from 0 to 4294967295";
    out.seed = static_cast<std::uint32_t>(v.get<std::int64_t>());
  }
  return {};
}

}  // namespace

AdsSettings LoadAdsSettings(const std::optional<fs::path>& file) {
  AdsSettings s;
  std::string key, unit;
  std::error_code ec;
  if (file && fs::exists(*file, ec)) {
    std::ifstream in(*file);
    json j = json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded() || !j.is_object()) {
      s.problem = fmt::format("the ads settings file {} is not a JSON object", file->string());
      return s;
    }
    auto text = [&](const char* name, std::string& out) {
      if (j.contains(name) && j.at(name).is_string()) out = j.at(name).get<std::string>();
      else if (j.contains(name)) s.problem = fmt::format("\"{}\" in {} must be a text", name, file->string());
    };
    text("sdk_key", key);
    text("rewarded_ad_unit_id", unit);
    if (s.valid() && j.contains("local")) {
      std::string p = ReadLocal(j.at("local"), s.local);
      if (!p.empty()) s.problem = fmt::format("{} in {}", p, file->string());
    }
    // Returning here keeps a faulty file from being masked by good environment variables; the ids
    // stay empty in that case.
    if (!s.valid()) return s;
  }
  if (auto v = Env(kSdkKeyVariable)) key = *v;
  if (auto v = Env(kAdUnitIdVariable)) unit = *v;

  if (key.empty())
    s.problem = fmt::format("no SDK key is set ({} or \"sdk_key\" in {})", kSdkKeyVariable, kAdsSettingsFile);
  else if (!IsValidSdkKey(key))
    s.problem = "the SDK key is not 86 letters, digits, '-' or '_'";
  else if (unit.empty())
    s.problem = fmt::format("no rewarded ad unit id is set ({} or \"rewarded_ad_unit_id\" in {})",
                            kAdUnitIdVariable, kAdsSettingsFile);
  else if (!IsValidAdUnitId(unit))
    s.problem = "the rewarded ad unit id is not 16 hexadecimal digits";
  // The ids are stored even when a check failed, so callers must test valid() before using them.
  s.sdkKey = Secret(std::move(key));
  s.rewardedAdUnitId = Secret(std::move(unit));
  return s;
}

AdsSettings LoadAdsSettings() { return LoadAdsSettings(ContentRoot() / kAdsSettingsFile); }

}  // namespace tw
