// Frames with 100 text labels alone: all steady (cached rasters), and all changing text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_device.h"
#include "ui_bench_labels.h"

namespace {

using namespace tw;

// Holds one engine with a camera, a software surface and the labels. The labels are raw pointers
// to components made through the engine, so they are good only while this scene lives.
struct LabelScene {
  explicit LabelScene(int count) : saved(Screen::Save()) {
    Screen::SetSize(1080, 1920);
    std::string error;
    device = CreateSurfaceRenderDevice(1080, 1920, &error);
    // Leaves the scene without camera or labels, so a benchmark must check device before it runs
    // frames.
    if (!device) return;
    RenderSystem::Of(engine).SetDevice(device.get());
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    labels = bench::AddTextLabels(engine, cam->AddComponent<Camera>(), count);
    // The first frame runs here, outside any timed loop, so first-time work is not counted.
    engine.Frame(1.0f / 60);
  }
  ~LabelScene() {
    RenderSystem::Of(engine).SetDevice(nullptr);
    Screen::Restore(saved);
  }
  int Rasters() const {
    int n = 0;
    for (Text* t : labels) n += t->rasterCount();
    return n;
  }
  Screen::State saved;
  std::unique_ptr<SurfaceRenderDevice> device;
  // Declared after device, so the engine is destroyed before the surface it drew on.
  Engine engine;
  std::vector<Text*> labels;
};

void BM_UiFrame(benchmark::State& state) {
  LabelScene scene(static_cast<int>(state.range(0)));
  if (!scene.device) return state.SkipWithError("no software surface");
  const int before = scene.Rasters();
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  // The growth in rasters is divided by the iterations: 100 labels drawn anew each frame would
  // give 100, steady ones 0.
  state.counters["rasters/frame"] =
      benchmark::Counter(scene.Rasters() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrame)->ArgName("labels")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_UiFrameWith100ChangingTextLabels(benchmark::State& state) {
  LabelScene scene(100);
  if (!scene.device) return state.SkipWithError("no software surface");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The frame number makes every text differ from the one before, "Brains 1" then "Brains 2",
    // though all labels share one string within a frame.
    for (Text* t : scene.labels) t->SetText("Brains " + std::to_string(frame));
    scene.engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_UiFrameWith100ChangingTextLabels)->Unit(benchmark::kMillisecond);

}  // namespace
