// Touch phases, the mouse, SDL event translation, the desktop pinch and scripted fingers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace tw {
namespace {

// Feeds raw input to Input and checks what it shows after each engine frame. Fingers, buttons,
// keys and the wheel go in directly, as SDL events or through ScriptedInput; a frame then turns
// what has gathered into touches, button edges and axes. The order is thus to send events, run a
// frame, then read, and several events sent before one frame may take more than one frame to show.
// Most checks compare the touches as one string from PhasesOf. Tests that loop over cases give
// each its own Engine, so no finger or tap is carried over.
constexpr float kFrame = 1.0f / 60.0f;

// "0:Began 1:Stationary": every touch of this frame, in order.
std::string PhasesOf(const Input& in) {
  std::string out;
  // Goes by place in the touch list, which need not be the order of the ids: a reused id 0 can
  // stand after 1.
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.GetTouch(i);
    if (!out.empty()) out += ' ';
    out += std::to_string(t.fingerId);
    out += ':';
    out += TouchPhaseName(t.phase);
  }
  return out;
}

class InputTest : public ::testing::Test {
 protected:
  void Frame() { engine.Frame(kFrame); }
  std::string Phases() const { return PhasesOf(in); }
  // Needs two touches, since GetTouch throws for an index past the last one.
  float Spread() const { return Vec2::Distance(in.GetTouch(0).position, in.GetTouch(1).position); }
  Engine engine;
  // Refers to the Input that belongs to engine, so engine must be declared first.
  Input& in = Input::Of(engine);
};

// The fixture has already called Of once; a second call must find that Input and not add another.
TEST_F(InputTest, OfAddsOneSystem) { EXPECT_EQ(&Input::Of(engine), &in); }

struct PhaseCase {
  const char* name;
  // What happens before each frame, and the touches that frame shows.
  std::vector<std::pair<std::function<void(Input&)>, std::string>> frames;
};

TEST_F(InputTest, PhaseSequences) {
  const Vec2 a{100, 100}, b{150, 120};
  auto none = [](Input&) {};
  // The rule behind the table: a finger shows one phase a frame, and what does not fit waits. A
  // down and an up before the same frame give Began, then Ended; a lift and a new press give
  // Ended, then Began. A move to the point already held counts as Stationary, and a lift that
  // arrives after a cancel is ignored.
  const std::vector<PhaseCase> cases = {
      {"tap inside one frame",
       {{[&](Input& i) { i.FingerDown(0, a); i.FingerUp(0, a); }, "0:Began"}, {none, "0:Ended"}, {none, ""}}},
      {"press, move, rest, release",
       {{[&](Input& i) { i.FingerDown(0, a); }, "0:Began"},
        {[&](Input& i) { i.FingerMove(0, b); }, "0:Moved"},
        {none, "0:Stationary"},
        {[&](Input& i) { i.FingerMove(0, b); }, "0:Stationary"},
        {[&](Input& i) { i.FingerUp(0, b); }, "0:Ended"},
        {none, ""}}},
      {"down, move and up inside one frame",
       {{[&](Input& i) { i.FingerDown(0, a); i.FingerMove(0, b); i.FingerUp(0, b); }, "0:Began"},
        {none, "0:Ended"},
        {none, ""}}},
      {"lift and press again inside one frame",
       {{[&](Input& i) { i.FingerDown(0, a); }, "0:Began"},
        {[&](Input& i) { i.FingerUp(0, a); i.FingerDown(0, b); }, "0:Ended"},
        {none, "0:Began"}}},
      {"two fingers",
       {{[&](Input& i) { i.FingerDown(0, a); }, "0:Began"},
        {[&](Input& i) { i.FingerDown(1, b); }, "0:Stationary 1:Began"},
        {[&](Input& i) { i.FingerUp(0, a); i.FingerMove(1, a); }, "0:Ended 1:Moved"},
        {none, "1:Stationary"}}},
      {"focus loss cancels",
       {{[&](Input& i) { i.FingerDown(0, a); i.FingerDown(1, b); }, "0:Began 1:Began"},
        {[&](Input& i) { i.FocusLost(); }, "0:Canceled 1:Canceled"},
        {[&](Input& i) { i.FingerUp(0, a); }, ""}}},
      {"focus lost on the frame the finger went down",
       {{[&](Input& i) { i.FingerDown(0, a); i.FocusLost(); }, "0:Began"}, {none, "0:Canceled"}, {none, ""}}},
      {"one finger taken away by the system",
       {{[&](Input& i) { i.FingerDown(0, a); i.FingerDown(1, b); }, "0:Began 1:Began"},
        {[&](Input& i) { i.FingerCancel(1); }, "0:Stationary 1:Canceled"},
        {none, "0:Stationary"}}},
      {"moves and lifts of unknown fingers are ignored",
       {{[&](Input& i) { i.FingerMove(3, a); i.FingerUp(4, a); }, ""}}},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    Input& i = Input::Of(fresh);
    int n = 0;
    for (auto& [act, expected] : c.frames) {
      // The events go in before the frame, so the expected string is what that same frame shows.
      act(i);
      fresh.Frame(kFrame);
      EXPECT_EQ(PhasesOf(i), expected) << "frame " << n++;
    }
  }
}

