// Ads settings: the ids come from the environment or the settings file, are checked against
// their formats, turn ads off with one clear line when bad, and never reach a log line.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <fstream>

#include "platform/log/log.h"
#include "services/ads_manager.h"
#include "support/services_fixture.h"

namespace tw {
namespace {

// Sets or clears the two variables for one test and puts them back afterwards.
class AdsEnv {
 public:
  // A null argument clears the variable, so a value inherited from the shell can't slip into the
  // test.
  AdsEnv(const char* key, const char* unit) {
    Set(kSdkKeyVariable, key);
    Set(kAdUnitIdVariable, unit);
  }
  ~AdsEnv() {
    unsetenv(kSdkKeyVariable);
    unsetenv(kAdUnitIdVariable);
  }

 private:
  static void Set(const char* name, const char* value) {
    // The 1 makes setenv replace a value that is already there.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
};

// The temporary stream is closed at the end of its statement, so the text is on file before the
// path is returned. A second call with the same folder replaces the earlier text.
std::filesystem::path WriteFile(const test::TempDir& dir, const std::string& text) {
  const auto path = dir.path() / "ads.json";
  std::ofstream(path) << text;
  return path;
}

struct SettingsCase {
  const char* name;
  std::string key;
  std::string unit;
  bool valid;
  const char* problemNames;  // what the problem line must mention
};
// The case's name in the test log, not its bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class AdsSettingsFormats : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AdsSettingsFormats, AreCheckedAndTheProblemNamesTheSettingNotItsValue) {
  const SettingsCase& c = GetParam();
  // A row's empty id becomes null here, so the variable is unset rather than set to an empty text.
  AdsEnv env(c.key.empty() ? nullptr : c.key.c_str(), c.unit.empty() ? nullptr : c.unit.c_str());
  // No settings file is named, so the ids can come from the environment alone; the rows with a
  // missing id depend on that.
  const AdsSettings s = LoadAdsSettings(std::nullopt);
  EXPECT_EQ(s.valid(), c.valid) << s.problem;
  EXPECT_NE(s.problem.find(c.problemNames), std::string::npos) << s.problem;
  // Searching for an empty text finds it at position 0, not npos, so without this guard a row with
  // a missing key would fail.
  if (!c.key.empty()) {
    EXPECT_EQ(s.problem.find(c.key), std::string::npos);
  }
  if (!c.unit.empty()) {
    EXPECT_EQ(s.problem.find(c.unit), std::string::npos);
  }
}

// Each bad row breaks one rule. KeyWithABadCharacter drops one character and adds another, so the
// length stays right; UnitNotHex keeps 16 characters but ends in g, while UnitTooShort has 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsFormats,
    ::testing::Values(
        SettingsCase{"Valid", test::kTestSdkKey, test::kTestUnitId, true, ""},
        SettingsCase{"UpperCaseHexUnit", test::kTestSdkKey, "0123456789ABCDEF", true, ""},
        SettingsCase{"KeyTooShort", test::kTestSdkKey.substr(1), test::kTestUnitId, false, "SDK key"},
        SettingsCase{"KeyTooLong", test::kTestSdkKey + "a", test::kTestUnitId, false, "SDK key"},
        SettingsCase{"KeyWithABadCharacter", test::kTestSdkKey.substr(1) + "!", test::kTestUnitId, false, "SDK key"},
        SettingsCase{"UnitNotHex", test::kTestSdkKey, "0123456789abcdeg", false, "unit id"},
        SettingsCase{"UnitTooShort", test::kTestSdkKey, "0123456789abcde", false, "unit id"},
        SettingsCase{"KeyMissing", "", test::kTestUnitId, false, kSdkKeyVariable},
        SettingsCase{"UnitMissing", test::kTestSdkKey, "", false, kAdUnitIdVariable}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(AdsSettingsFile, SuppliesIdsAndLocalTuningAndTheEnvironmentOverridesTheIds) {
  test::TempDir dir;
  // The text holds a // line on purpose: the loader has to accept comments in its JSON.
  const auto file = WriteFile(dir, R"({
    // development values
    "sdk_key": ")" + std::string(86, 'a') + R"(", "rewarded_ad_unit_id": "ffffffffffffffff",
    "local": {"fill": false, "load": 1.5, "seconds": 3, "failure_rate": 0.25, "seed": 9}})");
  {
    AdsEnv env(nullptr, nullptr);
    const AdsSettings s = LoadAdsSettings(file);
    ASSERT_TRUE(s.valid()) << s.problem;
    EXPECT_EQ(s.sdkKey.reveal(), std::string(86, 'a'));
    EXPECT_FALSE(s.local.fill);
    EXPECT_FLOAT_EQ(s.local.loadSeconds, 1.5f);
    EXPECT_FLOAT_EQ(s.local.videoSeconds, 3);
    EXPECT_DOUBLE_EQ(s.local.failureRate, 0.25);
    EXPECT_EQ(s.local.seed, 9u);
  }
  // Now both the file and the environment supply ids, and the expected ones are the environment's.
  AdsEnv env(test::kTestSdkKey.c_str(), test::kTestUnitId.c_str());
  const AdsSettings s = LoadAdsSettings(file);
  EXPECT_EQ(s.sdkKey.reveal(), test::kTestSdkKey);
  EXPECT_EQ(s.rewardedAdUnitId.reveal(), test::kTestUnitId);
}

TEST(AdsSettingsFile, ABrokenFileOrAValueOutOfRangeIsAProblem) {
  AdsEnv env(test::kTestSdkKey.c_str(), test::kTestUnitId.c_str());
  test::TempDir dir;
  // The first two texts fail as a whole, being no JSON and no object. The others parse but hold a
  // wrong type or a number out of range, such as a failure rate of 2. The ids in the environment
  // are valid, so the verdict can come only from the file.
  for (const char* text : {"{ not json", "[1, 2]", R"({"sdk_key": 5})", R"({"local": {"failure_rate": 2}})",
                           R"({"local": {"seconds": 0}})", R"({"local": {"fill": "yes"}})"}) {
    const AdsSettings s = LoadAdsSettings(WriteFile(dir, text));
    EXPECT_FALSE(s.valid()) << text;
  }
}

TEST(AdsSettingsFile, TheShippedFileHoldsWellFormedDevelopmentIds) {
  AdsEnv env(nullptr, nullptr);
  const AdsSettings s = LoadAdsSettings();
  EXPECT_TRUE(s.valid()) << s.problem;
}

TEST(AdsSettingsLog, BadIdsTurnAdsOffWithOneLineAndTheGameGoesOn) {
  // Two characters go and two come, so the length is unchanged and only the characters are wrong.
  const std::string badKey = test::kTestSdkKey.substr(2) + "!?";
  AdsEnv env(badKey.c_str(), test::kTestUnitId.c_str());
  const AdsSettings settings = LoadAdsSettings(std::nullopt);
  // The capture starts after the settings are loaded, so the line counted below has to come from
  // the manager.
  log::Capture capture;
  test::ServicesWorld world;
  auto* manager = world.ui.engine.CreateObject("AdsManager")->AddComponent<AdsManager>(settings);
  world.RunSeconds(2);
  EXPECT_FALSE(manager->adsOn());
  int offLines = 0;
  for (const auto& line : capture.lines()) {
    offLines += line.text.find("Rewarded ads are off") != std::string::npos;
    EXPECT_EQ(line.text.find(badKey), std::string::npos) << line.text;
  }
  EXPECT_EQ(offLines, 1);
  EXPECT_FALSE(world.kits.ads->IsInitialized());
  int rewards = 0;
  // With ads off a request still answers the player with a toast, and the reward callback is not
  // called.
  manager->ShowRewardVideo([&] { ++rewards; }, "tip");
  EXPECT_EQ(world.kits.os->toasts(), std::vector<std::string>{"Ads not ready yet!"});
  EXPECT_EQ(rewards, 0);
}

TEST(AdsSettingsLog, TheKeyAndUnitIdAppearInNoLogLineOfAWholeAdFlow) {
  // Debug level brings the most detailed lines into the check. The level outlives this test, so it
  // is set back to Info below.
  log::SetMinLevel(log::Level::Debug);
  log::Capture capture;
  {
    // Half of the loads fail, so the twenty rounds log both failures and finished videos. The
    // inner scope ends the world while the capture is still open, which brings lines logged at
    // shutdown into the check as well.
    test::ServicesWorld world(LocalAdSettings{true, 0.2f, 1, 0.5, 3});
    auto* manager = world.ui.engine.CreateObject("AdsManager")->AddComponent<AdsManager>(test::ValidAdsSettings());
    int rewards = 0;
    for (int i = 0; i < 20; ++i) {
      manager->ShowRewardVideo([&] { ++rewards; }, "brain_ingame");
      world.kits.ads->ClickAd();
      world.RunSeconds(4);
    }
    // At least one video must have paid out; otherwise the search below would prove little about a
    // whole flow.
    EXPECT_GT(rewards, 0);
    manager->TryInitAndRequestAd();
    world.RunSeconds(1);
  }
  log::SetMinLevel(log::Level::Info);
  // An empty capture would pass the loop below without checking anything.
  EXPECT_FALSE(capture.lines().empty());
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(test::kTestSdkKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(test::kTestUnitId), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace tw
