// Main levels 30 and 38 from their shipped templates: number tiles dropped in slots and
// judged when every slot is full, through the real fingers, UI events and physics triggers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "levels/dragdrop/level30_classes.h"
#include "levels/dragdrop/level38_classes.h"
#include "support/level_dragdrop_fixture.h"
#include "support/level_shot.h"

namespace tw {
namespace {

using Moves = std::vector<std::pair<std::string, std::string>>;  // tile object, slot object

// Tiles are dropped strictly in list order. The 0.3 s run after each drag gives the drop time to
// settle before the next tile is picked up, and each tile's position is looked up only when its
// turn comes, so a tile already in a slot can be moved again.
void Place(test::DragDropWorld& w, const Moves& moves) {
  for (const auto& [tile, slot] : moves) {
    w.Drag(w.Object(tile), w.ScreenOf(w.Object(slot)), 0.3f);
    w.world.RunSeconds(0.3f);
  }
}

// Corner tiles count in two sides: top 12 + 8 + 5, left 12 + 4 + 9 and right 5 + 11 + 9 each make
// 25.
const Moves kRightTriangle{{"Tile12", "SlotTopLeft"}, {"Tile8", "SlotTop"},   {"Tile5", "SlotTopRight"},
                           {"Tile4", "SlotLeft"},     {"Tile11", "SlotRight"}, {"Tile9", "SlotBottom"}};
// The top side is 25, the left 32 and the right 20.
const Moves kWrongTriangle{{"Tile12", "SlotTopLeft"}, {"Tile8", "SlotTop"},  {"Tile5", "SlotTopRight"},
                           {"Tile9", "SlotLeft"},     {"Tile4", "SlotRight"}, {"Tile11", "SlotBottom"}};

TEST(MainLevel30, AFullTriangleIsJudgedAndOnlySidesOf25Win) {
  struct Case {
    const char* what;
    Moves moves;
    bool wins;
  };
  const Case cases[] = {
      {"every side 25", kRightTriangle, true},
      {"one side right, two wrong", kWrongTriangle, false},
      {"five tiles of the right triangle: not judged yet", Moves(kRightTriangle.begin(), kRightTriangle.end() - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps the sounds, the slots and the win of one case out of the
    // next.
    test::DragDropWorld w;
    ASSERT_NE(w.Play(30), nullptr);
    Place(w, c.moves);
    auto* grid = Level30Manager::instance;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->dicts.size(), c.moves.size());
    EXPECT_EQ(grid->dicts.count("12"), 1u) << "keyed by the tile's decimal text";
    EXPECT_EQ(w.Played("CLICK_RIGHT"), c.wins);
    // The five-tile case expects neither sound, because judging waits for the sixth slot.
    EXPECT_EQ(w.Played("CLICK_WRONG"), !c.wins && c.moves.size() == 6);
    // The sound is expected as soon as the last tile settles, but the win is checked only after a
    // further 1.2 s.
    w.world.RunSeconds(1.2f);
    EXPECT_EQ(w.Won(), c.wins);
  }
}

TEST(MainLevel30, AWrongTriangleIsMendedByMovingTilesAndThenWinsOnce) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(30), nullptr);
  Place(w, kWrongTriangle);
  auto* grid = Level30Manager::instance;
  EXPECT_TRUE(grid->incorectGO->activeSelf());
  EXPECT_TRUE(grid->isIncorrect);

  // The 11 is taken off the bottom corner and dropped on the table: its slot frees, it goes home.
  GameObject* eleven = w.Object("Tile11");
  const Vec2 home = Vec2{eleven->GetComponent<Level30ItemDragAndDrop>()->cacheStartPos.x,
                         eleven->GetComponent<Level30ItemDragAndDrop>()->cacheStartPos.y};
  // The drag ends 150 below the slot. The slot and its entry must be free as soon as the drag
  // returns, while the tile gets another 0.3 s to travel home.
  w.Drag(eleven, w.ScreenOf(w.Object("Tile11")) + Vec2{0, -150}, 0.3f);
  EXPECT_FALSE(w.Get<Level30Handle>("SlotBottom")->isDone);
  EXPECT_EQ(grid->dicts.count("11"), 0u);
  w.world.RunSeconds(0.3f);
  EXPECT_EQ(eleven->rectTransform()->anchoredPosition(), home);
  w.world.RunSeconds(1.0f);
  EXPECT_FALSE(grid->incorectGO->activeSelf()) << "no longer full: the pulse ends and does not come back";

  // Drops the wrong sound of the first judgement, so the counts at the end cover only the mended
  // triangle.
  w.sounds.clear();
  // The order matters: the 9 leaves the left slot for the empty bottom one, the 4 then leaves the
  // right slot for the left, and the 11 fills the right. Each slot is empty when its tile arrives,
  // and only the last drop fills all six.
  Place(w, {{"Tile9", "SlotBottom"}, {"Tile4", "SlotLeft"}, {"Tile11", "SlotRight"}});
  EXPECT_TRUE(grid->isWin);
  w.world.RunSeconds(1.5f);
  EXPECT_TRUE(w.Won());
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), "CLICK_RIGHT"), 1);
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), "CLICK_WRONG"), 0) << "a win is never judged wrong after";
}

