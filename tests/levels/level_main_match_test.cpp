// The match-and-drop levels of the main campaign from their shipped templates, played through
// LevelManager with scripted fingers: the answer wins once, the decoys are turned away with
// their wrong mark, and each level's own ending (the happy man, the turned picture, the hiding
// place, the bottle stood up, the filled slots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/level10_handle.h"
#include "levels/dragdrop/level10_item_drag_and_drop.h"
#include "levels/dragdrop/level21_handle.h"
#include "levels/dragdrop/level21_item_drag_and_drop.h"
#include "levels/dragdrop/level21_manager.h"
#include "levels/dragdrop/level24_handle.h"
#include "levels/dragdrop/level24_item_drag_and_drop.h"
#include "levels/dragdrop/level24_manager.h"
#include "levels/dragdrop/level7_handle.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"
#include "platform/platform_setup.h"
#include "platform/render/drawable.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "support/level_dragdrop_fixture.h"
#include "support/level_shot.h"

namespace tw {
namespace {

// The value is relative to the object's parent and anchors, so two of them can be compared as
// places only while both objects hang under the same parent with matching anchors. Once level 24
// hands an item to its slot, the expected value is therefore zero and not the slot's own position.
Vec2 Anchored(GameObject* o) { return o->rectTransform()->anchoredPosition(); }

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.5f) << what;
  EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

/// A level with one target: the item that solves it, and a decoy that must not.
struct MatchLevel {
  int level;
  const char* answer;
  const char* target;
  const char* decoy;
  bool decoyGoesHome;  // or stays where it was let go
};

// Three tests loop over this table. A new row needs an answer carrying a DragAndDropBase, a target
// carrying a DropHandleBase and a decoy with a child named "Wrong", because the tests look these
// up without knowing the level's own classes.
const MatchLevel kLevels[] = {
    {7, "Scoop", "Cone", "Money", false},
    {9, "BoatPicture", "Nail", "BatPicture", true},
    {10, "Bush", "BoyHideSpot", "Jar", false},
    {13, "Bottle", "Ring", "Penguin", true},
};

TEST(MainMatchLevels, TheAnswerIsTakenLockedAndWinsOnce) {
  for (const MatchLevel& l : kLevels) {
    SCOPED_TRACE("main level " + std::to_string(l.level));
    test::DragDropWorld w;
    ASSERT_NE(w.Play(l.level), nullptr);
    GameObject* answer = w.Object(l.answer);
    GameObject* target = w.Object(l.target);
    ASSERT_TRUE(answer && target);
    // Asking for the base classes lets one test body run over the separate item and handle types
    // of the four levels.
    auto* item = answer->GetComponent<DragAndDropBase>();
    auto* handle = target->GetComponent<DropHandleBase>();
    ASSERT_TRUE(item && handle);
    w.Drag(answer, w.ScreenOf(target));
    w.world.RunSeconds(0.1f);
    EXPECT_TRUE(handle->isDone);
    EXPECT_FALSE(item->isCanDrag) << "locked";
    EXPECT_TRUE(w.Played("CLICK_RIGHT"));
    // Read after the target has acted, since it may have moved the item away from the point where
    // the finger let go. The second drag is then measured against the final place.
    const Vec2 placed = Anchored(answer);
    w.Drag(answer, w.ScreenOf(answer) + Vec2{0, 300});  // a locked item does not follow
    ExpectNear(Anchored(answer), placed, "stays where the target put it");
    w.world.RunSeconds(1.1f);
    EXPECT_TRUE(w.Won());
    w.world.RunSeconds(1.6f);
    EXPECT_TRUE(w.Won()) << "won once";
    EXPECT_FALSE(w.Played("CLICK_WRONG"));
  }
}

TEST(MainMatchLevels, TheDecoyShowsItsWrongMarkAfterItsDelayAndDoesNotWin) {
  for (const MatchLevel& l : kLevels) {
    SCOPED_TRACE("main level " + std::to_string(l.level));
    test::DragDropWorld w;
    ASSERT_NE(w.Play(l.level), nullptr);
    GameObject* decoy = w.Object(l.decoy);
    GameObject* target = w.Object(l.target);
    ASSERT_TRUE(decoy && target);
    // The mark is found by its child name because the item classes do not agree on a field for it:
    // level 10 calls it wrongGO, levels 9 and 13 incorrectGO.
    GameObject* mark = decoy->transform()->Find("Wrong")->gameObject();
    const Vec2 home = Anchored(decoy);
    w.Drag(decoy, w.ScreenOf(target));
    // Taken straight after the release, before a decoy that goes home has had time to leave.
    // Levels 7 and 10 are compared with this point in the end, levels 9 and 13 with home.
    const Vec2 dropped = Anchored(decoy);
    w.world.RunSeconds(0.1f);
    EXPECT_FALSE(mark->activeSelf()) << "not before its delay";
    // Together with the check above this brackets the delay: the mark is still hidden 0.1 s after
    // the release and showing by 0.25 s.
    w.world.RunSeconds(0.15f);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(w.Played("CLICK_WRONG"));
    w.world.RunSeconds(0.5f);
    EXPECT_FALSE(mark->activeSelf());
    ExpectNear(Anchored(decoy), l.decoyGoesHome ? home : dropped, l.decoyGoesHome ? "home" : "where let go");
    EXPECT_FALSE(target->GetComponent<DropHandleBase>()->isDone);
    // Longer than the 1.1 s in which a right answer wins above, so a win that was merely late
    // would show up here.
    w.world.RunSeconds(1.5f);
    EXPECT_FALSE(w.Won());
    EXPECT_FALSE(w.Played("CLICK_RIGHT"));
  }
}

TEST(MainLevel7, TheScoopLeavesSightAndTheHappyManTakesTheSadOnesPlace) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(7), nullptr);
  auto* handle = w.Get<Level7Handle>("Cone");
  ASSERT_NE(handle, nullptr);
  // Both men are checked before the drag too, so that the later checks prove a swap and not just a
  // starting state.
  EXPECT_TRUE(handle->sadManGO->activeSelf());
  EXPECT_FALSE(handle->hpManGO->activeSelf());
  GameObject* money = w.Object("Money");
  // Level 7 leaves a refused item where it was dropped, so the banknote still lies on the cone
  // when the scoop arrives. The drawing order check at the end depends on that overlap.
  w.Drag(money, w.ScreenOf(w.Object("Cone")));  // a wrong present, left in his hand
  w.world.RunSeconds(1.0f);
  w.Drag(w.Object("Scoop"), w.ScreenOf(w.Object("Cone")));
  w.world.RunSeconds(0.1f);
  ExpectNear(Anchored(w.Object("Scoop")), Level7Handle::kOutOfSight, "out of sight");
  EXPECT_FALSE(handle->sadManGO->activeSelf());
  EXPECT_TRUE(handle->hpManGO->activeSelf());
  // The order in the array does not decide the result: the happy man has to be the one drawn on
  // top, although the money was dropped there before he appeared.
  GameObject* const both[] = {money, handle->hpManGO.get()};
  EXPECT_EQ(TopmostDrawn(both), handle->hpManGO.get()) << "his ice cream shows over the banknote";
}

