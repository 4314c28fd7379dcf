// What a survival or cutting level adds per stroke and per cut: the stroke's band and its convex
// pieces, the round line's triangles, a sprite cut in two, and a skeleton posed each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/cut/sprite_cutter.h"
#include "platform/physics/polygon_decomposition.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/stroke_band.h"
#include "platform/render/line_renderer.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace {

// A finger's wavy 299-point stroke, the longest one a line accepts.
std::vector<tw::Vec2> Wave(int n) {
  std::vector<tw::Vec2> p;
  // x starts at -2.5 and moves by 5 / n, so the last point stops one step short of 2.5. y follows
  // the index alone: 299 points reach 298 * 0.08 = 23.84 radians, nearly four waves, while 2
  // points give just (-2.5, 0) and (0, 0.08).
  for (int i = 0; i < n; ++i) p.push_back({-2.5f + i * 5.0f / n, std::sin(i * 0.08f)});
  return p;
}

void BM_StrokeBandAndPieces(benchmark::State& state) {
  const auto points = Wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built inside the loop, so the time covers both the outline and its split into convex pieces;
    // the points were made before it.
    const tw::Path2D band = tw::StrokeBandOutline(points, 0.12f, 10);
    benchmark::DoNotOptimize(tw::DecomposeToConvex({band}, 8));
  }
}
BENCHMARK(BM_StrokeBandAndPieces)->Arg(2)->Arg(60)->Arg(299);

void BM_RoundLineMesh(benchmark::State& state) {
  std::vector<tw::Vec3> points;
  for (const tw::Vec2& p : Wave(299)) points.push_back({p.x, p.y, 0});
  for (auto _ : state)
    benchmark::DoNotOptimize(tw::BuildLineMesh(points, 0.12f, 0.12f, tw::Color::White(), tw::Color::White(), false,
                                               static_cast<int>(state.range(0))));
}
// Both runs use the same 299 points, and the argument goes in as BuildLineMesh's last parameter,
// so the gap between them is what that parameter costs.
BENCHMARK(BM_RoundLineMesh)->Arg(0)->Arg(6);

// A cut changes its crate, so each pass builds a new one and clears both sides away with the clock
// paused. The sprite is loaded once and shared, which leaves only CutSprite in the timing.
void BM_SpriteCutInTwo(benchmark::State& state) {
  tw::Engine engine;
  const auto sprite = tw::Sprite::Load((tw::ContentRoot() / "sprites/levels/save/common/rock.svg").string(), 170);
  for (auto _ : state) {
    state.PauseTiming();
    tw::GameObject* o = engine.CreateObject("Crate");
    o->AddComponent<tw::SpriteRenderer>()->SetSprite(sprite);
    o->AddComponent<tw::BoxCollider2D>()->SetSize({1, 1});
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
    // The cut line leans slightly, from x = 0.2 to x = -0.1 over ten units of height, and passes x
    // = 0.05 at y = 0.
    const tw::SpriteCutResult cut = tw::CutSprite(o, {0.2f, -5}, {-0.1f, 5});
    benchmark::DoNotOptimize(cut.secondSide);
    state.PauseTiming();
    engine.Destroy(o);
    if (cut.secondSide) engine.Destroy(cut.secondSide);
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpriteCutInTwo);

void BM_SkeletonPoseFrame(benchmark::State& state) {
  tw::Engine engine;
  tw::GameObject* o = engine.CreateObject("Girl");
  auto* skeleton = o->AddComponent<tw::SkeletonAnimation>();
  skeleton->SetSkeleton(tw::ParseSkeleton(R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root"},
      {"name": "head", "parent": "body"}, {"name": "armL", "parent": "body"}, {"name": "armR", "parent": "body"},
      {"name": "legL", "parent": "root"}, {"name": "legR", "parent": "root"}],
      "animations": {"idle": {"duration": 1.6, "bones": {"head": {"rotate": [[0, 0], [0.8, 4], [1.6, 0]]},
      "body": {"translate": [[0, 0, 0], [0.8, 0, 0.02], [1.6, 0, 0]]}, "armL": {"rotate": [[0, -8], [0.8, -14], [1.6, -8]]},
      "armR": {"rotate": [[0, 8], [0.8, 14], [1.6, 8]]}}}}})",
                                          [](const std::string& p) { return p; }));
  skeleton->Initialize();
  skeleton->SetAnimation(0, "idle", true);
  // At 1/60 s a frame the 1.6 s animation takes 96 frames. Its keys end on the values they began
  // with (head: 0, 4, 0), so the loop joins without a jump.
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_SkeletonPoseFrame);

}  // namespace
