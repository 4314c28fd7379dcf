// Main level 22, the torn photo, from its shipped template, and the piece groups it drags:
// joins through the real fingers and connector triggers, groups dragged by any member,
// groups dropped onto pieces and onto other groups.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "levels/dragdrop/level22_classes.h"
#include "levels/dragdrop/piece_groups.h"
#include "platform/core/transform.h"
#include "support/level_dragdrop_fixture.h"

namespace tw {
namespace {

using Lists = PieceGroups::Lists;

TEST(PieceGroups, JoinsMakeOneGroupWhoseListsKeepTheOrderTheyJoinedIn) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> joins;
    std::vector<bool> changed;
    Lists lists;
  };
  const Case cases[] = {
      {"a chain: 1 takes 2, then 2 takes 3", {{1, 2}, {2, 3}}, {true, true},
       {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}}},
      {"a join inside one group changes nothing", {{1, 2}, {2, 3}, {3, 1}}, {true, true, false},
       {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}}},
      {"two pairs joined by one member each", {{1, 3}, {2, 4}, {1, 2}}, {true, true, true},
       {{1, {3, 4, 2}}, {3, {1, 4, 2}}, {2, {4, 3, 1}}, {4, {2, 3, 1}}}},
      {"a lone piece joins a group from its far end", {{1, 2}, {3, 2}}, {true, true},
       {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceGroups groups;
    for (std::size_t i = 0; i < c.joins.size(); ++i)
      EXPECT_EQ(groups.Join(c.joins[i].first, c.joins[i].second), c.changed[i]) << "join " << i;
    EXPECT_EQ(groups.lists(), c.lists);
  }
  PieceGroups groups;
  EXPECT_EQ(groups.Size(7), 1) << "a piece on its own is a group of one";
  EXPECT_TRUE(groups.Others(7).empty());
  EXPECT_TRUE(groups.InOneGroup(7, 7));
  EXPECT_FALSE(groups.InOneGroup(7, 8));
}

class Jigsaw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(w.Play(22), nullptr);
    manager = Level22Manager::instance;
    ASSERT_NE(manager, nullptr);
    w.world.RunSeconds(Level22ItemDragAndDrop::kFlyIn);
    ASSERT_TRUE(manager->isMoveDone) << "the pieces have flown in";
  }
  GameObject* Piece(int id) { return w.Object("Piece" + std::to_string(id)); }
  Vec2 At(int id) { return Piece(id)->rectTransform()->anchoredPosition(); }
  void Put(int id, Vec2 p) { Piece(id)->rectTransform()->SetAnchoredPosition(p); }
  Level22Handle* Connector(int carrier, int takes) {
    Transform* t = Piece(carrier)->transform()->Find("Takes" + std::to_string(takes));
    return t ? t->gameObject()->GetComponent<Level22Handle>() : nullptr;
  }
  /// Drags piece `id` so that it is let go on `carrier`'s connector for `takes`.
  void DropOn(int id, int carrier, int takes) {
    w.Drag(Piece(id), w.ScreenOf(Connector(carrier, takes)->gameObject()));
    w.world.RunSeconds(0.2f);
  }

  /// The pieces lie as they do in the whole photo, around wherever `anchor` lies.
  void ExpectLaidOutAround(int anchor, const std::vector<int>& pieces) {
    const Vec2 origin = At(anchor) - kInPhoto.at(anchor);
    for (int id : pieces) {
      EXPECT_NEAR(At(id).x, origin.x + kInPhoto.at(id).x, 0.01f) << "piece " << id;
      EXPECT_NEAR(At(id).y, origin.y + kInPhoto.at(id).y, 0.01f) << "piece " << id;
    }
  }

  // Where each piece lies relative to piece 1 in the whole photo.
  const std::map<int, Vec2> kInPhoto{{1, {0, 0}}, {2, {320, 0}}, {3, {0, -400}}, {4, {320, -400}}};
  test::DragDropWorld w;
  Level22Manager* manager = nullptr;
};

TEST_F(Jigsaw, APieceOnItsEdgeSnapsOnAndThePairDragsAsOneByEitherPiece) {
  const Vec2 one = At(1);
  DropOn(2, 1, 2);
  EXPECT_EQ(At(2), one + kInPhoto.at(2)) << "snapped against the torn edge";
  EXPECT_EQ(At(1), one) << "the piece that took it does not move";
  EXPECT_EQ(manager->dictMerge.lists(), (Lists{{1, {2}}, {2, {1}}}));
  EXPECT_FALSE(w.Played("CLICK_RIGHT")) << "a join that does not win is silent";

  for (int by : {1, 2}) {
    SCOPED_TRACE(by);
    const Vec2 before1 = At(1), before2 = At(2);
    const Vec2 grab = w.ScreenOf(Piece(by));
    w.Drag(Piece(by), grab + Vec2{-60, -150});
    w.world.RunSeconds(0.2f);
    const Vec2 moved = At(by) - (by == 1 ? before1 : before2);
    EXPECT_GT(moved.y, -1000.0f);
    EXPECT_LT(moved.y, -100.0f) << "the grabbed piece followed the finger";
    EXPECT_EQ(At(1) - before1, At(2) - before2) << "both pieces moved by the same amount";
    EXPECT_FALSE(Piece(1)->GetComponent<Level22ItemDragAndDrop>()->isDragging);
    EXPECT_FALSE(Piece(2)->GetComponent<Level22ItemDragAndDrop>()->isDragging) << "let go with the group";
  }
}