TEST_F(InputTest, DeltaPositionIsMovementSinceLastFrame) {
  in.FingerDown(0, {10, 10});
  in.FingerMove(0, {40, 10});  // waits for the next frame: Began keeps the press point
  Frame();
  // The press keeps its own point for its frame, so the move to 40 shows up in the next one as a
  // delta of 30.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(10, 10));
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
  Frame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 0));
  // A lift brings its own last movement: from (40,10) to (45,20) is (5,10), reported along with
  // Ended.
  in.FingerUp(0, {45, 20});
  Frame();
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(5, 10));
  EXPECT_THROW(in.GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, QuickSecondTapCountsUp) {
  in.FingerDown(0, {10, 10});
  in.FingerUp(0, {10, 10});
  Frame();
  EXPECT_EQ(in.GetTouch(0).tapCount, 1);
  Frame();
  // A few units away from the first tap and two frames after it, which is still near and soon
  // enough to count as the second of a pair.
  in.FingerDown(0, {14, 12});
  Frame();
  EXPECT_EQ(in.GetTouch(0).tapCount, 2);
  in.FingerUp(0, {14, 12});
  Frame();
  // 40 frames are about 0.67 s. The next press lands on the same point as the last, so time alone
  // puts the count back to 1.
  for (int k = 0; k < 40; ++k) Frame();  // well past the double-tap window
  in.FingerDown(0, {14, 12});
  Frame();
  EXPECT_EQ(in.GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, MouseAxesFollowThePointerThisFrame) {
  // Gives the pointer a known place first, so the next frame's axes measure from there.
  in.MouseMove({100, 100});
  Frame();
  in.MouseMove({120, 100});
  in.MouseMove({130, 80});
  Frame();
  // The two moves add up to (30,-20) since the last frame, and the axis reads a tenth of that.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
  EXPECT_EQ(in.mousePosition(), Vec2(130, 80));
  Frame();
  EXPECT_EQ(in.GetAxis("Mouse X"), 0);
  EXPECT_EQ(in.GetAxis("Mouse Y"), 0);
  // An unknown axis name reads as 0 instead of throwing.
  EXPECT_EQ(in.GetAxis("Nope"), 0);
}

TEST_F(InputTest, MouseButtonsAndAQuickClick) {
  in.MouseButton(1, true, {5, 5});
  in.MouseButton(1, false, {5, 5});
  Frame();
  // The press and the release came before one frame, yet both must be seen: the button is down and
  // held now, and its release waits for the next frame.
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButton(1));
  EXPECT_FALSE(in.GetMouseButtonUp(1));
  EXPECT_EQ(in.touchCount(), 0);  // only the left button is a finger
  Frame();
  EXPECT_FALSE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetMouseButton(1));
  EXPECT_FALSE(in.GetMouseButton(7));
}

