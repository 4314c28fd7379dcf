// The world matrix is kept between reads: every change it depends on, made anywhere above a
// transform, must still reach it. Each case reads the grandchild (so every level is kept),
// changes one thing, and compares the kept matrix with one built afresh from the local ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tw {
namespace {

// Builds a small tree, Root over Parent over Child with Other beside it, and checks that Child's
// kept world matrix and its worldVersion agree with what was done above it. The tests read a
// matrix so that it is kept, call a setter through the Tree, then compare with Fresh, which
// multiplies the local matrices anew, by way of ExpectSame. One test covers changes that must
// arrive, one covers setters given the value already held, which must not move the version, and
// one covers a stale child below a kept parent. The rect flag picks plain or rect transforms for
// the whole tree.
struct Tree {
  Engine engine;
  GameObject* root;
  GameObject* parent;
  GameObject* child;
  GameObject* other;
  explicit Tree(bool rect) {
    root = engine.CreateObject("Root", nullptr, rect);
    parent = engine.CreateObject("Parent", root, rect);
    child = engine.CreateObject("Child", parent, rect);
    other = engine.CreateObject("Other", nullptr, rect);
    // Off the origin, so that hanging something below Other with its local pose kept really moves
    // it.
    other->transform()->SetLocalPosition({7, -2, 0});
    // The three levels get a move, a turn and a scale in that order, so a matrix left out or
    // multiplied in the wrong order shows up in the result.
    root->transform()->SetLocalPosition({1, 2, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    child->transform()->SetLocalScale({2, 2, 1});
    if (rect) {
      auto* r = root->rectTransform();
      r->SetSizeDelta({400, 300});
      auto* p = parent->rectTransform();
      // Anchors on opposite corners tie Parent's size to Root's, so resizing Root has to work its
      // way down through Parent's rect.
      p->SetAnchorMin({0, 0});
      p->SetAnchorMax({1, 1});
      p->SetSizeDelta({-20, -20});
      // Both anchors on one corner: Child keeps its size but moves with that corner when Parent's
      // rect changes.
      child->rectTransform()->SetAnchorMin({1, 1});
      child->rectTransform()->SetAnchorMax({1, 1});
      child->rectTransform()->SetAnchoredPosition({-30, -40});
    }
  }
};

// Walks up from the transform and puts each ancestor's matrix on the left, which for Child gives
// Root * (Parent * Child). It never asks for localToWorld, so a stale kept matrix cannot leak into
// the value it is compared with.
Affine Fresh(const Transform& t) {
  Affine m = t.localMatrix();
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

void ExpectSame(const Affine& a, const Affine& b, const std::string& what) {
  // An affine map of the z = 0 plane is settled by where the origin and the two unit points go;
  // the fourth point lies further out, where an error in turn or scale grows. What the matrix does
  // along z is not probed.
  const Vec3 probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, -5, 0}};
  for (Vec3 p : probes) {
    const Vec3 x = a.Point(p), y = b.Point(p);
    // The tolerance leaves room for products rounded along different paths.
    EXPECT_NEAR(x.x, y.x, 1e-3f) << what;
    EXPECT_NEAR(x.y, y.y, 1e-3f) << what;
    EXPECT_NEAR(x.z, y.z, 1e-3f) << what;
  }
}

// The apply of a case with rect set may call rectTransform, so the flag must match what the lambda
// uses.
struct Change {
  const char* name;
  bool rect;
  std::function<void(Tree&)> apply;
};

TEST(TransformWorld, EveryChangeAboveAKeptMatrixReachesIt) {
  const Change changes[] = {
      {"root moved", false, [](Tree& t) { t.root->transform()->SetLocalPosition({5, 5, 0}); }},
      {"root moved in world", false, [](Tree& t) { t.root->transform()->SetPosition({-3, 4, 0}); }},
      {"parent turned", false, [](Tree& t) { t.parent->transform()->SetLocalRotation(Quat::Euler({0, 0, 75})); }},
      {"parent turned in world", false, [](Tree& t) { t.parent->transform()->SetRotation(Quat::Euler({0, 0, -40})); }},
      {"root scaled", false, [](Tree& t) { t.root->transform()->SetLocalScale({3, 0.5f, 1}); }},
      {"parent euler", false, [](Tree& t) { t.parent->transform()->SetLocalEulerAngles({0, 0, 90}); }},
      {"child itself", false, [](Tree& t) { t.child->transform()->SetLocalPosition({0, 9, 0}); }},
      {"parent hung elsewhere, world kept", false, [](Tree& t) { t.parent->transform()->SetParent(t.other->transform(), true); }},
      {"parent hung elsewhere, local kept", false, [](Tree& t) { t.parent->transform()->SetParent(t.other->transform(), false); }},
      {"parent to the top", false, [](Tree& t) { t.parent->transform()->SetParent(nullptr, false); }},
      {"root resized", true, [](Tree& t) { t.root->rectTransform()->SetSizeDelta({900, 100}); }},
      {"root resized by size", true, [](Tree& t) { t.root->rectTransform()->SetSize({120, 640}); }},
      {"root pivot", true, [](Tree& t) { t.root->rectTransform()->SetPivot({0, 1}); }},
      {"parent anchors", true, [](Tree& t) { t.parent->rectTransform()->SetAnchorMax({0.5f, 0.5f}); }},
      {"parent anchor min", true, [](Tree& t) { t.parent->rectTransform()->SetAnchorMin({0.25f, 0.5f}); }},
      {"parent anchored", true, [](Tree& t) { t.parent->rectTransform()->SetAnchoredPosition({11, 13}); }},
      {"parent by local position", true, [](Tree& t) { t.parent->rectTransform()->SetLocalPosition({-8, 3, 0}); }},
      {"root hung under another rect", true, [](Tree& t) { t.root->transform()->SetParent(t.other->transform(), false); }},
  };
  for (const Change& c : changes) {
    // A new tree for each case, so one change cannot hide or cause another's result.
    Tree t(c.rect);
    Transform* child = t.child->transform();
    const Affine before = child->localToWorld();
    if (c.rect) t.child->rectTransform()->rect();  // kept too, and must follow the same changes
    ExpectSame(before, Fresh(*child), std::string(c.name) + " (before)");
    // Readers that keep what they worked out from the matrix (the physics world) go by this.
    const std::uint64_t version = child->worldVersion();
    // Nothing changed since the first read, so reading again must leave the version alone, or
    // those who compare versions would redo their work on each read.
    child->localToWorld();
    EXPECT_EQ(child->worldVersion(), version) << c.name << ": a read is no change";
    c.apply(t);
    // Asked before the matrix is read again: the change itself must show in the version. This
    // holds too for the case that keeps the world pose, where the matrix comes out the same but
    // for rounding.
    EXPECT_NE(child->worldVersion(), version) << c.name;
    ExpectSame(child->localToWorld(), Fresh(*child), c.name);
    // The middle level was kept by the same first read and can go stale by itself, so it is
    // checked as well.
    ExpectSame(t.parent->transform()->localToWorld(), Fresh(*t.parent->transform()), std::string(c.name) + " (parent)");
    if (c.rect) {
      // The same tree changed before anything was read in it has nothing kept to go stale.
      Tree fresh(true);
      c.apply(fresh);
      // Compared exactly, since both trees reach the same values by the same setters.
      EXPECT_EQ(t.child->rectTransform()->rect(), fresh.child->rectTransform()->rect()) << c.name;
      EXPECT_EQ(t.parent->rectTransform()->rect(), fresh.parent->rectTransform()->rect()) << c.name;
    }
  }
}

// A canvas is fitted to its camera every frame with the same values: after the first time,
// nothing below it may be rebuilt for that. Any other value, even 0 over -0, is a change.
TEST(TransformWorld, ASetterGivenTheHeldValueKeepsWhatIsKept) {
  struct Same {
    const char* name;
    bool rect;
    std::function<void(Tree&)> apply;
  };
  const Same cases[] = {
      {"local position", false, [](Tree& t) { t.root->transform()->SetLocalPosition({1, 2, 0}); }},
      {"world position", false, [](Tree& t) { t.root->transform()->SetPosition(t.root->transform()->position()); }},
      {"local rotation", false, [](Tree& t) { t.parent->transform()->SetLocalRotation(Quat::Euler({0, 0, 55})); }},
      {"world rotation", false, [](Tree& t) { t.child->transform()->SetRotation(Quat::Euler({0, 0, -20})); }},
      {"euler angles", false, [](Tree& t) { t.parent->transform()->SetLocalEulerAngles({0, 0, 30}); }},
      {"scale", false, [](Tree& t) { t.child->transform()->SetLocalScale({2, 2, 1}); }},
      {"size", true, [](Tree& t) { t.root->rectTransform()->SetSizeDelta({400, 300}); }},
      {"anchors", true, [](Tree& t) { t.parent->rectTransform()->SetAnchorMax({1, 1}); }},
      {"pivot", true, [](Tree& t) { t.root->rectTransform()->SetPivot({0.5f, 0.5f}); }},
      {"anchored position", true, [](Tree& t) { t.child->rectTransform()->SetAnchoredPosition({-30, -40}); }},
      {"rect local position", true, [](Tree& t) { t.child->rectTransform()->SetLocalPosition(t.child->rectTransform()->localPosition()); }},
  };
  for (const Same& c : cases) {
    Tree t(c.rect);
    // The first call may be a real change: the local rotation case turns Parent from 30 to 55
    // degrees. From then on the value is held, and the second call is the one under test.
    c.apply(t);
    // Reading the matrix first makes sure there is something kept when the version is noted.
    const Affine before = t.child->transform()->localToWorld();
    const std::uint64_t version = t.child->transform()->worldVersion();
    c.apply(t);
    EXPECT_EQ(t.child->transform()->worldVersion(), version) << c.name;
    ExpectSame(t.child->transform()->localToWorld(), before, c.name);
  }
  // 0 == -0 holds for floats, so a setter that compared with == would skip this change. The
  // version moves only if the comparison tells the two apart, as one by bits does.
  Tree t(false);
  t.root->transform()->SetLocalPosition({0, 0, 0});
  t.child->transform()->localToWorld();
  const std::uint64_t version = t.child->transform()->worldVersion();
  t.root->transform()->SetLocalPosition({-0.0f, 0, 0});
  EXPECT_NE(t.child->transform()->worldVersion(), version) << "-0 is another value";
}

// Reading a parent alone keeps it, while its children stay stale: a later change to the parent
// must still reach them.
TEST(TransformWorld, AChildLeftStaleBelowAKeptParentStillFollowsIt) {
  Tree t(false);
  t.child->transform()->localToWorld();
  const std::uint64_t version = t.child->transform()->worldVersion();
  t.parent->transform()->localToWorld();
  // Makes all three levels stale; the read after it brings Parent up to date again but leaves
  // Child behind.
  t.root->transform()->SetLocalPosition({0, 0, 0});
  t.parent->transform()->localToWorld();
  // Now a kept Parent sits between the moved Root and a stale Child. Marking that took Child's
  // staleness to mean all is done above it would go wrong here.
  t.root->transform()->SetLocalPosition({4, 0, 0});
  EXPECT_NE(t.child->transform()->worldVersion(), version);
  // The version could already differ because of the first move; it is this comparison that shows
  // the second one arrived.
  ExpectSame(t.child->transform()->localToWorld(), Fresh(*t.child->transform()), "after two moves");
}

}  // namespace
}  // namespace tw
