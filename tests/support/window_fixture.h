#pragma once
// A real window on SDL's offscreen driver, and the window events a desktop would send it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/window.h"

namespace tw::test {

/// Fails the test (and returns null) when no window can be made.
inline std::unique_ptr<Window> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  WindowOptions options;
  options.width = width;
  options.height = height;
  auto window = Window::Create(options, &error);
  EXPECT_TRUE(window) << error;
  return window;
}

inline SDL_Event WindowEvent(const Window& window, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window.sdlWindow());
  e.window.event = what;
  return e;
}

}  // namespace tw::test
