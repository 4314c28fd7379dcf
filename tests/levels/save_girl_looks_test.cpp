// The girl's two looks as the levels place them (the shipped templates and skeleton), and how
// long each takes from the hit to the lost level when a real level is played.
#include <gtest/gtest.h>

#include <string>

#include "levels/level_registry.h"
#include "levels/save/sg_girl.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/platform_setup.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "support/run_binary.h"

namespace tw {
namespace {

// Two routes test the girl's looks. The fixture builds her from a template in a bare engine, calls
// OnDead and OnWin on her directly, and reads what her look then shows. The last test instead runs
// the game binary on a scenario and reads event times from its output, so the delay between hit
// and loss is measured in real play. Templates are loaded after the component types have been
// registered in the constructor.
class GirlLooks : public ::testing::Test {
 protected:
  GirlLooks() : library(ContentRoot(), registry) {
    RegisterPlatformComponents(registry);
    RegisterLevelFamilies(registry);
  }
  Sg_girl* Place(const char* part) {
    GameObject* g = library.Load(part).Instantiate(engine);
    engine.Frame(kFrame);
    return g ? g->GetComponent<Sg_girl>() : nullptr;
  }
  // Turns seconds into whole frames, with half a frame added so the cast rounds to the nearest:
  // 0.8 s gives 48 frames and 0.1 s gives 6.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Frame(kFrame);
  }
  static constexpr float kFrame = 1.0f / 60;
  // Must stay above library: members are built in declaration order, and the library's constructor
  // takes the registry.
  ComponentRegistry registry;
  TemplateLibrary library;
  Engine engine;
};

TEST_F(GirlLooks, TheJointedLookIdlesAtDoubleSpeedFallsInHalfItsDeathAndCheersOnlyAlive) {
  Sg_girl* girl = Place("templates/parts/sg_girl_armature.json");
  ASSERT_NE(girl, nullptr);
  auto* look = dynamic_cast<Sg_Girl_Armature*>(girl->visual.get());
  ASSERT_NE(look, nullptr);
  SkeletonAnimation* anim = look->anim.get();
  EXPECT_EQ(anim->timeScale, 2.f);
  EXPECT_EQ(anim->CurrentAnimation(0), "idle");
  EXPECT_FLOAT_EQ(look->GetTimeDead(), 0.85f);
  Seconds(3);
  EXPECT_FALSE(anim->IsComplete(0)) << "idle loops";

  girl->OnDead();
  EXPECT_TRUE(girl->isDead);
  EXPECT_EQ(anim->CurrentAnimation(0), "die");
  EXPECT_FALSE(girl->gameObject()->GetComponent<BoxCollider2D>()->inWorld()) << "no further hit reaches her";
  // 48 frames, just short of the 0.85 s that 1.7 s of animation takes at a time scale of 2. The
  // next 6 frames bring it to 0.9 s, just past the end.
  Seconds(0.8f);
  EXPECT_FALSE(anim->IsComplete(0));
  Seconds(0.1f);
  EXPECT_TRUE(anim->IsComplete(0)) << "1.7 s of falling at double speed, played once";
  girl->OnWin();
  EXPECT_EQ(anim->CurrentAnimation(0), "die") << "a dead girl does not cheer";

  Sg_girl* alive = Place("templates/parts/sg_girl_armature.json");
  alive->OnWin();
  EXPECT_EQ(dynamic_cast<Sg_Girl_Armature*>(alive->visual.get())->anim->CurrentAnimation(0), "ew");
  EXPECT_FALSE(alive->isDead);
}

TEST_F(GirlLooks, TheFlatLookSwapsHerPictureAndLaysHerDownWhereHerTemplateSays) {
  Sg_girl* girl = Place("templates/parts/sg_girl.json");
  ASSERT_NE(girl, nullptr);
  girl->transform()->SetPosition({1, -1.9f, 0});
  auto* look = dynamic_cast<Sg_Girl_Sprite*>(girl->visual.get());
  ASSERT_NE(look, nullptr);
  auto* renderer = girl->gameObject()->GetComponent<SpriteRenderer>();
  EXPECT_FLOAT_EQ(look->GetTimeDead(), 1.5f);

  girl->OnWin();
  EXPECT_EQ(renderer->sprite()->path(), look->spriteWin->path());
  EXPECT_NE(renderer->sprite()->path(), look->spriteLose->path());

  // Read before OnDead moves her, so the expected place cannot shift along with her.
  const Vec3 lieAt = look->tfDie->position();
  girl->OnDead();
  EXPECT_EQ(renderer->sprite()->path(), look->spriteLose->path());
  EXPECT_EQ(girl->transform()->position().x, lieAt.x);
  EXPECT_EQ(girl->transform()->position().y, lieAt.y);
  EXPECT_LT(lieAt.y, -1.9f) << "she lies on the ground below where she stood";
}

// The whole road: the line lands on her, and the level is lost after her look's death time.
double TimeOf(const std::string& out, const std::string& piece) {
  const auto at = out.find(piece);
  if (at == std::string::npos) return -1;
  // Searches backwards from the match for the start of its record. The five characters of that
  // marker are then skipped, and stod reads up to the first character that is not part of a
  // number.
  const auto line = out.rfind("{\"t\":", at);
  return std::stod(out.substr(line + 5));
}

TEST(GirlLooksInPlay, TheLossComesHerLooksDeathTimeAfterTheHit) {
  struct Case {
    const char* trap;
    double deathTime;
  };
  const Case cases[] = {{"levels/save/3.trap.json", 1.5}, {"levels/save/4.trap.json", 0.85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trap);
    const test::Result r = test::RunBinary({"--headless", "--scenario", (ContentRoot() / c.trap).string()});
    ASSERT_EQ(r.code, 0) << r.out;
    const double hit = TimeOf(r.out, "\"type\":\"LINE_HIT\"");
    const double wrong = TimeOf(r.out, "\"type\":\"CLICK_WRONG\"");
    // TimeOf gives -1 for an event that is not in the output, so this also proves that the hit was
    // reported.
    ASSERT_GT(hit, 0);
    // One frame of slack, because events can only fall on frame steps.
    EXPECT_NEAR(wrong - hit, c.deathTime, 1.0 / 60 + 1e-6);
    EXPECT_EQ(TimeOf(r.out, "\"event\":\"lose\""), wrong);
  }
}

}  // namespace
}  // namespace tw
