#pragma once
// The reference worlds the physics and frame benchmarks share with the yardstick programs in
// ../shared/anchors (box2d_scene.cpp, love/main.lua): the same bodies, shapes and random
// numbers, described once as data so our layer and the bare solver build the very same thing.
// Metres, y up, a 10.8 x 19.2 m portrait playfield; density 1 and friction 0.5 everywhere.
#include <cmath>
#include <vector>

namespace tw::bench {

struct ShapeDesc {
  enum Kind { Box, Polygon, Circle } kind = Box;
  float hx = 0, hy = 0, cx = 0, cy = 0;  // box: half extents and centre in the body's frame
  std::vector<float> points;             // polygon: x0, y0, x1, y1, ... in the body's frame
  float radius = 0;                      // circle, centred on the body
};

struct BodyDesc {
  bool dynamic = true;
  float x = 0, y = 0, angle = 0;  // radians
  std::vector<ShapeDesc> shapes;
};

/// A world: the bodies there from the start, and those that fall in later by step.
struct WorldDesc {
  const char* name = "";
  std::vector<BodyDesc> bodies;
  struct Spawn {
    int step;
    BodyDesc body;
  };
  std::vector<Spawn> spawns;  // in step order
};

inline constexpr float kPlayfieldWidth = 10.8f;
inline constexpr float kReferencePi = 3.14159265f;

// The yardsticks' generator (Park-Miller): exact in doubles, so every copy draws the same.
class ReferenceRandom {
 public:
  double Next(double a, double b) {
    state_ = std::fmod(state_ * 16807.0, 2147483647.0);
    return a + (b - a) * (state_ / 2147483647.0);
  }

 private:
  double state_ = 1;
};

inline ShapeDesc BoxShape(float hx, float hy, float cx = 0, float cy = 0) {
  return {ShapeDesc::Box, hx, hy, cx, cy, {}, 0};
}

inline BodyDesc Container() {
  // Ground with its top at y = 0.5, and two walls 40 m high.
  BodyDesc b{false, 0, 0, 0, {}};
  b.shapes = {BoxShape(kPlayfieldWidth / 2, 0.25f, kPlayfieldWidth / 2, 0.25f), BoxShape(0.25f, 20, 0.25f, 20),
              BoxShape(0.25f, 20, kPlayfieldWidth - 0.25f, 20)};
  return b;
}

/// A character box on the ground, an arch-shaped drawn line of 30 quads above it, and 25
/// rocks, boxes and balls dropped from 20 m, one every 24 steps.
inline WorldDesc SurvivalWorld() {
  WorldDesc w;
  w.name = "survival";
  w.bodies.push_back(Container());
  w.bodies.push_back({true, kPlayfieldWidth / 2, 1.0f, 0, {BoxShape(0.5f, 0.5f)}});
  BodyDesc line{true, 0, 0, 0, {}};
  const float pi = kReferencePi;
  for (int k = 0; k < 30; ++k) {
    const float x0 = 2.9f + k * (5.0f / 30), y0 = 3.2f + 0.6f * std::sin(pi * k / 30);
    const float x1 = 2.9f + (k + 1) * (5.0f / 30), y1 = 3.2f + 0.6f * std::sin(pi * (k + 1) / 30);
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / len * 0.08f, ny = dx / len * 0.08f;
    ShapeDesc quad{ShapeDesc::Polygon, 0, 0, 0, 0, {x0 - nx, y0 - ny, x1 - nx, y1 - ny, x1 + nx, y1 + ny, x0 + nx, y0 + ny}, 0};
    line.shapes.push_back(std::move(quad));
  }
  w.bodies.push_back(std::move(line));
  ReferenceRandom rng;
  for (int j = 0; j < 25; ++j) {
    // Drawn in the yardsticks' order: x, size, angle, then a hexagon's six radii.
    const float x = static_cast<float>(rng.Next(1.0, 9.8)), s = static_cast<float>(rng.Next(0.2, 0.4));
    const float angle = static_cast<float>(rng.Next(0, pi));
    BodyDesc b{true, x, 20.0f, angle, {}};
    if (j % 5 == 4) {
      b.shapes.push_back({ShapeDesc::Circle, 0, 0, 0, 0, {}, 0.3f});
    } else if (j % 2 == 0) {
      b.shapes.push_back(BoxShape(s, s));
    } else {
      ShapeDesc hex{ShapeDesc::Polygon, 0, 0, 0, 0, {}, 0};
      for (int k = 0; k < 6; ++k) {
        const float r = s * static_cast<float>(rng.Next(0.8, 1.2));
        hex.points.push_back(r * std::cos(k * pi / 3));
        hex.points.push_back(r * std::sin(k * pi / 3));
      }
      b.shapes.push_back(std::move(hex));
    }
    w.spawns.push_back({j * 24, std::move(b)});
  }
  return w;
}

/// The container and `count` bodies placed by `place(i)`, in that order (the solver's order).
template <class Place>
WorldDesc Pile(const char* name, int count, Place place) {
  WorldDesc w;
  w.name = name;
  w.bodies.push_back(Container());
  for (int i = 0; i < count; ++i) w.bodies.push_back(place(i));
  return w;
}

/// 100 boxes of 0.5 m piled in ten columns.
inline WorldDesc Boxes100World() {
  return Pile("boxes100", 100, [](int i) {
    const int c = i / 10, r = i % 10;
    return BodyDesc{true, 2.65f + c * 0.6f, 0.76f + r * 0.52f, 0, {BoxShape(0.25f, 0.25f)}};
  });
}

/// 500 balls of radius 0.2 m dropped in a 20 x 25 grid.
inline WorldDesc Circles500World() {
  return Pile("circles500", 500, [](int i) {
    const int r = i / 20, k = i % 20;
    return BodyDesc{true, 1.0f + k * 0.45f + (r % 2) * 0.1f, 0.8f + r * 0.45f, 0, {{ShapeDesc::Circle, 0, 0, 0, 0, {}, 0.2f}}};
  });
}

}  // namespace tw::bench
