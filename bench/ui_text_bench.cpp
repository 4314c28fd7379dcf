// Frames with 100 text labels drawn into the software surface: steady, and all changing.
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
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"

namespace {

using namespace tw;

const char* const kPhrases[] = {"Level 12", "Ketuk untuk bermain", "Parabéns! Você ganhou",
                                "हिन्दी में खेलें", "Tap to <color=red>play</color>"};

struct LabelScene {
  explicit LabelScene(int count = 100) : saved(Screen::Save()) {
    Screen::SetSize(1080, 1920);
    std::string error;
    device = CreateSurfaceRenderDevice(1080, 1920, &error);
    if (!device) return;
    RenderSystem::Of(engine).SetDevice(device.get());
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* root = engine.CreateObject("Canvas", nullptr, true);
    root->AddComponent<Canvas>()->SetWorldCamera(camera);
    auto* grid = root->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 180});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < count; ++i) {
      auto* t = engine.CreateObject("label", root, true)->AddComponent<Text>();
      t->SetText(kPhrases[i % 5]);
      t->SetFontSize(36);
      t->SetColor(Color::Black());
      t->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
      labels.push_back(t);
    }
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
  Engine engine;
  std::vector<Text*> labels;
};

void BM_UiFrameWith100TextLabels(benchmark::State& state) {
  LabelScene scene;
  if (!scene.device) return state.SkipWithError("no software surface");
  const int before = scene.Rasters();
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  state.counters["rasters/frame"] =
      benchmark::Counter(scene.Rasters() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrameWith100TextLabels)->Unit(benchmark::kMillisecond);

void BM_UiFrameWith100ChangingTextLabels(benchmark::State& state) {
  LabelScene scene;
  if (!scene.device) return state.SkipWithError("no software surface");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (Text* t : scene.labels) t->SetText("Brains " + std::to_string(frame));
    scene.engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_UiFrameWith100ChangingTextLabels)->Unit(benchmark::kMillisecond);

void BM_UiFrameWithNoLabels(benchmark::State& state) {
  LabelScene scene(0);
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_UiFrameWithNoLabels)->Unit(benchmark::kMillisecond);

}  // namespace