TEST(MainLevel10, OnlyTheBushHidesTheBoyItGoesToTheAnchorAndThePuzzledDogShows) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(10), nullptr);
  auto* handle = w.Get<Level10Handle>("BoyHideSpot");
  ASSERT_NE(handle, nullptr);
  GameObject* spot = w.Object("BoyHideSpot");
  GameObject* sapling = w.Object("Sapling");
  w.Drag(sapling, w.ScreenOf(spot));  // reaches the boy, but is no MaskRange
  w.world.RunSeconds(0.7f);
  EXPECT_FALSE(handle->isDone);
  EXPECT_TRUE(sapling->GetComponent<Level10ItemDragAndDrop>()->isCanDrag);
  EXPECT_FALSE(handle->objectsHideGO->activeSelf());
  // A refused item stays put in this level, so without this move the sapling would still overlap
  // the boy while the bush is tried.
  w.Drag(sapling, w.ScreenOf(sapling) + Vec2{0, 900});  // off the boy again

  GameObject* bush = w.Object("Bush");
  // The offset keeps the drop point away from the middle of the spot, which lets the anchor check
  // tell a real snap from a bush that simply stayed where it was released.
  w.Drag(bush, w.ScreenOf(spot) + Vec2{60, -40});  // roughly over him
  w.world.RunSeconds(0.1f);
  EXPECT_TRUE(handle->isDone);
  ExpectNear(Anchored(bush), Anchored(w.Object("Anchor")), "set at the anchor, not where it was let go");
  EXPECT_TRUE(handle->objectsHideGO->activeSelf());
  EXPECT_FALSE(bush->GetComponent<Level10ItemDragAndDrop>()->wrongGO->activeSelf());
}

