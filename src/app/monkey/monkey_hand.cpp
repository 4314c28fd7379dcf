/*
 * Makes up the monkey's input one step at a time. Next hands out the front of a queue and, when
 * that is empty, rolls for an action that queues one or more steps; button taps and drags are
 * aimed at objects found in the running game. A tap on a level's list button also records what
 * must load and by which frame, for the checks to follow up. ChooseStanding works apart from the
 * queue, on the store. The choices share one generator, so adding, dropping or moving a draw
 * changes what a seed plays from there on.
 */
#include "app/monkey/monkey_hand.h"

#include <algorithm>
#include <vector>

#include "game_core/data_key.h"
#include "game_core/level_config.h"
#include "game_core/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_raycaster.h"
#include "screens/select_level_item.h"

namespace tw::app {

namespace {

using K = ScenarioStep::Kind;

// Scenario points are pixels of a 1080 x 1920 portrait screen with the origin top left.
constexpr float kWidth = 1080, kHeight = 1920;
// Game seconds a list tap may take to bring its level: the cover fades in first.
constexpr double kLevelLoadSeconds = 3.0;
// Turns game seconds into the frame counts that deadlines are kept in: 3 seconds make 180 frames.
constexpr double kFrameSeconds = 1.0 / 60.0;

ScenarioStep Step(K kind) {
  ScenarioStep s;
  s.kind = kind;
  return s;
}

ScenarioStep Wait(double seconds) {
  ScenarioStep s = Step(K::Wait);
  s.seconds = seconds;
  return s;
}

ScenarioStep Switch(K kind, bool on) {
  ScenarioStep s = Step(kind);
  s.flag = on;
  return s;
}

ScenarioPoint Reference(float x, float y) { return {ScenarioPoint::Kind::Reference, {x, y}, std::nullopt}; }

// UI objects are placed by the centre of their rectangle, world objects through the main camera;
// with no camera a world object has no screen point.
std::optional<Vec2> ScreenOf(const GameObject& object) {
  if (object.rectTransform()) return ScreenCentreOf(object);
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(object.transform()->position()).xy();
}

bool OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
         p.y < static_cast<float>(Screen::height());
}

// A touch may land on a child of the object, such as a label on a button, so the search climbs
// from the hit through its parents. A null hit gives false.
bool Within(const GameObject* hit, const GameObject& object) {
  for (; hit; hit = hit->parent())
    if (hit == &object) return true;
  return false;
}

// A finger on the button's centre would press it: nothing drawn above takes the touch.
std::optional<Vec2> Reachable(Engine& engine, const Button& button) {
  if (!button.enabled() || !button.IsInteractable() || !button.gameObject()->activeInHierarchy())
    return std::nullopt;
  const auto at = ScreenCentreOf(*button.gameObject());
  if (!at || !OnScreen(*at) || !Within(UiRaycast(engine, *at), *button.gameObject())) return std::nullopt;
  return at;
}

template <class T>
bool Is(Component* c) {
  return ComponentCast<T>(c) != nullptr;
}

}  // namespace

ScenarioPoint MonkeyHand::RandomPoint() { return Reference(Uniform(0, kWidth), Uniform(0, kHeight)); }

ScenarioPoint MonkeyHand::PointOf(Engine&, const GameObject& object) {
  // An object that is off screen or cannot be placed gets a random point instead, so the caller
  // always has somewhere to aim.
  const auto at = ScreenOf(object);
  if (!at || !OnScreen(*at)) return RandomPoint();
  // Scales to the reference size and flips y, which grows upwards on the screen but downwards in a
  // scenario. On a 540 x 960 screen, (270, 240) becomes (540, 1440).
  return Reference(at->x / static_cast<float>(Screen::width()) * kWidth,
                   kHeight - at->y / static_cast<float>(Screen::height()) * kHeight);
}

