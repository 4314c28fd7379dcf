// The popup registry, hiding at start, the offline popup and the pop-in of a panel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "support/ui_framework_fixture.h"

namespace tw {
namespace {

using test::CountingPopup;
using test::CountingScreen;
using test::FrameworkScene;

// Runs popups in small engine scenes and checks what the manager and the popup base do to them. A
// scene adds the popups, hands them to a manager in list order, and runs frames so that start can
// happen; the tests then show and hide popups by class. The outcome is read from the scene's order
// and event records, the popups' counters and callbacks, and the panel's scale. Hooks that start
// depends on have to be set before the first Run.
struct ScreenGame : CountingScreen {};
struct PopupTips : CountingPopup {};
struct PopupResult : CountingPopup {};
struct PopupInternetConnection : CountingPopup {};
// Never added to a scene, so a lookup by this class has to miss.
struct PopupNeverPlaced : CountingPopup {};

// The panel becomes the popup's mainPanel, the transform whose scale the pop-in changes; the tests
// attach it before the first show.
RectTransform* AddPanel(FrameworkScene& scene, PopupBase* popup) {
  GameObject* panel = scene.engine.CreateObject("Panel", popup->gameObject(), true);
  popup->mainPanel = panel->rectTransform();
  return panel->rectTransform();
}

TEST(PopupManagerTest, EveryPopupIsInitialisedAndHiddenAtStartAndOfflineShowsTheOfflinePopup) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    FrameworkScene scene;
    // Installed before the first frame, because the offline popup must already match it when start
    // is over.
    UiHooks::Of(scene.engine).isOnline = [online] { return online; };
    auto* tips = scene.Add<PopupTips>("Tips");  // saved active in the scene
    auto* result = scene.Add<PopupResult>("Result", false);
    auto* tipsAgain = scene.Add<PopupTips>("TipsAgain");
    auto* offline = scene.Add<PopupInternetConnection>("Offline", false);
    // Opened before the manager is built, so a complaint about the duplicate at registration would
    // be caught too.
    log::Capture capture;
    PopupManager* manager = scene.Popups({tips, result, tipsAgain, offline});
    scene.Run();

    EXPECT_EQ(PopupManager::Instance(), manager);
    // Each popup is initialised and hidden before the next one's turn, and the duplicate goes
    // through both steps although the registry does not return it.
    EXPECT_EQ(scene.order, (std::vector<std::string>{"init PopupTips", "hide PopupTips", "init PopupResult",
                                                     "hide PopupResult", "init PopupTips", "hide PopupTips",
                                                     "init PopupInternetConnection",
                                                     "hide PopupInternetConnection"}));
    EXPECT_EQ(manager->GetPopup<PopupTips>(), tips);  // the duplicate is skipped without a word
    EXPECT_TRUE(capture.lines().empty());
    for (CountingPopup* p : std::initializer_list<CountingPopup*>{tips, result, tipsAgain})
      EXPECT_FALSE(p->gameObject()->activeSelf()) << p->gameObject()->name();
    EXPECT_EQ(offline->gameObject()->activeSelf(), !online);
    // Result and Offline were saved inactive: their hide step runs, as the order above shows, but
    // nothing visible changes and no event is sent. The two Tips objects were active, hence two
    // lines.
    std::vector<std::string> expected{"popup PopupTips hidden", "popup PopupTips hidden"};
    if (!online) expected.push_back("popup PopupInternetConnection shown");
    EXPECT_EQ(scene.events, expected);
  }
}

