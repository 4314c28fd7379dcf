#pragma once
// A small world for rendering tests: one camera looking at the origin, a software
// surface to draw into, and helpers to read pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/sprite.h"

namespace tw::testing {

struct Rgba {
  int r, g, b, a;
};
inline Rgba Unpack(std::uint32_t p) {
  return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p >> 16 & 0xff),
          static_cast<int>(p >> 24 & 0xff)};
}

/// A solid sprite of `w` x `h` pixels, 100 to the unit.
inline std::shared_ptr<Sprite> SolidSprite(std::uint32_t rgba, int w = 100, int h = 100) {
  return Sprite::FromPixels(std::make_shared<PixelBuffer>(w, h, rgba));
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Screen::Save();
    Screen::SetSize(width_, height_);
    std::string error;
    device_ = CreateSurfaceRenderDevice(width_, height_, &error);
    ASSERT_TRUE(device_) << error;
    RenderSystem::Of(engine_).SetDevice(device_.get());
    GameObject* cam = engine_.CreateObject("camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
    camera_->SetBackgroundColor(Color::Black());
  }
  void TearDown() override {
    RenderSystem::Of(engine_).SetDevice(nullptr);
    Screen::Restore(saved_);
  }
  void Draw() { RenderSystem::Of(engine_).RenderFrame(engine_); }
  Rgba Pixel(int x, int y) const { return Unpack(device_->PixelAt(x, y)); }
  /// Pixels of row `y` whose red channel is over half.
  int RedRunLength(int y) const {
    int n = 0;
    for (int x = 0; x < width_; ++x) n += Pixel(x, y).r > 127;
    return n;
  }

  int width_ = 540, height_ = 960;  // 96 pixels per world unit
  Engine engine_;
  Screen::State saved_{};
  std::unique_ptr<SurfaceRenderDevice> device_;
  Camera* camera_ = nullptr;
};

}  // namespace tw::testing
