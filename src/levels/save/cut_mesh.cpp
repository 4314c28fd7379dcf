#include "levels/save/cut_mesh.h"

#include <algorithm>
#include <vector>

#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/content/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/cut/sprite_cutter.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_field.h"
#include "platform/render/sprite_renderer.h"

namespace tw {

namespace {

constexpr const char* kCuttingTag = "Cutting";

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  ComponentType<LinecastCutter>(r, LinecastCutter::ClassName)
      .Field("manager", &LinecastCutter::manager)
      .Field("tfParent", &LinecastCutter::tfParent)
      .Field("layerMask", &LinecastCutter::layerMask);
  ComponentType<CutMeshInput>(r, CutMeshInput::ClassName)
      .Field("isActive", &CutMeshInput::isActive)
      .Field("lineRenderer", &CutMeshInput::lineRenderer)
      .Field("cutter", &CutMeshInput::cutter);
  ComponentType<CutMeshGirl>(r, CutMeshGirl::ClassName)
      .Field("zombie", &CutMeshGirl::zombie)
      .Field("tfDie", &CutMeshGirl::tfDie)
      .Field("spriteWin", &CutMeshGirl::spriteWin)
      .Field("spriteLose", &CutMeshGirl::spriteLose)
      .Getter("isLose", [](const CutMeshGirl& g) { return g.isLose; });
  ComponentType<CutMeshZombie>(r, CutMeshZombie::ClassName)
      .Field("girl", &CutMeshZombie::girl)
      .Field("tfDie", &CutMeshZombie::tfDie)
      .Field("spriteLose", &CutMeshZombie::spriteLose)
      .Getter("isDead", [](const CutMeshZombie& z) { return z.isDead; });
}};

// Lies down where `die` is and shows `picture`.
void Fall(Component& who, Transform* die, const std::shared_ptr<Sprite>& picture) {
  if (die) who.transform()->SetPosition(die->position());
  if (auto* sr = who.gameObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(picture);
}

}  // namespace

bool LinecastCutter::HitCounts(const Collider2D& hit) {
  const GameObject* o = hit.gameObject();
  return o->GetComponent<SpriteRenderer>() || o->GetComponent<MeshRenderer>();
}

void LinecastCutter::LinecastCut(Vec2 lineStart, Vec2 lineEnd) {
  // A swipe of no length cuts nothing: it must not become a point query that slices what the
  // finger merely touched.
  if ((lineEnd - lineStart).SqrLength() < 1e-12f) return;
  std::vector<GameObject*> targets;
  for (const RaycastHit2D& hit : Physics2D::Of(engine()).LinecastAll(lineStart, lineEnd, layerMask))
    if (Collider2D* c = hit.collider.get(); c && HitCounts(*c))
      if (std::find(targets.begin(), targets.end(), c->gameObject()) == targets.end())
        targets.push_back(c->gameObject());
  for (GameObject* target : targets) {
    const SpriteCutResult cut = CutSprite(target, lineStart, lineEnd);
    if (!cut.secondSide) continue;
    auto* firstBody = cut.firstSide->GetComponent<Rigidbody2D>();
    auto* body = cut.secondSide->AddComponent<Rigidbody2D>();
    body->SetUseAutoMass(true);
    if (firstBody) body->SetVelocity(firstBody->velocity());
    if (Transform* parent = tfParent.get()) cut.secondSide->transform()->SetParent(parent, true);
    if (firstBody) firstBody->SetBodyType(RigidbodyType2D::Static);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    if (LevelItem* level = manager.get()) level->SetActiveInput(false);
  }
}

void CutMeshInput::Start() {
  if (LineRenderer* line = lineRenderer.get()) {
    // The preview draws over everything in the level.
    SortingLayers::Add("Foreground");
    line->SetSortingLayerName("Foreground");
    line->SetEnabled(false);
  }
}

void CutMeshInput::OnSelect() {
  if (Input::Of(engine()).IsPointerOverUI(0)) return;
  isSelect = true;
  PointerWorldPoint();
  selectPosition = touchPosWorld2D;
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetEnabled(true);
    line->SetPositionCount(2);
    line->SetPosition(0, {selectPosition, 0});
    line->SetPosition(1, {selectPosition, 0});
  }
}

void CutMeshInput::OnDrag() {
  if (isSelect) PointerWorldPoint();
  if (LineRenderer* line = lineRenderer.get(); line && line->positionCount() == 2) {
    line->SetPosition(0, {selectPosition, 0});
    line->SetPosition(1, {touchPosWorld2D, 0});
  }
}

void CutMeshInput::OnRelease() {
  if (!isSelect) return;
  isSelect = false;
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetEnabled(false);
    line->SetPositionCount(0);
  }
  if (LinecastCutter* c = cutter.get()) c->LinecastCut(selectPosition, touchPosWorld2D);
}

void CutMeshGirl::OnTriggerEnter2D(Collider2D& other) { Hit(other.gameObject()); }
void CutMeshGirl::OnCollisionEnter2D(const Collision2D& collision) { Hit(collision.gameObject()); }

void CutMeshGirl::Hit(GameObject* other) {
  if (!other || !other->CompareTag(kCuttingTag) || isLose) return;
  Fall(*this, tfDie.get(), spriteLose);
  if (auto* capsule = gameObject()->GetComponent<CapsuleCollider2D>()) capsule->SetEnabled(false);
  isLose = true;
  LevelPlay::PlaySound(AudioType::ROCK_HIT);
  StartTask(ILose());
}

Task CutMeshGirl::ILose() {
  co_await WaitSeconds{1.5f};
  LevelPlay::PlaySound(AudioType::CLICK_WRONG);
  LevelPlay::Lose();
}

void CutMeshGirl::OnWin() {
  if (isLose) return;
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(spriteWin);
}

void CutMeshZombie::OnTriggerEnter2D(Collider2D& other) { Hit(other.gameObject()); }
void CutMeshZombie::OnCollisionEnter2D(const Collision2D& collision) { Hit(collision.gameObject()); }

void CutMeshZombie::Hit(GameObject* other) {
  if (!other || !other->CompareTag(kCuttingTag) || isDead) return;
  isDead = true;
  if (CutMeshGirl* g = girl.get()) g->OnWin();
  Fall(*this, tfDie.get(), spriteLose);
  for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(false);
  LevelPlay::PlaySound(AudioType::ROCK_HIT);
  StartTask(IWin());
}

Task CutMeshZombie::IWin() {
  co_await WaitSeconds{3};
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
  LevelPlay::WinPulse(*this);
}

}  // namespace tw
