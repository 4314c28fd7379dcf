// Main levels 11, 14, 17 and 29 from their shipped templates: drags that drive a small scene
// rather than fill a slot, played through the real fingers, UI events and physics triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "levels/dragdrop/level11_classes.h"
#include "levels/dragdrop/level14_handle.h"
#include "levels/dragdrop/level14_item_drag_and_drop.h"
#include "levels/dragdrop/level14_root.h"
#include "levels/dragdrop/level17_classes.h"
#include "levels/dragdrop/level29_classes.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/os_kit.h"
#include "platform/services/service_kits.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/level_dragdrop_fixture.h"
#include "support/level_shot.h"

namespace tw {
namespace {

TEST(MainLevel11, BeforeTheStarIsInEveryReleaseIsWrongAndAfterItTheStarIsFixed) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(11), nullptr);
  GameObject* star = w.Object("Star");
  auto* item = star->GetComponent<Level11ItemDragAndDrop>();
  const Vec2 besideTheGap = w.ScreenOf(w.Object("SignGap")) + Vec2{240, 0};
  w.Drag(star, besideTheGap);
  const Vec2 dropped = star->rectTransform()->anchoredPosition();
  w.world.RunSeconds(0.1f);
  EXPECT_FALSE(item->wrongGO->activeSelf()) << "not before its delay";
  w.world.RunSeconds(0.1f);
  EXPECT_TRUE(item->wrongGO->activeSelf());
  EXPECT_TRUE(w.Played("CLICK_WRONG"));
  w.world.RunSeconds(1.0f);
  EXPECT_FALSE(item->wrongGO->activeSelf());
  EXPECT_EQ(star->rectTransform()->anchoredPosition(), dropped) << "the star stays where it was let go";

  w.sounds.clear();
  w.Drag(star, w.ScreenOf(w.Object("SignGap")));
  w.world.RunSeconds(0.3f);
  EXPECT_EQ(star->rectTransform()->anchoredPosition(), Level11Handle::kStarInTheSign);
  EXPECT_TRUE(Level11Manager::instance->isDoneStep1);
  EXPECT_TRUE(w.Object("RatePanel")->activeSelf());
  EXPECT_TRUE(w.sounds.empty()) << "step one makes no sound and shows no mark";
  EXPECT_FALSE(item->wrongGO->activeSelf());
  w.Drag(star, besideTheGap);  // locked in the sign now
  w.world.RunSeconds(0.5f);
  EXPECT_EQ(star->rectTransform()->anchoredPosition(), Level11Handle::kStarInTheSign);
  EXPECT_FALSE(w.Played("CLICK_WRONG"));
  EXPECT_FALSE(w.Won());
}

TEST(MainLevel11, EveryRatingWinsAndOnlyFiveStarsOpenTheStorePage) {
  for (int rating : {1, 2, 4, 5}) {
    SCOPED_TRACE(rating);
    test::DragDropWorld w;
    auto os = std::make_unique<LocalOsKit>();
    LocalOsKit* kit = os.get();
    ServiceKits::Of(w.engine()).SetOs(std::move(os));
    ASSERT_NE(w.Play(11), nullptr);
    w.Drag(w.Object("Star"), w.ScreenOf(w.Object("SignGap")));
    w.world.RunSeconds(0.3f);
    auto* manager = Level11Manager::instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->androidId, std::string(LocalOsKit::kApplicationId));
    w.fingers.Tap(w.ScreenOf(manager->starList[rating - 1]->gameObject()));
    w.world.RunSeconds(0.1f);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(manager->starList[i]->sprite() == manager->starGold, i < rating) << "star " << i + 1;
    EXPECT_TRUE(w.Played("CLICK_RIGHT"));
    const std::vector<std::string> store{"market://details?id=" + manager->androidId};
    EXPECT_EQ(kit->openedAddresses(), rating == 5 ? store : std::vector<std::string>{});
    w.world.RunSeconds(1.2f);
    EXPECT_TRUE(w.Won());
  }
}

