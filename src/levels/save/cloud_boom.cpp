#include "levels/save/cloud_boom.h"

#include "levels/level_registry.h"
#include "levels/save/hazards.h"
#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<CloundBoom>(r, CloundBoom::ClassName)
      .Field("endPoint", &CloundBoom::endPoint)
      .Field("moveSpeed", &CloundBoom::moveSpeed)
      .Field("boomList", &CloundBoom::boomList)
      .Field("boomForce", &CloundBoom::boomForce)
      .Getter("boomDropCount", [](const CloundBoom& c) { return static_cast<int>(c.boomDropList.size()); });
}};

// Everything a cloud drops falls inside this many seconds of the start.
constexpr float kDropSpan = 5;

}  // namespace

void CloundBoom::Active() {
  // A speed of 0 would make the tween jump straight to the end; a cloud given no speed stays put.
  if (Transform* end = endPoint.get(); end && moveSpeed > 0)
    Tweens::Move(transform(), end->position(), moveSpeed).SetSpeedBased();
  if (!boomList.empty()) {
    StopTask(dropCoroutine_);
    dropCoroutine_ = StartTask(IDrop());
  }
}

Task CloundBoom::IDrop() {
  delay = kDropSpan / static_cast<float>(boomList.size());
  while (!boomList.empty()) {
    Boom* b = boomList.front().get();
    boomList.erase(boomList.begin());
    // A bomb the level already lost is skipped, and its turn with it.
    if (!b) continue;
    const Vec3 at = transform()->position();
    b->transform()->SetPosition({at.x, at.y, b->transform()->position().z});
    b->isExplosion = false;
    b->SetDirection({0, -1});
    b->SetForce(boomForce);
    // Shown before it is activated: a bomb leaving the cloud is no explosion, and a hidden
    // bomb's activation would sound like one.
    b->gameObject()->SetActive(true);
    b->Active();
    boomDropList.emplace_back(b);
    co_await WaitSeconds{delay};
  }
}

void CloundBoom::DeActive() {
  StopTask(dropCoroutine_);
  Tweens::Of(engine()).Kill(transform());
  for (const Ref<Boom>& r : boomDropList)
    if (Boom* b = r.get(); b && b->isActive) b->DeActive();
}

}  // namespace tw
