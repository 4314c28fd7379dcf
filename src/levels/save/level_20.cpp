/*
 * Runs a survival level from its start to the verdict. StartLevel activates the listed objects,
 * starts the IWin countdown and turns input off. IWin ticks once a second, deactivates the same
 * objects and reports the win if the girl is still alive.
 */
#include "levels/save/level_20.h"

#include <charconv>

#include "game_core/input_handler.h"
#include "game_core/level_item_type.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "levels/save/sg_girl.h"
#include "platform/ui/text.h"

namespace tw {

namespace {

template <class L>
ComponentType<L> SurvivalLevelType(ComponentRegistry& r) {
  auto type = LevelItemType<L>(r);
  type.Field("winTime", &L::winTime)
      .Field("dynamicObjectList", &L::dynamicObjectList)
      .Field("girl", &L::girl)
      .Optional("tmpTime", &L::tmpTime);
  // Returned so that a level with extra fields can chain them on, as Level_1_Sg does.
  return type;
}

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  SurvivalLevelType<Level_20>(r);
  SurvivalLevelType<Level_2_Sg>(r);
  SurvivalLevelType<Level_1_Sg>(r).Field("handTut", &Level_1_Sg::handTut).Field("objLine", &Level_1_Sg::objLine);
}};

}  // namespace

void Level_20::StartLevel() {
  for (const DynamicObjectRef& o : dynamicObjectList)
    if (DynamicObject* d = o.get()) d->Active();
  StartTask(IWin());
  if (InputHandler* h = handler()) h->isActive = false;
}

void Level_20::ShowTime(float time) {
  Text* label = tmpTime.get();
  if (!label) return;
  // The shortest text that reads back as the same float: 5 shows as 5, 2.5 as 2.5.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, time).ptr;
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  label->SetText(std::string(buf, end));
}

Task Level_20::IWin() {
  float time = winTime;
  ShowTime(time);
  // Each wait is a full second: winTime 5 shows 5, 4, 3, 2, 1 and ends after 5 s, while 2.5 shows
  // 2.5, 1.5, 0.5 and ends after 3 s.
  while (time > 0) {
    ShowTime(time);
    co_await WaitSeconds{1};
    time -= 1;
  }
  for (const DynamicObjectRef& o : dynamicObjectList)
    if (DynamicObject* d = o.get()) d->DeActive();
  if (Text* label = tmpTime.get()) label->SetText("");
  Sg_girl* g = girl.get();
  // A dead girl's own loss is already under way.
  if (!g || g->isDead) co_return;
  g->OnWin();
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
  LevelPlay::WinPulse(*this);
}

void Level_1_Sg::StartLevel() {
  Level_20::StartLevel();
  if (GameObject* hand = handTut.get()) hand->SetActive(false);
  if (GameObject* hint = objLine.get()) hint->SetActive(false);
}

}  // namespace tw
