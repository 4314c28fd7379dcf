// One headless frame of the engine loop with many live components.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace {

struct Spinner : tw::Component {
  float angle = 0;
  void Update() override {
    // With deltaTime at 1/60 this adds 1.5 a frame, so each component writes a changed rotation
    // every time.
    angle += 90 * engine().time().deltaTime;
    transform()->SetLocalEulerAngles({0, 0, angle});
  }
};

void BM_HeadlessFrameWith1000Components(benchmark::State& state) {
  tw::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateObject("spinner")->AddComponent<Spinner>();
  // One frame runs before the timed loop, so work done only on the components' first frame stays
  // out of the result.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
