// Every platform component type can be placed in content: a template with typical fields
// loads and builds, bad values name where they sit, and the game's own content passes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <string>
#include <vector>

#include "support/content_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/physics/joints2d.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform_setup.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/run_binary.h"

namespace tw::testing {
namespace {

// Loads JSON templates through a TemplateLibrary and checks both outcomes: the objects built from
// good content and the errors raised for bad content. The good path instantiates one template into
// an engine, walks the tree for its component types, then reads fields back through getters, so a
// value has to survive parsing, building and reference resolution. The bad path writes small
// templates into a scratch directory and checks where the thrown ContentError points as well as
// what it says. Both share the fixture's registry, which must be filled before a library is made
// from it. The last test runs the real binary instead.
const std::string kTestContent = std::string(TW_TEST_DATA_DIR) + "/content";

// Looks up a component by object path relative to the root, where an empty path means the root
// itself. It returns a reference, so it has no null to hand back: a missing object or component
// throws with the path in the message, and that ends the calling test at the first bad lookup.
template <class T>
T& Get(GameObject* root, std::string_view path) {
  Transform* found = path.empty() ? root->transform() : root->transform()->Find(path);
  GameObject* o = found ? found->gameObject() : nullptr;
  if (!o) throw std::runtime_error("no object " + std::string(path));
  T* c = o->GetComponent<T>();
  if (!c) throw std::runtime_error(std::string(path) + " lacks the component");
  return *c;
}

// GoogleTest builds this fixture anew for each test, so objects built in one test never show up in
// another's engine.
class PlatformComponents : public ::testing::Test {
 protected:
  PlatformComponents() {
    RegisterPlatformComponents(registry);
    RegisterPlatformComponents(registry);  // a second call changes nothing
  }
  // Declared before the engine and therefore destroyed after it. The libraries in both tests are
  // given this same registry.
  ComponentRegistry registry;
  Engine engine;
};

TEST_F(PlatformComponents, ATemplateWithEveryTypeLoadsAndBuildsWithItsFields) {
  TemplateLibrary library(kTestContent, registry);
  GameObject* root = library.Load("platform/every_component.json").Instantiate(engine);
  ASSERT_NE(root, nullptr);

  // A set, because a type may sit on several objects: SpriteRenderer is on both Star and Twin but
  // counts once.
  std::set<std::string> types;
  std::vector<GameObject*> todo{root};
  // Walks the tree with an explicit stack. The visiting order does not matter, since the names end
  // up in a set.
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    // Asking for the base type Component yields the components of every kind on the object. Those
    // with an empty type name are skipped, or the empty string would land in the set and break the
    // comparison below.
    for (Component* c : o->GetComponents<Component>())
      if (!c->TypeName().empty()) types.insert(std::string(c->TypeName()));
    for (GameObject* child : o->children()) todo.push_back(child);
  }
  const std::set<std::string> expected = {
      "AudioSource", "Camera", "SpriteRenderer", "SpriteMask", "LineRenderer", "MeshRenderer",
      "Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D", "PolygonCollider2D",
      "EdgeCollider2D", "TargetJoint2D", "HingeJoint2D", "DistanceJoint2D", "Canvas", "Image", "Text",
      "Button", "CanvasGroup", "GridLayoutGroup"};
  // Equality works both ways: a type missing from the template fails, and so does one that the
  // list does not mention. Adding a type to the template means adding it to the list too.
  EXPECT_EQ(types, expected);
  // Looks up the names the components report about themselves, so TypeName and the registry's key
  // have to agree.
  for (const auto& name : expected) EXPECT_NE(registry.Find(name), nullptr) << name;

  auto& audio = Get<AudioSource>(root, "");
  EXPECT_FLOAT_EQ(audio.volume(), 0.5f);
  EXPECT_TRUE(audio.loop());

  auto& cam = Get<Camera>(root, "Camera");
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 6);
  EXPECT_FLOAT_EQ(cam.depth(), 2);
  EXPECT_EQ(cam.clearFlags(), Camera::ClearFlags::Nothing);
  // One layer left out and one kept: a mask that let everything or nothing through would fail one
  // of the two checks.
  EXPECT_FALSE(cam.Sees(5));
  EXPECT_TRUE(cam.Sees(0));
  EXPECT_EQ(cam.rect(), (Rect{0.25f, 0, 0.5f, 1}));
  EXPECT_EQ(Camera::main(), &cam) << "the MainCamera tag makes it the main camera";

