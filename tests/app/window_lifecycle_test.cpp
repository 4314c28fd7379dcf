// The window's close, minimise and focus reach the game as the app's quit, pause and focus:
// real SDL events on the offscreen driver, the game's start-up on a scratch data folder, and
// the progress read back from the store a next launch would open.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "app/window_lifecycle.h"
#include "game_core/application_events.h"
#include "game_core/data_game.h"
#include "game_core/data_key.h"
#include "game_core/data_manager.h"
#include "game_core/observer.h"
#include "platform/core/engine.h"
#include "platform/os/device.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "support/window_game.h"

namespace tw {
namespace {

// What the game's components hear of the app's lifecycle, in order.
struct LifecycleLog final : Component, ApplicationListener {
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

// A player's changes that only a full save writes: a brain count and a save-mode level set on
// the record itself, and a mode unlocked by a win.
constexpr int kBrains = 120;
constexpr int kCurrentSave = 7;

class WindowLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    savedScreen_ = Screen::Save();
    window = test::OpenOffscreenWindow(360, 640);
    ASSERT_TRUE(window);
    // Whatever the driver said about the new window is not the player's doing.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    test::WindowGame started = test::StartGameOnWindow(*window, dir.path());
    engine = std::move(started.engine);
    game = started.game;
    GameObject* services = started.services;
    heard = services->AddComponent<LifecycleLog>();
    engine->EndBatch();
    app::ConnectWindowLifecycle(*engine, *window);

    Prefs::Of(*engine).store().AddWriteListener([this](std::string_view key) {
      if (key == DataKey::UnLockSgMode) ++fullSaves;
    });
    game->brain = kBrains;
    game->currentSgLevel = kCurrentSave;
    game->highestMainLevel = 9;
    game->OnPassLevel(GameMode::main, 10);
    ASSERT_TRUE(game->IsUnlockSgMode);
  }
  void TearDown() override {
    engine.reset();
    window.reset();
    Screen::Restore(savedScreen_);
  }

  SDL_Event WindowEvent(Uint8 what) const { return test::WindowEvent(*window, what); }
  /// Pushes the events onto SDL's queue and lets the window's pump read them.
  bool Push(const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    return window->PumpEvents();
  }
  /// Ends the run and opens the store the next launch would open.
  std::unique_ptr<PrefsStore> NextLaunchStore() {
    engine.reset();
    return std::make_unique<PrefsStore>(dir.path());
  }

  test::TempDir dir;
  Screen::State savedScreen_{};
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  DataGame* game = nullptr;
  LifecycleLog* heard = nullptr;
  int fullSaves = 0;
};

SDL_Event QuitEvent() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

struct LifecycleCase {
  const char* name;
  std::vector<Uint8> windowEvents;  // 0 stands for the desktop's own quit
  std::vector<std::string> heard;
  bool saved, quit, paused, focused;
};
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class WindowLifecycleCases : public WindowLifecycle, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(WindowLifecycleCases, ReachTheGameAndSaveProgressWhenTheAppLeaves) {
  const LifecycleCase& c = GetParam();
  std::vector<SDL_Event> events;
  for (Uint8 what : c.windowEvents) events.push_back(what == 0 ? QuitEvent() : WindowEvent(what));

  EXPECT_EQ(Push(events), !c.quit);
  EXPECT_EQ(heard->heard, c.heard);
  EXPECT_EQ(engine->quitRequested(), c.quit);
  EXPECT_EQ(window->minimized(), c.paused);
  const AppLifecycle& lifecycle = Device::Of(*engine).lifecycle();
  EXPECT_EQ(lifecycle.paused(), c.paused);
  EXPECT_EQ(lifecycle.focused(), c.focused);
  EXPECT_EQ(fullSaves, c.saved ? 1 : 0);

  const auto store = NextLaunchStore();
  if (c.saved) {
    EXPECT_EQ(store->GetInt(DataKey::Brain, -1), kBrains);
    EXPECT_EQ(store->GetInt(DataKey::CurrentSgLevel, -1), kCurrentSave);
    EXPECT_EQ(store->GetInt(DataKey::UnLockSgMode, -1), 1);
  } else {
    EXPECT_FALSE(store->HasKey(DataKey::Brain));
    EXPECT_FALSE(store->HasKey(DataKey::CurrentSgLevel));
    EXPECT_FALSE(store->HasKey(DataKey::UnLockSgMode));
  }
  // Written by the win itself, whatever the window did.
  EXPECT_EQ(store->GetInt(DataKey::HighestMainLevel, -1), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowLifecycleCases,
    ::testing::Values(
        LifecycleCase{"Close", {SDL_WINDOWEVENT_CLOSE}, {"quit"}, true, true, false, true},
        LifecycleCase{"DesktopQuit", {0}, {"quit"}, true, true, false, true},
        // The game hears of one quit and saves once, however often the window is closed.
        LifecycleCase{"CloseAgainAndQuit",
                      {SDL_WINDOWEVENT_CLOSE, 0, SDL_WINDOWEVENT_CLOSE}, {"quit"}, true, true, false, true},
        LifecycleCase{"Minimise", {SDL_WINDOWEVENT_MINIMIZED}, {"pause"}, true, false, true, true},
        LifecycleCase{"MinimiseThenRestore",
                      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      {"pause", "resume"}, true, false, false, true},
        LifecycleCase{"LoseFocus", {SDL_WINDOWEVENT_FOCUS_LOST}, {"blur"}, true, false, false, false},
        LifecycleCase{"LoseFocusThenRegain",
                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                      {"blur", "focus"}, true, false, false, true},
        // Coming back, or a window that never left, is no reason to save.
        LifecycleCase{"RestoreOrFocusWithoutLeaving",
                      {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_EXPOSED},
                      {}, false, false, false, true}),
    [](const ::testing::TestParamInfo<LifecycleCase>& each) { return std::string(each.param.name); });

TEST_F(WindowLifecycle, AWindowThatOutlivesTheEngineStillClosesAndReachesNothing) {
  // The desktop run destroys the engine before its window; events read after that are the
  // window's alone.
  const auto store = NextLaunchStore();
  EXPECT_FALSE(Push({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                     WindowEvent(SDL_WINDOWEVENT_CLOSE)}));
  EXPECT_TRUE(window->quitRequested());
  EXPECT_TRUE(window->minimized());
  EXPECT_FALSE(store->HasKey(DataKey::Brain)) << "nothing is saved once the game is gone";
}

}  // namespace
}  // namespace tw
