/*
 * Turns physics contacts into lines of text that a test can compare. A test makes boxes, adds a
 * ContactProbe that writes to log, steps with Frames() at a sixtieth of a second each, and checks
 * what Take() returns, in order of arrival.
 */
#pragma once
// Shared set-up for the physics tests: an engine, frame stepping and a contact recorder.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw::testing {

/// Writes "receiver:Kind:other" for every physics callback it gets.
struct ContactProbe : Component {
  // The list is borrowed, not owned. A probe on "Ball" that meets "Floor" adds
  // "Ball:CollisionEnter:Floor".
  explicit ContactProbe(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  // Set on enter and stay but not on exit, so after a parting it still holds the last touching
  // contact.
  Collision2D last;
  void Note(const char* kind, const Collider2D& other) {
    log->push_back(gameObject()->name() + ":" + kind + ":" + other.gameObject()->name());
  }
  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { last = c; Note("CollisionEnter", *c.collider); }
  void OnCollisionStay2D(const Collision2D& c) override { last = c; Note("CollisionStay", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Empties the log as it returns it, so each call gives only what came since the one before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  GameObject* Box(const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform()->SetPosition({pos, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  GameObject* DynamicBox(const char* name, Vec2 pos, Vec2 size) {
    GameObject* o = Box(name, pos, size);
    o->AddComponent<Rigidbody2D>();
    return o;
  }

  Engine engine;
  // Bound to the engine above, which must therefore be declared first.
  Physics2D& physics = Physics2D::Of(engine);
  std::vector<std::string> log;
};

}  // namespace tw::testing
