// A real window on an X display: the display's own minimise (the window unmapped, as a window
// manager does it) pauses the game and mapping it again resumes it, and the close request a
// window manager sends on the title bar's close button quits the game, which saves. The test
// starts its own virtual display (Xvfb) and skips, saying why, where none can be had.
#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/window_lifecycle.h"
#include "game_core/application_events.h"
#include "game_core/data_key.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "support/temp_dir.h"
#include "support/window_game.h"

// Last: their macros and names (None, Bool, Time...) would clash with the game's headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

extern char** environ;

namespace tw {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kBrains = 77;

struct LifecycleLog final : Component, ApplicationListener {
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool) override {}
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

/// A virtual X display for one test; it ends with the object. Empty name: none could start.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (access(kXvfb, X_OK) != 0) {
      why_ = "no virtual X display here (install xvfb)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    // Started directly, not through a shell; it names the display it took on the pipe.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {kXvfb, "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "800x1400x24"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kXvfb, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "the virtual X display did not start";
      return;
    }
    name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};

TEST(X11Window, MinimiseRestoreAndCloseReachPauseResumeAndQuit) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << display.why();
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const Screen::State savedScreen = Screen::Save();
  std::string error;
  WindowOptions options;
  options.width = 360;
  options.height = 640;
  auto window = Window::Create(options, &error);
  if (!window) GTEST_SKIP() << "no window on the virtual display: " << error;

  test::TempDir dir;
  test::WindowGame started = test::StartGameOnWindow(*window, dir.path());
  std::unique_ptr<Engine>& engine = started.engine;
  DataGame* game = started.game;
  auto* log = started.services->AddComponent<LifecycleLog>();
  engine->EndBatch();
  app::ConnectWindowLifecycle(*engine, *window);
  game->brain = kBrains;

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &info)) << SDL_GetError();
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  const ::Window xwindow = info.info.x11.window;
  // The test's own connection, as a window manager has its own.
  Display* x = XOpenDisplay(display.name().c_str());
  ASSERT_NE(x, nullptr);
  // Reads the window's events until `word` is heard or the display has been quiet too long.
  auto until = [&](const std::string& word) {
    for (int i = 0; i < 300 && std::find(log->heard.begin(), log->heard.end(), word) == log->heard.end(); ++i) {
      window->PumpEvents();
      SDL_Delay(10);
    }
    return std::find(log->heard.begin(), log->heard.end(), word) != log->heard.end();
  };
  for (int i = 0; i < 30; ++i) {  // the window's own first events: mapped and shown
    window->PumpEvents();
    SDL_Delay(10);
  }

  XUnmapWindow(x, xwindow);
  XFlush(x);
  EXPECT_TRUE(until("pause")) << "minimised, the game was not paused";
  XMapWindow(x, xwindow);
  XFlush(x);
  EXPECT_TRUE(until("resume")) << "shown again, the game did not resume";

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = xwindow;
  close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, xwindow, False, NoEventMask, &close);
  XFlush(x);
  EXPECT_TRUE(until("quit")) << "closed, the game did not quit";
  EXPECT_TRUE(engine->quitRequested());
  XCloseDisplay(x);

  engine.reset();
  EXPECT_EQ(PrefsStore(dir.path()).GetInt(DataKey::Brain, -1), kBrains) << "quitting saved nothing";
  window.reset();
  Screen::Restore(savedScreen);
}

// Without a display SDL would quietly draw into its invisible driver; asked for no driver,
// the window is refused with a reason instead of a game nobody can see.
TEST(X11Window, NoDisplayToReachIsAnErrorNotAnInvisibleWindow) {
  const char* oldDisplay = std::getenv("DISPLAY");
  const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
  const std::string keptDisplay = oldDisplay ? oldDisplay : "", keptDriver = oldDriver ? oldDriver : "";
  setenv("DISPLAY", ":1999", 1);  // no server there
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto window = Window::Create(WindowOptions{}, &error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  if (oldDisplay) setenv("DISPLAY", keptDisplay.c_str(), 1);
  else unsetenv("DISPLAY");
  if (oldDriver) setenv("SDL_VIDEODRIVER", keptDriver.c_str(), 1);
}

}  // namespace
}  // namespace tw
