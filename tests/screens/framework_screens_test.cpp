// The screen registry, showing and hiding, the back stack and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/log.h"
#include "screens/back_key.h"
#include "support/ui_framework_fixture.h"

namespace tw {
namespace {

using test::CountingPopup;
using test::CountingScreen;
using test::FrameworkScene;

// Runs screens in small engine scenes and checks how the screen manager registers, shows, hides
// and stacks them, and where the back key goes. A scene adds the screens and passes them to the
// manager as a list; the first Run performs registration, after which screens are addressed by
// class. Results come from the event and order records, the counters on the screens and the
// captured log. Showing and stacking are separate: a screen enters the back stack by Push, and
// showing it leaves the others as they are.
struct ScreenHome : CountingScreen {};
struct ScreenGame : CountingScreen {};
struct ScreenShop : CountingScreen {};
struct ScreenNeverPlaced : CountingScreen {};
struct PopupTips : CountingPopup {};

// Counts lines, not occurrences: a line that holds the text twice still counts once.
std::size_t LinesWith(const log::Capture& capture, std::string_view text) {
  return std::count_if(capture.lines().begin(), capture.lines().end(),
                       [&](const log::Capture::Line& l) { return l.text.find(text) != std::string::npos; });
}

TEST(ScreenManagerTest, RegistersTheFirstScreenOfEachClassAndInitialisesEachOnceInOrder) {
  FrameworkScene scene;
  auto* home = scene.Add<ScreenHome>("Home");
  auto* game = scene.Add<ScreenGame>("Game", false);
  auto* gameAgain = scene.Add<ScreenGame>("GameAgain");
  // Two of the four places are refused: GameAgain repeats a class, and the second home repeats an
  // object already registered.
  ScreenManager* manager = scene.Screens({home, game, gameAgain, home});
  // Opened after the manager is built, so the refusals it catches are logged during the run that
  // follows.
  log::Capture capture;
  scene.Run();

  EXPECT_EQ(ScreenManager::Instance(), manager);
  EXPECT_EQ(LinesWith(capture, "Invalid screen name ScreenGame of gameObject GameAgain"), 1u);
  EXPECT_EQ(LinesWith(capture, "Invalid screen name ScreenHome of gameObject Home"), 1u);
  EXPECT_EQ(scene.order, (std::vector<std::string>{"init ScreenHome", "init ScreenGame"}));
  EXPECT_EQ(gameAgain->inits, 0);
  EXPECT_EQ(manager->GetScreen<ScreenGame>(), game);
  EXPECT_EQ(manager->dicScreens.size(), 2u);
  // The manager hides and shows nothing: the scene decides what is visible at start.
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_FALSE(game->gameObject()->activeSelf());
  EXPECT_TRUE(scene.events.empty());

  scene.engine.Destroy(manager->gameObject());
  scene.Run();
  // Release goes by the list and not by the registry, so GameAgain is released without ever being
  // initialised and home twice. A screen's release step has to bear both.
  EXPECT_EQ(home->releases, 2);  // once per place in the list
  EXPECT_EQ(game->releases, 1);
  EXPECT_EQ(gameAgain->releases, 1);
  EXPECT_EQ(ScreenManager::Instance(), nullptr);
}

TEST(ScreenManagerTest, ShowingNeverHidesAnotherScreenAndEveryChangeIsReported) {
  FrameworkScene scene;
  auto* home = scene.Add<ScreenHome>("Home");
  auto* game = scene.Add<ScreenGame>("Game", false);
  ScreenManager* manager = scene.Screens({home, game});
  scene.Run();

  EXPECT_EQ(manager->ShowScreen<ScreenGame>(), game);
  EXPECT_TRUE(game->gameObject()->activeSelf());
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_EQ(manager->HideScreen<ScreenHome>(), home);
  EXPECT_FALSE(home->gameObject()->activeSelf());
  manager->HideScreen<ScreenHome>();  // already hidden: nothing to report
  manager->ShowScreen<ScreenGame>();  // shown again: the show steps run again
  // The repeated hide adds no line but the repeated show does, so three lines come from four
  // calls.
  EXPECT_EQ(scene.events, (std::vector<std::string>{"screen ScreenGame shown", "screen ScreenHome hidden",
                                                    "screen ScreenGame shown"}));
}

TEST(ScreenManagerTest, AScreenThatIsNotRegisteredIsAnErrorLineAndNull) {
  FrameworkScene scene;
  ScreenManager* manager = scene.Screens({scene.Add<ScreenHome>("Home")});
  scene.Run();
  log::Capture capture;
  EXPECT_EQ(manager->GetScreen<ScreenNeverPlaced>(), nullptr);
  EXPECT_EQ(manager->ShowScreen<ScreenNeverPlaced>(), nullptr);
  EXPECT_EQ(manager->HideScreen<ScreenNeverPlaced>(), nullptr);
  // One line for each of the three calls; a miss while showing or hiding is not logged twice.
  EXPECT_EQ(LinesWith(capture, "Invalid screen ScreenNeverPlaced"), 3u);
  EXPECT_TRUE(scene.events.empty());
}

TEST(ScreenManagerTest, TheBackStackHoldsEachScreenOnceAndReturnsLastInFirstOut) {
  FrameworkScene scene;
  auto* home = scene.Add<ScreenHome>("Home", false);
  auto* game = scene.Add<ScreenGame>("Game", false);
  ScreenManager* manager = scene.Screens({home, game});
  scene.Run();

  manager->ShowBackScreen();  // empty: nothing happens
  EXPECT_TRUE(scene.events.empty());
  manager->Push(home);
  manager->Push(game);
  // The repeated push must not move home to the top either: the stack stays home, game, so going
  // back shows game first.
  manager->Push(home);  // already in the stack
  ASSERT_EQ(manager->screenStack.size(), 2u);
  manager->ShowBackScreen();
  EXPECT_EQ(scene.events, std::vector<std::string>{"screen ScreenGame shown"});
  EXPECT_FALSE(home->gameObject()->activeSelf());
  // Going back also took game off the stack, which leaves home as the last entry.
  EXPECT_EQ(manager->Pop(), home);
  log::Capture capture;
  EXPECT_EQ(manager->Pop(), nullptr);
  EXPECT_TRUE(capture.Contains("Pop on an empty back stack"));
  manager->Push(game);
  manager->ClearStack();
  EXPECT_TRUE(manager->screenStack.empty());
}

TEST(ScreenManagerTest, TheBackKeyGoesToTheViewShownLastAndAPopupKeepsItFromTheScreens) {
  FrameworkScene scene;
  auto* home = scene.Add<ScreenHome>("Home", false);
  auto* game = scene.Add<ScreenGame>("Game", false);
  auto* shop = scene.Add<ScreenShop>("Shop", false);
  auto* tips = scene.Add<PopupTips>("Tips", false);
  // Shop and Tips are left without the switch, as they play the views that have no back action.
  home->hasBack = game->hasBack = true;
  ScreenManager* manager = scene.Screens({home, game, shop});
  PopupManager* popups = scene.Popups({tips});
  scene.Run();

  manager->ShowScreen<ScreenGame>();
  manager->ShowScreen<ScreenHome>();
  // Both screens are visible, but home was shown later and takes the key alone.
  scene.PressBack();
  EXPECT_EQ(home->backs, 1);
  EXPECT_EQ(game->backs, 0);

  manager->HideScreen<ScreenHome>();
  popups->ShowPopup<PopupTips>();  // a popup without a back action swallows the key
  scene.PressBack();
  EXPECT_EQ(game->backs, 0);
  popups->HidePopup<PopupTips>();
  // With home and the popup hidden, game is the last view still shown, so the key reaches it.
  scene.PressBack();
  EXPECT_EQ(game->backs, 1);

  manager->ShowScreen<ScreenShop>();  // shown last and without a back action
  // False means that no view took the key. It is not handed down to game, which is still visible
  // under the shop and has a back action.
  EXPECT_FALSE(SendBackKey());
  scene.PressBack();
  EXPECT_EQ(game->backs, 1);
  EXPECT_EQ(home->backs, 1);
}

}  // namespace
}  // namespace tw
