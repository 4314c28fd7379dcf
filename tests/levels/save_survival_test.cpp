// The survival family: the stroke's band, which strokes become bodies, the countdown, and what
// kills the girl.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/save/cloud_boom.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/hazards.h"
#include "levels/save/level_20.h"
#include "levels/save/line_physic.h"
#include "levels/save/sg_girl.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/stroke_band.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "support/shipped_level.h"

namespace tw::testing {
namespace {

// Strokes are turned into outlines and falling bodies, and small levels built in code are run to
// see how the countdown and the things that touch the girl decide between win and death. A line is
// filled point by point and becomes a body, or is discarded, on release; a level starts its
// hazards and its clock together in StartLevel. Two further tests stand apart: one runs the same
// pile twice and compares the results, the other loads the shipped levels and measures where their
// countdown lies.
std::vector<Vec2> Zigzag(int n) {
  std::vector<Vec2> p;
  // Steps 0.05 to the right while the height runs through seven values from 0 to 0.18, so
  // neighbouring points never coincide and the stroke is never straight for long.
  for (int i = 0; i < n; ++i) p.push_back({i * 0.05f, (i % 7) * 0.03f});
  return p;
}

// With 13 points, ⌊10 / 10⌋ + 1 = 2 points are sampled and the last two are added, so 4 points
// with two corners each give 8. With 299 it is ⌊296 / 10⌋ + 1 = 30 sampled, hence 60 + 4 = 64.
TEST(StrokeBand, SamplesEveryStepthPointPlusTheLastTwo) {
  struct Case {
    int points;
    int corners;
  };
  // 2·(⌊(n − 3) / 10⌋ + 1) + 4 corners from 3 points on; a lone segment is a rectangle.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 4}, {3, 6}, {12, 6}, {13, 8}, {299, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(StrokeBandOutline(Zigzag(c.points), 0.2f, 10).size(), static_cast<std::size_t>(c.corners));
  }
  // A width of 0.5 puts the corners 0.25 to either side of the segment, and the area is 2 * 0.5 =
  // 1. The corner order is part of the expected value.
  const Path2D rect = StrokeBandOutline(std::vector<Vec2>{{0, 0}, {2, 0}}, 0.5f, 10);
  const Path2D expected{{2, -0.25f}, {0, -0.25f}, {0, 0.25f}, {2, 0.25f}};
  EXPECT_EQ(rect, expected);
  // The sign of the area depends on which way round the corners run, so the size alone is
  // compared.
  EXPECT_NEAR(std::fabs(SignedArea(rect)), 1.0f, 1e-5f);
}

class SurvivalTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Builds a line by hand with the parts the level's template would supply. The references to
  // renderer, collider and body must be set before OnInit is called, and the mass is left to
  // follow from the collider's shape.
  LinePhysic* NewLine() {
    GameObject* o = engine.CreateObject("Line");
    auto* l = o->AddComponent<LinePhysic>();
    l->line = Ref<LineRenderer>(o->AddComponent<LineRenderer>());
    l->line->SetWidth(0.2f);
    // The points belong to the object's own space, so the drawn line moves with the body when it
    // falls.
    l->line->SetUseWorldSpace(false);
    l->collider = Ref<PolygonCollider2D>(o->AddComponent<PolygonCollider2D>());
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetUseAutoMass(true);
    l->rigidbody = Ref<Rigidbody2D>(body);
    l->OnInit();
    return l;
  }
  Engine engine;
};