  auto& sprite = Get<SpriteRenderer>(root, "Star");
  // ASSERT rather than EXPECT, because the next lines dereference the sprite and must not run
  // without one.
  ASSERT_TRUE(sprite.sprite());
  EXPECT_FLOAT_EQ(sprite.sprite()->pixelsPerUnit(), 50);
  EXPECT_EQ(sprite.sprite()->pivot(), (Vec2{0.5f, 0}));
  EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_TRUE(sprite.flipX());
  EXPECT_EQ(sprite.sortingLayerName(), "Front");
  EXPECT_EQ(sprite.sortingOrder(), 3);
  EXPECT_EQ(sprite.maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
  EXPECT_EQ(Get<SpriteRenderer>(root, "Twin").sprite(), sprite.sprite()) << "one sprite through the cache";
  ASSERT_TRUE(Get<SpriteMask>(root, "Star").sprite());
  EXPECT_EQ(Get<SpriteMask>(root, "Star").sprite()->pixelWidth(), 8) << "a PNG sprite";

  auto& line = Get<LineRenderer>(root, "Path");
  EXPECT_EQ(line.positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 1, 2}, {2, 0, 0}}));
  EXPECT_FLOAT_EQ(line.endWidth(), 0.3f);
  EXPECT_EQ(line.endColor(), (Color{0, 0, 1, 1}));
  EXPECT_TRUE(line.loop());
  EXPECT_FALSE(line.useWorldSpace());
  auto& mesh = Get<MeshRenderer>(root, "Path");
  EXPECT_EQ(mesh.mesh().triangles, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(mesh.sprite());
  EXPECT_EQ(mesh.sortingOrder(), -2);

  auto& body = Get<Rigidbody2D>(root, "Star");
  EXPECT_EQ(body.bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(body.gravityScale(), 0.5f);
  // The flags are combined into one value, and exact equality also fails if an extra constraint
  // bit is set.
  EXPECT_EQ(body.constraints(), kFreezePositionX | kFreezeRotation);
  EXPECT_FLOAT_EQ(body.mass(), 2.5f);
  ASSERT_TRUE(body.sharedMaterial());
  EXPECT_EQ(body.sharedMaterial()->name(), "ice");
  EXPECT_FLOAT_EQ(body.sharedMaterial()->bounciness(), 0.2f);
  auto& box = Get<BoxCollider2D>(root, "Star");
  EXPECT_EQ(box.size(), (Vec2{2, 1}));
  EXPECT_EQ(box.offset(), (Vec2{0.5f, 0}));
  EXPECT_TRUE(box.isTrigger());
  EXPECT_FLOAT_EQ(Get<CircleCollider2D>(root, "Star").density(), 3);
  EXPECT_EQ(Get<CapsuleCollider2D>(root, "Twin").direction(), CapsuleDirection2D::Horizontal);
  auto& polygon = Get<PolygonCollider2D>(root, "Twin");
  // Stops the test before GetPath(0) if there is no path to read.
  ASSERT_EQ(polygon.pathCount(), 1);
  EXPECT_EQ(polygon.GetPath(0).size(), 5u);
  EXPECT_EQ(Get<EdgeCollider2D>(root, "Twin").points().size(), 3u);
  EXPECT_EQ(Get<TargetJoint2D>(root, "Twin").target(), (Vec2{3, 4}));
  EXPECT_EQ(Get<TargetJoint2D>(root, "Twin").connectedBody(), nullptr) << "no connected body: the world";
  auto& hinge = Get<HingeJoint2D>(root, "Twin");
  // Compares addresses: the reference in Twin's joint must resolve to the body built on Star in
  // this very instance, not to an equal copy.
  EXPECT_EQ(hinge.connectedBody(), &body);
  EXPECT_FLOAT_EQ(hinge.motor().motorSpeed, 90);
  EXPECT_FLOAT_EQ(hinge.limits().max, 45);
  auto& rope = Get<DistanceJoint2D>(root, "Twin");
  EXPECT_EQ(rope.connectedBody(), &body);
  EXPECT_FALSE(rope.autoConfigureDistance());
  EXPECT_TRUE(rope.maxDistanceOnly());

  auto& canvas = Get<Canvas>(root, "Canvas");
  // Another reference between objects, here from the canvas to the camera elsewhere in the same
  // tree.
  EXPECT_EQ(canvas.worldCamera(), &cam);
  EXPECT_EQ(canvas.renderMode(), Canvas::RenderMode::World);
  EXPECT_EQ(canvas.referenceResolution(), (Vec2{720, 1280}));
  auto& ring = Get<Image>(root, "Canvas/Ring");
  EXPECT_EQ(ring.type(), Image::Type::Filled);
  EXPECT_EQ(ring.fillMethod(), Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(ring.fillAmount(), 0.25f);
  EXPECT_FALSE(ring.raycastTarget());
  auto& text = Get<Text>(root, "Canvas/Title");
  EXPECT_EQ(text.fontSize(), 52);
  EXPECT_EQ(text.horizontalAlignment(), HorizontalAlign::Right);
  EXPECT_EQ(text.verticalAlignment(), VerticalAlign::Bottom);
  EXPECT_TRUE(text.bestFit());
  EXPECT_EQ(text.bestFitMinSize(), 20);
  EXPECT_EQ(text.bestFitMaxSize(), 60);
  EXPECT_FALSE(text.richText());
  auto& button = Get<Button>(root, "Canvas/Play");
  EXPECT_FALSE(button.interactable());
  // The button sits on Play while its graphic is the Image on Ring, so this reference crosses
  // between two children of the canvas.
  EXPECT_EQ(button.targetGraphic(), &ring);
  // 128 / 255 is about 0.502, not exactly one half, so the expected value is written as the
  // division.
  EXPECT_EQ(button.colors().pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
  EXPECT_FLOAT_EQ(button.colors().colorMultiplier, 2);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>(root, "Canvas/Play").alpha(), 0.5f);
  EXPECT_FALSE(Get<CanvasGroup>(root, "Canvas/Play").blocksRaycasts());
  auto& grid = Get<GridLayoutGroup>(root, "Canvas/List");
  EXPECT_EQ(grid.cellSize(), (Vec2{80, 60}));
  EXPECT_EQ(grid.padding(), (RectOffset{10, 0, 20, 0}));
  EXPECT_EQ(grid.startCorner(), GridLayoutGroup::Corner::LowerRight);
  EXPECT_EQ(grid.childAlignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(grid.constraintCount(), 3);

  // The frame runs with the built objects: bodies and joints enter the physics world.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(body.inWorld());
  EXPECT_TRUE(hinge.inWorld());
}

// One row of the table below. The file and the object path are the same for every row, so they are
// checked in the loop and have no field here.
struct BadValue {
  // Only labels the failure messages, to tell which row went wrong.
  const char* what;
  const char* component;  // the component JSON, on the object Root/Thing
  // The component name expected in the error's location, the same as the "type" in the row's JSON.
  const char* type;
  // The full path to the bad value: an index for a list element, as in "constraints[0]", and a dot
  // for a nested key, as in "sprite.file".
  const char* field;
  // A part of the message, matched as a substring, so the wording around it can change freely.
  const char* fault;
};

// Only Load is called, never Instantiate: a bad value has to be caught while the template is read,
// including a reference to an object that lacks the needed component.
TEST_F(PlatformComponents, BadValuesNameFileObjectComponentAndField) {
  // The field names the innermost bad value where there is one: the first polygon path has three
  // points and passes, so the error sits at "paths[1]". An unknown key is reported on the object
  // that holds it, so 'ppu' is an error of "sprite", not of "sprite.ppu". The bad mesh has two
  // vertices, so its triangle index 2 points past the end.
  const BadValue cases[] = {
      {"bad enum name", R"({"type": "SpriteRenderer", "maskInteraction": "Inside"})", "SpriteRenderer",
       "maskInteraction", "bad enum name 'Inside'"},
      {"bad flag in a list", R"({"type": "Rigidbody2D", "constraints": ["FreezeZ"]})", "Rigidbody2D",
       "constraints[0]", "bad enum name 'FreezeZ'"},
      {"wrong type", R"({"type": "Text", "fontSize": "big"})", "Text", "fontSize", "expected a whole number"},
      {"missing sprite file", R"({"type": "Image", "sprite": "sprites/none.svg"})", "Image", "sprite",
       "'sprites/none.svg' does not exist"},
      {"missing sprite file in an object", R"({"type": "SpriteMask", "sprite": {"file": "sprites/none.png"}})",
       "SpriteMask", "sprite.file", "'sprites/none.png' does not exist"},
      {"sprite that is no image", R"({"type": "SpriteRenderer", "sprite": "sprites/broken.svg"})",
       "SpriteRenderer", "sprite", "not an SVG or PNG image"},
      {"sprite without pixels per unit", R"({"type": "SpriteRenderer", "sprite": {"file": "sprites/dot.png",
       "pixelsPerUnit": 0}})", "SpriteRenderer", "sprite.pixelsPerUnit", "must be positive"},
      {"unknown sprite key", R"({"type": "SpriteRenderer", "sprite": {"file": "sprites/dot.png", "ppu": 2}})",
       "SpriteRenderer", "sprite", "unknown key 'ppu'"},
      {"mask without a sprite", R"({"type": "SpriteMask"})", "SpriteMask", "sprite", "missing required field"},
      {"unknown layer", R"({"type": "Camera", "cullingMask": ["Default", "Enemies"]})", "Camera",
       "cullingMask[1]", "no layer is named 'Enemies'"},
      {"bad mesh", R"({"type": "MeshRenderer", "mesh": {"vertices": [[0, 0], [1, 0]], "triangles": [0, 1, 2]}})",
       "MeshRenderer", "mesh", "bad mesh"},
      {"short polygon path", R"({"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [1, 1]], [[0, 0], [1, 1]]]})",
       "PolygonCollider2D", "paths[1]", "at least 3 points, got 2"},
      {"short edge", R"({"type": "EdgeCollider2D", "points": [[0, 0]]})", "EdgeCollider2D", "points",
       "at least 2 points"},
      {"negative friction", R"({"type": "BoxCollider2D", "material": {"friction": -1}})", "BoxCollider2D",
       "material.friction", "cannot be negative"},
      {"text as a size", R"({"type": "CircleCollider2D", "radius": "1"})", "CircleCollider2D", "radius",
       "expected a number"},
      {"joint to an object without a body", R"({"type": "HingeJoint2D", "connectedBody": {"ref": "Root"}})",
       "HingeJoint2D", "connectedBody", "has no Rigidbody2D"},
      {"camera reference to a plain object", R"({"type": "Canvas", "worldCamera": {"ref": "Root"}})", "Canvas",
       "worldCamera", "has no Camera"},
      {"bad padding key", R"({"type": "GridLayoutGroup", "padding": {"inner": 2}})", "GridLayoutGroup", "padding",
       "unknown key 'inner'"},
      {"bad colour", R"({"type": "Button", "pressedColor": "grey"})", "Button", "pressedColor", "bad colour"},
  };
  ScratchContent content;
  // The lambda is called on the spot and returns the whole file as a string. With a real image in
  // place, the rows that use dot.png fail on the key they are about and not on a missing file.
  content.Write("sprites/dot.png", [] {
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line endings.
    std::ifstream in(kTestContent + "/sprites/dot.png", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }());
  // This file exists but holds no picture, which separates the "not an SVG or PNG image" error
  // from the one for a missing file.
  content.Write("sprites/broken.svg", "this is not a picture");
  for (const auto& c : cases) {
    // Overwrites the same file for each row. The nesting of Thing under Root is what gives the
    // expected object path "Root/Thing".
    content.Write("templates/bad.json", std::string(R"({"name": "Root", "children": [{"name": "Thing",
        "components": [)") + c.component + "]}]}");
    // A new library per row, so nothing kept from the previous row's bad.json can answer for this
    // one.
    TemplateLibrary library(content.root(), registry);
    try {
      library.Load("templates/bad.json");
      // Reached only when Load returns. It records a failure without leaving the loop, so the
      // remaining rows are still tried.
      ADD_FAILURE() << c.what << ": loaded without an error";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.where().file, "templates/bad.json") << c.what;
      EXPECT_EQ(e.where().object, "Root/Thing") << c.what;
      EXPECT_EQ(e.where().component, c.type) << c.what;
      EXPECT_EQ(e.where().field, c.field) << c.what << ": " << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(GameContent, TheBinaryVerifiesTheRepositoryContent) {
  const test::Result r = test::RunBinary({"--verify-content"});
  EXPECT_EQ(r.code, 0) << r.out;
  // rfind with position 0 can match only at the very start, so this is a prefix test: the result
  // is 0 or npos.
  EXPECT_EQ(r.out.rfind("content OK: ", 0), 0u) << r.out;
}

}  // namespace
}  // namespace tw::testing