// Level 21's slots, each case on a fresh level: the socks dragged in order onto the slots,
// and what each slot did with its sock.
TEST(MainLevel21, TypedSlotsTakeTheirKindAndTheFeetTakeTwoDifferentSocks) {
  struct Move {
    const char* sock;
    const char* slot;
    // The expected outcome behind every check on the move: a taken sock is locked on a finished
    // slot with no mark, a refused one is free, back home and marked.
    bool taken;
  };
  struct Case {
    const char* what;
    // Played in order in one world, because a later result can hang on an earlier one: the second
    // striped sock is refused by the right foot only because the left foot already wears that
    // kind.
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"a peg takes its own kind",
       {{"StripedSock", "Peg1", true}, {"DottedSock", "Peg3", true}}},
      {"a peg refuses another kind",
       {{"DottedSock", "Peg1", false}, {"HeartSock", "Peg4", false}}},
      {"a foot takes any sock first",
       {{"StripedSock", "LeftFoot", true}}},
      {"the other foot refuses the kind the first foot wears, and takes any other",
       {{"StripedSock", "LeftFoot", true}, {"StripedSock2", "RightFoot", false}, {"HeartSock", "RightFoot", true}}},
      {"a refused sock can still go to its own peg",
       {{"StripedSock", "LeftFoot", true}, {"StripedSock2", "RightFoot", false}, {"StripedSock2", "Peg2", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(21), nullptr);
    for (const Move& m : c.moves) {
      SCOPED_TRACE(std::string(m.sock) + " onto " + m.slot);
      GameObject* sock = w.Object(m.sock);
      GameObject* slot = w.Object(m.slot);
      ASSERT_TRUE(sock && slot);
      const Vec2 home = Anchored(sock);
      w.Drag(sock, w.ScreenOf(slot));
      // Far shorter than the wait for the mark. A refused sock must already be home at this point,
      // unlike the decoys of levels 9 and 13, which are checked for home only after their mark has
      // gone.
      w.world.RunSeconds(0.05f);
      auto* item = sock->GetComponent<Level21ItemDragAndDrop>();
      EXPECT_EQ(!item->isCanDrag, m.taken);
      // Works because no case tries a slot that an earlier move has filled. Such a slot would be
      // done already, and a refused move onto it would fail this check.
      EXPECT_EQ(slot->GetComponent<Level21Handle>()->isDone, m.taken);
      ExpectNear(Anchored(sock), m.taken ? Anchored(slot) : home, m.taken ? "on the slot" : "sent home at once");
      w.world.RunSeconds(0.2f);
      EXPECT_EQ(item->wrongGO->activeSelf(), !m.taken) << "a refused sock still shows its own wrong mark";
      w.world.RunSeconds(0.5f);
      ExpectNear(Anchored(sock), m.taken ? Anchored(slot) : home, "and stays there");
    }
    // No case fills more than two of the six slots, so a win here would mean the level counts
    // wrongly.
    EXPECT_FALSE(w.Won());
  }
}

TEST(MainLevel21, TheSlotFilledLastWinsOnceWithoutASecondRightSound) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(21), nullptr);
  // The feet come last and get two different kinds, as the second foot would refuse a match. The
  // final sock is the heart, which the check on firstItemType relies on.
  const char* const moves[][2] = {{"StripedSock", "Peg1"}, {"StripedSock2", "Peg2"}, {"DottedSock", "Peg3"},
                                  {"DottedSock2", "Peg4"}, {"StarSock", "LeftFoot"},  {"HeartSock", "RightFoot"}};
  for (const auto& m : moves) {
    // Checked before each drag, so the loop covers zero to five filled slots and the state with
    // six is left to the checks after it.
    EXPECT_FALSE(Level21Manager::instance->IsWin());
    EXPECT_TRUE(w.Object("Kid")->activeSelf() && !w.Object("KidHappy")->activeSelf()) << "cold until the last sock";
    w.Drag(w.Object(m[0]), w.ScreenOf(w.Object(m[1])));
    w.world.RunSeconds(0.3f);
  }
  EXPECT_TRUE(Level21Manager::instance->IsWin());
  EXPECT_FALSE(w.Object("Kid")->activeSelf());
  EXPECT_TRUE(w.Object("KidHappy")->activeSelf()) << "warm feet, a smile";
  // The star went on a foot before the heart, yet the heart's kind is expected, so the field
  // follows the foot filled most recently despite its name.
  EXPECT_EQ(Level21Manager::instance->firstItemType, AnswerType::CircleTop) << "the heart went on the last foot";
  // Six socks give six sounds; a seventh would mean that the win had played one of its own.
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), std::string("CLICK_RIGHT")), 6);
  w.world.RunSeconds(1.0f);
  EXPECT_TRUE(w.Won());
  w.world.RunSeconds(2.0f);
  EXPECT_TRUE(w.Won()) << "once";
  EXPECT_FALSE(w.Played("CLICK_WRONG"));
}