TEST_F(Jigsaw, APieceOnAnotherPiecesEdgeStaysLooseWhereItWasLetGo) {
  DropOn(4, 1, 2);
  DropOn(2, 1, 3);
  EXPECT_TRUE(manager->dictMerge.lists().empty());
  EXPECT_FALSE(Connector(1, 2)->isDone);
  EXPECT_FALSE(Connector(1, 3)->isDone);
  const Vec3 spot = Connector(1, 3)->transform()->position();
  const Vec3 two = Piece(2)->transform()->position();
  EXPECT_NEAR(two.x, spot.x, 0.05f) << "it stays where it was let go";
  EXPECT_NEAR(two.y, spot.y, 0.05f);
}

// Two pairs: the top row {1, 2} and the bottom row {3, 4}. The bottom row, dragged by its
// left piece and let go under the top row, joins it: the bottom row keeps its layout around
// the piece that snapped, the top row stays where it is, and one group of four wins.
TEST_F(Jigsaw, AGroupLetGoOnAnotherGroupJoinsItWholeAndWins) {
  Put(1, {-300, 500});
  Put(2, {300, -450});
  Put(3, {-300, -200});
  Put(4, {300, 150});
  w.world.RunSeconds(0.1f);
  DropOn(2, 1, 2);
  DropOn(4, 3, 4);
  ASSERT_EQ(manager->dictMerge.lists(), (Lists{{1, {2}}, {2, {1}}, {3, {4}}, {4, {3}}}));
  const Vec2 top = At(1);
  w.Drag(Piece(3), w.ScreenOf(Connector(1, 3)->gameObject()));
  w.world.RunSeconds(0.2f);
  EXPECT_EQ(At(1), top) << "the group that took the piece does not move";
  ExpectLaidOutAround(1, {1, 2, 3, 4});
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(manager->dictMerge.Size(id), 4) << "piece " << id;
  EXPECT_TRUE(Connector(2, 4)->isDone) << "the edge the join closed elsewhere in the photo counts as done";
  EXPECT_EQ(Connector(2, 4)->cachePieces.get(), Piece(4)->rectTransform());
  EXPECT_TRUE(manager->IsWin(1));
  EXPECT_TRUE(w.Played("CLICK_RIGHT"));
  w.world.RunSeconds(1.2f);
  EXPECT_TRUE(w.Won());
}

// A lone piece takes a member of a pair: the member snaps on, its partner follows into its
// place in the photo, and the lone piece stays put. The last piece then touches two open
// edges at once, and only one of them takes it.
TEST_F(Jigsaw, APairLetGoOnALonePieceFollowsItsMemberAndOneReleaseMakesOneJoin) {
  Put(1, {-300, 500});
  Put(2, {300, -450});
  Put(3, {-300, -200});
  Put(4, {300, 150});
  w.world.RunSeconds(0.1f);
  DropOn(4, 3, 4);
  const Vec2 lone = At(1);
  w.Drag(Piece(3), w.ScreenOf(Connector(1, 3)->gameObject()));
  w.world.RunSeconds(0.2f);
  EXPECT_EQ(At(1), lone);
  ExpectLaidOutAround(1, {1, 3, 4});
  EXPECT_EQ(manager->dictMerge.Others(1), (std::vector<int>{4, 3})) << "the pair as piece 3 lists it, then piece 3";
  EXPECT_FALSE(w.Played("CLICK_RIGHT"));

  // The gap left for piece 2 lies against piece 1's right edge and on top of piece 4.
  DropOn(2, 1, 2);
  ExpectLaidOutAround(1, {1, 2, 3, 4});
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), std::string("CLICK_RIGHT")), 1);
  w.world.RunSeconds(1.2f);
  EXPECT_TRUE(w.Won());
}

// A drag the system takes away (a video over the game) drops nothing: the piece stays where
// the finger left it, unjoined, and the next real release joins as usual.
TEST_F(Jigsaw, ADragTakenAwayJoinsNothing) {
  const Vec2 from = w.ScreenOf(Piece(2)), to = w.ScreenOf(Connector(1, 2)->gameObject());
  w.fingers.Down(0, from);
  for (int i = 1; i <= 10; ++i) w.fingers.Move(0, from + (to - from) * (i / 10.0f));
  w.fingers.Cancel(0);
  while (!w.fingers.idle()) w.world.Frame();
  w.world.RunSeconds(0.2f);
  EXPECT_TRUE(manager->dictMerge.lists().empty());
  EXPECT_FALSE(Connector(1, 2)->isDone);
  EXPECT_FALSE(Piece(2)->GetComponent<Level22ItemDragAndDrop>()->isDragging);
  w.DragThrough(Piece(2), {to + Vec2{0, -150}, to});  // it lies on the edge: lift it off and back
  w.world.RunSeconds(0.2f);
  EXPECT_TRUE(manager->dictMerge.InOneGroup(1, 2));
}

// Piece 4 belongs under piece 2 and right of piece 3; with 2 and 3 laid out loose where the
// photo has them, one release of 4 touches both their open edges, and only one joins it.
TEST_F(Jigsaw, OneReleaseOnTwoOpenEdgesJoinsOnlyOne) {
  Put(1, {-300, 550});
  Put(2, {200, 250});
  Put(3, {-120, -150});
  Put(4, {300, -550});
  w.world.RunSeconds(0.1f);
  DropOn(4, 2, 4);
  EXPECT_TRUE(Connector(2, 4)->isDone != Connector(3, 4)->isDone) << "one edge took it, the other stays open";
  EXPECT_EQ(manager->dictMerge.Size(4), 2);
  EXPECT_EQ(manager->currentHandle, 1);
  EXPECT_FALSE(manager->dictMerge.InOneGroup(2, 3));
}

}  // namespace
}  // namespace tw
