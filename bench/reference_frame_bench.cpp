// The yardsticks' drawn scene (../shared/anchors/love/main.lua) through our engine: the
// survival world of reference_scene.h with every body drawn as a filled shape, 200 coloured
// 20 x 20 rectangles and 50 text labels in a 540 x 960 view at 50 pixels per metre, one
// physics step of 1/60 s per frame. Measured as the yardstick measures itself: 120 warm-up
// frames, then the median of 600, per frame the update (falling bodies spawned on the same
// schedule, input, the step, the components) and the draw submission to the device; handing
// the finished frame to the screen (present) is timed apart and left out, as there.
// Arg 0 draws to the headless device, arg 1 to a real window (needs a display: run it under
// a virtual one, as bench/tools/reference_frame_vs_love does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "reference_scene_layer.h"
#include "sample_stats.h"

namespace {

using Clock = std::chrono::steady_clock;
using tw::bench::BodyDesc;
using tw::bench::ShapeDesc;

constexpr int kWidth = 540, kHeight = 960, kWarmup = 120, kTimed = 600;
constexpr float kPixelsPerMetre = 50;
constexpr int kCircleSegments = 18;  // what the yardstick's renderer picks for a 15-pixel circle

double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Hands everything to the real device, and notes when a frame's drawing starts and when its
// present starts and ends, so the present can be told apart from the submission.
class TimedDevice final : public tw::RenderDevice {
 public:
  explicit TimedDevice(tw::RenderDevice& inner) : inner_(inner) {}
  bool drawsPixels() const override { return inner_.drawsPixels(); }
  int outputWidth() const override { return inner_.outputWidth(); }
  int outputHeight() const override { return inner_.outputHeight(); }
  void BeginFrame(const tw::PixelRect& view) override {
    drawStart = Clock::now();
    inner_.BeginFrame(view);
  }
  void FillRect(const tw::PixelRect& rect, tw::Color color) override { inner_.FillRect(rect, color); }
  std::shared_ptr<tw::Texture> CreateTexture(int w, int h, const std::uint32_t* rgba) override {
    return inner_.CreateTexture(w, h, rgba);
  }
  std::shared_ptr<tw::Texture> CreateTextureFromSurface(SDL_Surface* surface) override {
    return inner_.CreateTextureFromSurface(surface);
  }
  void UpdateTexture(tw::Texture& t, const tw::PixelRect& rect, const std::uint32_t* rgba, int pitch) override {
    inner_.UpdateTexture(t, rect, rgba, pitch);
  }
  void DrawGeometry(const tw::Texture* texture, const tw::Vertex* v, int n, const int* indices, int indexCount,
                    const tw::PixelRect* clip) override {
    ++drawCalls;
    inner_.DrawGeometry(texture, v, n, indices, indexCount, clip);
  }
  void EndFrame() override {
    presentStart = Clock::now();
    inner_.EndFrame();
    presentEnd = Clock::now();
  }
  Clock::time_point drawStart, presentStart, presentEnd;
  int drawCalls = 0;

 private:
  tw::RenderDevice& inner_;
};

// Filled outlines in the body's frame, in the yardstick's sand colour.
tw::Mesh BodyMesh(const BodyDesc& desc) {
  tw::Mesh mesh;
  const tw::Color sand{0.85f, 0.75f, 0.55f, 1};
  for (const ShapeDesc& s : desc.shapes) {
    std::vector<tw::Vec2> outline;
    switch (s.kind) {
      case ShapeDesc::Box:
        outline = {{s.cx - s.hx, s.cy - s.hy}, {s.cx + s.hx, s.cy - s.hy}, {s.cx + s.hx, s.cy + s.hy}, {s.cx - s.hx, s.cy + s.hy}};
        break;
      case ShapeDesc::Polygon:
        for (std::size_t i = 0; i + 1 < s.points.size(); i += 2) outline.push_back({s.points[i], s.points[i + 1]});
        break;
      case ShapeDesc::Circle:
        for (int k = 0; k < kCircleSegments; ++k) {
          const float a = 2 * tw::kPi * k / kCircleSegments;
          outline.push_back({s.radius * std::cos(a), s.radius * std::sin(a)});
        }
        break;
    }
    const int first = static_cast<int>(mesh.vertices.size());
    for (tw::Vec2 p : outline) {
      mesh.vertices.push_back({p.x, p.y, 0});
      mesh.colors.push_back(sand);
    }
    for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k)
      mesh.triangles.insert(mesh.triangles.end(), {first, first + k, first + k + 1});
  }
  return mesh;
}

void AddDrawnBody(tw::Engine& engine, const BodyDesc& desc, const tw::PhysicsMaterialRef& material) {
  tw::bench::AddLayerBody(engine, desc, material)->AddComponent<tw::MeshRenderer>()->SetMesh(BodyMesh(desc));
}