TEST(MainLevel21, TheManagerNamesItselfOnlyWhileItsLevelLives) {
  {
    // The world lives in its own block so that the level is torn down at the closing brace. The
    // static pointer must be null after that, or a later level could reach a manager that no
    // longer exists.
    test::DragDropWorld w;
    ASSERT_NE(w.Play(21), nullptr);
    ASSERT_NE(Level21Manager::instance, nullptr);
    EXPECT_EQ(Level21Manager::instance->listAllItems.size(), 6u);
  }
  EXPECT_EQ(Level21Manager::instance, nullptr);
}

TEST(MainLevel24, EachPlaceTakesItsKindAsItsChildAndTheLastOneInWinsOnce) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(24), nullptr);
  GameObject* tomato = w.Object("Tomato");
  const Vec2 home = Anchored(tomato);
  // The wrong kind goes first, while the slot is still empty, so the refusal can only come from
  // the kind and not from a full place. The same tomato is accepted as a fruit further down.
  w.Drag(tomato, w.ScreenOf(w.Object("VegSlot1")));
  w.world.RunSeconds(0.1f);
  EXPECT_FALSE(w.Get<Level24Handle>("VegSlot1")->isDone) << "a tomato is no vegetable";
  EXPECT_FALSE(w.Played("CLICK_RIGHT"));
  w.world.RunSeconds(0.8f);
  ExpectNear(Anchored(tomato), home, "back on the table");

  const char* const moves[][2] = {{"Apple", "FruitSlot1"},  {"Tomato", "FruitSlot2"}, {"Banana", "FruitSlot3"},
                                  {"Carrot", "VegSlot1"},   {"Broccoli", "VegSlot2"}, {"Potato", "VegSlot3"}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m[0]);
    // Runs before each of the six drags, so a win counted one item too early, with five places
    // filled, fails here.
    EXPECT_FALSE(Level24Manager::instance->IsWin());
    GameObject* item = w.Object(m[0]);
    GameObject* slot = w.Object(m[1]);
    w.Drag(item, w.ScreenOf(slot));
    w.world.RunSeconds(0.3f);
    EXPECT_EQ(item->transform()->parent(), slot->transform()) << "held by its place";
    // The item is now a child of the slot, so zero means centred on it; before the drop the same
    // call gave a position under the old parent.
    ExpectNear(Anchored(item), {0, 0}, "in the middle of it");
    EXPECT_FALSE(item->GetComponent<Level24ItemDragAndDrop>()->isCanDrag);
  }
  EXPECT_TRUE(Level24Manager::instance->IsWin());
  w.world.RunSeconds(3.0f);  // the items keep overlapping their places all the while
  EXPECT_TRUE(w.Won()) << "won, once";
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), std::string("CLICK_RIGHT")), 6);
}