TEST_F(SurvivalTest, StrokesOfTwoTo299PointsFallAndTheRestAreDiscarded) {
  struct Case {
    int points;
    bool accepted;
  };
  // Both limits are tested from either side: 1 and 2 points at the lower end, 299 and 300 at the
  // upper.
  const Case cases[] = {{1, false}, {2, true}, {299, true}, {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    LinePhysic* l = NewLine();
    // The points are raised by 3 while the object itself stays at the origin, so the heights
    // compared further down start from 0, not from 3.
    for (const Vec2& p : Zigzag(c.points)) l->AddPoint(p + Vec2{0, 3});
    EXPECT_FALSE(l->collider->inWorld()) << "a stroke in progress has no collider";
    l->OnRelease();
    EXPECT_EQ(l->IsDraw, c.accepted);
    // The count is back to 0 after release whether or not the stroke was accepted; the renderer
    // keeps the points of an accepted one.
    EXPECT_EQ(l->pointCout, 0);
    EXPECT_EQ(l->collider->inWorld(), c.accepted);
    EXPECT_EQ(l->line->positionCount(), c.accepted ? c.points : 0);
    Frames(30);
    const float y = l->transform()->position().y;
    if (c.accepted) {
      EXPECT_LT(y, -0.5f) << "an accepted line falls";
      EXPECT_GT(l->rigidbody->mass(), 0.f);
    } else {
      EXPECT_EQ(y, 0.f) << "a discarded line stays with nothing to fall with";
    }
    engine.Destroy(l->gameObject());
  }
}

/// Counts what the girl shows, so a test can see a win without the in-game screen.
struct SeenVisual : Sg_Girl_Visual {
  int wins = 0, deaths = 0;
  void OnWin() override { ++wins; }
  void OnDead() override { ++deaths; }
};

// Plain pointers to the parts a test looks at. They are usable until the level object or the part
// itself is destroyed.
struct Scene {
  Level_20* level;
  Sg_girl* girl;
  SeenVisual* visual;
  Text* label;
  Rock* rock;
};

// Builds the smallest level that can be won or lost: a girl whose box reaches up to y 1, a rock
// hanging above her at y 3, and a label for the countdown. The rock is static, so nothing falls
// before StartLevel, however many frames pass.
Scene MakeScene(Engine& engine, float winTime, bool girlIsWin = false) {
  GameObject* root = engine.CreateObject("Level");
  auto* level = root->AddComponent<Level_20>();
  level->winTime = winTime;
  GameObject* g = engine.CreateObject("Girl", root);
  g->AddComponent<BoxCollider2D>()->SetSize({1, 2});
  auto* girl = g->AddComponent<Sg_girl>();
  auto* visual = g->AddComponent<SeenVisual>();
  girl->visual = Ref<Sg_Girl_Visual>(visual);
  girl->isWin = girlIsWin;
  level->girl = Ref<Sg_girl>(girl);
  GameObject* r = engine.CreateObject("Rock", root);
  r->transform()->SetPosition({0, 3, 0});
  r->AddComponent<BoxCollider2D>();
  r->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* rock = r->AddComponent<Rock>();
  // Being in this list is what lets StartLevel release the rock; a rock left out would keep
  // hanging.
  level->dynamicObjectList.push_back({Ref<Component>(rock)});
  auto* label = engine.CreateObject("Time", root, true)->AddComponent<Text>();
  level->tmpTime = Ref<Text>(label);
  engine.Frame(1.0f / 60);
  return {level, girl, visual, label, rock};
}

TEST_F(SurvivalTest, TheCountdownShowsWholeSecondsDownFromWinTime) {
  struct Case {
    float winTime;
    std::vector<std::string> shown;
    int endFrame;  // the frame after StartLevel on which the girl shows her win
  };
  const Case cases[] = {
      {5, {"5", "4", "3", "2", "1", ""}, 300},
      {2.5f, {"2.5", "1.5", "0.5", ""}, 180},
      {0, {""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winTime);
    Scene s = MakeScene(engine, c.winTime, /*girlIsWin=*/true);  // safe from the falling rock
    s.level->StartLevel();
    // The first text is read straight after StartLevel, before a frame has run, and later texts
    // are added when they differ from the last. A start at 2.5 steps through 1.5 and 0.5 and ends
    // at the third second, frame 180, not at 150.
    std::vector<std::string> shown{s.label->text()};
    // With a winTime of 0 the win comes inside StartLevel, which counts as frame 0 and skips the
    // loop.
    int wonAt = s.visual->wins ? 0 : -1;
    for (int f = 1; f <= 400 && wonAt < 0; ++f) {
      engine.Frame(1.0f / 60);
      if (s.label->text() != shown.back()) shown.push_back(s.label->text());
      if (s.visual->wins) wonAt = f;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_NEAR(wonAt, c.endFrame, 2);
    EXPECT_EQ(s.visual->wins, 1);
    engine.Destroy(s.level->gameObject());
  }
}

TEST_F(SurvivalTest, WhatTouchesTheGirlDecidesHerFate) {
  struct Case {
    const char* name;
    bool enemy;
    bool girlIsWin;
    bool dies;
  };
  const Case cases[] = {
      {"a rock kills her", true, false, true},
      {"a plain block does not", false, false, false},
      {"a girl set to isWin survives the rock", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s = MakeScene(engine, 5, c.girlIsWin);
    // Without its hazard the rock is a plain block; its body stays, read before the hazard goes.
    Rigidbody2D* block = s.rock->gameObject()->GetComponent<Rigidbody2D>();
    // Removes the Rock component alone; the object, its box and its body stay.
    if (!c.enemy) engine.Destroy(s.rock);
    s.level->StartLevel();
    // With the hazard gone nothing releases the body at the start, so the test lets it fall
    // itself.
    if (!c.enemy) block->SetBodyType(RigidbodyType2D::Dynamic);
    // 6 s, one more than the countdown, so a girl who is still alive has had her win by now.
    Frames(360);
    EXPECT_EQ(s.girl->isDead, c.dies);
    // Exactly one death is expected, even though the rock may stay in contact with her for many
    // frames.
    EXPECT_EQ(s.visual->deaths, c.dies ? 1 : 0);
    EXPECT_EQ(s.visual->wins, c.dies ? 0 : 1) << "the countdown ends in a win only for a living girl";
    EXPECT_EQ(s.girl->gameObject()->GetComponent<BoxCollider2D>()->inWorld(), !c.dies);
    engine.Destroy(s.level->gameObject());
  }
}

TEST_F(SurvivalTest, ALineThatFallsOnTheGirlKillsHer) {
  Scene s = MakeScene(engine, 5);
  engine.Destroy(s.rock->gameObject());
  // The rock is taken out of the level and its entry out of the list, so the line is the one thing
  // left that can kill her.
  s.level->dynamicObjectList.clear();
  LinePhysic* l = NewLine();
  // Two points make the shortest stroke that is accepted. It lies level at y 2, one unit above the
  // top of her box.
  l->AddPoint({-1, 2});
  l->AddPoint({1, 2});
  l->OnRelease();
  s.level->StartLevel();
  // 2 s is well within the 5 s countdown, so the fall is over before a win could come.
  Frames(120);
  EXPECT_TRUE(s.girl->isDead);
  EXPECT_EQ(s.visual->deaths, 1);
}

// Two runs of the same stroke onto the same rock pile end with the same positions, bit for bit,
// so a level's solution plays the same way every time.
TEST(SurvivalDeterminism, TheSameStrokeLandsTheSameWayEveryRun) {
  auto run = [] {
    // A new engine for each run, so nothing from the first can reach the second.
    Engine engine;
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform()->SetPosition({0, -3, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({8, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 6; ++i) {
      GameObject* r = engine.CreateObject("Rock");
      // Six rocks in columns 0.45 apart from x -1.2 to 1.05, at heights 1, 1.6 and 2.2 in turn, so
      // that they strike one another as they come down.
      r->transform()->SetPosition({-1.2f + i * 0.45f, 1.0f + (i % 3) * 0.6f, 0});
      r->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
      bodies.push_back(r->AddComponent<Rigidbody2D>());
    }
    GameObject* o = engine.CreateObject("Line");
    auto* l = o->AddComponent<LinePhysic>();
    l->line = Ref<LineRenderer>(o->AddComponent<LineRenderer>());
    l->collider = Ref<PolygonCollider2D>(o->AddComponent<PolygonCollider2D>());
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetUseAutoMass(true);
    l->rigidbody = Ref<Rigidbody2D>(body);
    l->OnInit();
    for (const Vec2& p : Zigzag(60)) l->AddPoint(p + Vec2{-1.5f, 0});
    l->OnRelease();
    // Added last, which the index in the final check depends on.
    bodies.push_back(body);
    for (int f = 0; f < 600; ++f) engine.Frame(1.0f / 60);
    std::vector<float> state;
    // Three numbers per body: x, y and rotation.
    for (Rigidbody2D* b : bodies) state.insert(state.end(), {b->position().x, b->position().y, b->rotation()});
    return state;
  };
  const std::vector<float> first = run();
  // Compared without tolerance: the smallest difference in a single number fails the test.
  EXPECT_EQ(run(), first);
  // The line's three numbers come last, so the second from the end is its y, which began at 0.
  EXPECT_LT(first[first.size() - 2], -1.5f) << "the line fell onto the pile, so there was something to repeat";
}

// The countdown is read at a glance while the dangers move: wherever a level puts it, no cloud
// may fly across it and no no-draw zone may lie under it (red on red does not read).
TEST(SurvivalLevels, TheCountdownIsClearOfTheCloudsFlightAndTheNoDrawZones) {
  int checked = 0;
  for (int n = 0; n <= 40; ++n) {
    // Number 0 stands for the one survival level kept among the main levels; 1 to 40 are the save
    // levels.
    const std::string path = n == 0 ? "levels/main/20.json" : "levels/save/" + std::to_string(n) + ".json";
    SCOPED_TRACE(path);
    // Made anew for each level, so that the searches for clouds and zones below find those of this
    // level alone.
    test::ShippedLevel shipped;
    GameObject* root = shipped.Load(path);
    ASSERT_NE(root, nullptr);
    const Level_20* level = root->GetComponent<Level_20>();
    if (!level) continue;  // a cutting level counts nothing down
    const Text* label = level->tmpTime.get();
    ASSERT_NE(label, nullptr);
    shipped.Frames(1);  // colliders reach the physics world
    // The level camera shows 10 units over the 1920 canvas units of the reference screen, both
    // centred on the origin: the label's place in canvas units is its place in world units.
    constexpr float kCanvasPerUnit = 1920.0f / 10;
    Vec3 corners[4];
    label->rectTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the label, here
    // brought from canvas to world units.
    const Vec2 centre = ((corners[0] + corners[2]) * 0.5f).xy() / kCanvasPerUnit;
    // A digit of the label's font measures about 0.6 by 0.72 of its size, centred on the label.
    const Vec2 half = Vec2{0.3f, 0.36f} * (label->fontSize() / kCanvasPerUnit);
    auto overlaps = [&](Vec2 lo, Vec2 hi) {
      // Two boxes overlap when they do so on both axes. The comparisons are strict, so boxes that
      // just touch do not count.
      return lo.x < centre.x + half.x && hi.x > centre.x - half.x && lo.y < centre.y + half.y &&
             hi.y > centre.y - half.y;
    };
    for (const CloundBoom* cloud : shipped.engine.FindObjectsOfType<CloundBoom>(true)) {
      const SpriteRenderer* art = cloud->gameObject()->GetComponent<SpriteRenderer>();
      ASSERT_TRUE(art && art->sprite());
      const Vec2 size = art->sprite()->size() * 0.5f;
      const Vec2 from = cloud->transform()->position().xy();
      // A cloud without an end point is tested where it stands.
      const Vec2 to = cloud->endPoint.get() ? cloud->endPoint->position().xy() : from;
      // One box around the whole flight: from (-2, 3) to (2, 3) with a half size of (1, 0.5) it
      // reaches from (-3, 2.5) to (3, 3.5).
      const Vec2 lo{std::min(from.x, to.x) - size.x, std::min(from.y, to.y) - size.y};
      const Vec2 hi{std::max(from.x, to.x) + size.x, std::max(from.y, to.y) + size.y};
      EXPECT_FALSE(overlaps(lo, hi)) << "the cloud flies across the countdown";
    }
    for (const Collider2D* zone : shipped.engine.FindObjectsOfType<Collider2D>(true)) {
      if (!zone->gameObject()->CompareTag(DrawPhysicInputAntiDrag::antiDragTag)) continue;
      const Bounds b = zone->bounds();
      EXPECT_FALSE(overlaps(b.min().xy(), b.max().xy())) << "the countdown lies on " << zone->gameObject()->name();
    }
    ++checked;
  }
  // Levels without a Level_20 are skipped above, so this count keeps the test from passing with
  // next to nothing examined.
  EXPECT_GT(checked, 30) << "the survival levels were found";
}

}  // namespace
}  // namespace tw::testing