ScenarioStep MonkeyHand::Next(Engine& engine, std::int64_t frame) {
  // Checked before the queue, so the connection comes back on time even between the steps of an
  // unfinished action. -1 means no outage is running.
  if (onlineAgainAt_ >= 0 && frame >= onlineAgainAt_) {
    onlineAgainAt_ = -1;
    Count("online");
    return Switch(K::Online, true);
  }
  // An action that finds nothing to work on queues nothing, and the loop rolls again. It ends
  // because other actions, such as the plain tap and the wait, need nothing from the scene.
  while (queued_.empty()) {
    // Each branch's share is the gap between its limits in thousandths: button taps get 400, drags
    // 120, and a restart only the last 3.
    const int roll = Between(0, 999);
    if (roll < 400) {
      if (!TapLiveButton(engine, frame)) continue;
    } else if (roll < 520) {
      if (!DragFromDraggable(engine)) continue;
    } else if (roll < 580) {
      Stroke();
    } else if (roll < 620) {
      ScenarioStep s = Step(K::Pinch);
      s.at = RandomPoint();
      // Scales between 0.95 and 1.05 are left out, as such a pinch would hardly move the fingers.
      s.scale = Chance(0.5) ? Uniform(0.4f, 0.95f) : Uniform(1.05f, 2.5f);
      s.seconds = Uniform(0.2f, 1.0f);
      queued_.push_back(s);
      Count("pinch");
    } else if (roll < 700) {
      ScenarioStep s = Step(K::Tap);
      s.at = RandomPoint();
      queued_.push_back(s);
      Count("tap anywhere");
    } else if (roll < 750) {
      queued_.push_back(Step(K::Key));
      Count("back key");
    } else if (roll < 780) {
      // The pause and its end are queued together, so no newly rolled action falls between them
      // and the game is not left paused. The focus change below works the same way.
      queued_.push_back(Switch(K::Pause, true));
      queued_.push_back(Wait(Uniform(0.05f, 3.0f)));
      queued_.push_back(Switch(K::Pause, false));
      Count("pause");
    } else if (roll < 810) {
      queued_.push_back(Switch(K::Focus, false));
      queued_.push_back(Wait(Uniform(0.05f, 2.0f)));
      queued_.push_back(Switch(K::Focus, true));
      Count("focus");
    } else if (roll < 830) {
      // One outage at a time: a second would overwrite the frame at which the first ends. The
      // length drawn below, 1 to 20 seconds, is 60 to 1200 frames.
      if (onlineAgainAt_ >= 0) continue;
      // Offline for a while, during which everything else goes on.
      onlineAgainAt_ = frame + static_cast<std::int64_t>(Uniform(1.0f, 20.0f) / kFrameSeconds);
      queued_.push_back(Switch(K::Online, false));
      Count("offline");
    } else if (roll < 870) {
      queued_.push_back(Step(K::Ad));
      Count("ad close");
    } else if (roll < 997) {
      queued_.push_back(Wait(Chance(0.8) ? Uniform(0.05f, 1.0f) : Uniform(1.0f, 5.0f)));
      Count("wait");
    } else {
      queued_.push_back(Step(K::Restart));
      queued_.push_back(Wait(1.0));
      Count("restart");
    }
  }
  ScenarioStep next = queued_.front();
  queued_.pop_front();
  return next;
}

bool MonkeyHand::TapLiveButton(Engine& engine, std::int64_t frame) {
  std::vector<Button*> live, levels;
  const LevelManager* manager = LevelManager::Instance();
  const LevelConfig* catalogue = manager ? manager->levelConfig.get() : nullptr;
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (!Reachable(engine, *b)) continue;
    live.push_back(b);
    const SelectLevelItem* item = b->gameObject()->GetComponentInParent<SelectLevelItem>();
    // The button must be the item's own level button, not another one inside the same item, and
    // its level must be in the catalogue.
    if (item && item->btnLevel.get() == b && catalogue && catalogue->GetLevelItem(item->gameMode, item->level))
      levels.push_back(b);
  }
  if (live.empty()) return false;
  // Most entries of a list are levels not made yet; those that are made get half the taps.
  const auto& pool = !levels.empty() && Chance(0.5) ? levels : live;
  // Between includes both ends, hence the size less 1; the pool is not empty, since live was
  // checked above and levels is used only when it has entries.
  Button* button = pool[static_cast<std::size_t>(Between(0, static_cast<int>(pool.size()) - 1))];
  ScenarioStep tap = Step(K::Tap);
  tap.at = PointOf(engine, *button->gameObject());
  queued_.push_back(tap);
  Count("tap button");
  // Looked up again because the button may come from the wider pool: a level outside the catalogue
  // is followed up too.
  const SelectLevelItem* item = button->gameObject()->GetComponentInParent<SelectLevelItem>();
  if (item && item->btnLevel.get() == button) {
    // The tap is the whole step; the wait lets the cover bring the level before more input.
    const std::int64_t frames = static_cast<std::int64_t>(kLevelLoadSeconds / kFrameSeconds);
    // The load time plus 2 frames: a tap chosen at frame 1000 is judged at frame 1182.
    levelAsked_ = LevelAsked{item->gameMode, item->level, frame + 2 + frames};
    queued_.push_back(Wait(kLevelLoadSeconds));
    Count("tap level");
  }
  return true;
}