TEST_F(InputTest, LeftButtonIsFingerZeroAndAFingerDrivesTheMouse) {
  in.MouseButton(0, true, {50, 60});
  Frame();
  EXPECT_EQ(Phases(), "0:Began");
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.MouseButton(0, false, {50, 60});
  Frame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(Phases(), "0:Ended");
  // Lets the ended touch drop out, so the finger below starts anew with id 0.
  Frame();

  // A finger alone stands in for the mouse, so code written for either sees it.
  in.FingerDown(0, {300, 400});
  Frame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), Vec2(300, 400));
  // A second finger far away must not pull the pointer towards it; the mouse keeps following
  // finger 0.
  in.FingerDown(1, {10, 10});
  in.FingerMove(0, {320, 400});
  Frame();
  EXPECT_EQ(in.mousePosition(), Vec2(320, 400));
  // From 300 to 320 is 20, a tenth of which is 2.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2.0f);
  in.FingerUp(0, {320, 400});
  Frame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST_F(InputTest, FocusLossLetsGoOfButtonsAndKeys) {
  in.MouseButton(0, true, {1, 1});
  in.KeyEvent(Key::LeftControl, true);
  Frame();
  in.FocusLost();
  // No release events come after the focus is lost, so Input must let go by itself; the touch ends
  // as Canceled, not Ended, so it is not taken for a tap.
  Frame();
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetKey(Key::LeftControl));
  EXPECT_EQ(Phases(), "0:Canceled");
}

TEST_F(InputTest, OverUIAsksTheInstalledHook) {
  // With no hook installed the pointer counts as over no UI.
  EXPECT_FALSE(in.IsPointerOverUI(0));
  in.SetPointerOverUIHook([](int finger) { return finger == 1; });
  EXPECT_FALSE(in.IsPointerOverUI(0));
  EXPECT_TRUE(in.IsPointerOverUI(1));
}

// ---------------------------------------------------------------- SDL

SDL_Event MouseButtonEvent(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
  // Zeroing the event leaves the fields a test does not set at 0, and a which of 0 passes for a
  // real mouse.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down. The
// touch id just has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, SdlMouseFlipsYAndSkipsMouseMadeFromTouch) {
  // SDL can send a mouse event for a touch as well, marked with SDL_TOUCH_MOUSEID. Taking it would
  // count the same finger twice.
  in.HandleSdlEvent(MouseButtonEvent(true, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButton(0));

  in.HandleSdlEvent(MouseButtonEvent(true, SDL_BUTTON_LEFT, 100, 200));
  Frame();
  ASSERT_EQ(Phases(), "0:Began");
  // SDL counts y from the top, the game from the bottom: 1920 - 200 is 1720.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(100, 1720));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 110;
  motion.motion.y = 190;
  in.HandleSdlEvent(motion);
  Frame();
  EXPECT_EQ(Phases(), "0:Moved");
  EXPECT_EQ(in.GetTouch(0).position, Vec2(110, 1730));
  in.HandleSdlEvent(MouseButtonEvent(true, SDL_BUTTON_RIGHT, 110, 190));
  Frame();
  // SDL numbers the right button 3; here it is 1. The touch count stays at 1 because the left
  // button is still held.
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_EQ(in.touchCount(), 1);
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndTheGivenMapping) {
  in.SetWindowSize(400, 800);
  // A letterboxed view: the game view starts 100 window units down and is scaled by 2.
  in.SetWindowToScreen([](float wx, float wy) { return Vec2{wx * 2, (700 - wy) * 2}; });
  // Half of 400 is 200 across and a quarter of 800 is 200 down; the mapping makes that (200 * 2,
  // (700 - 200) * 2) = (400, 1000).
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 123456789, 0.5f, 0.25f));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 555, 0.25f, 0.5f));
  // A touch that SDL made from the mouse. It must be dropped, or the left button would show up as
  // two fingers.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  Frame();
  ASSERT_EQ(Phases(), "0:Began 1:Began");
  EXPECT_EQ(in.GetTouch(0).position, Vec2(400, 1000));
  EXPECT_EQ(in.GetTouch(1).position, Vec2(200, 600));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 555, 0.3f, 0.5f));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 123456789, 0.5f, 0.25f));
  Frame();
  // The long SDL ids became 0 and 1 in the order of the presses, and later events must find their
  // finger by the SDL id.
  EXPECT_EQ(Phases(), "0:Ended 1:Moved");
  Frame();
  // The freed id goes to the next finger.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 999, 0.5f, 0.5f));
  Frame();
  // The new finger takes the free id 0 but stands at the end of the list, after the one that was
  // already down.
  EXPECT_EQ(Phases(), "1:Stationary 0:Began");
}

