// Reading registered fields back by name: data members read as they are, getters add
// computed values, and nothing that content can set is changed by it.
#include <gtest/gtest.h>

#include "support/content_test_support.h"
#include "platform/core/engine.h"

namespace tw::testing {
namespace {

// Reads component fields back by name through the readers that ComponentRegistry holds. The
// fixture registers the test types, and Read looks up the reader for a component and calls it,
// giving a FieldValue from which the tests take the type they expect. A data member is readable
// once registered, while a field set through a function needs a Getter. BigDial is not registered
// itself and shows that a base type's readers serve derived components.
struct BigDial : Dial {};

class FieldRead : public ::testing::Test {
 protected:
  FieldRead() { RegisterTestTypes(registry); }
  FieldValue Read(const Component& c, const char* name) {
    const FieldReaderFn* read = registry.FindReader(c, name);
    EXPECT_NE(read, nullptr) << name;
    return read ? (*read)(c) : FieldValue{};
  }
  ComponentRegistry registry;
  Engine engine;
};

TEST_F(FieldRead, DataMemberFieldsReadBackAsTheirValues) {
  GameObject* o = engine.CreateObject("o");
  auto* dial = o->AddComponent<Dial>();
  dial->count = 4;
  dial->label = "hi";
  dial->mode = Mode::Erase;
  dial->size = {1, 2};
  dial->numbers = {3, 5};
  auto* link = o->AddComponent<Link>();
  link->target = o;
  link->dial = dial;
  // Code may put null in a list although content files may not; it reads back as a null element,
  // so positions are kept.
  link->items = {o, nullptr};
  link->sprite = AssetPath{"sprites/a.svg", "/x/sprites/a.svg"};

  EXPECT_EQ(*Read(*dial, "count").get<int>(), 4);
  EXPECT_EQ(*Read(*dial, "label").get<std::string>(), "hi");
  // An enum reads as the name used in content files, not as its number.
  EXPECT_EQ(*Read(*dial, "mode").get<std::string>(), "erase");
  EXPECT_EQ(*Read(*dial, "size").get<Vec2>(), (Vec2{1, 2}));
  const FieldList numbers = *Read(*dial, "numbers").get<FieldList>();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(*numbers[1].get<int>(), 5);
  EXPECT_EQ(*Read(*link, "target").get<GameObject*>(), o);
  // A component reference reads as the base type Component*, whatever type the field declares.
  EXPECT_EQ(*Read(*link, "dial").get<Component*>(), dial);
  const FieldList items = *Read(*link, "items").get<FieldList>();
  EXPECT_EQ(*items[0].get<GameObject*>(), o);
  EXPECT_EQ(*items[1].get<GameObject*>(), nullptr);
  // Gives the path as content writes it, not the resolved file.
  EXPECT_EQ(*Read(*link, "sprite").get<std::string>(), "sprites/a.svg");
  // A reference reads empty once its target is gone.
  auto* doomed = o->AddComponent<Dial>();
  link->dial = doomed;
  engine.Destroy(doomed);
  // The reference is read after a frame has run on from Destroy.
  engine.Frame(0.1f);
  EXPECT_EQ(*Read(*link, "dial").get<Component*>(), nullptr);
}

TEST_F(FieldRead, FunctionSettersHaveNothingToReadUntilAGetterSaysHow) {
  GameObject* o = engine.CreateObject("o");
  auto* dial = o->AddComponent<Dial>();
  auto* gauge = o->AddComponent<Gauge>();
  EXPECT_EQ(registry.FindReader(*dial, "scaled"), nullptr);
  EXPECT_EQ(registry.FindReader(*gauge, "title"), nullptr);
  EXPECT_EQ(registry.FindReader(*gauge, "nothing"), nullptr);

  gauge->title = "[t]";
  // Registering Gauge again replaces its earlier fields, so "max" has to be listed once more.
  ComponentType<Gauge>(registry, "Gauge")
      .Required("max", &Gauge::max)
      .Field("title", [](Gauge& g, std::string t) { g.title = t; })
      .Getter("title", [](const Gauge& g) { return g.title; })
      .Getter("half", [](const Gauge& g) { return g.max / 2.0f; });
  gauge->max = 5;
  EXPECT_EQ(*Read(*gauge, "title").get<std::string>(), "[t]");
  // Dividing by 2.0f keeps the fraction: 5 gives 2.5.
  EXPECT_EQ(*Read(*gauge, "half").get<float>(), 2.5f);
  // A computed value cannot be set from content, and a name is read one way only.
  EXPECT_EQ(registry.Find("Gauge")->FindField("half"), nullptr);
  EXPECT_THROW(ComponentType<Gauge>(registry, "Gauge").Getter("x", &Gauge::max).Getter("x", &Gauge::max),
               std::logic_error);
  // Registering again starts afresh, getters included.
  ComponentType<Gauge>(registry, "Gauge").Required("max", &Gauge::max);
  EXPECT_EQ(registry.FindReader(*gauge, "half"), nullptr);
}

TEST_F(FieldRead, ADerivedComponentIsAnInstanceOfItsRegisteredBaseAndReadsItsFields) {
  GameObject* o = engine.CreateObject("o");
  auto* big = o->AddComponent<BigDial>();
  big->count = 9;
  EXPECT_TRUE(registry.Find("Dial")->IsInstance(*big));
  EXPECT_FALSE(registry.Find("Gauge")->IsInstance(*big));
  EXPECT_TRUE(registry.transformEntry().IsInstance(*engine.CreateObject("r", nullptr, true)->transform()));
  EXPECT_EQ(*Read(*big, "count").get<int>(), 9);
}

}  // namespace
}  // namespace tw::testing