// An item already in its place that comes to overlap another open place of its kind stays
// where it is: moving would leave a place counted full with nothing in it.
TEST(MainLevel24, AnItemInItsPlaceIsNotTakenByAnotherPlace) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(24), nullptr);
  GameObject* apple = w.Object("Apple");
  GameObject* first = w.Object("FruitSlot1");
  GameObject* second = w.Object("FruitSlot2");
  w.Drag(apple, w.ScreenOf(first));
  w.world.RunSeconds(0.3f);
  ASSERT_EQ(apple->transform()->parent(), first->transform());
  // The apple is locked and cannot be dragged, so the open slot is brought to it instead. At 20
  // units from the first slot it overlaps the apple as well, and the wait that follows gives it
  // time to try to take it.
  second->rectTransform()->SetAnchoredPosition(Anchored(first) + Vec2{20, 0});
  w.world.RunSeconds(0.5f);
  EXPECT_EQ(apple->transform()->parent(), first->transform());
  EXPECT_FALSE(second->GetComponent<Level24Handle>()->isDone);
}

// A player drops the second fruit in the middle of the basket, on the apple already there:
// the basket takes it into a free place; a vegetable dropped there is still refused.
TEST(MainLevel24, AFullPlacePassesItsKindToAFreePlaceOfTheSameBasket) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(24), nullptr);
  GameObject* middle = w.Object("FruitSlot2");
  w.Drag(w.Object("Apple"), w.ScreenOf(middle));
  w.world.RunSeconds(0.3f);
  GameObject* carrot = w.Object("Carrot");
  const Vec2 carrotHome = Anchored(carrot);
  // The slot is full by now, so this shows that the kind is still checked when a full place looks
  // for a free one to pass the item to.
  w.Drag(carrot, w.ScreenOf(middle));
  w.world.RunSeconds(0.8f);
  ExpectNear(Anchored(carrot), carrotHome, "a carrot is no fruit");
  for (const char* fruit : {"Tomato", "Banana"}) {
    SCOPED_TRACE(fruit);
    GameObject* item = w.Object(fruit);
    w.Drag(item, w.ScreenOf(middle));
    w.world.RunSeconds(0.3f);
    const Transform* place = item->transform()->parent();
    // The middle place already holds the apple, so a fruit dropped on it has to end up under some
    // other parent. A fruit that was merely refused also passes this line, and is caught by the
    // handle check below, which needs the parent to be a slot.
    ASSERT_NE(place, middle->transform());
    const auto* slot = place->gameObject()->GetComponent<Level24Handle>();
    ASSERT_NE(slot, nullptr) << "held by a place";
    EXPECT_EQ(slot->type, AnswerType::CircleLeft) << "a place of the fruit basket";
    EXPECT_TRUE(slot->isDone);
  }
  // One each for the apple, the tomato and the banana; the refused carrot adds none.
  EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), std::string("CLICK_RIGHT")), 3);
}