TEST_F(InputTest, SdlKeysWindowFocusAndSize) {
  // Android's back button stands for Escape.
  in.HandleSdlEvent(KeyEvent(true, SDLK_AC_BACK));
  Frame();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  in.HandleSdlEvent(KeyEvent(true, SDLK_AC_BACK, 1));  // auto-repeat is no new press
  in.HandleSdlEvent(KeyEvent(false, SDLK_AC_BACK));
  Frame();
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));

  SDL_Event size{};
  size.type = SDL_WINDOWEVENT;
  size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  size.window.data1 = 600;
  size.window.data2 = 1000;
  in.HandleSdlEvent(size);
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.0f));
  Frame();
  // The fractions are now taken of the new size: half of 600 is 300, and y 0, the top edge,
  // becomes the full height of 1000.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(300, 1000));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.HandleSdlEvent(focus);
  Frame();
  EXPECT_EQ(Phases(), "0:Canceled");
  in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 4, 0.5f, 0.0f));  // too late: already gone
  Frame();
  EXPECT_EQ(in.touchCount(), 0);
}

// ---------------------------------------------------------------- desktop pinch

TEST_F(InputTest, WheelMakesAShortPinchAroundThePointer) {
  struct Case { float notches; bool grows; };
  // A notch up spreads the fingers by a factor of 1.25, and two notches down bring them to 1.25^-2
  // = 0.64 of the first distance.
  for (Case c : {Case{1, true}, Case{-2, false}}) {
    SCOPED_TRACE(c.notches);
    Engine fresh;
    Input& i = Input::Of(fresh);
    i.MouseMove({500, 800});
    i.Wheel(c.notches);
    fresh.Frame(kFrame);
    ASSERT_EQ(i.touchCount(), 2);
    EXPECT_EQ(i.GetTouch(0).phase, TouchPhase::Began);
    // The midpoint of the two fingers has to lie on the pointer, so a zoom keeps what is under it
    // in place.
    EXPECT_EQ(Vec2::Lerp(i.GetTouch(0).position, i.GetTouch(1).position, 0.5f), Vec2(500, 800));
    float last = Vec2::Distance(i.GetTouch(0).position, i.GetTouch(1).position);
    const float first = last;
    int frames = 0;
    // The bound turns a pinch that does not end into a failure instead of a hang.
    for (; frames < 30; ++frames) {
      fresh.Frame(kFrame);
      ASSERT_EQ(i.touchCount(), 2);
      // Leaves before last is updated, so last holds the distance of the final Moved frame, the
      // one compared with the first below.
      if (i.GetTouch(0).phase == TouchPhase::Ended) break;
      EXPECT_EQ(i.GetTouch(0).phase, TouchPhase::Moved);
      EXPECT_EQ(i.GetTouch(1).phase, TouchPhase::Moved);
      const float d = Vec2::Distance(i.GetTouch(0).position, i.GetTouch(1).position);
      // The distance must go one way throughout, or a gesture reader would see the zoom jitter.
      EXPECT_EQ(d > last, c.grows) << d << " after " << last;
      last = d;
    }
    EXPECT_LT(frames, 30) << "the pinch never ended";
    EXPECT_NEAR(last / first, std::pow(1.25f, c.notches), 1e-3);
    EXPECT_FALSE(i.GetMouseButton(0));  // the made-up fingers are not the mouse
    fresh.Frame(kFrame);
    EXPECT_EQ(i.touchCount(), 0);
  }
}

