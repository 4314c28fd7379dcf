// Draw order: sorting layers, orders in layer, distance along the view, creation order;
// what a camera sees; and which object lies on top for pointer queries.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tw {
namespace {

// Sets up sprites and canvases before one camera and checks which is drawn over which. Two routes
// to the answer are tested: Order lists the names of the drawables the render system finds
// visible, first drawn first, so the last name lies on top, while TopmostDrawn, DrawOrderOf and
// DrawsBefore rank given objects without a camera. Sorting layers are shared outside the engine,
// so the fixture resets them both before and after each test, and a test registers its own layers
// before its sprites name them.
class DrawOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    SortingLayers::Reset();
    GameObject* cam = engine.CreateObject("camera");
    cam->SetTag("MainCamera");
    // The camera looks towards positive z, so a smaller z is nearer: sprites at z -1, 0 and 3 are
    // 9, 10 and 13 units away.
    cam->transform()->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  void TearDown() override { SortingLayers::Reset(); }
  SpriteRenderer* Sprite(const char* name, const char* layer, int order, float z = 0,
                         GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform()->SetLocalPosition({0, 0, z});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (Drawable* d : RenderSystem::Of(engine).VisibleDrawables(engine, *camera))
      names.push_back(d->gameObject()->name());
    return names;
  }
  Engine engine;
  Camera* camera = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrder, LayerThenOrderThenFartherFirstThenCreation) {
  SortingLayers::Add("Characters");  // after Default
  SortingLayers::Set("Back", -1);
  // The order of -50 would put this sprite first if layers did not count before orders; the sprite
  // "back", with its order of 100, checks the same from the other end.
  Sprite("char", "Characters", -50);
  Sprite("front", "Default", 2);
  Sprite("tie-first", "Default", 1);
  Sprite("tie-second", "Default", 1);
  Sprite("near", "Default", 1, -1);  // nearer the camera: on top of its ties
  Sprite("far", "Default", 1, 3);
  Sprite("back", "Back", 100);
  EXPECT_EQ(Order(), (Names{"back", "far", "tie-first", "tie-second", "near", "front", "char"}));
  // Creation order, not the order the engine happens to list components in, breaks ties.
  EXPECT_EQ(Order(), Order());
}

TEST_F(DrawOrder, UnknownLayersDrawAsDefaultAndSayWhy) {
  // Capturing starts before the sprites exist, so the message is caught whether it is logged on
  // naming the layer or on drawing.
  log::Capture capture;
  // Created first yet expected last, which shows that its order of 1 is compared within Default.
  Sprite("a", "Nowhere", 1);
  Sprite("b", "Default", 0);
  EXPECT_EQ(Order(), (Names{"b", "a"}));
  EXPECT_TRUE(capture.Contains("unknown sorting layer 'Nowhere'"));
}

TEST_F(DrawOrder, CamerasSeeOnlyTheLayersOfTheirMaskAndOnlyLiveDrawables) {
  Sprite("world", "Default", 0);
  SpriteRenderer* ui = Sprite("ui", "Default", 0);
  ui->gameObject()->SetLayer(5);
  SpriteRenderer* off = Sprite("off", "Default", 0);
  off->SetEnabled(false);
  Sprite("hidden", "Default", 0)->gameObject()->SetActive(false);
  // Clears bit 5 alone, so "ui" drops out by its layer, while "off" and "hidden" stay in the mask
  // and are missing only because one has its renderer disabled and the other its object inactive.
  camera->SetCullingMask(~(1u << 5));
  EXPECT_EQ(Order(), (Names{"world"}));
  camera->SetCullingMask(1u << 5);
  EXPECT_EQ(Order(), (Names{"ui"}));
}

TEST_F(DrawOrder, TopmostDrawnFollowsTheDrawOrderAndRanksUndrawnObjectsLast) {
  GameObject* low = Sprite("low", "Default", 0)->gameObject();
  GameObject* high = Sprite("high", "Default", 3)->gameObject();
  GameObject* plain = engine.CreateObject("plain");
  // The undrawn object comes first and the winner in the middle, so picking by place in the array
  // would fail.
  GameObject* objects[] = {plain, high, low};
  EXPECT_EQ(TopmostDrawn(objects), high);
  GameObject* undrawn[] = {plain};
  EXPECT_EQ(TopmostDrawn(undrawn), plain);
  EXPECT_FALSE(DrawOrderOf(*plain).has_value());
  EXPECT_TRUE(DrawsBefore(*DrawOrderOf(*low), *DrawOrderOf(*high)));
}

TEST_F(DrawOrder, ObjectsOnACanvasRankByHierarchyWithinTheCanvasOrder) {
  GameObject* canvasObj = engine.CreateObject("canvas", nullptr, true);
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->SetSortingOrder(5);
  GameObject* panel = engine.CreateObject("panel", canvasObj, true);
  panel->AddComponent<Image>();
  GameObject* button = engine.CreateObject("button", panel, true);
  button->AddComponent<Image>();
  GameObject* later = engine.CreateObject("later", canvasObj, true);
  later->AddComponent<Image>();
  GameObject* sprite = Sprite("sprite", "Default", 4)->gameObject();

  GameObject* all[] = {later, button, panel, sprite};
  EXPECT_EQ(TopmostDrawn(all), later) << "a later sibling covers an earlier one's children";
  GameObject* nested[] = {panel, button, sprite};
  EXPECT_EQ(TopmostDrawn(nested), button) << "children draw over their parent";
  later->SetAsFirstSibling();
  GameObject* moved[] = {later, panel};
  EXPECT_EQ(TopmostDrawn(moved), panel) << "sibling order decides, not creation";
  // Going from 5 to 3 moves the canvas below the sprite's order of 4, and the button goes down
  // with it.
  canvas->SetSortingOrder(3);
  GameObject* below[] = {button, sprite};
  EXPECT_EQ(TopmostDrawn(below), sprite) << "the canvas's own order places its whole tree";
  // The canvas draws its tree itself: only the canvas is a drawable of the camera.
  EXPECT_EQ(Order(), (Names{"canvas", "sprite"}));
}

TEST_F(DrawOrder, ANestedCanvasIsDrawnByTheOutermostOne) {
  GameObject* outer = engine.CreateObject("outer", nullptr, true);
  outer->AddComponent<Canvas>();
  GameObject* inner = engine.CreateObject("inner", outer, true);
  auto* innerCanvas = inner->AddComponent<Canvas>();
  EXPECT_FALSE(innerCanvas->isRootCanvas());
  EXPECT_EQ(innerCanvas->rootCanvas(), outer->GetComponent<Canvas>());
  // Listing "inner" as well would have the camera draw its tree a second time.
  EXPECT_EQ(Order(), (Names{"outer"}));
}

}  // namespace
}  // namespace tw
