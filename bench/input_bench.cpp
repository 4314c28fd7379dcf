// Reading one frame of input with ten fingers moving and the mouse dragging.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace {

void BM_InputFrameTenFingers(benchmark::State& state) {
  tw::Engine engine;
  tw::Input& input = tw::Input::Of(engine);
  for (int f = 1; f <= 10; ++f) input.FingerDown(f, {100.0f * f, 100});
  input.MouseButton(0, true, {0, 0});
  engine.Frame(1.0f / 60);
  float y = 100;
  for (auto _ : state) {
    y += 1;
    for (int f = 1; f <= 10; ++f) input.FingerMove(f, {100.0f * f, y});
    input.MouseMove({y, y});
    engine.Frame(1.0f / 60);
    benchmark::DoNotOptimize(input.GetTouch(9).deltaPosition);
  }
}
BENCHMARK(BM_InputFrameTenFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
