// Content files: parsing once, building instances, and naming every fault precisely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/content_test_support.h"
#include "platform/content/content_error.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"

namespace tw::testing {
namespace {

// Loads JSON templates through TemplateLibrary, instantiates them in an Engine and inspects the
// resulting objects. Load returns a TemplateHandle, which can be instantiated repeatedly, with
// references resolved inside each new instance. The tests follow that path from file to object and
// then turn to caching and lifetime: a file is parsed once, a failed load leaves nothing behind,
// and handles outlive the library. The last test covers the clashes that ComponentRegistry
// refuses.
class ContentLoader : public ::testing::Test {
 protected:
  ContentLoader() { RegisterTestTypes(registry); }
  ComponentRegistry registry;
  Engine engine;
};

TEST_F(ContentLoader, TwoInstancesOfATemplateAreIndependentAndReferToThemselves) {
  TemplateLibrary library(std::string(TW_TEST_DATA_DIR) + "/content", registry);
  TemplateHandle panel = library.Load("templates/panel.json");
  GameObject* a = panel.Instantiate(engine);
  GameObject* b = panel.Instantiate(engine);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);

  // Both instances get the same checks, with expected pointers looked up under their own root, so
  // a reference that led into the other instance would fail.
  for (GameObject* root : {a, b}) {
    SCOPED_TRACE(root == a ? "first instance" : "second instance");
    GameObject* header = root->Find("Header");
    GameObject* body = root->Find("Body");
    GameObject* button = root->Find("Body/Button");
    ASSERT_TRUE(header && body && button);

    auto* rootLink = root->GetComponent<Link>();
    ASSERT_TRUE(rootLink);
    EXPECT_EQ(rootLink->target.get(), button);
    EXPECT_EQ(rootLink->dial.get(), header->GetComponent<Dial>());
    EXPECT_TRUE(rootLink->wiredAtAwake) << "Awake ran before the references were set";

    auto* link = button->GetComponent<Link>();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target.get(), root);
    EXPECT_EQ(link->tf.get(), body->transform());
    ASSERT_EQ(link->items.size(), 2u);
    EXPECT_EQ(link->items[0].get(), root->Find("Body/Item"));
    EXPECT_EQ(link->items[1].get(), root->Find("Body/Hidden"));
    // A nested template is held as a handle and not built along with its owner; the test
    // instantiates it itself further down.
    EXPECT_EQ(link->prefab.path(), "templates/star.json");
    // An asset keeps two paths: the one written in the content file and the resolved one on disk.
    EXPECT_EQ(link->sprite.path, "sprites/star.svg");
    EXPECT_TRUE(std::filesystem::exists(link->sprite.file));

