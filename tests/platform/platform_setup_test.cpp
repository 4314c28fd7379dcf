// The wiring between subsystems that do not know each other.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/platform_setup.h"
#include "platform/render/sprite_renderer.h"

namespace tw {
namespace {

GameObject* Box(Engine& engine, const char* name, int sortingOrder, bool drawn = true) {
  GameObject* o = engine.CreateObject(name);
  if (drawn) o->AddComponent<SpriteRenderer>()->SetSortingOrder(sortingOrder);
  o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  return o;
}

TEST(PlatformSetup, PointQueriesAnswerWhatIsDrawnOnTopFirst) {
  Engine engine;
  ConnectSubsystems(engine);
  // Creation order alone would put the undrawn box first and the high order last.
  GameObject* top = Box(engine, "Top", 5);
  GameObject* low = Box(engine, "Low", -1);
  GameObject* mid = Box(engine, "Mid", 0);
  GameObject* ghost = Box(engine, "Ghost", 0, /*drawn=*/false);
  engine.Frame(1.0f / 60);
  auto hits = Physics2D::Of(engine).OverlapPointAll({0, 0});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0]->gameObject(), top);
  EXPECT_EQ(hits[1]->gameObject(), mid);
  EXPECT_EQ(hits[2]->gameObject(), low);
  EXPECT_EQ(hits[3]->gameObject(), ghost);
}

}  // namespace
}  // namespace tw
