// Main levels 1 and 2 from their shipped templates, played through LevelManager with
// scripted fingers: the real input path, the UI event system and the physics triggers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/scenario/scenario_file.h"
#include "support/level_dragdrop_fixture.h"
#include "support/level_shot.h"
#include "levels/dragdrop/level1_handle.h"
#include "levels/dragdrop/level1_item_drag_and_drop.h"
#include "levels/dragdrop/level2_handle.h"
#include "levels/dragdrop/level2_item_drag_and_drop.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace tw {
namespace {

Vec2 Anchored(GameObject* o) { return o->rectTransform()->anchoredPosition(); }

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.5f) << what;
  EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

TEST(MainLevel1, TheFishDraggedIntoTheBowlIsLockedThereAndWins) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(1), nullptr);
  GameObject* fish = w.Object("Fish");
  GameObject* water = w.Object("BowlWater");
  ASSERT_TRUE(fish && water);
  auto* item = fish->GetComponent<Level1ItemDragAndDrop>();
  w.Drag(fish, w.ScreenOf(water));
  w.world.RunSeconds(0.1f);
  EXPECT_FALSE(item->isCanDrag);
  EXPECT_TRUE(water->GetComponent<Level1Handle>()->isDone);
  ExpectNear(Anchored(fish), Anchored(water), "snapped into the water");
  EXPECT_TRUE(w.Played("CLICK_RIGHT"));
  EXPECT_TRUE(w.world.game->tfDone->gameObject()->activeSelf());
  EXPECT_FALSE(w.Won()) << "the win waits for the done mark's pulse";

  w.world.RunSeconds(1.1f);
  EXPECT_TRUE(w.Won());
  w.world.RunSeconds(1.6f);
  EXPECT_TRUE(w.world.resultShown());
  EXPECT_FALSE(item->wrongGO->activeSelf());
  EXPECT_FALSE(w.Played("CLICK_WRONG"));
  EXPECT_TRUE(w.world.data().IsPass(GameMode::main, 1));
}