// A canvas child placed by its top-left corner at yardstick pixels (x right, y down).
tw::GameObject* AtPixels(tw::Engine& engine, tw::GameObject* canvas, const char* name, float x, float y, float w, float h) {
  tw::GameObject* o = engine.CreateObject(name, canvas, true);
  tw::RectTransform* rt = o->rectTransform();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  const float k = 1920.0f / kHeight;  // canvas units per pixel
  rt->SetAnchoredPosition({x * k, -y * k});
  rt->SetSizeDelta({w * k, h * k});
  return o;
}

void BuildOverlay(tw::Engine& engine, tw::Camera* camera) {
  tw::GameObject* canvas = engine.CreateObject("Canvas", nullptr, true);
  canvas->AddComponent<tw::Canvas>()->SetWorldCamera(camera);
  for (int i = 0; i < 200; ++i) {
    tw::GameObject* o = AtPixels(engine, canvas, "rect", 10.0f + (i % 20) * 26, 40.0f + (i / 20) * 26, 20, 20);
    o->AddComponent<tw::Image>()->SetColor({(i % 7) / 7.0f, (i % 11) / 11.0f, 0.6f, 1});
  }
  for (int i = 0; i < 50; ++i) {
    tw::GameObject* o = AtPixels(engine, canvas, "label", 10.0f + (i % 5) * 105, 600.0f + (i / 5) * 30, 100, 24);
    auto* t = o->AddComponent<tw::Text>();
    t->SetText("Label " + std::to_string(i));
    t->SetFontSize(static_cast<int>(16 * 1920.0f / kHeight));
    t->SetColor(tw::Color::White());
    t->SetAlignment(tw::HorizontalAlign::Left, tw::VerticalAlign::Top);
  }
}

void BM_ReferenceSceneFrame(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  const auto savedScreen = tw::Screen::Save();
  std::string error;
  std::unique_ptr<tw::Window> window;
  std::unique_ptr<tw::RenderDevice> device;
  if (windowed) {
    window = tw::Window::Create({"reference", kWidth, kHeight, false}, &error);
    if (window) device = tw::CreateWindowRenderDevice(*window, &error);
    if (!device) {
      state.SkipWithError(("no window (" + error + "): run it under a virtual display").c_str());
      return;
    }
    window->UpdateScreen();
  } else {
    tw::Screen::SetSize(kWidth, kHeight);
    device = std::make_unique<tw::NullRenderDevice>(kWidth, kHeight);
  }

  tw::bench::Samples update, draw, updateDraw, present;
  int drawCalls = 0;
  for (auto _ : state) {
    tw::Engine engine;
    TimedDevice timed(*device);
    tw::RenderSystem::Of(engine).SetDevice(&timed);
    tw::Physics2D::Of(engine).SetGravity({0, -9.8f});

    tw::GameObject* cam = engine.CreateObject("Camera");
    cam->SetTag("MainCamera");
    // The playfield in metres fills the view: 19.2 m tall, its bottom-left corner at (0, 0).
    cam->transform()->SetPosition({kWidth / kPixelsPerMetre / 2, kHeight / kPixelsPerMetre / 2, -10});
    auto* camera = cam->AddComponent<tw::Camera>();
    camera->SetOrthographicSize(kHeight / kPixelsPerMetre / 2);
    camera->SetClearFlags(tw::Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor({0.12f, 0.12f, 0.16f, 1});

    const tw::bench::WorldDesc world = tw::bench::SurvivalWorld();
    const auto material = tw::bench::ReferenceMaterial();
    for (const BodyDesc& b : world.bodies) AddDrawnBody(engine, b, material);
    BuildOverlay(engine, camera);

    std::size_t next = 0;
    for (int frame = 0; frame < kWarmup + kTimed; ++frame) {
      if (window) window->PumpEvents();
      timed.drawCalls = 0;
      const auto t0 = Clock::now();
      // The yardstick's update: a body falls in every 24 frames, then one step.
      for (; next < world.spawns.size() && world.spawns[next].step == frame; ++next)
        AddDrawnBody(engine, world.spawns[next].body, material);
      engine.Frame(1.0f / 60);
      if (frame < kWarmup) continue;
      update.us.push_back(Us(t0, timed.drawStart));
      draw.us.push_back(Us(timed.drawStart, timed.presentStart));
      updateDraw.us.push_back(Us(t0, timed.presentStart));
      present.us.push_back(Us(timed.presentStart, timed.presentEnd));
      drawCalls = timed.drawCalls;
    }
    tw::RenderSystem::Of(engine).SetDevice(nullptr);
    // To look at what was measured: the last frame as a picture.
    if (const char* shot = std::getenv("TW_BENCH_SHOT")) tw::RenderSceneToPng(engine, kWidth, kHeight, shot);
  }
  state.counters["update_med_us"] = update.Median();
  state.counters["draw_med_us"] = draw.Median();
  state.counters["update_draw_med_us"] = updateDraw.Median();
  state.counters["update_draw_mean_us"] = updateDraw.Mean();
  state.counters["present_med_us"] = present.Median();
  state.counters["draw_calls"] = drawCalls;
  state.SetLabel(windowed ? "window" : "headless device");
  device.reset();
  window.reset();
  tw::Screen::Restore(savedScreen);
}
BENCHMARK(BM_ReferenceSceneFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