TEST(MainLevel30, ATilePickedUpAndLetGoOnItsOwnSlotIsTakenAgain) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(30), nullptr);
  Place(w, {{"Tile12", "SlotTopLeft"}});
  auto* slot = w.Get<Level30Handle>("SlotTopLeft");
  GameObject* tile = w.Object("Tile12");
  const Vec2 at = w.ScreenOf(tile);
  // The finger is driven by hand because the checks below need the tile still held, in the middle
  // of a drag.
  w.fingers.Down(0, at);
  w.fingers.Move(0, at + Vec2{30, 0});
  w.fingers.Move(0, at + Vec2{40, 0});
  w.world.Frame();
  w.world.Frame();
  w.world.Frame();
  EXPECT_FALSE(slot->isDone) << "freed at the first drag event";
  EXPECT_TRUE(tile->GetComponent<Level30ItemDragAndDrop>()->isCanDrag);
  // Let go at the starting point, not at the last move 40 to the right, so the tile lands back on
  // its own slot.
  w.fingers.Up(0, at);
  w.world.RunSeconds(0.5f);
  EXPECT_TRUE(slot->isDone);
  EXPECT_EQ(Level30Manager::instance->dicts.count("12"), 1u);
  EXPECT_EQ(tile->rectTransform()->anchoredPosition(), w.Object("SlotTopLeft")->rectTransform()->anchoredPosition());
}

// The 9 flicked up, let sink and flicked up again, as a finger does it, then dropped in a slot.
void FlipTheNine(test::DragDropWorld& w, const std::string& slot) {
  GameObject* nine = w.Object("Tile9");
  const Vec2 at = w.ScreenOf(nine);
  // The path rises 200, sinks back to 140 and rises to 320 before heading for the slot. The change
  // of direction is what sets it apart from a straight drag.
  w.DragThrough(nine, {at + Vec2{0, 200}, at + Vec2{0, 140}, at + Vec2{0, 320}, w.ScreenOf(w.Object(slot))}, 6);
  w.world.RunSeconds(0.3f);
}

// Three odd numbers add up to an odd number, so 30 needs the 9 turned into a 6, as in 6 + 11 + 13.
// The losing cases make 29, 31 and 28.
TEST(MainLevel38, ThreeOddTilesNeverMake30ButAFlipped9Does) {
  struct Case {
    const char* what;
    bool flip;
    Moves moves;
    bool wins;
  };
  const Case cases[] = {
      {"6 + 11 + 13", true, {{"Tile11", "Slot2"}, {"Tile13", "Slot3"}}, true},
      {"15 + 9 + 5 is odd", false, {{"Tile15", "Slot1"}, {"Tile9", "Slot2"}, {"Tile5", "Slot3"}}, false},
      {"13 + 11 + 7 overshoots", false, {{"Tile13", "Slot1"}, {"Tile11", "Slot2"}, {"Tile7", "Slot3"}}, false},
      {"6 + 15 + 7 is not 30 either", true, {{"Tile15", "Slot2"}, {"Tile7", "Slot3"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(38), nullptr);
    auto* nine = w.Get<Level38ItemDragAndDrop>("Tile9");
    // The flip also fills Slot1, which is why the flipped cases list only two moves. It has to
    // come first, since the third tile dropped triggers the judgement.
    if (c.flip) {
      FlipTheNine(w, "Slot1");
      EXPECT_EQ(nine->value, 6);
      EXPECT_TRUE(nine->imgSwipeGO->activeSelf());
      // The slot records the value the tile has when dropped, so the entry is under 6 and not 9.
      EXPECT_EQ(Level38Manager::instance->dicts.count("6"), 1u);
    }
    Place(w, c.moves);
    EXPECT_EQ(w.Played("CLICK_RIGHT"), c.wins);
    // Every case here fills all three slots, so exactly one of the two sounds is due.
    EXPECT_EQ(w.Played("CLICK_WRONG"), !c.wins);
    EXPECT_EQ(Level38Manager::instance->incorectGO->activeSelf(), !c.wins);
    w.world.RunSeconds(1.2f);
    EXPECT_EQ(w.Won(), c.wins);
    if (!c.flip) {
      EXPECT_EQ(nine->value, 9);
    }
  }
}

TEST(MainLevel38, OnlyTheNineFlipsAndAStraightDragFlipsNothing) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(38), nullptr);
  GameObject* eleven = w.Object("Tile11");
  const Vec2 at = w.ScreenOf(eleven);
  // The same up, down and up path that flips the 9, so only the tile differs.
  w.DragThrough(eleven, {at + Vec2{0, 200}, at + Vec2{0, 140}, at + Vec2{0, 320}}, 6);
  EXPECT_EQ(eleven->GetComponent<Level38ItemDragAndDrop>()->value, 11);
  GameObject* nine = w.Object("Tile9");
  const Vec2 nineAt = w.ScreenOf(nine);
  // One upward stroke of 300 with no turn back: distance alone must not flip the 9.
  w.DragThrough(nine, {nineAt + Vec2{0, 300}}, 6);
  EXPECT_EQ(nine->GetComponent<Level38ItemDragAndDrop>()->value, 9);
  EXPECT_FALSE(nine->GetComponent<Level38ItemDragAndDrop>()->imgSwipeGO->activeSelf());
}

TEST(MainNumberGridLevels, LookRightInEnglishAndHindi) {
  for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) {
    // Each callback plays its level to the winning arrangement, so the shots show full slots, with
    // the 9 already flipped on level 38.
    test::ShootMainLevel(30, lang, [](test::DragDropWorld& w) { Place(w, kRightTriangle); });
    test::ShootMainLevel(38, lang, [](test::DragDropWorld& w) {
      FlipTheNine(w, "Slot1");
      Place(w, {{"Tile11", "Slot2"}, {"Tile13", "Slot3"}});
    });
  }
}

}  // namespace
}  // namespace tw