TEST(MainLevel1, AnItemNobodyTakesShowsTheWrongMarkAfterItsDelayAndGoesHome) {
  struct Case {
    const char* what;
    const char* item;
    bool ontoBowl;
    bool bowlDone;
  };
  const Case cases[] = {
      {"the bone onto the bowl", "Bone", true, false},
      {"the ball onto the bowl", "Ball", true, false},
      {"the fish onto the bare floor", "Fish", false, false},
      {"the fish onto a bowl already done", "Fish", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DragDropWorld w;
    ASSERT_NE(w.Play(1), nullptr);
    GameObject* o = w.Object(c.item);
    GameObject* water = w.Object("BowlWater");
    auto* item = o->GetComponent<Level1ItemDragAndDrop>();
    water->GetComponent<Level1Handle>()->isDone = c.bowlDone;
    const Vec2 home = Anchored(o);
    const Vec2 to = c.ontoBowl ? w.ScreenOf(water) : w.ScreenOf(o) + Vec2{0, 150};
    w.Drag(o, to);
    const Vec2 dropped = Anchored(o);
    EXPECT_GT(std::abs(dropped.y - home.y), 50.0f) << "the item followed the finger";

    w.world.RunSeconds(0.1f);  // not yet: a target may still take it
    EXPECT_FALSE(item->wrongGO->activeSelf());
    ExpectNear(Anchored(o), dropped, "still where it was let go");
    w.world.RunSeconds(0.1f);
    EXPECT_TRUE(item->wrongGO->activeSelf());
    EXPECT_TRUE(w.Played("CLICK_WRONG"));
    ExpectNear(Anchored(o), dropped, "the mark shows where it was let go");
    EXPECT_TRUE(item->isCanDrag);

    w.world.RunSeconds(0.4f);  // the quick pulse: 0.2 s out, 0.2 s back
    EXPECT_FALSE(item->wrongGO->activeSelf());
    ExpectNear(Anchored(o), home, "back home");
    w.world.RunSeconds(1.5f);
    EXPECT_FALSE(w.Won());
    EXPECT_FALSE(w.Played("CLICK_RIGHT"));
  }
}

TEST(MainLevel2, OnlyTheCloudOverTheSunWinsAndOtherItemsStayWhereTheyAreLetGo) {
  test::DragDropWorld w;
  ASSERT_NE(w.Play(2), nullptr);
  GameObject* sun = w.Object("Sun");
  GameObject* cloud = w.Object("Cloud");
  auto* handle = sun->GetComponent<Level2Handle>();
  ASSERT_TRUE(handle && cloud);

  for (const char* name : {"Moon", "Balloon"}) {
    SCOPED_TRACE(name);
    GameObject* o = w.Object(name);
    const Vec2 home = w.ScreenOf(o);
    w.Drag(o, w.ScreenOf(sun));
    w.world.RunSeconds(1.0f);
    ExpectNear(Anchored(o), Anchored(sun), "stays over the sun");
    EXPECT_TRUE(o->GetComponent<Level2ItemDragAndDrop>()->isCanDrag);
    EXPECT_FALSE(handle->isDone);
    w.Drag(o, home);  // out of the way again
  }
  // Beside the sun, not over it: no night yet.
  const Vec2 cloudHome = Anchored(cloud);
  w.Drag(cloud, w.ScreenOf(sun) + Vec2{0, -320});
  w.world.RunSeconds(0.5f);
  EXPECT_FALSE(handle->isDone);
  EXPECT_GT((Anchored(cloud) - cloudHome).Length(), 50.0f) << "the cloud stays where it was let go";

  GameObject* night = handle->nightGO.get();
  ASSERT_NE(night, nullptr);
  EXPECT_FALSE(night->activeInHierarchy()) << "no night before the sun is covered";
  w.Drag(cloud, w.ScreenOf(sun));
  w.world.RunSeconds(0.1f);
  EXPECT_TRUE(handle->isDone);
  EXPECT_TRUE(night->activeInHierarchy()) << "the night falls";
  EXPECT_LT(night->GetComponent<CanvasGroup>()->alpha(), 0.5f) << "and fades in, not at once";
  EXPECT_TRUE(cloud->GetComponent<Level2ItemDragAndDrop>()->isCanDrag) << "the cloud is not locked";
  EXPECT_TRUE(w.Played("CLICK_RIGHT"));
  w.world.RunSeconds(1.1f);
  EXPECT_TRUE(w.Won());
  EXPECT_FLOAT_EQ(night->GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_FALSE(w.Played("CLICK_WRONG"));
}

// The scenarios shipped beside the templates are well formed and drag something; the game
// scene plays them (their paths name the game's own screens and level classes).
TEST(MainLevels1And2, ShipASolutionAndATrapScenarioEach) {
  for (int level : {1, 2})
    for (const char* kind : {"solution", "trap"}) {
      const auto file = ContentRoot() / "levels/main" / (std::to_string(level) + "." + kind + ".json");
      SCOPED_TRACE(file.string());
      app::Scenario scenario;
      ASSERT_NO_THROW(scenario = app::LoadScenario(file.string()));
      EXPECT_EQ(scenario.startScene, 1);
      const auto isDrag = [](const app::ScenarioStep& s) { return s.kind == app::ScenarioStep::Kind::Drag; };
      const auto drag = std::find_if(scenario.steps.begin(), scenario.steps.end(), isDrag);
      ASSERT_NE(drag, scenario.steps.end());
      EXPECT_EQ(drag->to.path->text(), "Level" + std::to_string(level) + "Handle");
    }
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A level file copied to a new number needs no edit inside: it spells no path from its
// root's name, so even renaming the root breaks nothing. Level 1 copied to 3 in a copy of
// the content folder plays as level 1 does.
TEST(MainLevel1, CopiedToANewNumberPlaysAsItself) {
  test::TempDir dir;
  const auto root = dir.path() / "content";
  std::filesystem::copy(ContentRoot(), root, std::filesystem::copy_options::recursive);
  std::string level = ReadText(root / "levels/main/1.json");
  const std::string rootName = R"("name": "Level1")";
  ASSERT_NE(level.find(rootName), std::string::npos);
  level.replace(level.find(rootName), rootName.size(), R"("name": "Level3")");
  std::ofstream(root / "levels/main/3.json") << level;
  const auto catalogue = root / "templates/level_catalogue.json";
  std::string text = ReadText(catalogue);
  const std::string last = R"({"level": 2, "LevelItem": "levels/main/2.json"})";
  ASSERT_NE(text.find(last), std::string::npos);
  text.replace(text.find(last), last.size(), last + R"(, {"level": 3, "LevelItem": "levels/main/3.json"})");
  std::ofstream(catalogue) << text;

  SetContentRoot(root);
  struct Restore {
    ~Restore() { SetContentRoot({}); }
  } restore;
  test::DragDropWorld w;
  ASSERT_NE(w.Play(3), nullptr);
  GameObject* bone = w.Object("Bone");
  GameObject* fish = w.Object("Fish");
  GameObject* water = w.Object("BowlWater");
  ASSERT_TRUE(bone && fish && water);
  auto* boneItem = bone->GetComponent<Level1ItemDragAndDrop>();
  EXPECT_EQ(boneItem->wrongGO.get(), bone->Find("Wrong")) << "each item shows its own wrong mark";
  w.Drag(bone, w.ScreenOf(water));
  w.world.RunSeconds(0.7f);
  EXPECT_TRUE(w.Played("CLICK_WRONG"));
  w.Drag(fish, w.ScreenOf(water));
  w.world.RunSeconds(1.2f);
  EXPECT_TRUE(w.Won());
  EXPECT_TRUE(w.world.data().IsPass(GameMode::main, 3));
}

// Both levels drawn in English and in Hindi: the question puts ink on the picture. The
// pictures stay in the temp folder (tw-main-levels/) for a person to look at.
TEST(MainLevels1And2, DrawTheirQuestionInEveryShotLanguage) {
  for (CountryCode lang : {CountryCode::EN, CountryCode::INDIA}) {
    test::ShootMainLevel(1, lang, "Fish", "BowlWater");
    test::ShootMainLevel(2, lang, "Cloud", "Sun");
  }
}

}  // namespace
}  // namespace tw
