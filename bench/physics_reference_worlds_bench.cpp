// The physics layer against the bare solver on the yardsticks' worlds (the survival scene and
// the two stress piles of ../shared/anchors/box2d_scene.cpp), built from one description both
// ways and stepped in the same run the way the yardstick steps them: 120 warm-up steps, then
// 600 steps timed one by one, several fresh worlds, the samples pooled. Sleeping is allowed,
// as in the game. The counters give each side's median and mean per step and their ratios.
// The two worlds do not stay equal to the last bit (our shapes pass through transforms, so a
// corner may sit a rounding away), and a pile that settles a little differently costs the
// solver a little more or less: each side's solver time by the solver's own clock is counted
// too, and `overhead_ratio` is a bare step's median plus what the layer spends outside its solver
// (median per step, less the bare loop's own), over that median.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "reference_scene_layer.h"
#include "sample_stats.h"

namespace {

using tw::bench::BodyDesc;
using tw::bench::ShapeDesc;
using tw::bench::WorldDesc;

constexpr int kWarmup = 120, kTimed = 600, kReps = 5;
constexpr float kDt = 1.0f / 60;

// ---- the bare solver, as the yardstick builds it

void AddRaw(b2World& w, const BodyDesc& desc) {
  b2BodyDef bd;
  bd.type = desc.dynamic ? b2_dynamicBody : b2_staticBody;
  bd.position.Set(desc.x, desc.y);
  bd.angle = desc.angle;
  b2Body* body = w.CreateBody(&bd);
  for (const ShapeDesc& s : desc.shapes) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0.5f;
    switch (s.kind) {
      case ShapeDesc::Box:
        polygon.SetAsBox(s.hx, s.hy, b2Vec2(s.cx, s.cy), 0);
        fd.shape = &polygon;
        break;
      case ShapeDesc::Polygon: {
        std::vector<b2Vec2> v;
        for (std::size_t i = 0; i + 1 < s.points.size(); i += 2) v.emplace_back(s.points[i], s.points[i + 1]);
        polygon.Set(v.data(), static_cast<int32>(v.size()));
        fd.shape = &polygon;
        break;
      }
      case ShapeDesc::Circle:
        circle.m_radius = s.radius;
        fd.shape = &circle;
        break;
    }
    body->CreateFixture(&fd);
  }
}

struct Samples : tw::bench::Samples {
  int dynamicBodies = 0, awakeAtEnd = 0;  // of the last run: both sides must agree
  tw::bench::Samples solver, outside;     // per step: inside the solver, and the rest
};

template <class Spawn, class Step, class Solver>
void Run(const WorldDesc& desc, Spawn spawn, Step step, Solver solverSeconds, Samples& out) {
  using Clock = std::chrono::steady_clock;
  std::size_t next = 0;
  for (int i = 0; i < kWarmup + kTimed; ++i) {
    for (; next < desc.spawns.size() && desc.spawns[next].step == i; ++next) spawn(desc.spawns[next].body);
    if (i < kWarmup) {
      step();
      continue;
    }
    const auto t0 = Clock::now();
    step();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const double solverUs = solverSeconds() * 1e6;
    out.us.push_back(us);
    out.solver.us.push_back(solverUs);
    out.outside.us.push_back(us - solverUs);
  }
}

void RunRaw(const WorldDesc& desc, Samples& out) {
  b2World w(b2Vec2(0, -9.8f));
  for (const BodyDesc& b : desc.bodies) AddRaw(w, b);
  Run(desc, [&](const BodyDesc& b) { AddRaw(w, b); }, [&] { w.Step(kDt, 8, 3); },
      [&] { return w.GetProfile().step / 1000.0; }, out);
  out.dynamicBodies = out.awakeAtEnd = 0;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) ++out.dynamicBodies, out.awakeAtEnd += b->IsAwake();
}

void RunLayer(const WorldDesc& desc, Samples& out) {
  tw::Engine engine;
  tw::Physics2D& physics = tw::Physics2D::Of(engine);
  physics.SetGravity({0, -9.8f});
  const auto material = tw::bench::ReferenceMaterial();
  for (const BodyDesc& b : desc.bodies) tw::bench::AddLayerBody(engine, b, material);
  Run(desc, [&](const BodyDesc& b) { tw::bench::AddLayerBody(engine, b, material); }, [&] { physics.Simulate(kDt); },
      [&] { return physics.lastSolverSeconds(); }, out);
  out.dynamicBodies = out.awakeAtEnd = 0;
  for (tw::Rigidbody2D* rb : engine.FindObjectsOfType<tw::Rigidbody2D>()) ++out.dynamicBodies, out.awakeAtEnd += rb->IsAwake();
}

void BM_PhysicsLayerOverSolver(benchmark::State& state, WorldDesc (*world)()) {
  const WorldDesc desc = world();
  Samples layer, raw;
  for (auto _ : state) {
    // Alternating whole runs: both sides see the same machine, neither evicts the other mid-run.
    for (int rep = 0; rep < kReps; ++rep) {
      RunLayer(desc, layer);
      RunRaw(desc, raw);
    }
  }
  const double lm = layer.Median(), rm = raw.Median();
  state.counters["layer_med_us"] = lm;
  state.counters["raw_med_us"] = rm;
  state.counters["layer_mean_us"] = layer.Mean();
  state.counters["raw_mean_us"] = raw.Mean();
  state.counters["ratio_med"] = rm > 0 ? lm / rm : 0;
  state.counters["ratio_mean"] = raw.Mean() > 0 ? layer.Mean() / raw.Mean() : 0;
  state.counters["layer_solver_med_us"] = layer.solver.Median();
  state.counters["raw_solver_med_us"] = raw.solver.Median();
  // What the layer adds to a bare step, had both solvers done the same work.
  const double added = layer.outside.Median() - raw.outside.Median();
  state.counters["layer_outside_med_us"] = layer.outside.Median();
  state.counters["overhead_ratio"] = rm > 0 ? 1 + added / rm : 0;
  state.counters["bodies"] = layer.dynamicBodies;
  state.counters["layer_awake_at_end"] = layer.awakeAtEnd;
  state.counters["raw_awake_at_end"] = raw.awakeAtEnd;
  if (layer.dynamicBodies != raw.dynamicBodies) state.SkipWithError("the two worlds do not hold the same bodies");
}
BENCHMARK_CAPTURE(BM_PhysicsLayerOverSolver, survival, tw::bench::SurvivalWorld)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhysicsLayerOverSolver, boxes100, tw::bench::Boxes100World)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhysicsLayerOverSolver, circles500, tw::bench::Circles500World)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
