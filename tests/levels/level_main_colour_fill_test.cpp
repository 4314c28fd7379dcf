// Main levels 12 and 16 from their shipped templates: the brush dips in the buckets it
// passes and paints the animal it is let go on, through the real fingers, UI events and
// physics triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/dragdrop/level12_handle.h"
#include "levels/dragdrop/level12_item_drag_and_drop.h"
#include "levels/dragdrop/level16_handle.h"
#include "levels/dragdrop/level16_item_drag_and_drop.h"
#include "platform/ui/image.h"
#include "support/level_dragdrop_fixture.h"
#include "support/level_shot.h"

namespace tw {
namespace {

// Scales the stored 0 to 1 channels up to 0 to 255 so the tables can use plain byte values: black
// paint at 30 is stored as about 0.118. Half a step of tolerance absorbs float rounding but still
// tells 30 from 31. Alpha is not compared.
void ExpectColor(Color got, int r, int g, int b, const std::string& what) {
  EXPECT_NEAR(got.r * 255, r, 0.5f) << what;
  EXPECT_NEAR(got.g * 255, g, 0.5f) << what;
  EXPECT_NEAR(got.b * 255, b, 0.5f) << what;
}

// The buckets' object names, in the order the brush is swept over them.
std::vector<Vec2> Through(test::DragDropWorld& w, const std::vector<std::string>& objects) {
  std::vector<Vec2> points;
  // Positions are read here, before the finger goes down, so the path stays right only while these
  // objects keep still during the drag. The dog and the cat are passed by name too, as the last
  // stop.
  for (const std::string& name : objects) points.push_back(w.ScreenOf(w.Object(name)));
  return points;
}

TEST(MainLevel12, TheLastBucketTheBrushTouchedPaintsTheDogAndOnlyBlackWins) {
  struct Case {
    const char* what;
    std::vector<std::string> dips;
    int r, g, b;
    bool wins;
  };
  const Case cases[] = {
      {"green, then black: the last dip counts", {"BucketGreen", "BucketBlack"}, 30, 30, 30, true},
      {"black, then red on the way", {"BucketBlack", "BucketRed"}, 255, 68, 70, false},
      {"blue", {"BucketBlue"}, 68, 195, 255, false},
      {"no paint at all paints it white", {}, 255, 255, 255, false},
  };
  // A fresh world per case, or the paint left on the brush by one row would colour the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(12), nullptr);
    GameObject* brush = w.Object("Brush");
    auto* item = brush->GetComponent<Level12ItemDragAndDrop>();
    auto* dog = w.Get<Level12Handle>("Dog");
    ASSERT_TRUE(item && dog);
    const Vec2 home = brush->rectTransform()->anchoredPosition();
    auto path = Through(w, c.dips);
    // With no dips the path starts empty, so it becomes the two points along the left edge and
    // then the dog.
    if (c.dips.empty()) path.insert(path.end(), {{20, 360}, {20, 1090}});  // round the buckets, or one dips it
    path.push_back(w.ScreenOf(w.Object("Dog")));
    w.DragThrough(brush, path);
    w.world.RunSeconds(0.1f);
    ExpectColor(dog->imgItem->color(), c.r, c.g, c.b, "the dog's paint");
    // One flag drives the three checks. Green then black wins, so the right sound has played, the
    // wrong one has not and the mark is hidden; blue expects the reverse of each.
    EXPECT_EQ(w.Played("CLICK_RIGHT"), c.wins);
    EXPECT_EQ(w.Played("CLICK_WRONG"), !c.wins);
    EXPECT_EQ(item->wrongGO->activeSelf(), !c.wins);
    w.world.RunSeconds(1.2f);
    EXPECT_EQ(w.Won(), c.wins);
    EXPECT_FALSE(item->wrongGO->activeSelf()) << "the mark hides when its pulse ends";
    EXPECT_EQ(brush->rectTransform()->anchoredPosition(), home) << "the dog never keeps the brush";
  }
}

TEST(MainLevel12, TheDogIsPaintedOnceADragAndAgainOnTheNext) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(12), nullptr);
  GameObject* brush = w.Object("Brush");
  auto* item = brush->GetComponent<Level12ItemDragAndDrop>();
  auto* dog = w.Get<Level12Handle>("Dog");
  w.DragThrough(brush, Through(w, {"BucketRed", "Dog"}));
  w.world.RunSeconds(0.1f);
  EXPECT_TRUE(item->isCheck);
  // The first painting left 255, 68, 70. Setting white by hand means a repeat would pull green and
  // blue down again during the wait below, while a dog left alone stays at 255 in each channel.
  dog->imgItem->SetColor(Color::White());  // a second painting in this drag would show
  w.world.RunSeconds(1.5f);
  ExpectColor(dog->imgItem->color(), 255, 255, 255, "not painted twice in one drag");

  w.DragThrough(brush, Through(w, {"BucketBlack", "Dog"}));  // the brush kept its red, dips again
  w.world.RunSeconds(1.2f);
  ExpectColor(dog->imgItem->color(), 30, 30, 30, "painted again on the next drag");
  EXPECT_TRUE(w.Won());
}

