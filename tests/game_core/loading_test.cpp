// The loading scene holds the game scene back for the remote hold time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "support/core_test_support.h"
#include "game_core/loading_control.h"
#include "game_core/remote_settings.h"

namespace tw {
namespace {

using test::GameRun;
using test::TempDir;

constexpr float kFrame = 0.05f;

// The analytics service of a real game reports ready during start-up; here at once.
struct AnalyticsReadyAtOnce : Component {
  void Awake() override { RemoteSettings::Instance()->OnAnalyticsReady(); }
};

class LoadingTest : public ::testing::Test {
 protected:
  // Builds the loading scene (0) and a tiny game scene (1) on a run whose remote file is `file`.
  void Setup(const std::filesystem::path& file, bool analyticsInLoadingScene) {
    run.reset();  // one engine at a time: services are process-wide
    run = std::make_unique<GameRun>(dir.path(), std::make_unique<LocalRemoteConfig>(file));
    remote = static_cast<LocalRemoteConfig*>(CoreServices::Of(run->engine).remoteConfig());
    run->engine.AddScene({"loading", [analyticsInLoadingScene](Scene& s) {
                            // A copy of a service takes its whole object with it, so
                            // the settings sit on their own object.
                            GameObject* settings = s.engine().CreateObject("RemoteSettings");
                            settings->AddComponent<RemoteSettings>();
                            if (analyticsInLoadingScene) settings->AddComponent<AnalyticsReadyAtOnce>();
                            s.engine().CreateObject("Loading")->AddComponent<LoadingControl>();
                          }, {}});
    run->engine.AddScene({"game", [](Scene& s) { s.engine().CreateObject("GameMarker"); }, {}});
  }
  // Frames until the game scene is active; returns the seconds between the load
  // reaching 0.9 and the activation, or -1 when it never activates.
  double HoldSeconds(const std::function<void(int)>& afterFrame = {}) {
    Engine& e = run->engine;
    double reached = -1;
    Ref<LoadingControl> control = e.FindObjectOfType<LoadingControl>();
    for (int frame = 1; e.time().time < 30; ++frame) {
      e.Frame(kFrame);
      if (afterFrame) afterFrame(frame);
      if (e.activeScene().name() == "game") return reached < 0 ? -1 : e.time().time - reached;
      if (reached < 0 && control && control->async && control->async->progress == 0.9f) reached = e.time().time;
    }
    return -1;
  }
  // Frames (of no game time) until the remote file has been read and handed back.
  void AwaitFetch() {
    for (int i = 0; i < 400 && remote->fetching(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      run->engine.Frame(0);
    }
    run->engine.Frame(0);
  }
  int StoredHold() { return run->prefs().GetInt(RemoteSettings::kTimeLoadStartApp, -999); }

  TempDir dir;
  std::unique_ptr<GameRun> run;
  LocalRemoteConfig* remote = nullptr;
};

TEST_F(LoadingTest, HoldsForTheCachedTimeWhenTheFetchFails) {
  struct Case { int cached; double hold; };
  for (const Case c : {Case{3, 3}, Case{0, 0}, Case{-1, 10}}) {
    SCOPED_TRACE(c.cached);
    Setup(dir.path() / "missing.json", true);
    run->prefs().SetInt(RemoteSettings::kTimeLoadStartApp, c.cached);
    log::Capture capture;
    run->engine.LoadScene(0);
    const double held = HoldSeconds();
    // Activation comes on the first frame after the hold has run out.
    EXPECT_GE(held, c.hold - 1e-3);
    EXPECT_LE(held, c.hold + 2 * kFrame + 1e-3);
    EXPECT_TRUE(capture.Contains("IELoadScene"));
    AwaitFetch();
    EXPECT_TRUE(capture.Contains("Fetch encountered an error."));
    EXPECT_TRUE(capture.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(StoredHold(), c.cached);
    EXPECT_NE(run->engine.Find("GameMarker"), nullptr);
  }
}

TEST_F(LoadingTest, NothingReadYetMeansNoHold) {
  Setup(dir.path() / "missing.json", false);
  run->prefs().SetInt(RemoteSettings::kTimeLoadStartApp, 8);
  run->engine.LoadScene(0);
  EXPECT_LE(HoldSeconds(), 2 * kFrame + 1e-3);
}

TEST_F(LoadingTest, RemoteValueFetchedInTimeIsUsedTruncatedAndCached) {
  std::ofstream(dir.path() / "remote.json") << R"({"time_load_startapp": "4.7"})";
  Setup(dir.path() / "remote.json", false);
  run->prefs().SetInt(RemoteSettings::kTimeLoadStartApp, 2);
  // The settings service comes up before the loading scene and its fetch ends first.
  run->engine.CreateObject("Early")->AddComponent<RemoteSettings>()->OnAnalyticsReady();
  log::Capture capture;
  for (int i = 0; i < 400 && !capture.Contains("Remote data loaded"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run->engine.Frame(0);
  }
  ASSERT_TRUE(capture.Contains("Fetch completed successfully!"));
  EXPECT_EQ(RemoteSettings::Instance()->time_load_startapp, 4);
  EXPECT_EQ(StoredHold(), 4);
  run->engine.LoadScene(0);  // its own RemoteSettings copy removes itself
  const double held = HoldSeconds();
  EXPECT_GE(held, 4 - 1e-3);
  EXPECT_LE(held, 4 + 2 * kFrame + 1e-3);
}

TEST_F(LoadingTest, FetchEndingAfterTheLoadingSceneStartedIsCachedForTheNextRun) {
  // A pipe that nobody writes yet keeps the fetch open until the test says so.
  const auto pipe = dir.path() / "slow.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Setup(pipe, true);
  run->prefs().SetInt(RemoteSettings::kTimeLoadStartApp, 1);
  run->engine.LoadScene(0);
  const double held = HoldSeconds([&](int frame) {
    if (frame == 4) std::ofstream(pipe) << R"({"time_load_startapp": 7})";  // LoadingControl has started
  });
  EXPECT_GE(held, 1 - 1e-3);
  EXPECT_LE(held, 1 + 2 * kFrame + 1e-3);
  for (int i = 0; i < 400 && StoredHold() != 7; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run->engine.Frame(0);
  }
  EXPECT_EQ(StoredHold(), 7);
}

TEST_F(LoadingTest, ARemoteValueThatIsNotANumberKeepsTheCachedOne) {
  std::ofstream(dir.path() / "bad.json") << R"({"time_load_startapp": "soon"})";
  Setup(dir.path() / "bad.json", false);
  run->prefs().SetInt(RemoteSettings::kTimeLoadStartApp, 2);
  log::Capture capture;
  run->engine.CreateObject("Early")->AddComponent<RemoteSettings>()->OnAnalyticsReady();
  AwaitFetch();
  EXPECT_TRUE(capture.Contains("is not a whole number of seconds"));
  EXPECT_EQ(RemoteSettings::Instance()->time_load_startapp, 2);
  EXPECT_EQ(StoredHold(), 2);
}

}  // namespace
}  // namespace tw
