// Advancing many running tweens by one frame, as a busy level would.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// Transform tweens of every common kind, looping forever so they stay running.
void BM_Advance10000TransformTweens(benchmark::State& state) {
  tw::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    tw::Transform* t = engine.CreateObject("item")->transform();
    const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    switch (i % 4) {
      case 0: tw::Tweens::LocalMove(t, {1, 2, 0}, d).SetLoops(-1, tw::LoopType::Yoyo); break;
      case 1: tw::Tweens::Scale(t, 1.2f, d).SetEase(tw::Ease::InQuad).SetLoops(-1, tw::LoopType::Yoyo); break;
      case 2: tw::Tweens::LocalRotate(t, {0, 0, 90}, d).SetEase(tw::Ease::OutBack).SetLoops(-1); break;
      default: tw::Tweens::PunchScale(t, {0.1f, 0.1f, 0}, d).SetLoops(-1); break;
    }
  }
  tw::Tweens& tweens = tw::Tweens::Of(engine);
  engine.Frame(kFrame);  // first run: start values taken; later passes advance a frame each
  for (auto _ : state) tweens.AfterUpdate(engine);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Advance10000TransformTweens)->Unit(benchmark::kMicrosecond);

// The same number of tweens in one whole engine frame with nothing else to do.
void BM_EngineFrameWith10000Tweens(benchmark::State& state) {
  tw::Engine engine;
  for (int i = 0; i < kTweens; ++i)
    tw::Tweens::LocalMove(engine.CreateObject("item")->transform(), {1, 2, 0}, 1)
        .SetLoops(-1, tw::LoopType::Yoyo);
  engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineFrameWith10000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