TEST_F(InputTest, CtrlDragMirrorsASecondFingerAboutThePress) {
  in.KeyEvent(Key::LeftControl, true);
  in.MouseButton(0, true, {500, 500});
  Frame();
  ASSERT_EQ(Phases(), "0:Began 1:Began");
  in.MouseMove({600, 550});
  Frame();
  EXPECT_EQ(in.GetTouch(0).position, Vec2(600, 550));
  // The mirror point is twice the press less the pointer: (1000 - 600, 1000 - 550) = (400, 450).
  EXPECT_EQ(in.GetTouch(1).position, Vec2(400, 450));
  in.MouseButton(0, false, {520, 500});
  Frame();
  EXPECT_EQ(Phases(), "0:Ended 1:Ended");
  // The release point is mirrored too: 1000 - 520 is 480, so both fingers end on matching places.
  EXPECT_EQ(in.GetTouch(1).position, Vec2(480, 500));
  // Without Ctrl the button is one finger again.
  in.KeyEvent(Key::LeftControl, false);
  in.MouseButton(0, true, {500, 500});
  Frame();
  EXPECT_EQ(Phases(), "0:Began");
}

// ---------------------------------------------------------------- scripted

TEST_F(InputTest, ScriptedDragEndsAtItsEndPointOnTheLastFrame) {
  ScriptedInput script(in, kFrame);
  const Vec2 from{100, 100}, to{400, 733};
  script.Drag(from, to, 0.5f);
  std::vector<std::string> phases;
  Vec2 lastMove;
  // Running frames is enough to move the script along, and it turns idle once its last event has
  // been shown.
  while (!script.idle()) {
    Frame();
    // No frame of the drag may go without its finger or show a second one.
    ASSERT_EQ(in.touchCount(), 1);
    phases.push_back(TouchPhaseName(in.GetTouch(0).phase));
    if (in.GetTouch(0).phase == TouchPhase::Moved) lastMove = in.GetTouch(0).position;
  }
  // 0.5 s at 60 frames a second is 30 moves, with the press and the lift on frames of their own.
  ASSERT_EQ(phases.size(), 32u);  // down, 30 moves, up
  EXPECT_EQ(phases.front(), "Began");
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "Moved"), 30);
  EXPECT_EQ(phases.back(), "Ended");
  // The last move already stands on the end point, so the lift adds no jump that could be read as
  // a flick.
  EXPECT_EQ(lastMove, to);
  EXPECT_EQ(in.GetTouch(0).position, to);
}

TEST_F(InputTest, ScriptedHoldTapAndPinch) {
  ScriptedInput script(in, kFrame);
  script.Hold({10, 10}, 0.1f);
  std::string seen;
  while (!script.idle()) {
    Frame();
    seen += Phases() + ",";
  }
  // 0.1 s is six frames from the press to the lift, which leaves five at rest between them.
  EXPECT_EQ(seen, "0:Began,0:Stationary,0:Stationary,0:Stationary,0:Stationary,0:Stationary,0:Ended,");

  script.Tap({20, 20});
  Frame();
  EXPECT_EQ(Phases(), "0:Began");
  // A tap has no resting frame: the lift follows right after the press.
  Frame();
  EXPECT_EQ(Phases(), "0:Ended");

  script.Pinch({540, 960}, 0.5f, 0.25f);
  Frame();
  // The fingers start kPinchStartHalf to either side of the centre, hence twice that apart.
  EXPECT_FLOAT_EQ(Spread(), 2 * ScriptedInput::kPinchStartHalf);
  while (script.pendingFrames() > 0) Frame();
  EXPECT_EQ(Phases(), "0:Ended 1:Ended");
  // A factor of 0.5 halves the starting distance, which leaves one kPinchStartHalf between the
  // fingers as they lift.
  EXPECT_FLOAT_EQ(Spread(), ScriptedInput::kPinchStartHalf);
}

}  // namespace
}  // namespace tw
