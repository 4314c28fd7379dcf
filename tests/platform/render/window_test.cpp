// The window on SDL's offscreen driver: it letterboxes the screen and hands events on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/render_device.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/window.h"
#include "support/window_fixture.h"

namespace tw {
namespace {

// Gives each test a fresh 600 by 800 offscreen window and puts the shared Screen state back
// afterwards. Screen is static, so it is saved before the window opens and restored after the
// window is gone; otherwise one test's view would leak into the next. The tests mostly hand
// made-up events straight to Dispatch, and the quit goes through SDL's queue and PumpEvents.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Screen::Save();
    window_ = test::OpenOffscreenWindow(600, 800);
    // A fatal failure in SetUp skips the test body, so the tests can use window_ without checking
    // it. TearDown still runs, and resetting an empty pointer does nothing.
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    window_.reset();
    Screen::Restore(saved_);
  }
  SDL_Event WindowEvent(Uint8 what) const { return test::WindowEvent(*window_, what); }
  Screen::State saved_{};
  std::unique_ptr<Window> window_;
};

TEST_F(Windows, OpenWithTheTitleAndLetterboxTheScreen) {
  EXPECT_STREQ(SDL_GetWindowTitle(window_->sdlWindow()), "Tricky Wits");
  EXPECT_TRUE(SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(Screen::viewRect(), Screen::Letterbox(600, 800));
  EXPECT_EQ(Screen::height(), 800);
  SDL_SetWindowSize(window_->sdlWindow(), 900, 800);
  // The event is dispatched by hand because this test does not pump SDL's queue. The window has
  // its new size by then, and the view is expected to match it.
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(Screen::viewRect(), Screen::Letterbox(900, 800));
}

TEST_F(Windows, HandEveryEventToListenersAndReportQuitFocusAndMinimise) {
  std::vector<Uint32> seen;
  // The id is the only handle for taking the listener off again further down.
  const int id = window_->AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  std::vector<bool> focus, minimised;
  int quits = 0;
  window_->SetFocusHandler([&](bool on) { focus.push_back(on); });
  window_->SetMinimizeHandler([&](bool on) { minimised.push_back(on); });
  window_->SetQuitHandler([&] { ++quits; });

  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // no change, no report
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(minimised, (std::vector<bool>{true, false}));

  // Clears events left over from opening the window, so they do not come ahead of the quit pushed
  // below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // False is how the pump tells its caller to stop; quitRequested keeps the same answer for later.
  EXPECT_FALSE(window_->PumpEvents());
  EXPECT_TRUE(window_->quitRequested());
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(quits, 1) << "closing after quitting does not quit twice";
  // The close event came last, so it must be the last one seen: listeners still receive events
  // after a quit, even though the quit handler is not called again.
  EXPECT_EQ(seen.back(), static_cast<Uint32>(SDL_WINDOWEVENT));
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_QUIT)), seen.end());

  window_->RemoveEventListener(id);
  // Counted after the removal, so one more dispatched event must leave the number as it is.
  const auto before = seen.size();
  window_->Dispatch(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_EQ(seen.size(), before);
}

TEST_F(Windows, GetARenderDeviceThatDrawsIntoTheView) {
  std::string error;
  auto device = CreateWindowRenderDevice(*window_, &error);
  ASSERT_TRUE(device) << error;
  EXPECT_TRUE(device->drawsPixels());
  EXPECT_EQ(device->outputWidth(), 600);
  device->BeginFrame(Screen::viewRect());
  device->FillRect({0, 0, 10, 10}, Color::White());
  // Three vertices and three indices make exactly one triangle. The count below is read before
  // EndFrame and stays at 1 although a rectangle was filled too, so FillRect does not add to it.
  const Vertex tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  const int idx[3] = {0, 1, 2};
  device->DrawGeometry(nullptr, tri, 3, idx, 3, nullptr);
  EXPECT_EQ(device->stats().triangles, 1);
  device->EndFrame();
}

}  // namespace
}  // namespace tw