// How the finger treats the cat before and while it holds it, and whether the cat blushes.
TEST(MainLevel16, OnlyAFullHoldOnACatNoTinHasPaintedWins) {
  struct Case {
    const char* what;
    std::vector<std::string> rolled;  // the roller's way to the cat first; empty: never on the cat
    float holdSeconds;
    bool slideOff;
    bool wins;
  };
  const Case cases[] = {
      {"a clean cat held for a second", {}, 1.1f, false, true},
      {"rolled on with no paint: white, but still unpainted", {"Cat"}, 1.1f, false, true},
      {"painted red, then held", {"TinRed", "Cat"}, 1.1f, false, false},
      {"painted black, then held", {"TinBlack", "Cat"}, 1.1f, false, false},
      {"held too briefly", {}, 0.8f, false, false},
      {"the finger slides off the cat before the second is up", {}, 1.1f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(16), nullptr);
    GameObject* cat = w.Object("Cat");
    auto* handle = cat->GetComponent<Level16Handle>();
    if (!c.rolled.empty()) {
      std::vector<Vec2> path = Through(w, c.rolled);
      // One name means the cat alone with no tin before it, so the two points on the left edge
      // keep the roller from picking up paint on its way.
      if (c.rolled.size() == 1) path.insert(path.begin(), {{10, 380}, {10, 1040}});  // round the tins
      w.DragThrough(w.Object("Roller"), path);
      w.world.RunSeconds(0.1f);
      // This holds even for the unpainted roll, which can still win afterwards. That is why the
      // checks after the hold compare the right sound with the expected result and leave the wrong
      // sound out.
      EXPECT_TRUE(w.Played("CLICK_WRONG")) << "paint on the cat is always wrong";
      w.world.RunSeconds(1.2f);
    }
    const Vec2 at = w.ScreenOf(cat);
    w.fingers.Down(0, at);
    if (c.slideOff) {
      // The touch lasts 0.5 s on the cat and then 1.1 s on the wall. That is 1.6 s in total, so a
      // timer that kept running after the finger left the cat would wrongly win.
      w.world.RunSeconds(0.5f);
      w.fingers.Move(0, at + Vec2{0, 330});  // onto the wall above the cat
    }
    w.world.RunSeconds(c.holdSeconds);
    // The finger lifts where it last was; lifting at the cat after a slide would put it back on
    // the cat.
    w.fingers.Up(0, c.slideOff ? at + Vec2{0, 330} : at);
    w.world.RunSeconds(0.1f);
    EXPECT_EQ(w.Played("CLICK_RIGHT"), c.wins);
    EXPECT_EQ(w.Object("Hearts")->activeSelf(), c.wins);
    EXPECT_EQ(w.Object("Cat")->transform()->Find("FaceGrumpy")->gameObject()->activeSelf(), !c.wins);
    if (c.wins) {
      ExpectColor(handle->imgNormal->color(), 240, 173, 206, "the blush");
      EXPECT_EQ(handle->imgNormal->sprite(), handle->imgWin);
    }
    w.world.RunSeconds(1.2f);
    EXPECT_EQ(w.Won(), c.wins);
  }
}

TEST(MainLevels12And16, LookRightInEnglishAndHindi) {
  for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) {
    // Each callback plays a winning move from the tests above, black on the dog here and a 1.1 s
    // hold on the cat below, then lets some time run so that the result is on screen.
    test::ShootMainLevel(12, lang, [](test::DragDropWorld& w) {
      w.DragThrough(w.Object("Brush"), Through(w, {"BucketBlack", "Dog"}));
      w.world.RunSeconds(0.3f);
    });
    test::ShootMainLevel(16, lang, [](test::DragDropWorld& w) {
      w.fingers.Hold(w.ScreenOf(w.Object("Cat")), 1.1f);
      w.world.RunSeconds(1.3f);
    });
  }
}

}  // namespace
}  // namespace tw