    // Object properties and poses.
    EXPECT_EQ(root->tag(), "Level");
    EXPECT_EQ(root->layer(), 5);
    ASSERT_TRUE(root->rectTransform());
    EXPECT_EQ(root->rectTransform()->anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(header->rectTransform()->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(header->rectTransform()->anchoredPosition(), (Vec2{0, 800}));
    EXPECT_NEAR(body->transform()->localEulerAngles().z, 15, 1e-3);
    EXPECT_EQ(body->transform()->localScale(), (Vec3{2, 2, 1}));
    EXPECT_FALSE(root->Find("Body/Hidden")->activeSelf());
    auto dials = button->GetComponents<Dial>();
    ASSERT_EQ(dials.size(), 1u);
    EXPECT_FALSE(dials[0]->enabled());
    EXPECT_EQ(header->GetComponent<Dial>()->mode, Mode::Save);
  }
  // Changing one instance leaves the other alone.
  a->Find("Header")->GetComponent<Dial>()->count = 99;
  EXPECT_EQ(b->Find("Header")->GetComponent<Dial>()->count, 3);

  // The nested template reference builds on its own.
  GameObject* star = b->Find("Body/Button")->GetComponent<Link>()->prefab.Instantiate(engine, b);
  ASSERT_TRUE(star);
  EXPECT_EQ(star->parent(), b);
  EXPECT_EQ(star->transform()->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(star->transform()->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(star->GetComponent<Dial>()->speed, 2.5f);
}

TEST_F(ContentLoader, AFileIsParsedOnceAndInstancesNeedNoFile) {
  ScratchContent content;
  content.Write("templates/a.json", R"({"name": "A", "components": [{"type": "Dial", "count": 7}]})");
  TemplateLibrary library(content.root(), registry);
  TemplateHandle first = library.Load("templates/a.json");
  // With the file gone, the second Load can succeed only from the cache, and Instantiate only from
  // what was already parsed.
  std::filesystem::remove(content.root() / "templates/a.json");
  EXPECT_EQ(library.Load("templates/a.json"), first);
  GameObject* o = first.Instantiate(engine);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetComponent<Dial>()->count, 7);
  // Destroying an instance must leave the template intact, so the next one is built with count 7
  // again.
  engine.Destroy(o);
  EXPECT_EQ(first.Instantiate(engine)->GetComponent<Dial>()->count, 7);
}

TEST_F(ContentLoader, ValuesOfEveryKindAreReadWithCommentsInTheFile) {
  ScratchContent content;
  content.Write("templates/values.json", R"(
    // a line comment
    {
      "name": "V", /* a block comment */
      "components": [
        { "type": "Dial", "count": -4, "speed": 1.5, "on": true, "label": "hi",
          "mode": "erase", "size": [3, 4], "offset": [1, 2, 3], "tint": "#ff000080",
          "numbers": [1, 2, 3], "modes": ["save", "main"], "scaled": 0.5 },
        { "type": "Dial", "offset": [5, 6], "tint": [0, 0.5, 1] },
        { "type": "Dial", "tint": "#00FF00" },
        { "type": "Gauge", "max": 3, "title": "t" }
      ]
    })");
  TemplateLibrary library(content.root(), registry);
  GameObject* o = library.Load("templates/values.json").Instantiate(engine);
  auto dials = o->GetComponents<Dial>();
  ASSERT_EQ(dials.size(), 3u);
  const Dial& d = *dials[0];
  EXPECT_EQ(d.count, -4);
  EXPECT_FLOAT_EQ(d.speed, 1.5f);
  EXPECT_TRUE(d.on);
  EXPECT_EQ(d.label, "hi");
  EXPECT_EQ(d.mode, Mode::Erase);
  EXPECT_EQ(d.size, (Vec2{3, 4}));
  EXPECT_EQ(d.offset, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(d.tint.r, 1);
  EXPECT_FLOAT_EQ(d.tint.g, 0);
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(d.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(d.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.modes, (std::vector<Mode>{Mode::Save, Mode::Main}));
  // This field goes through a setter function, which turns the file's 0.5 into 5.
  EXPECT_FLOAT_EQ(d.scaled, 5);
  // Two numbers are enough for a three-part vector; z becomes 0.
  EXPECT_EQ(dials[1]->offset, (Vec3{5, 6, 0}));
  // Three components leave alpha at 1, and so does the six-digit hex form below.
  EXPECT_EQ(dials[1]->tint, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(dials[2]->tint, (Color{0, 1, 0, 1}));
  // Fields left out keep the construction default.
  EXPECT_EQ(dials[1]->count, 0);
  EXPECT_EQ(dials[1]->label, "");
  // The title's setter adds the brackets, so the file's "t" shows that the function ran and the
  // text was not stored directly.
  EXPECT_EQ(o->GetComponent<Gauge>()->title, "[t]");
}

TEST_F(ContentLoader, TemplatesMayReferToEachOtherInACycle) {
  ScratchContent content;
  content.Write("templates/a.json", R"({"name": "A", "components": [
      {"type": "Link", "target": {"ref": "A"}, "dial": {"ref": "A"}, "prefab": "templates/b.json"},
      {"type": "Dial"}]})");
  content.Write("templates/b.json", R"({"name": "B", "components": [
      {"type": "Link", "target": {"ref": "B"}, "dial": {"ref": "B"}, "prefab": "templates/a.json"},
      {"type": "Dial"}]})");
  // Declared outside the block so that it can be asked after the last handle is gone.
  TemplateHandle::Weak weak;
  {
    auto library = std::make_unique<TemplateLibrary>(content.root(), registry);
    // Loading a brings in b, whose prefab leads back to a, so the loader has to end the cycle
    // instead of parsing forever.
    TemplateHandle a = library->Load("templates/a.json");
    weak = a.weak();
    library.reset();  // handles keep the templates, and those they refer to, alive
    GameObject* first = a.Instantiate(engine);
    GameObject* b = first->GetComponent<Link>()->prefab.Instantiate(engine);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "B");
    // The way back ends at the very template that was loaded first, not at a second copy.
    EXPECT_EQ(b->GetComponent<Link>()->prefab, a);
    // The Link components hold template handles too, so the instances are destroyed before the
    // expiry check.
    engine.Destroy(first);
    engine.Destroy(b);
  }
  EXPECT_TRUE(weak.expired()) << "templates that refer to each other keep each other alive";
}

TEST_F(ContentLoader, AFailedLoadCachesNothingItParsedOnTheWay) {
  ScratchContent content;
  // Each refers to the other; the second is broken by its count.
  auto write = [&](const std::string& name, const std::string& other, const std::string& count) {
    // The count is pasted in as raw JSON: "1" becomes a number, while "\"many\"" brings its own
    // quotes and becomes a string, which an int field refuses.
    content.Write("templates/" + name + ".json",
                  R"({"name": "N", "components": [{"type": "Link", "target": {"ref": "N"},
                      "dial": {"ref": "N"}, "prefab": "templates/)" + other + R"(.json"},
                      {"type": "Dial", "count": )" + count + "}]}");
  };
  write("good", "bad", "1");
  write("bad", "good", "\"many\"");
  TemplateLibrary library(content.root(), registry);
  EXPECT_THROW(library.Load("templates/good.json"), ContentError);
  // The good file was parsed before the bad one failed. Keeping it would leave a cached template
  // whose prefab never loaded.
  EXPECT_EQ(library.cachedCount(), 0u);
  write("bad", "good", "2");  // fixed on disk, the same library now loads both
  TemplateHandle good = library.Load("templates/good.json");
  // One Load call caches two templates, because the prefab reference pulls in the other file.
  EXPECT_EQ(library.cachedCount(), 2u);
  EXPECT_TRUE(good.Instantiate(engine)->GetComponent<Link>()->prefab);
}

TEST(ComponentRegistration, RepeatsAreAllowedButClashesAreNot) {
  ComponentRegistry registry;
  RegisterTestTypes(registry);
  RegisterTestTypes(registry);  // the game may run its registration twice (tests do)
  // Still 11 after two registrations: the repeat replaces the fields and does not add to them.
  EXPECT_EQ(registry.Find("Dial")->fields().size(), 11u);
  // Names and types pair up one to one: a name cannot move to another type, nor, in the next line,
  // can a type take a second name.
  EXPECT_THROW(ComponentType<Link>(registry, "Dial"), std::logic_error);
  EXPECT_THROW(ComponentType<Dial>(registry, "Dial2"), std::logic_error);
  EXPECT_THROW(ComponentType<Gauge>(registry, "Gauge").Field("max", &Gauge::max).Field("max", &Gauge::max),
               std::logic_error);
  // "type" is refused as a field name because that key already says which component a JSON entry
  // describes.
  EXPECT_THROW(ComponentType<Gauge>(registry, "Gauge").Field("type", &Gauge::max), std::logic_error);
}

}  // namespace
}  // namespace tw::testing