// Screen points (origin bottom left) outside level 14's sky zone, one for each cloud.
const Vec2 kOutOfTheSky[] = {{160, 940}, {920, 940}, {90, 1300}, {990, 1300}};

void ClearTheSky(test::DragDropWorld& w, const std::vector<std::string>& clouds) {
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    w.Drag(w.Object(clouds[i]), kOutOfTheSky[i % 4], 0.3f);
    w.world.RunSeconds(0.1f);
  }
}

// Where a player's hand left them: each cloud plainly clear of the sun, none far off.
TEST(MainLevel14, CloudsLeftJustClearOfTheSunAreOut) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(14), nullptr);
  const struct {
    const char* cloud;
    Vec2 at;
  } moves[] = {{"CloudLeft", {130, 1540}}, {"CloudLow", {200, 1000}}, {"CloudRight", {950, 1020}},
               {"CloudSmall", {900, 1620}}};
  for (const auto& m : moves) {
    w.Drag(w.Object(m.cloud), m.at, 0.3f);
    w.world.RunSeconds(0.1f);
  }
  EXPECT_EQ(w.Get<Level14Handle>("Sky")->countMoveDone, 4);
  EXPECT_TRUE(w.Object("WomanSunbathing")->activeSelf());
}

TEST(MainLevel14, TheFourthCloudOutWinsAndACloudBackInCountsAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> out;
    bool oneBackIn;  // the first cloud goes back over the sun at the end
    int count;
    bool wins;
  };
  // The small cloud lies under the dark one: it can only be taken once that has moved.
  const Case cases[] = {
      {"all four", {"CloudLeft", "CloudRight", "CloudLow", "CloudSmall"}, false, 4, true},
      {"the three in sight", {"CloudLeft", "CloudRight", "CloudLow"}, false, 3, false},
      {"three out, one back in", {"CloudLeft", "CloudRight", "CloudLow"}, true, 2, false},
      {"the one in sight twice over", {"CloudLeft", "CloudLeft"}, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(14), nullptr);
    auto* sky = w.Get<Level14Handle>("Sky");
    ASSERT_NE(sky, nullptr);
    ClearTheSky(w, c.out);
    if (c.oneBackIn) {
      w.Drag(w.Object(c.out[0]), w.ScreenOf(w.Object("Sun")), 0.3f);
      w.world.RunSeconds(0.1f);
    }
    EXPECT_EQ(sky->countMoveDone, c.count);
    EXPECT_EQ(w.Played("CLICK_RIGHT"), c.wins);
    EXPECT_EQ(w.Object("WomanSunbathing")->activeSelf(), c.wins);
    EXPECT_EQ(w.Object("Shade")->activeSelf(), !c.wins);
    w.world.RunSeconds(1.2f);
    EXPECT_EQ(w.Won(), c.wins);
  }
}

TEST(MainLevel14, LeavingTheLevelTellsTheSkyAndAfterThatNoCloudWins) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(14), nullptr);
  std::vector<bool> heard;
  const int tag = 0;
  Observer::Instance()->AddListener(EventsKey::CHECK_COMPLTETD_LEVEL_14,
                                    EventCallback::Make(nullptr, &tag, [&heard](const EventParam& p) {
                                      if (const bool* b = ParamAs<bool>(p)) heard.push_back(*b);
                                    }));
  auto* sky = w.Get<Level14Handle>("Sky");
  ClearTheSky(w, {"CloudLeft", "CloudRight", "CloudLow"});
  // What the in-game screen's home button does to the live level before clearing it.
  w.world.levels->levelItem->OnLeave();
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(sky->isCanWin);
  ClearTheSky(w, {"CloudSmall"});
  EXPECT_EQ(sky->countMoveDone, 4);
  w.world.RunSeconds(1.5f);
  EXPECT_FALSE(w.Played("CLICK_RIGHT"));
  EXPECT_FALSE(w.Won());

  EXPECT_TRUE(w.world.game->btnHome->Click());  // the real button: the level hears it and goes
  w.world.RunSeconds(0.2f);
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  Observer::Instance()->RemoveListener(EventsKey::CHECK_COMPLTETD_LEVEL_14, EventCallback::Make(nullptr, &tag, {}));
}

