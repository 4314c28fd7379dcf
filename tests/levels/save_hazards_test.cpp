// Rocks and bombs against the girl on real Box2D: touching her kills, missing her or bursting
// beside her does not, whichever body the solver happens to name first in the contact.
#include <gtest/gtest.h>

#include "levels/save/hazards.h"
#include "levels/save/level_20.h"
#include "levels/save/sg_girl.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw::testing {
namespace {

struct Case {
  const char* name;
  bool bomb;
  Vec2 at;         // where the hazard waits, the girl standing at the origin
  Vec2 push;       // a bomb's push when the level starts
  bool wallFirst;  // a block between the hazard and her
  bool createGirlFirst;
  bool dies;
};

class HazardTest : public ::testing::TestWithParam<Case> {
 protected:
  Engine engine;
};

TEST_P(HazardTest, OnlyATouchKills) {
  const Case& c = GetParam();
  GameObject* root = engine.CreateObject("Level");
  auto* level = root->AddComponent<Level_20>();
  level->winTime = 3;
  GameObject* ground = engine.CreateObject("Ground", root);
  ground->SetTag("Ground");
  ground->transform()->SetPosition({0, -1.35f, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({12, 1});
  Sg_girl* girl = nullptr;
  auto makeGirl = [&] {
    GameObject* g = engine.CreateObject("Girl", root);
    g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.7f});
    girl = g->AddComponent<Sg_girl>();
    girl->visual = Ref<Sg_Girl_Visual>(g->AddComponent<Sg_Girl_Visual>());
    level->girl = Ref<Sg_girl>(girl);
  };
  if (c.createGirlFirst) makeGirl();
  if (c.wallFirst) {
    GameObject* wall = engine.CreateObject("Wall", root);
    wall->transform()->SetPosition({-1.2f, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.3f, 2.5f});
  }
  GameObject* h = engine.CreateObject("Hazard", root);
  h->transform()->SetPosition({c.at, 0});
  h->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  h->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Boom* bomb = nullptr;
  if (c.bomb) {
    bomb = h->AddComponent<Boom>();
    bomb->diretion = c.push;
    bomb->force = 1;
    level->dynamicObjectList.push_back({Ref<Component>(bomb)});
  } else {
    level->dynamicObjectList.push_back({Ref<Component>(h->AddComponent<Rock>())});
  }
  if (!c.createGirlFirst) makeGirl();
  engine.Frame(1.0f / 60);

  level->StartLevel();
  for (int f = 0; f < 240; ++f) engine.Frame(1.0f / 60);

  EXPECT_EQ(girl->isDead, c.dies);
  if (bomb) {
    EXPECT_FALSE(h->activeSelf()) << "the bomb burst on what it hit";
  }
}

// "NamedFirst" builds the hazard before the girl, so the contact names it first and its own
// callback (a bomb hiding itself) runs before hers.
const Case kCases[] = {
    {"RockOnHerHead", false, {0, 2.5f}, {}, false, true, true},
    {"RockOnHerHeadNamedFirst", false, {0, 2.5f}, {}, false, false, true},
    {"RockBesideHer", false, {1.5f, 2.5f}, {}, false, true, false},
    {"BombThrownAtHer", true, {-2.5f, 0.6f}, {300, 60}, false, true, true},
    {"BombThrownAtHerNamedFirst", true, {-2.5f, 0.6f}, {300, 60}, false, false, true},
    {"BombDroppedOnHer", true, {0, 2.5f}, {}, false, false, true},
    {"BombBurstsOnAWallBesideHer", true, {-2.5f, 0.6f}, {300, 60}, true, true, false},
    {"BombBurstsOnTheGroundBesideHer", true, {1.4f, 1.0f}, {}, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Save, HazardTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
}  // namespace tw::testing