// The picture and the bottle end turned from where they lay by the target's turn.
TEST(MainMatchLevels, TheTurningTargetsTurnTheirItemFromTheRotationItHad) {
  const struct {
    int level;
    const char* item;
    const char* target;
    // Degrees added to the starting rotation, not a final angle. Both items must end at zero, so
    // the picture has to start at 180 and the bottle at 90.
    float turn;
  } cases[] = {
      {9, "BoatPicture", "Nail", -180},
      {13, "Bottle", "Ring", -90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("main level " + std::to_string(c.level));
    test::DragDropWorld w;
    ASSERT_NE(w.Play(c.level), nullptr);
    GameObject* o = w.Object(c.item);
    const float before = o->transform()->localEulerAngles().z;
    // An item that started upright could pass the later upright checks without having been turned.
    EXPECT_NE(WrapAngle(before), 0) << "it starts turned";
    w.Drag(o, w.ScreenOf(w.Object(c.target)));
    w.world.RunSeconds(0.1f);
    // Differences are wrapped because the same rotation can read as 0 or as 360. For the bottle, 0
    // - 90 + 90 gives 0, and a reading of 360 wraps to 0 as well.
    EXPECT_NEAR(WrapAngle(o->transform()->localEulerAngles().z - before - c.turn), 0, 0.01f);
    EXPECT_NEAR(WrapAngle(o->transform()->localEulerAngles().z), 0, 0.01f) << "upright";
    // The item goes on overlapping its target during this wait; a second turn would leave the
    // picture 180 degrees off and the bottle 90.
    w.world.RunSeconds(0.5f);
    EXPECT_NEAR(WrapAngle(o->transform()->localEulerAngles().z), 0, 0.01f) << "turned once";
  }
}

/// Erases `field` from the first component of type `type` on `object`; false if none has it.
bool EraseField(nlohmann::json& object, const std::string& type, const std::string& field) {
  // The search ends at the first component of the wanted type. If that one lacks the field the
  // result is false, even when a later component of the same type has it. Objects without
  // components are simply passed over.
  if (!object.contains("components")) return false;
  for (auto& component : object["components"])
    if (component.value("type", "") == type) return component.erase(field) == 1;
  return false;
}

// A shipped template without one of the objects its level code would use fails when it
// loads, naming the file, the object and the field, instead of when the player solves it.
TEST(MainMatchLevels, ATemplateMissingAnObjectItsLevelUsesFailsAtLoad) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  app::RegisterGameComponents(registry);
  test::TempDir dir;
  // The library below reads from a scratch root, so the damaged levels never touch the shipped
  // content. Templates and sprites are copied once, while the level file is written anew for each
  // case.
  for (const char* folder : {"templates", "sprites"})
    std::filesystem::copy(ContentRoot() / folder, dir.path() / folder, std::filesystem::copy_options::recursive);
  const struct {
    int level;
    const char* component;
    const char* field;
    // Where the error must point, as root and child name. It is the first object in file order
    // that carries the component, so reordering a level's children can call for a change in this
    // table.
    const char* object;
  } cases[] = {
      {2, "Level2Handle", "nightGO", "Level2/Sun"},
      {7, "Level7Handle", "sadManGO", "Level7/Cone"},
      {7, "Level7Handle", "hpManGO", "Level7/Cone"},
      {9, "Level9ItemDragAndDrop", "incorrectGO", "Level9/BoatPicture"},
      {10, "Level10Handle", "objectsHideGO", "Level10/BoyHideSpot"},
      {10, "Level10Handle", "anchor", "Level10/BoyHideSpot"},
      {13, "Level13ItemDragAndDrop", "incorrectGO", "Level13/Penguin"},
      {21, "Level21Manager", "listAllItems", "Level21"},
      {21, "Level21ItemDragAndDrop", "wrongGO", "Level21/DottedSock"},
      {24, "Level24Manager", "listAllItems", "Level24"},
      {24, "Level24ItemDragAndDrop", "incorrectGO", "Level24/Apple"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.field);
    std::ifstream in(ContentRoot() / "levels/main" / (std::to_string(c.level) + ".json"));
    // The last argument lets the parser skip comments in the level file. They are gone from the
    // copy written below.
    nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
    // The first component of that type, on the root or one of its children, loses the field.
    bool erased = EraseField(level, c.component, c.field);
    // The root was tried first, and the short circuit stops the search after one hit, so a single
    // field is removed and the error can name just one object.
    for (auto& child : level["children"]) erased = erased || EraseField(child, c.component, c.field);
    ASSERT_TRUE(erased) << "the shipped level sets " << c.field;
    std::filesystem::create_directories(dir.path() / "levels/main");
    const std::string file = "levels/main/" + std::to_string(c.level) + ".json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library opens the file.
    std::ofstream(dir.path() / file) << level.dump(2);
    // A new library for each case, so that nothing loaded for an earlier case on the same file,
    // such as the two for level 7, can be reused.
    TemplateLibrary library(dir.path(), registry);
    std::string error;
    // If the load succeeds, the text stays empty and the three searches below fail, so a missing
    // field that goes unnoticed is reported as well.
    try {
      library.Load(file);
    } catch (const ContentError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.object), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

// Each level drawn in English and in Hindi, and solved; the pictures stay in the temp folder
// (tw-main-levels/) for a person to look at.
TEST(MainMatchLevels, DrawTheirQuestionInEnglishAndHindi) {
  for (const MatchLevel& l : kLevels)
    for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) test::ShootMainLevel(l.level, lang, l.answer, l.target);
  // These two levels have several slots and no single answer, so they have no row in the table and
  // name one fitting pair here.
  for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) {
    test::ShootMainLevel(21, lang, "HeartSock", "LeftFoot");
    test::ShootMainLevel(24, lang, "Tomato", "FruitSlot2");
  }
}

}  // namespace
}  // namespace tw
