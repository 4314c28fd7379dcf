// The sniper and the cloud bomber on the real physics and the shipped sniper part: when the shot
// comes, what stops it, what the bullet passes and what it does not, and how a cloud spreads
// its bombs and stops when the countdown ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_registry.h"
#include "levels/save/cloud_boom.h"
#include "levels/save/hazards.h"
#include "levels/save/sg_girl.h"
#include "levels/save/sniper.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform_setup.h"
#include "platform/render/skeleton_animation.h"
#include "support/sound_fixture.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

// Snipers, bullets, bombs and clouds are put in a small physics world, started with Active and
// stepped frame by frame, while the tests note the frame at which something first changes. The
// countdown's end is played by calling DeActive by hand. Most tests run a table of cases in one
// engine, so a case destroys its own objects and steps a frame before the next one reuses the same
// places. Sounds are checked through the text reports of a sound rig, which has to be set up
// before anything is counted.
constexpr float kFrame = 1.0f / 60;

// The ground's top is at -3.5 + 0.5 = -3. A body 1.7 high placed at y -2.15 therefore stands
// exactly on it, which is where the sniper and the girl are put.
class HazardTest : public ::testing::Test {
 protected:
  HazardTest() : library(ContentRoot(), registry) {
    RegisterPlatformComponents(registry);
    RegisterLevelFamilies(registry);
  }
  void SetUp() override {
    root = engine.CreateObject("Level");
    GameObject* ground = engine.CreateObject("Ground", root);
    ground->SetTag("Ground");
    ground->transform()->SetPosition({0, -3.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({12, 1});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  /// The shipped sniper, feet on the ground at x, facing right.
  Sniper* PlaceSniper(float x) {
    GameObject* s = library.Load("templates/parts/sniper.json").Instantiate(engine, root);
    s->transform()->SetPosition({x, -2.15f, 0});
    return s->GetComponent<Sniper>();
  }
  /// From here on, what the sound service is asked to play is in sounds(); a sound heard only
  /// through its report, as the scenario lines show it.
  void ListenToSounds() {
    rig = std::make_unique<test::SoundRig>(engine, dir.path());
    rig->Place();
  }
  // Matches whole report lines, so the name must be exact. Needs ListenToSounds first, because rig
  // is null until then.
  int Heard(const std::string& sound) const {
    return static_cast<int>(std::count(rig->reports.begin(), rig->reports.end(), "sound " + sound));
  }
  Sg_girl* PlaceGirl(float x) {
    GameObject* g = engine.CreateObject("Girl", root);
    g->transform()->SetPosition({x, -2.15f, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.7f});
    return g->AddComponent<Sg_girl>();
  }
  // Without dynamic the block gets no rigid body and stays where it is put; with it, the block
  // falls.
  GameObject* Block(const char* name, Vec2 at, Vec2 size, bool dynamic, bool trigger = false) {
    GameObject* o = engine.CreateObject(name, root);
    o->transform()->SetPosition({at, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    if (dynamic) o->AddComponent<Rigidbody2D>();
    return o;
  }

  test::TempDir dir;
  ComponentRegistry registry;
  TemplateLibrary library;
  Engine engine;
  GameObject* root = nullptr;
  // Declared after engine, so it is destroyed first, while the engine it was built with still
  // exists.
  std::unique_ptr<test::SoundRig> rig;
};

TEST_F(HazardTest, TheSniperFiresOnceAfterShootTimeOverScaleTime) {
  struct Case {
    float shootTime, scaleTime;
    int shotFrame;
  };
  // The expected frame is shootTime / scaleTime * 60: 1.5 / 2 is 0.75 s or frame 45, 1 / 1 is
  // frame 60, and 0.6 / 2 is 0.3 s or frame 18.
  const Case cases[] = {{1.5f, 2, 45}, {1, 1, 60}, {0.6f, 2, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shotFrame);
    Sniper* s = PlaceSniper(-2);
    s->shootTime = c.shootTime;
    s->scaleTime = c.scaleTime;
    Frames(1);
    s->Active();
    EXPECT_EQ(s->anim->CurrentAnimation(0), "attack");
    EXPECT_EQ(s->anim->timeScale, c.scaleTime);
    int shotAt = -1;
    // Ends at the first frame with an active bullet. If no shot comes within 120 frames, shotAt
    // stays -1 and the comparison below fails.
    for (int f = 1; f <= 120 && shotAt < 0; ++f) {
      engine.Frame(kFrame);
      if (s->bullet->isActive) shotAt = f;
    }
    EXPECT_NEAR(shotAt, c.shotFrame, 1);
    // The bullet's speed is read two frames after the shot is seen, when the physics has had time
    // to move it.
    Frames(2);
    EXPECT_GT(s->bullet->gameObject()->GetComponent<Rigidbody2D>()->velocity().x, 5.f) << "the bullet leaves forwards";
    EXPECT_FALSE(s->isDead) << "his own bullet starts clear of him";
    engine.Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(HazardTest, WhatLandsOnTheSniperAndWhenDecidesTheShot) {
  struct Case {
    const char* name;
    std::optional<float> dropFrom;  // height above his head of a falling block
    bool blockIsRock;
    int deActiveAt;  // frame of the countdown's end, or 0
    bool shoots, dies;
  };
  const Case cases[] = {
      {"a rock on his head within 0.75 s stops the shot", 0.3f, true, 0, false, true},
      {"a plain block is no enemy and does not", 0.3f, false, 0, true, false},
      {"a rock that lands after the shot is too late for it", 5.0f, true, 0, true, true},
      {"the countdown ending first stops the shot", std::nullopt, true, 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sniper* s = PlaceSniper(-2);
    GameObject* block = nullptr;
    if (c.dropFrom) {
      // His head is at -2.15 + 0.85 = -1.3. A drop of 0.3 puts the block's centre at -0.6 and its
      // underside at -0.9, so it lands early; a drop of 5 puts the centre at 4.1, high enough to
      // land after the shot.
      block = Block("Block", {-2, -1.3f + 0.4f + *c.dropFrom}, {0.6f, 0.6f}, true);
      // The Rock component is the sole difference between an enemy and a plain block here; shape,
      // body and height are the same.
      if (c.blockIsRock) block->AddComponent<Rock>();
    }
    Frames(1);
    s->Active();
    bool shot = false;
    for (int f = 1; f <= 120; ++f) {
      engine.Frame(kFrame);
      // Frames count from 1, so a deActiveAt of 0 never matches and the sniper is left to run.
      if (f == c.deActiveAt) s->DeActive();
      // Latched, because a bullet that has struck something may no longer be active when the loop
      // ends.
      shot = shot || s->bullet->isActive;
    }
    EXPECT_EQ(shot, c.shoots);
    EXPECT_EQ(s->isDead, c.dies);
    EXPECT_EQ(s->box->enabled(), !c.dies) << "a dead sniper's box is off";
    EXPECT_EQ(s->anim->CurrentAnimation(0), c.dies ? "die" : "attack");
    if (c.dies) {
      s->Active();
      Frames(60);
      // A bullet fired before he died may still be active, so this check concerns the case in
      // which no shot had come.
      EXPECT_FALSE(s->bullet->isActive && !shot) << "a floored sniper does not get up to shoot";
      EXPECT_EQ(s->anim->CurrentAnimation(0), "die");
    }
    engine.Destroy(s->gameObject());
    if (block) engine.Destroy(block);
    Frames(1);
  }
}

TEST_F(HazardTest, TheBulletStopsAtALineButNotAtANoDrawArea) {
  struct Case {
    const char* name;
    const char* between;  // what stands between the sniper and the girl, or null
    const char* tag;
    bool trigger;
    bool deActiveAfterShot;
    bool girlDies;
  };
  const Case cases[] = {
      {"an open line of fire kills her", nullptr, "Untagged", false, false, true},
      {"a line in the way takes the bullet", "Line", "Untagged", false, false, false},
      {"a no-draw area lets it through", "NoDraw", "AntiDrag", true, false, true},
      {"a bullet in flight when the countdown ends keeps flying", nullptr, "Untagged", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sniper* s = PlaceSniper(-2);
    Sg_girl* girl = PlaceGirl(1.8f);
    GameObject* wall = nullptr;
    if (c.between) {
      // The wall reaches from y -2.8 to -1.2 at x 0.6, across the line of fire between the sniper
      // at -2 and the girl, whose box starts at x 1.4.
      wall = Block(c.between, {0.6f, -2}, {0.12f, 1.6f}, false, c.trigger);
      wall->SetTag(c.tag);
    }
    Frames(1);
    s->Active();
    // One frame more than the 45 that the shot takes, so the bullet is out but still on its way.
    // DeActive must come after this point, or it would stop the shot instead of testing a bullet
    // in flight.
    Frames(46);
    ASSERT_TRUE(s->bullet->isActive);
    if (c.deActiveAfterShot) s->DeActive();
    Frames(60);
    EXPECT_EQ(girl->isDead, c.girlDies);
    // Holds in all four cases: the bullet is hidden after striking the line as well as after
    // striking the girl.
    EXPECT_FALSE(s->bullet->gameObject()->activeSelf()) << "the bullet ends where it strikes";
    if (wall) engine.Destroy(wall);
    engine.Destroy(girl->gameObject());
    engine.Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(HazardTest, ABulletGrazedInTheBarrelIsSpentAndTheShotBringsItNeitherBackNorABang) {
  ListenToSounds();
  Sniper* s = PlaceSniper(-2);
  // The muzzle is where the waiting bullet sits, so the block can be hung 0.8 straight above it.
  const Vec3 muzzle = s->bullet->transform()->position();
  // A plain falling block, no enemy, brushes the waiting bullet on its way to the ground.
  GameObject* block = Block("Block", {muzzle.x, muzzle.y + 0.8f}, {0.3f, 0.3f}, true);
  Frames(1);
  s->Active();
  // Two latches, checked in order: cameBack can be set only in a frame after the bullet was first
  // seen hidden.
  bool grazed = false, cameBack = false;
  for (int f = 1; f <= 120; ++f) {
    engine.Frame(kFrame);
    const bool shown = s->bullet->gameObject()->activeSelf();
    if (!shown) grazed = true;
    if (grazed && shown) cameBack = true;
  }
  ASSERT_TRUE(grazed) << "the block must reach the bullet before the shot for this case to say anything";
  EXPECT_FALSE(s->isDead);
  EXPECT_EQ(Heard("GUN_SHOT"), 1) << "the sniper still pulls the trigger";
  EXPECT_FALSE(cameBack);
  EXPECT_FALSE(s->bullet->isActive);
  // Showing a hidden bomb makes this bang, so the count proves that the shot did not do the same
  // with the spent bullet.
  EXPECT_EQ(Heard("BOM_EXPLOSION"), 0);
  engine.Destroy(block);
  engine.Destroy(s->gameObject());
  Frames(1);
}

TEST_F(HazardTest, ABombBangsAsItIsShownOnlyWhenItWasHidden) {
  ListenToSounds();
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    // Both turns share one rig, so the reports of the first must be cleared or its bang would be
    // counted again in the second.
    rig->reports.clear();
    GameObject* b = Block("Bomb", {0, 0}, {0.4f, 0.4f}, false);
    auto* bomb = b->AddComponent<Boom>();
    // The bomb is hidden or shown before the frame and before Active, since its state at the
    // moment of that call decides whether it bangs.
    b->SetActive(!hidden);
    Frames(1);
    bomb->Active();
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Heard("BOM_EXPLOSION"), hidden ? 1 : 0);
    engine.Destroy(b);
    Frames(1);
  }
}

// Keeps its own list of the bombs in the order they were made, because the cloud moves them from
// boomList to boomDropList as they drop.
struct Cloud {
  CloundBoom* cloud;
  std::vector<Boom*> bombs;
};

class CloudTest : public HazardTest {
 protected:
  // The bombs wait hidden and static at y 4.5, spread from x -2.5, away from the cloud at (-2, 3).
  // A bomb that appears at the cloud's x has therefore been moved there by the drop and did not
  // just start from its own place.
  Cloud MakeCloud(int bombs) {
    GameObject* c = engine.CreateObject("Cloud", root);
    c->transform()->SetPosition({-2, 3, 0});
    auto* cloud = c->AddComponent<CloundBoom>();
    GameObject* end = engine.CreateObject("End", root);
    end->transform()->SetPosition({2, 3, 0});
    cloud->endPoint = Ref<Transform>(end->transform());
    Cloud out{cloud, {}};
    for (int i = 0; i < bombs; ++i) {
      GameObject* b = engine.CreateObject("Bomb", root);
      b->transform()->SetPosition({-2.5f + i, 4.5f, 0});
      b->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
      b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
      auto* boom = b->AddComponent<Boom>();
      b->SetActive(false);
      cloud->boomList.emplace_back(boom);
      out.bombs.push_back(boom);
    }
    Frames(1);
    return out;
  }
};

TEST_F(CloudTest, BombsDropEvenlyFromWhereTheCloudIsAndStopWithTheCountdown) {
  struct Case {
    const char* name;
    int bombs;
    int deActiveAt;  // frame, or 0
    std::vector<int> dropFrames;
    float moveSpeed = 2;
  };
  // The drops are 5 s divided by the number of bombs apart, the first at once: four bombs give
  // 1.25 s or 75 frames, two give 2.5 s or 150 frames. Stopping at frame 90 falls between the
  // drops at 75 and 150, so two bombs are out.
  const Case cases[] = {
      {"four bombs at 0, 1.25, 2.5 and 3.75 s", 4, 0, {0, 75, 150, 225}},
      {"two bombs at 0 and 2.5 s", 2, 0, {0, 150}},
      {"stopped at 1.5 s, two are out and two stay aboard", 4, 90, {0, 75}},
      {"an empty cloud only drifts", 0, 0, {}},
      {"a cloud with no speed drops where it hangs", 2, 0, {0, 150}, 0},
  };
  ListenToSounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->reports.clear();
    Cloud k = MakeCloud(c.bombs);
    k.cloud->moveSpeed = c.moveSpeed;
    k.cloud->Active();
    // -1 marks a bomb that is still aboard.
    std::vector<int> dropped(k.bombs.size(), -1);
    std::vector<float> dropX(k.bombs.size());
    float cloudXAtStop = 0;
    // Frame 0 is looked at before the engine steps, so a bomb dropped inside Active itself is
    // recorded as frame 0.
    for (int f = 0; f <= 330; ++f) {
      if (f > 0) engine.Frame(kFrame);
      if (f == c.deActiveAt && f > 0) {
        k.cloud->DeActive();
        cloudXAtStop = k.cloud->transform()->position().x;
      }
      for (std::size_t i = 0; i < k.bombs.size(); ++i)
        if (dropped[i] < 0 && k.bombs[i]->gameObject()->activeSelf()) {
          dropped[i] = f;
          // Taken in the frame in which the bomb is first seen, before it has rolled or been
          // pushed anywhere else.
          dropX[i] = k.bombs[i]->transform()->position().x;
        }
    }
    std::vector<int> seen;
    for (std::size_t i = 0; i < dropped.size(); ++i) {
      if (dropped[i] < 0) {
        EXPECT_FALSE(k.bombs[i]->isActive) << "a bomb still aboard is untouched";
        continue;
      }
      seen.push_back(dropped[i]);
      EXPECT_FALSE(k.bombs[i]->isExplosion) << "a dropped bomb never goes off";
      EXPECT_TRUE(k.bombs[i]->gameObject()->activeSelf()) << "not even on the ground";
      EXPECT_LT(k.bombs[i]->transform()->position().y, 3.f) << "it fell";
    }
    EXPECT_EQ(Heard("BOM_EXPLOSION"), 0) << "a bomb leaving the cloud makes no bang";
    ASSERT_EQ(seen.size(), c.dropFrames.size());
    // Both lists run in bomb order and the expected frames rise, so this also checks that the
    // bombs leave in the order of the list.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.dropFrames[i], 1);
    if (!dropX.empty()) {
      EXPECT_NEAR(dropX[0], -2, 0.1f) << "the first bomb leaves at once, from the start";
    }
    // A bomb is in one of the two lists at any time: none is lost or counted twice, also when the
    // cloud is stopped half way.
    EXPECT_EQ(static_cast<int>(k.cloud->boomDropList.size() + k.cloud->boomList.size()), c.bombs);
    if (c.deActiveAt) {
      EXPECT_NEAR(k.cloud->transform()->position().x, cloudXAtStop, 1e-5f) << "the cloud stopped";
      EXPECT_LT(cloudXAtStop, 2.f);
      for (const Ref<Boom>& b : k.cloud->boomDropList) {
        EXPECT_FALSE(b->isActive);
        const Vec3 at = b->transform()->position();
        // Half a second is enough for a bomb that was still falling to show a different height.
        Frames(30);
        EXPECT_EQ(b->transform()->position().y, at.y) << "a dropped bomb is frozen where it was";
      }
    } else if (c.moveSpeed == 0) {
      EXPECT_EQ(k.cloud->transform()->position().x, -2.f) << "it never jumps to its end point";
      EXPECT_NEAR(dropX[1], -2, 0.01f);
    } else {
      EXPECT_NEAR(k.cloud->transform()->position().x, 2, 1e-4f) << "the cloud reached its end point";
      // With two bombs the last drop comes at 2.5 s, and its place is not checked; the four-bomb
      // case has its last drop at 3.75 s, when the cloud has arrived.
      if (c.bombs == 4) {
        EXPECT_NEAR(dropX[3], 2, 0.05f) << "the last bomb leaves from the end point";
      }
    }
    engine.Destroy(k.cloud->gameObject());
    for (Boom* b : k.bombs) engine.Destroy(b->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace tw
