// The cutting levels: what one swipe cuts, what it frees, where the freed things land, and the
// swipe's visible trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_core/level_item.h"
#include "levels/save/cut_mesh.h"
#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/joints2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "support/shipped_level.h"

namespace tw::testing {
namespace {

std::shared_ptr<Sprite> Picture() {
  // 170 px at 170 px a unit: one unit square around the origin, stretched by the object's use.
  return Sprite::Load((ContentRoot() / "sprites/levels/save/common/rock.svg").string(), 170);
}

// A small cutting scene: a level with its cutter, the girl on the left, the zombie on the right,
// each 1 x 2 on the ground at y 0, and whatever a case hangs above them.
struct CutScene {
  CutScene() {
    GameObject* root = engine.CreateObject("Level");
    level = root->AddComponent<LevelItem>();
    cutter = root->AddComponent<LinecastCutter>();
    cutter->manager = Ref<LevelItem>(level);
    input = root->AddComponent<CutMeshInput>();
    level->SetInputHandler(Ref<InputHandler>(input));
    GameObject* pieces = engine.CreateObject("Pieces", root);
    cutter->tfParent = Ref<Transform>(pieces->transform());
    GameObject* ground = engine.CreateObject("Ground", root);
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    ground->SetLayer(2);  // not cuttable

    girl = Character<CutMeshGirl, CapsuleCollider2D>("Girl", -2, root);
    zombie = Character<CutMeshZombie, BoxCollider2D>("Zombie", 2, root);
    girl->zombie = Ref<CutMeshZombie>(zombie);
    zombie->girl = Ref<CutMeshGirl>(girl);
  }

  template <class C, class Shape>
  C* Character(const std::string& name, float x, GameObject* root) {
    GameObject* o = engine.CreateObject(name, root);
    o->SetLayer(2);
    o->transform()->SetPosition({x, 1, 0});
    o->AddComponent<SpriteRenderer>()->SetSprite(Picture());
    o->AddComponent<Shape>()->SetSize({1, 2});
    return o->AddComponent<C>();
  }

  // A static pictured rope from y 6 down to y 3 at `x`, ending in a weight when asked; its origin
  // is at the top, so a cut keeps the top and drops the rest.
  GameObject* Rope(float x, bool weight) {
    GameObject* o = engine.CreateObject("Rope");
    o->SetTag("Cutting");
    o->transform()->SetPosition({x, 6, 0});
    o->AddComponent<SpriteRenderer>()->SetSprite(Picture());
    o->transform()->SetLocalScale({0.6f, 6, 1});  // the picture spans y 3 to 9 and x ± 0.3
    auto* line = o->AddComponent<BoxCollider2D>();
    line->SetSize({0.1f, 0.5f});
    line->SetOffset({0, -0.25f});  // y 4.5 to 6 in the world
    if (weight) {
      auto* box = o->AddComponent<BoxCollider2D>();
      box->SetSize({1, 0.16f});
      box->SetOffset({0, -0.42f});  // about y 3 to 4
      box->SetDensity(4);
    }
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    return o;
  }

  // A dynamic crate held 1.5 below `rope`'s hook by a rope joint to the rope's body.
  GameObject* HungCrate(GameObject* rope, Vec2 at, const std::string& tag = "Cutting") {
    GameObject* o = engine.CreateObject("Crate");
    o->SetTag(tag);
    o->transform()->SetPosition({at, 0});
    o->AddComponent<SpriteRenderer>()->SetSprite(Picture());
    o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    o->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
    auto* j = o->AddComponent<DistanceJoint2D>();
    j->SetConnectedBody(rope->GetComponent<Rigidbody2D>());
    j->SetConnectedAnchor({0, -1.5f});
    j->SetAnchor({0, 0.4f});
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }

