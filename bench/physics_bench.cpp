// The physics layer's cost over the bare solver, and point queries among many colliders.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

constexpr int kBodies = 100;
constexpr int kSteps = 120;  // two seconds: the pile falls, lands and jostles
constexpr float kDt = 1.0f / 60;

// Ten columns 1 apart and rows 0.8 apart, wider than a 0.5 body, so nothing overlaps at the start.
// Body 37 is column 7, row 3: (2.5, 3.4). Both worlds place their bodies through this function,
// which keeps the piles comparable.
tw::Vec2 Spot(int i) { return {-4.5f + (i % 10) * 1.0f, 1.0f + (i / 10) * 0.8f}; }

// The same scene both ways: a floor, 50 boxes of 0.5 and 50 circles of radius 0.25, mass 1.
std::unique_ptr<tw::Engine> LayerWorld() {
  auto engine = std::make_unique<tw::Engine>();
  tw::Physics2D::Of(*engine);
  tw::GameObject* floor = engine->CreateObject("Floor");
  floor->AddComponent<tw::BoxCollider2D>()->SetSize({40, 1});
  for (int i = 0; i < kBodies; ++i) {
    tw::GameObject* o = engine->CreateObject("Body");
    o->transform()->SetPosition({Spot(i), 0});
    // Odd indices are circles, here and in RawWorld. With ten bodies to a row, that makes whole
    // columns of one shape.
    if (i % 2)
      o->AddComponent<tw::CircleCollider2D>()->SetRadius(0.25f);
    else
      o->AddComponent<tw::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    o->AddComponent<tw::Rigidbody2D>();
  }
  return engine;
}

std::unique_ptr<b2World> RawWorld() {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world->CreateBody(&groundDef);
  b2PolygonShape floor;
  // SetAsBox takes half extents: 20 and 0.5 give the same 40 x 1 floor as the layer's SetSize. The
  // boxes below are halved likewise.
  floor.SetAsBox(20, 0.5f);
  ground->CreateFixture(&floor, 0);
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(Spot(i).x, Spot(i).y);
    b2Body* b = world->CreateBody(&def);
    b2FixtureDef fd;
    b2PolygonShape box;
    b2CircleShape circle;
    box.SetAsBox(0.25f, 0.25f);
    circle.m_radius = 0.25f;
    // The fixture definition only points at the shape, so both shapes are declared outside the
    // choice and live until CreateFixture has cloned one.
    fd.shape = i % 2 ? static_cast<b2Shape*>(&circle) : &box;
    fd.density = 1;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    b2MassData md;
    b->GetMassData(&md);
    // Density 1 gives a box a mass of 0.25, so its inertia is scaled by 4 to suit mass 1. This
    // must come before the mass is overwritten, or the factor would be 1.
    md.I *= 1 / md.mass;
    md.mass = 1;
    b->SetMassData(&md);
  }
  return world;
}

// Seconds for kSteps steps of a fresh world, built outside the clock.
double TimeLayer() {
  auto engine = LayerWorld();
  tw::Physics2D& physics = tw::Physics2D::Of(*engine);
  auto t0 = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) physics.Simulate(kDt);
  auto t1 = std::chrono::steady_clock::now();
  // Reading a result after the clock has stopped keeps the simulation observable without adding to
  // the time.
  benchmark::DoNotOptimize(physics.contactCount());
  return std::chrono::duration<double>(t1 - t0).count();
}

double TimeRaw() {
  auto world = RawWorld();
  auto t0 = std::chrono::steady_clock::now();
  // 8 velocity and 3 position iterations per step.
  for (int s = 0; s < kSteps; ++s) world->Step(kDt, 8, 3);
  auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(world->GetContactCount());
  return std::chrono::duration<double>(t1 - t0).count();
}

void BM_PhysicsStep100Bodies_Layer(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeLayer());
  // Items are solver steps, 120 per iteration, so the reported rate is steps per second.
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_PhysicsStep100Bodies_Layer)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PhysicsStep100Bodies_RawSolver(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeRaw());
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_PhysicsStep100Bodies_RawSolver)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in one run, alternating, so the ratio is not skewed by what else the machine does.
void BM_PhysicsLayerOverRawSolver(benchmark::State& state) {
  double layer = 0, raw = 0;
  for (auto _ : state) {
    const double l = TimeLayer();
    raw += TimeRaw();
    layer += l;
    // Only the layer's time becomes the iteration time; the bare solver's shows up in the counters
    // alone.
    state.SetIterationTime(l);
  }
  // A ratio of the summed times, so a single odd iteration weighs less than in a mean of ratios.
  state.counters["ratio"] = benchmark::Counter(raw > 0 ? layer / raw : 0);
  state.counters["layer_us_per_step"] = benchmark::Counter(layer * 1e6 / (state.iterations() * kSteps));
  state.counters["raw_us_per_step"] = benchmark::Counter(raw * 1e6 / (state.iterations() * kSteps));
}
BENCHMARK(BM_PhysicsLayerOverRawSolver)->UseManualTime()->Unit(benchmark::kMillisecond);

// 500 static colliders, the way a busy UI level lays them out: a 25 x 20 grid of
// overlapping boxes under a scaled canvas. Arg: 1 = queries sync moved transforms first.
void BM_PointQuery500Colliders(benchmark::State& state) {
  tw::Engine engine;
  tw::Physics2D& physics = tw::Physics2D::Of(engine);
  physics.SetAutoSyncTransforms(state.range(0) != 0);
  tw::GameObject* canvas = engine.CreateObject("Canvas", nullptr, true);
  // 1920 canvas units become 10 world units: the 80-unit spacing is about 0.42 and a 120-unit box
  // 0.625, so neighbours overlap.
  canvas->transform()->SetLocalScale({10.0f / 1920, 10.0f / 1920, 1});
  for (int i = 0; i < 500; ++i) {
    tw::GameObject* o = engine.CreateObject("Item", canvas, true);
    o->rectTransform()->SetAnchoredPosition({-960.0f + (i % 25) * 80, -800.0f + (i / 25) * 80});
    o->AddComponent<tw::BoxCollider2D>()->SetSize({120, 120});
  }
  // A fixed seed repeats the same points on every run, and drawing them before the loop keeps the
  // generator out of the timing.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-5, 5), y(-4.5f, 4.5f);
  std::vector<tw::Vec2> points(1024);
  for (auto& p : points) p = {x(rng), y(rng)};
  std::size_t k = 0;
  // 1024 is a power of two, so the mask wraps the index: 1024 reads point 0 again. No transform
  // moves inside the loop.
  for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapPoint(points[k++ & 1023]));
}
BENCHMARK(BM_PointQuery500Colliders)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
