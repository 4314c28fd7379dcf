// One frame of the render system into the software surface (the screenshot path).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "ui_bench_labels.h"

namespace {

std::shared_ptr<tw::Sprite> BenchSprite() {
  // A small flat SVG in the game's style, written once.
  const auto path = std::filesystem::temp_directory_path() / "tw_render_bench_disc.svg";
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">)"
                         R"(<circle cx="60" cy="60" r="54" fill="#ffd166" stroke="#2b2d42" )"
                         R"(stroke-width="6"/></svg>)";
  return tw::Sprite::Load(path.string());
}

// A portrait software surface with an engine drawing into it through a main camera; puts
// the screen and the device back when the benchmark ends.
struct SurfaceScene {
  explicit SurfaceScene(benchmark::State& state) : saved(tw::Screen::Save()) {
    tw::Screen::SetSize(1080, 1920);
    std::string error;
    device = tw::CreateSurfaceRenderDevice(1080, 1920, &error);
    if (!device) {
      state.SkipWithError(error.c_str());
      return;
    }
    tw::RenderSystem::Of(engine).SetDevice(device.get());
    tw::GameObject* cam = engine.CreateObject("camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<tw::Camera>();
  }
  ~SurfaceScene() {
    tw::RenderSystem::Of(engine).SetDevice(nullptr);
    tw::Screen::Restore(saved);
  }
  tw::Screen::State saved;
  std::unique_ptr<tw::RenderDevice> device;
  tw::Engine engine;
  tw::Camera* camera = nullptr;
};

void BM_RenderFrame200SpritesToSurface(benchmark::State& state) {
  SurfaceScene scene(state);
  if (!scene.device) return;
  tw::Engine& engine = scene.engine;
  tw::RenderDevice* device = scene.device.get();

  auto sprite = BenchSprite();
  for (int i = 0; i < 200; ++i) {
    tw::GameObject* o = engine.CreateObject("sprite");
    o->transform()->SetLocalPosition({-2.5f + (i % 10) * 0.55f, -4.5f + (i / 10) * 0.47f, 0});
    o->transform()->SetLocalEulerAngles({0, 0, i * 7.0f});
    o->transform()->SetLocalScale({0.5f, 0.5f, 1});  // 0.6 units, about 115 pixels: a prop
    auto* r = o->AddComponent<tw::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(i % 5);
  }
  // The argument is how many text labels draw over the sprites.
  tw::bench::AddTextLabels(engine, scene.camera, static_cast<int>(state.range(0)));

  engine.Frame(1.0f / 60);  // rasterises once
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.counters["triangles"] = device->stats().triangles;
}
BENCHMARK(BM_RenderFrame200SpritesToSurface)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// A torch in a dark room: a screen-wide shade drawn outside a round mask, pictures drawn only
// inside it, the mask moving every frame so its pieces are found anew each time. The argument
// switches the mask on (1) or leaves the same pictures unmasked (0) to compare with.
void BM_RenderFrameRoundMaskInTheDark(benchmark::State& state) {
  SurfaceScene scene(state);
  if (!scene.device) return;
  tw::Engine& engine = scene.engine;
  tw::RenderDevice* device = scene.device.get();

  auto sprite = BenchSprite();
  tw::GameObject* shade = engine.CreateObject("shade");
  shade->transform()->SetLocalScale({6, 10, 1});
  auto* dark = shade->AddComponent<tw::SpriteRenderer>();
  dark->SetSprite(sprite);
  dark->SetMaskInteraction(tw::SpriteMaskInteraction::VisibleOutsideMask);
  for (int i = 0; i < 3; ++i) {
    tw::GameObject* o = engine.CreateObject("hidden");
    o->transform()->SetLocalPosition({-1.5f + i * 1.5f, 0, 0});
    auto* r = o->AddComponent<tw::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(1);
    r->SetMaskInteraction(tw::SpriteMaskInteraction::VisibleInsideMask);
  }
  tw::GameObject* lens = engine.CreateObject("lens");
  lens->transform()->SetLocalScale({1.6f, 1.6f, 1});  // about 370 pixels across
  auto* mask = lens->AddComponent<tw::SpriteMask>();
  mask->SetSprite(sprite);
  mask->SetShape(tw::MaskShape::Ellipse);
  mask->SetEnabled(state.range(0) != 0);

  engine.Frame(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    lens->transform()->SetLocalPosition({-2 + (frame++ % 40) * 0.1f, 0.5f, 0});
    engine.Frame(1.0f / 60);
  }
  state.counters["drawCalls"] = device->stats().drawCalls;
}
BENCHMARK(BM_RenderFrameRoundMaskInTheDark)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