// Lays the torch down so that its beam, above the handle the finger holds, lies on `kitten`.
void LightOn(test::DragDropWorld& w, GameObject* kitten) {
  GameObject* torch = w.Object("Torch");
  const Vec2 beamAboveHandle = w.ScreenOf(torch->transform()->Find("Beam")->gameObject()) - w.ScreenOf(torch);
  w.Drag(torch, w.ScreenOf(kitten) - beamAboveHandle);
  w.world.RunSeconds(0.1f);
}

// The torch's beam arms a kitten only while it lies there, let go: a tap in the dark, a tap
// after the beam moved on and a tap while it is still being dragged over all find nothing.
TEST(MainLevel17, AKittenAnswersATapOnlyWhileTheTorchRestsOnIt) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(17), nullptr);
  GameObject* torch = w.Object("Torch");
  GameObject* kitten = w.Object("KittenWardrobe");
  auto* handle = kitten->GetComponent<Level17Handle>();
  auto* button = kitten->GetComponent<Button>();
  const Vec3 home = kitten->transform()->position();

  w.fingers.Tap(w.ScreenOf(kitten));
  w.world.RunSeconds(0.2f);
  EXPECT_FALSE(handle->isDone);
  EXPECT_TRUE(button->interactable()) << "a tap in the dark does nothing";

  LightOn(w, kitten);
  EXPECT_TRUE(handle->isDone) << "the torch lies on it";
  w.Drag(torch, w.ScreenOf(torch) + Vec2{-250, 0});
  w.world.RunSeconds(0.1f);
  EXPECT_FALSE(handle->isDone) << "the light moved on";
  w.fingers.Tap(w.ScreenOf(kitten));
  w.world.RunSeconds(0.2f);
  EXPECT_FALSE(w.Played("CLICK_RIGHT"));
  EXPECT_EQ(Level17Manager::instance->amount, 0);

  LightOn(w, kitten);
  w.fingers.Tap(w.ScreenOf(kitten));
  w.world.RunSeconds(0.1f);
  EXPECT_TRUE(w.Played("CLICK_RIGHT"));
  EXPECT_FALSE(button->interactable()) << "found once";
  EXPECT_EQ(kitten->GetComponent<Image>()->maskInteraction(), SpriteMaskInteraction::None)
      << "a found kitten shows outside the light";
  EXPECT_FALSE(kitten->GetComponent<Image>()->raycastTarget()) << "and no longer catches a finger";
  EXPECT_EQ(Level17Manager::instance->amount, 1);
  w.world.RunSeconds(Level17Handle::kFlight);
  const Vec3 basket = handle->target->position();
  EXPECT_NEAR(kitten->transform()->position().x, basket.x, 1e-3f) << "it ran to mum";
  EXPECT_NEAR(kitten->transform()->position().y, basket.y, 1e-3f);
  EXPECT_GT(std::abs(kitten->transform()->position().y - home.y), 0.1f) << "it left its hiding place";
  EXPECT_FALSE(w.Won()) << "one of three";
}

TEST(MainLevel17, TheThirdKittenFoundWinsAtOnce) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(17), nullptr);
  const char* kittens[] = {"KittenBed", "KittenCurtain", "KittenWardrobe"};
  for (const char* name : kittens) {
    SCOPED_TRACE(name);
    GameObject* kitten = w.Object(name);
    LightOn(w, kitten);
    w.fingers.Tap(w.ScreenOf(kitten));
    w.world.RunSeconds(0.1f);
  }
  EXPECT_EQ(Level17Manager::instance->amount, 3);
  // The win pulse does not wait for the last kitten's run.
  w.world.RunSeconds(1.2f);
  EXPECT_TRUE(w.Won());
}

