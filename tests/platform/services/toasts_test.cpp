// Toasts drawn in the game's window: each shows for its real seconds whatever the game's time
// scale, they take their turns, a finger goes through them, and they outlast scene loads.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/camera.h"
#include "platform/services/toast_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/services_fixture.h"

namespace tw {
namespace {

using test::ServicesWorld;

// Drives the toast overlay through the services' ShowToast and watches its pill, label, alpha and
// queue while RunSeconds moves real time on. A toast shown while none is up appears at once, and
// later ones wait in order until it has gone. The checks sit on both sides of a life of about two
// seconds, so a change to the fade or display times has to be followed through the sums in these
// tests.
class ToastsTest : public ::testing::Test {
 protected:
  ToastOverlay& overlay() { return *world.kits.toasts; }
  // The pill is tested for null first, so this can be asked before a toast has been shown.
  bool showing() { return overlay().pill() && overlay().pill()->activeSelf(); }
  // Empty both when nothing is up and when the toast itself is empty, so a test that cares about
  // the difference must ask showing() as well.
  std::string shownText() { return showing() ? overlay().label()->text() : std::string(); }

  ServicesWorld world;
};

TEST_F(ToastsTest, ShowsFadingInAndOutForItsRealSecondsWhileTheGameIsFrozen) {
  ASSERT_NE(world.kits.toasts, nullptr);
  EXPECT_EQ(world.kits.os->toastOverlay(), world.kits.toasts);
  EXPECT_FALSE(showing());
  // A scale of 0 stops game time, so whatever fades or expires below can only be running on real
  // time.
  world.ui.engine.SetTimeScale(0);
  world.kits.os->ShowToast("Ads not ready yet!");
  // Still recorded and reported as before the overlay drew them.
  EXPECT_EQ(world.kits.os->toasts(), std::vector<std::string>{"Ads not ready yet!"});
  ASSERT_TRUE(showing());
  EXPECT_EQ(shownText(), "Ads not ready yet!");
  EXPECT_EQ(overlay().current(), "Ads not ready yet!");

  world.RunSeconds(0.05f);
  EXPECT_GT(overlay().alpha(), 0.0f);
  EXPECT_LT(overlay().alpha(), 1.0f) << "fading in";
  // The steps add up: 0.05 s is inside the fade in, 1.0 s is at full strength, 1.85 s is inside
  // the fade out, and 2.05 s is past the end.
  world.RunSeconds(0.95f);
  EXPECT_FLOAT_EQ(overlay().alpha(), 1.0f);
  world.RunSeconds(0.85f);  // 1.85 s in
  ASSERT_TRUE(showing());
  EXPECT_LT(overlay().alpha(), 1.0f) << "fading out";
  world.RunSeconds(0.2f);
  EXPECT_FALSE(showing()) << "gone after about two real seconds";
  EXPECT_EQ(overlay().current(), "");
  EXPECT_EQ(overlay().alpha(), 0.0f);
  EXPECT_EQ(world.ui.engine.time().time, 0.0) << "no game time passed";
}

TEST_F(ToastsTest, TwoToastsInARowTakeTheirTurnsInOrder) {
  world.kits.os->ShowToast("Ads not ready yet!");
  world.kits.os->ShowToast("No internet connection!");
  EXPECT_EQ(shownText(), "Ads not ready yet!");
  // The toast on show is not counted among the waiting, so two calls leave one in the queue.
  ASSERT_EQ(overlay().waiting().size(), 1u);
  EXPECT_EQ(overlay().waiting().front(), "No internet connection!");

  world.RunSeconds(1.9f);
  EXPECT_EQ(shownText(), "Ads not ready yet!");
  // Now 2.1 s in: the first toast ended at about 2.0, so the second is roughly 0.1 s old and still
  // fading in.
  world.RunSeconds(0.2f);
  EXPECT_EQ(shownText(), "No internet connection!") << "the second follows the first";
  EXPECT_TRUE(overlay().waiting().empty());
  EXPECT_LT(overlay().alpha(), 0.9f) << "and fades in afresh";
  // At 3.8 s the second toast is about 1.8 s old and must still be up. Had its time run from the
  // moment it was asked for, it would have ended together with the first.
  world.RunSeconds(1.7f);
  EXPECT_EQ(shownText(), "No internet connection!") << "with its own full time";
  world.RunSeconds(0.3f);
  EXPECT_FALSE(showing());

  // Once the queue has run dry, a new toast shows at once again; an empty one has its
  // turn too, rather than being replaced by the next.
  world.kits.os->ShowToast("");
  world.kits.os->ShowToast("Ads not ready yet!");
  // Needed beside the text check, because shownText() would also be empty if nothing were showing.
  EXPECT_TRUE(showing());
  EXPECT_EQ(shownText(), "");
  EXPECT_EQ(overlay().waiting().size(), 1u);
}

TEST_F(ToastsTest, AFingerOnTheToastPressesTheButtonBeneath) {
  // The button covers a large area around the middle, so the point taken from the toast's label
  // falls on it as well.
  GameObject* under = world.ui.Box("Under", world.ui.root(), {0, 0}, {1080, 1920});
  int clicks = 0;
  under->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  world.kits.os->ShowToast("Ads not ready yet!");
  world.RunSeconds(0.5f);
  ASSERT_TRUE(showing());
  const Vec2 onToast = world.ui.ScreenOf(overlay().label()->gameObject());
  // The ray must find the button's object and not the pill or its label, although the toast is
  // showing at that very point.
  EXPECT_EQ(world.ui.events.Raycast(onToast), under);
  world.ui.fingers.Tap(onToast);
  // The tap is played out over frames, so the click is counted only after the world has run until
  // idle.
  world.ui.RunUntilIdle();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ToastsTest, OutlastsASceneLoadAndKeepsItsTime) {
  Engine& engine = world.ui.engine;
  // The next scene brings its own main camera, which the overlay has to be drawn by once the first
  // scene is gone.
  engine.AddScene({"next", [](Scene& s) {
                     GameObject* cam = s.engine().CreateObject("Main Camera");
                     cam->SetTag("MainCamera");
                     cam->transform()->SetPosition({0, 0, -10});
                     cam->AddComponent<Camera>()->SetOrthographicSize(5);
                   }, {}});
  world.kits.os->ShowToast("Ads not ready yet!");
  world.RunSeconds(1);
  ASSERT_TRUE(engine.LoadScene("next"));
  // 1.0 s before the load and 0.5 s after it make 1.5 s, so the toast must still be up. A further
  // 0.6 s makes 2.1 s and it must be gone; had the load restarted its time, it would be only 1.1 s
  // old and still showing.
  world.RunSeconds(0.5f);
  EXPECT_EQ(&ToastOverlay::Of(engine), world.kits.toasts) << "the same overlay, not a new one";
  // The overlay lives in the engine's persistent scene, which is why loading another scene does
  // not destroy it.
  EXPECT_EQ(overlay().gameObject()->scene(), &engine.persistentScene());
  EXPECT_EQ(shownText(), "Ads not ready yet!");
  EXPECT_TRUE(ScreenCentreOf(*overlay().pill()).has_value()) << "drawn by the new scene's camera";
  world.RunSeconds(0.6f);
  EXPECT_FALSE(showing());
}

TEST_F(ToastsTest, ThePillHugsAShortMessageAndWrapsALongOneInsideItself) {
  world.kits.os->ShowToast("Ads not ready yet!");
  // Copied by value, so the measurements stay when the same pill is resized for the next message.
  // No time is run first: the pill must have its size as soon as ShowToast returns.
  const Rect shortPill = overlay().pill()->rectTransform()->rect();
  // Lets the short toast finish. Otherwise the long one would wait in the queue and the second
  // measurement would be of the short pill again.
  world.RunSeconds(2.1f);
  world.kits.os->ShowToast(
      "Videos need an internet connection. Turn on Wi-Fi or mobile data, then try the video again.");
  const Rect longPill = overlay().pill()->rectTransform()->rect();
  const Text* label = overlay().label();

  EXPECT_LT(shortPill.width, 900) << "a short message gets a short pill";
  // A lower bound tied to the font size, so a pill that collapsed to nothing would not pass as
  // short.
  EXPECT_GT(shortPill.width, label->fontSize() * 4.0f);
  EXPECT_FLOAT_EQ(longPill.width, 900) << "the widest pill";
  EXPECT_GT(longPill.height, shortPill.height * 1.5f) << "the long message wraps onto more lines";
  // The height the wrapped text asks for is held against the label's own box, and the next line
  // keeps that box within the pill's width.
  EXPECT_LE(label->preferredHeight(), label->rectTransform()->rect().height) << "every line fits";
  EXPECT_LE(label->rectTransform()->rect().width, longPill.width);
}

}  // namespace
}  // namespace tw