// Unlike a missing screen, which logs an error, a missing popup is an ordinary answer, so callers
// have to check for null.
TEST(PopupManagerTest, APopupThatIsNotRegisteredIsNullWithoutALogLine) {
  FrameworkScene scene;
  PopupManager* manager = scene.Popups({scene.Add<PopupTips>("Tips")});
  scene.Run();
  log::Capture capture;
  EXPECT_EQ(manager->ShowPopup<PopupNeverPlaced>(), nullptr);
  EXPECT_EQ(manager->HidePopup<PopupNeverPlaced>(), nullptr);
  EXPECT_EQ(manager->GetPopup<PopupNeverPlaced>(), nullptr);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(PopupManagerTest, APopupShowsOverAScreenAndHidesWithoutTouchingIt) {
  FrameworkScene scene;
  auto* game = scene.Add<ScreenGame>("Game", false);
  auto* tips = scene.Add<PopupTips>("Tips", false);
  ScreenManager* screens = scene.Screens({game});
  PopupManager* popups = scene.Popups({tips});
  scene.Run();

  screens->ShowScreen<ScreenGame>();
  EXPECT_EQ(popups->ShowPopup<PopupTips>(), tips);
  EXPECT_TRUE(game->gameObject()->activeSelf());
  EXPECT_TRUE(tips->gameObject()->activeSelf());
  // The top popup follows showing and hiding, and is null again once the one shown popup is
  // hidden.
  EXPECT_EQ(popups->TopPopup(), tips);
  popups->HidePopup<PopupTips>();
  EXPECT_TRUE(game->gameObject()->activeSelf());
  EXPECT_EQ(popups->TopPopup(), nullptr);
  EXPECT_EQ(scene.events, (std::vector<std::string>{"screen ScreenGame shown", "popup PopupTips shown",
                                                    "popup PopupTips hidden"}));
}

TEST(PopupBaseTest, ThePanelAppearsAtOnePointTwoAndSettlesWithinHalfASecondEvenWhilePaused) {
  FrameworkScene scene;
  auto* tips = scene.Add<PopupTips>("Tips", false);
  RectTransform* panel = AddPanel(scene, tips);
  int appeared = 0;
  tips->OnAppearDone = [&] { ++appeared; };
  PopupManager* manager = scene.Popups({tips});
  scene.Run();

  manager->ShowPopup<PopupTips>();
  // Read before another frame runs, so the jump to 1.2 has to happen inside ShowPopup itself.
  EXPECT_FLOAT_EQ(panel->localScale().x, 1.2f);
  EXPECT_EQ(tips->starts, 1);
  scene.Run(6);  // 0.1 s: both tweens run from 1.2, the short one writes last
  EXPECT_GT(panel->localScale().x, 1.0f);
  EXPECT_LT(panel->localScale().x, 1.2f);
  EXPECT_EQ(appeared, 0);
  // Together with the 6 frames above this makes 0.55 s, just past the half second allowed.
  scene.RunSeconds(0.45f);
  EXPECT_EQ(appeared, 1);
  EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(panel->localScale().z, 1.0f);

  // Shown again while shown: the panel jumps back, the appear step does not rerun.
  manager->ShowPopup<PopupTips>();
  EXPECT_FLOAT_EQ(panel->localScale().x, 1.2f);
  EXPECT_EQ(tips->shows, 2);
  scene.RunSeconds(0.6f);
  EXPECT_EQ(appeared, 1);
  EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-4);

  // The pop-in runs on real time, so it finishes with the game paused.
  manager->HidePopup<PopupTips>();
  scene.engine.SetTimeScale(0);
  manager->ShowPopup<PopupTips>();
  scene.RunSeconds(0.6f);
  // The popup was hidden first, so this show enables it afresh and the appear step may run again,
  // taking the count from 1 to 2. A pop-in on scaled time would stand still at time scale 0 and
  // leave it at 1.
  EXPECT_EQ(appeared, 2);
}

// The stack switch gates the start step, the appear callback and the close action; the animation
// switch gates just the appear callback. With the stack off, nothing is called even though the
// animation is on. A popup without a panel still reports that it appeared.
TEST(PopupBaseTest, EnableAndDisableStepsFollowTheirSwitches) {
  // The last two fields are the expected numbers of appear and close calls.
  struct Case {
    bool isAnim, isStack, withPanel;
    int appeared, closed;
  };
  for (const Case& c : {Case{true, true, true, 1, 1}, Case{true, true, false, 1, 1}, Case{false, true, true, 0, 1},
                        Case{true, false, true, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "anim " << c.isAnim << " stack " << c.isStack << " panel " << c.withPanel);
    FrameworkScene scene;
    auto* tips = scene.Add<PopupTips>("Tips", false);
    tips->isAnim = c.isAnim;
    tips->isStack = c.isStack;
    if (c.withPanel) AddPanel(scene, tips);
    int appeared = 0, closed = 0;
    tips->OnAppearDone = [&] { ++appeared; };
    PopupManager* manager = scene.Popups({tips});
    scene.Run();
    // Set after start, so that just the hides below can use it up.
    tips->actionCloseBase = [&] { ++closed; };
    manager->ShowPopup<PopupTips>();
    scene.RunSeconds(0.6f);
    EXPECT_EQ(appeared, c.appeared);
    manager->HidePopup<PopupTips>();
    manager->ShowPopup<PopupTips>();  // the close action was cleared after its one call
    manager->HidePopup<PopupTips>();
    // Two hides give one call: the first clears the action, and a kept one would make this 2.
    EXPECT_EQ(closed, c.closed);
    // With the stack on, the start step runs at each of the two shows, not once per popup.
    EXPECT_EQ(tips->starts, c.isStack ? 2 : 0);
  }
}

TEST(PopupBaseTest, DestroyPopupCallsItsCloseHookAndRemovesTheObject) {
  FrameworkScene scene;
  auto* tips = scene.Add<PopupTips>("Tips");
  PopupManager* manager = scene.Popups({tips});
  scene.Run();
  int closed = 0;
  tips->OnClosePopup = [&] { ++closed; };
  // A Ref turns false once its object is destroyed, which makes the removal visible without
  // touching a dead object.
  Ref<GameObject> object = tips->gameObject();
  tips->DestroyPopup();
  // The object is checked after a run of the engine, which gives the destruction time to take
  // effect.
  scene.Run();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(object);
  EXPECT_EQ(manager->GetPopup<PopupTips>(), nullptr);
}

}  // namespace
}  // namespace tw