  Engine engine;
  LevelItem* level = nullptr;
  LinecastCutter* cutter = nullptr;
  CutMeshInput* input = nullptr;
  CutMeshGirl* girl = nullptr;
  CutMeshZombie* zombie = nullptr;
};

class CuttingTest : public ::testing::Test, public CutScene {};

TEST(Cutting, OneSwipeDecidesWhoIsHit) {
  struct Case {
    const char* name;
    Vec2 from, to;
    bool inputAfter, zombieDead, girlLost;
  };
  // The zombie's rope drops a weight at x 2; the girl's rope holds a crate by a joint at x -2.
  const Case cases[] = {
      {"a cut that frees the weight onto the zombie", {1, 5}, {3, 5}, false, true, false},
      {"a cut through the girl's rope drops her crate on her", {-3, 5.2f}, {-1, 5.2f}, false, false, true},
      {"a cut that misses everything", {-1, 5}, {1, 5}, true, false, false},
      {"a swipe too short to cut (a tap)", {2, 5}, {2, 5}, true, false, false},
      {"a cut across both ropes cuts both", {-3, 5}, {3, 5}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CutScene scene;
    GameObject* zombieRope = scene.Rope(2, true);
    GameObject* girlRope = scene.Rope(-2, false);
    scene.HungCrate(girlRope, {-2, 3.6f});
    scene.Frames(30);  // the crate settles on its rope
    scene.cutter->LinecastCut(c.from, c.to);
    EXPECT_EQ(scene.input->isActive, c.inputAfter);
    scene.Frames(90);
    EXPECT_EQ(scene.zombie->isDead, c.zombieDead);
    EXPECT_EQ(scene.girl->isLose, c.girlLost);
    EXPECT_EQ(zombieRope->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static)
        << "the part left on the hook stays put";
  }
}

TEST_F(CuttingTest, APieceCutFromAMovingBodyFliesOnWithItsVelocity) {
  GameObject* rope = Rope(0, true);
  auto* body = rope->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetVelocity({3, 0});
  Frames(1);
  const float x = rope->transform()->position().x;
  cutter->LinecastCut({x - 1, 5}, {x + 1, 5});
  GameObject* cutOff = engine.Find("Level/Pieces/Rope (cut)");
  ASSERT_NE(cutOff, nullptr) << "the cut-off piece goes under the pieces' parent";
  auto* piece = cutOff->GetComponent<Rigidbody2D>();
  EXPECT_EQ(piece->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_NEAR(piece->velocity().x, 3, 1e-4);
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
  Frames(20);
  EXPECT_GT(piece->position().x, x + 0.8f) << "the piece keeps going the way the rope swung";
}

TEST_F(CuttingTest, ABallCutFromASwingingRopeFliesOnAtTheSpeedOfTheBall) {
  // A rope with a round weight at its end, hinged at the top and let go 40 degrees out.
  GameObject* o = engine.CreateObject("Swing");
  o->transform()->SetPosition({0, 6, 0});
  o->transform()->SetEulerAngles({0, 0, 40});
  // The building site's wrecking ball: its picture hangs 3.65 units below the hinge.
  o->AddComponent<SpriteRenderer>()->SetSprite(
      Sprite::Load((ContentRoot() / "sprites/levels/save/18/wrecking_ball.svg").string(), 192, {0.5f, 0.9726f}));
  auto* rope = o->AddComponent<BoxCollider2D>();
  rope->SetSize({0.12f, 2.5f});
  rope->SetOffset({0, -1.3f});
  rope->SetDensity(0.5f);
  auto* ball = o->AddComponent<CircleCollider2D>();
  ball->SetRadius(0.45f);
  ball->SetOffset({0, -3.0f});
  ball->SetDensity(4);
  auto* body = o->AddComponent<Rigidbody2D>();
  body->SetUseAutoMass(true);
  o->AddComponent<HingeJoint2D>();
  Frames(40);  // near the bottom of the swing, moving fast
  const float wholeMass = body->mass();
  const Vec2 ballSpeed = body->velocity();  // the centre of mass sits in the ball
  const Vec2 hinge{0, 6};
  const Vec2 cutAt = hinge + (body->worldCenterOfMass() - hinge) * 0.2f;
  const Vec2 across{-(body->worldCenterOfMass() - hinge).y, (body->worldCenterOfMass() - hinge).x};
  cutter->LinecastCut(cutAt - across * 0.3f, cutAt + across * 0.3f);
  GameObject* cutOff = engine.Find("Level/Pieces/Swing (cut)");
  ASSERT_NE(cutOff, nullptr);
  auto* piece = cutOff->GetComponent<Rigidbody2D>();
  Frames(1);
  EXPECT_GT(piece->mass(), 0.9f * wholeMass) << "the ball went with the piece, not with the stub";
  EXPECT_NEAR(piece->velocity().x, ballSpeed.x, 0.15f * ballSpeed.Length());
  EXPECT_NEAR(piece->velocity().y, ballSpeed.y - 9.81f / 60, 0.15f * ballSpeed.Length());
  EXPECT_GT(ballSpeed.Length(), 2.f) << "the swing was under way";
}

TEST_F(CuttingTest, ACrateOnTwoRopesSwingsOnTheOtherWhenOneIsCut) {
  GameObject* left = Rope(-1, false);
  GameObject* right = Rope(1, false);
  GameObject* crate = HungCrate(left, {0, 3.6f});
  auto* second = crate->AddComponent<DistanceJoint2D>();
  second->SetConnectedBody(right->GetComponent<Rigidbody2D>());
  second->SetConnectedAnchor({0, -1.5f});
  Frames(30);
  const Vec2 before = crate->transform()->position().xy();
  cutter->LinecastCut({-1.5f, 5}, {-0.5f, 5});
  ASSERT_NE(crate->GetComponent<DistanceJoint2D>()->connectedBody(), left->GetComponent<Rigidbody2D>())
      << "the cut rope let go";
  EXPECT_EQ(second->connectedBody(), right->GetComponent<Rigidbody2D>()) << "the other rope still holds";
  Frames(60);
  const Vec2 after = crate->transform()->position().xy();
  EXPECT_GT(after.x, before.x + 0.2f) << "it swings towards the rope that holds it";
  EXPECT_GT(after.y, 2.f) << "and does not fall";
}

TEST(Cutting, AFreedThingThatReachesAnAnchorIsHeldAtItsStartPlusTheOffset) {
  struct Case {
    const char* name;
    std::string anchorTag;  // what the crate looks for
    bool caught;
  };
  const Case cases[] = {
      {"an anchor of the tag it looks for", "CutMeshAnchor", true},
      {"any anchor when the tag is empty", "", true},
      {"an anchor with another tag", "Hook", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CutScene scene;
    GameObject* rope = scene.Rope(2, false);
    rope->SetTag("Untagged");  // only the crate can hurt the zombie here
    GameObject* net = scene.engine.CreateObject("Net");
    net->SetTag("CutMeshAnchor");
    net->transform()->SetPosition({2, 2.4f, 0});
    auto* trigger = net->AddComponent<BoxCollider2D>();
    trigger->SetSize({2, 0.3f});
    trigger->SetTrigger(true);
    net->AddComponent<CutMeshAnchor>()->offset = {0.5f, -1.2f, 0};
    GameObject* crate = scene.HungCrate(rope, {2, 3.6f});
    crate->transform()->SetEulerAngles({0, 0, 10});
    auto* detect = crate->AddComponent<DetectAnchor>();
    detect->anchorTag = c.anchorTag;
    detect->Awake();  // the pose it starts the level in
    const Vec3 start = crate->transform()->position();
    scene.Frames(1);
    scene.cutter->LinecastCut({1, 5}, {3, 5});
    scene.Frames(120);
    EXPECT_EQ(scene.zombie->isDead, !c.caught);
    EXPECT_EQ(detect->held, c.caught);
    if (c.caught) {
      EXPECT_NEAR(crate->transform()->position().x, start.x + 0.5f, 1e-3);
      EXPECT_NEAR(crate->transform()->position().y, start.y - 1.2f, 1e-3);
      EXPECT_NEAR(crate->transform()->eulerAngles().z, 10, 1e-2) << "its first rotation back";
      EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    }
  }
}

TEST_F(CuttingTest, TheTrailFollowsTheHeldButtonAndGoesWhenItLifts) {
  GameObject* camObject = engine.CreateObject("Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  GameObject* o = engine.CreateObject("Trail");
  auto* trail = o->AddComponent<MouseInputRepresentationBehaviour>();
  auto* line = o->AddComponent<LineRenderer>();
  trail->lineRenderer = Ref<LineRenderer>(line);
  Frames(1);
  EXPECT_FALSE(line->enabled()) << "no trail before a press";
  EXPECT_EQ(line->sortingLayerName(), "Foreground");

  Input& in = Input::Of(engine);
  in.MouseButton(0, true, {540, 960});
  Frames(1);
  in.MouseMove({840, 960});
  Frames(1);
  ASSERT_TRUE(line->enabled());
  ASSERT_EQ(line->positionCount(), 2);
  const Vec3 from = cam->ScreenToWorldPoint({540, 960, 0}), to = cam->ScreenToWorldPoint({840, 960, 0});
  EXPECT_NEAR(line->GetPosition(0).x, from.x, 1e-4);
  EXPECT_NEAR(line->GetPosition(1).x, to.x, 1e-4);
  EXPECT_EQ(line->GetPosition(1).z, 0.f);
  in.MouseButton(0, false, {840, 960});
  Frames(1);
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->positionCount(), 0);

  // A press on a button is the button's: no trail.
  in.SetPointerOverUIHook([](int) { return true; });
  in.MouseButton(0, true, {540, 960});
  Frames(1);
  in.MouseMove({700, 960});
  Frames(1);
  EXPECT_FALSE(line->enabled());
}

TEST(Cutting, TheWarehouseChainHangsInLineAndFallsSlackWhenItsRopeIsCut) {
  // The shipped level: a chain of hinged links from the pulley to the crate, held by the rope.
  test::ShippedLevel level;
  Engine& engine = level.engine;
  GameObject* root = level.Load("levels/main/26.json");
  ASSERT_NE(root, nullptr);
  auto frames = [&](int n) { level.Frames(n); };
  std::vector<Transform*> links;
  for (int i = 0; i < 10; ++i) {
    GameObject* link = engine.Find(root->name() + "/Link" + std::to_string(i));
    ASSERT_NE(link, nullptr) << i;
    links.push_back(link->transform());
  }
  Transform* crate = engine.Find(root->name() + "/Crate")->transform();
  frames(120);
  for (std::size_t i = 1; i < links.size(); ++i) {
    const Vec2 step = links[i - 1]->position().xy() - links[i]->position().xy();
    EXPECT_NEAR(step.x, 0, 0.01f) << "link " << i << " hangs straight under the one above";
    EXPECT_NEAR(step.y, 0.1875f, 0.01f) << "link " << i << " is not pulled out by the crate";
  }
  const float crateHung = crate->position().y;

  // The winning swipe across the rope by the girl, in world units.
  root->GetComponent<LinecastCutter>()->LinecastCut({-1.302f, 1.099f}, {-0.698f, 0.448f});
  frames(240);
  EXPECT_LT(crate->position().y, crateHung - 1.5f) << "the crate fell";
  // Held straight, as a pole standing or lying, the far end would be nearly two units from the
  // crate's hook; slack, the links heap up near it.
  float farthest = 0;
  for (Transform* link : links)
    farthest = std::max(farthest, (link->position().xy() - crate->position().xy()).Length());
  EXPECT_LT(farthest, 1.0f) << "the chain lies slack on the crate";
}

}  // namespace
}  // namespace tw::testing
