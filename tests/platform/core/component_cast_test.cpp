// ComponentCast must give exactly what dynamic_cast gives, on the first ask and on every
// ask it answers from memory, whatever mix of types shares its table.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component_cast.h"

namespace tw {
namespace {

struct Tappable {
  virtual ~Tappable() = default;
  int taps = 0;
};
struct Plain : Component {};
struct Derived : Plain {};
// The interface sits after the Component part: a cast to it moves the pointer.
struct WithInterface : Component, Tappable {
  double padding[3] = {};
};
struct Unrelated : Component {};

template <class T>
void ExpectSameAsDynamicCast(Component* c, const char* what) {
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << ", ask " << ask;
    const Component* cc = c;
    EXPECT_EQ(ComponentCast<T>(cc), dynamic_cast<const T*>(cc)) << what << " (const), ask " << ask;
  }
}

TEST(ComponentCast, AgreesWithDynamicCastForBasesDerivedInterfacesAndMisses) {
  Plain plain;
  Derived derived;
  WithInterface tappable;
  Unrelated unrelated;
  struct Case {
    Component* c;
    const char* what;
  };
  for (const Case& k : {Case{&plain, "plain"}, Case{&derived, "derived"}, Case{&tappable, "tappable"},
                        Case{&unrelated, "unrelated"}}) {
    ExpectSameAsDynamicCast<Plain>(k.c, k.what);
    ExpectSameAsDynamicCast<Derived>(k.c, k.what);
    ExpectSameAsDynamicCast<Tappable>(k.c, k.what);
    ExpectSameAsDynamicCast<Unrelated>(k.c, k.what);
    ExpectSameAsDynamicCast<Component>(k.c, k.what);
  }
  // The remembered offset lands on the real interface, not on the component's address.
  Tappable* t = ComponentCast<Tappable>(static_cast<Component*>(&tappable));
  ASSERT_NE(t, nullptr);
  EXPECT_NE(static_cast<void*>(t), static_cast<void*>(static_cast<Component*>(&tappable)));
  t->taps = 7;
  EXPECT_EQ(tappable.taps, 7);
  EXPECT_EQ(ComponentCast<Tappable>(static_cast<Component*>(nullptr)), nullptr);
}

// Many more types than the table has slots, some with the interface at an offset, asked in
// turn: a slot shared by two types must never hand one the other's answer.
template <int N>
struct Numbered : std::conditional_t<N % 3 == 0, WithInterface, Plain> {};

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> out;
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
  return out;
}

TEST(ComponentCast, StaysRightWhenTypesOutnumberItsMemory) {
  auto all = MakeNumbered(std::make_integer_sequence<int, 150>{});
  for (int round = 0; round < 3; ++round)
    for (auto& c : all) {
      ASSERT_EQ(ComponentCast<Tappable>(c.get()), dynamic_cast<Tappable*>(c.get())) << "round " << round;
      ASSERT_EQ(ComponentCast<Plain>(c.get()), dynamic_cast<Plain*>(c.get())) << "round " << round;
      ASSERT_EQ(ComponentCast<Numbered<42>>(c.get()), dynamic_cast<Numbered<42>*>(c.get())) << "round " << round;
    }
}

// A base constructor asking about its own object sees only the base, as dynamic_cast does;
// what it learnt then must not stick to the finished object.
struct AsksWhileBuilt;
struct SelfAsking : Component {
  SelfAsking();
  bool sawDerivedWhileBuilt = true;
};
struct AsksWhileBuilt : SelfAsking {};
SelfAsking::SelfAsking() { sawDerivedWhileBuilt = ComponentCast<AsksWhileBuilt>(this) != nullptr; }

TEST(ComponentCast, AnswersForTheTypeBeingBuiltThenForTheWholeObject) {
  AsksWhileBuilt o;
  EXPECT_FALSE(o.sawDerivedWhileBuilt);
  EXPECT_EQ(ComponentCast<AsksWhileBuilt>(static_cast<Component*>(&o)), &o);
}

}  // namespace
}  // namespace tw