bool MonkeyHand::DragFromDraggable(Engine& engine) {
  // UI things that take a drag, and the world things a level's touch handler looks for.
  std::vector<GameObject*> from, to;
  // Objects are listed once per matching component, so one with two colliders is twice as likely
  // to be picked. Destroyed, disabled and inactive ones are passed over first.
  for (Component* c : engine.allComponents()) {
    if (c->isDestroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    if (Is<IBeginDragHandler>(c) || Is<IDragHandler>(c) || Is<Collider2D>(c)) from.push_back(c->gameObject());
    else if (Is<Graphic>(c)) to.push_back(c->gameObject());
  }
  if (from.empty()) return false;
  GameObject* start = from[static_cast<std::size_t>(Between(0, static_cast<int>(from.size()) - 1))];
  ScenarioStep s = Step(K::Drag);
  s.at = PointOf(engine, *start);
  // Half the time onto something drawn, which may be where it belongs.
  s.to = !to.empty() && Chance(0.5) ? PointOf(engine, *to[static_cast<std::size_t>(Between(0, static_cast<int>(to.size()) - 1))])
                                    : RandomPoint();
  s.seconds = Uniform(0.1f, 1.2f);
  queued_.push_back(s);
  Count("drag");
  return true;
}

// Queues a whole stroke at once, from 4 to 14 touches: the start, 2 to 12 moves and the end, all
// with the same finger, so that each touch begun is also finished.
void MonkeyHand::Stroke() {
  const int finger = Between(0, 1);
  auto touch = [&](TouchPhase phase, ScenarioPoint at) {
    ScenarioStep s = Step(K::Touch);
    s.phase = phase;
    s.finger = finger;
    s.at = at;
    queued_.push_back(s);
  };
  ScenarioPoint at = RandomPoint();
  touch(TouchPhase::Began, at);
  const int moves = Between(2, 12);
  for (int i = 0; i < moves; ++i) {
    // Each move wanders up to 150 pixels from the last point and is held inside the picture: from
    // x 1000, a move of 150 stops at 1079.
    at.xy.x = std::clamp(at.xy.x + Uniform(-150, 150), 0.0f, kWidth - 1);
    at.xy.y = std::clamp(at.xy.y + Uniform(-150, 150), 0.0f, kHeight - 1);
    touch(TouchPhase::Moved, at);
  }
  // Now and then the system takes the finger away instead of the player lifting it.
  if (Chance(0.1)) touch(TouchPhase::Canceled, at);
  else touch(TouchPhase::Ended, at);
  Count("stroke");
}

// Wipes the store before writing, so nothing of the previous player survives. A new player gets
// only the loading time below, and the game's own defaults decide the rest.
void MonkeyHand::ChooseStanding(PrefsStore& store, bool first) {
  if (!first && !Chance(0.35)) return;  // mostly the same player comes back
  store.DeleteAll();
  // No hold on the loading screen: the monkey's time is better spent playing.
  store.SetInt("time_load_startapp", 0);
  const int standing = Between(0, 2);
  Count(standing == 0 ? "standing new" : standing == 1 ? "standing partway" : "standing everything");
  if (standing == 0) return;
  const bool all = standing == 2;
  const struct {
    std::string_view current, highest;
    int max;
  } modes[] = {{DataKey::CurrentMainLevel, DataKey::HighestMainLevel, 40},
               {DataKey::CurrentSgLevel, DataKey::HighestSgLevel, 40},
               {DataKey::CurrentEraseLevel, DataKey::HighestEraseLevel, 20}};
  for (const auto& m : modes) {
    const int highest = all ? m.max : Between(0, m.max);
    store.SetInt(m.highest, highest);
    // The current level goes at most one past the highest and never past the mode's last: a
    // highest of 7 allows 1 to 8, 0 allows only 1, and 40 of 40 allows 1 to 40.
    store.SetInt(m.current, all ? m.max : Between(1, std::min(highest + 1, m.max)));
  }
  store.SetInt(DataKey::UnLockSgMode, all || Chance(0.5) ? 1 : 0);
  store.SetInt(DataKey::UnLockEraseMode, all || Chance(0.5) ? 1 : 0);
  store.SetInt(DataKey::Brain, all ? 5000 : Between(0, 400));
  store.SetInt(DataKey::CurrentLanguage, Between(0, 3));
}

}  // namespace tw::app