TEST(MainLevel29, TheRegionSheIsLetGoInDecidesAfterAMomentAndTheCratesFallEitherWay) {
  struct Case {
    const char* what;
    const char* region;
    bool wins;
  };
  const Case cases[] = {{"the switch", "Switch", true}, {"the exit, a trap door", "TrapDoor", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(29), nullptr);
    GameObject* woman = w.Object("Woman");
    auto* item = woman->GetComponent<Level29ItemDragAndDrop>();
    const Vec2 start = woman->rectTransform()->anchoredPosition();
    // Aimed above the region: she only slides sideways, so she still reaches it.
    w.Drag(woman, w.ScreenOf(w.Object(c.region)) + Vec2{0, 300});
    const Vec2 stopped = woman->rectTransform()->anchoredPosition();
    EXPECT_EQ(stopped.y, start.y) << "she never leaves the floor while dragged";
    w.world.RunSeconds(0.1f);
    EXPECT_FALSE(item->isCanDrag);
    EXPECT_EQ(w.Played("CLICK_WRONG"), !c.wins);
    for (const char* crate : {"Crate1", "Crate2", "Crate3"}) {
      Rigidbody2D* body = w.Object(crate)->GetComponent<Rigidbody2D>();
      ASSERT_NE(body, nullptr) << crate;
      EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    }
    const Vec2 crateFrom = w.Object("Crate3")->rectTransform()->anchoredPosition();
    w.world.RunSeconds(1.2f);
    EXPECT_LT(w.Object("Crate3")->rectTransform()->anchoredPosition().y, crateFrom.y - 100) << "the crates fall";
    EXPECT_TRUE(item->womanScareGO->activeSelf()) << "her look holds for 1.5 s";
    w.world.RunSeconds(0.3f);
    EXPECT_EQ(item->womanHappyGO->activeSelf(), c.wins);
    EXPECT_TRUE(item->zoombieDieGO->activeSelf());
    if (c.wins) {
      EXPECT_NEAR(woman->rectTransform()->anchoredPosition().y, stopped.y - Level29ItemDragAndDrop::kSitDown, 0.5f);
      w.world.RunSeconds(1.2f);
      EXPECT_TRUE(w.Won());
    } else {
      EXPECT_TRUE(item->womanDieGO->activeSelf());
      EXPECT_EQ(std::count(w.changes.begin(), w.changes.end(), std::string("lose")), 1);
    }
  }
}

// A desktop window is smaller than the reference screen, so the canvas scale is not 1: she
// must still slide as far as the finger does, or the switch is out of reach.
TEST(MainLevel29, SheStaysUnderTheFingerInAWindowSmallerThanTheScreen) {
  test::DragDropWorld w(CountryCode::EN, {518, 921});
  ASSERT_NE(w.Play(29), nullptr);
  GameObject* woman = w.Object("Woman");
  const Vec2 to = w.ScreenOf(woman) + Vec2{120, 0};
  w.Drag(woman, to);
  // The travel before a drag begins (the event system's 10 px threshold) is not hers.
  EXPECT_NEAR(w.ScreenOf(woman).x, to.x, 10.0f);
}

TEST(MainStoryLevels, LookRightInEnglishAndHindi) {
  for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) {
    test::ShootMainLevel(11, lang, [](test::DragDropWorld& w) {
      w.Drag(w.Object("Star"), w.ScreenOf(w.Object("SignGap")));
      w.world.RunSeconds(0.3f);
    });
    test::ShootMainLevel(29, lang, [](test::DragDropWorld& w) {
      w.Drag(w.Object("Woman"), w.ScreenOf(w.Object("Switch")));
      w.world.RunSeconds(1.7f);
    });
    test::ShootMainLevel(14, lang, [](test::DragDropWorld& w) {
      ClearTheSky(w, {"CloudLeft", "CloudRight", "CloudLow", "CloudSmall"});
      w.world.RunSeconds(0.2f);
    });
  }
}

}  // namespace
}  // namespace tw
