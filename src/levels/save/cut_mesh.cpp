#include "levels/save/cut_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/content/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/cut/sprite_cutter.h"
#include "platform/input/input.h"
#include "platform/physics/joints2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_field.h"
#include "platform/render/sprite_renderer.h"

namespace tw {

namespace {

constexpr const char* kCuttingTag = "Cutting";
constexpr float kCutGap = 0.03f;  // world units between the two sides of a cut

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
  ComponentType<CutMeshAnchor>(r, CutMeshAnchor::ClassName).Field("offset", &CutMeshAnchor::offset);
  ComponentType<DetectAnchor>(r, DetectAnchor::ClassName)
      .Field("anchorTag", &DetectAnchor::anchorTag)
      .Getter("cachePosition", [](const DetectAnchor& d) { return d.cachePosition; })
      .Getter("held", [](const DetectAnchor& d) { return d.held; });
  ComponentType<MouseInputRepresentationBehaviour>(r, MouseInputRepresentationBehaviour::ClassName)
      .Field("lineRenderer", &MouseInputRepresentationBehaviour::lineRenderer);
}};

// The swipe's two-point line, shared by the cut's preview and the stand-alone trail: drawn over
// the whole level, hidden until a swipe shows it.
void PrepareSwipeLine(LineRenderer* line) {
  if (!line) return;
  SortingLayers::Add("Foreground");
  line->SetSortingLayerName("Foreground");
  line->SetEnabled(false);
}

void ShowSwipeLine(LineRenderer* line, Vec2 from, Vec2 to) {
  if (!line) return;
  line->SetEnabled(true);
  line->SetPositionCount(2);
  line->SetPosition(0, {from, 0});
  line->SetPosition(1, {to, 0});
}

void HideSwipeLine(LineRenderer* line) {
  if (!line) return;
  line->SetEnabled(false);
  line->SetPositionCount(0);
}

// Which side of the line through a and b a point lies on: +1 left, -1 right, 0 on it.
int SideOf(Vec2 a, Vec2 b, Vec2 p) {
  const float c = Vec2::Cross(b - a, p - a);
  return c > 1e-6f ? 1 : (c < -1e-6f ? -1 : 0);
}

// The middle of a cut piece's picture, in world space.
Vec2 PieceMiddle(GameObject* piece) {
  auto* mesh = piece->GetComponent<MeshRenderer>();
  if (!mesh || mesh->mesh().vertices.empty()) return piece->transform()->position().xy();
  Vec3 sum{};
  for (const Vec3& v : mesh->mesh().vertices) sum = sum + v;
  const float n = static_cast<float>(mesh->mesh().vertices.size());
  return piece->transform()->TransformPoint(Vec3{sum.x / n, sum.y / n, 0}).xy();
}

// Lies down where `die` is and shows `picture`.
void Fall(Component& who, Transform* die, const std::shared_ptr<Sprite>& picture) {
  if (die) who.transform()->SetPosition(die->position());
  if (auto* sr = who.gameObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(picture);
}

// Where a cut piece's mass sits, in world space: its colliders' area centre, weighted by density;
// the middle of its picture when it has no colliders.
Vec2 PieceMassCentre(GameObject* piece) {
  float mass = 0;
  Vec2 sum{};
  for (auto* c : piece->GetComponents<PolygonCollider2D>())
    for (int i = 0; i < c->pathCount(); ++i) {
      const Path2D& p = c->GetPath(i);
      float area = 0;
      Vec2 moment{};
      for (std::size_t k = 0; k < p.size(); ++k) {
        const Vec2 a = p[k], b = p[(k + 1) % p.size()];
        const float cross = Vec2::Cross(a, b);
        area += cross * 0.5f;
        moment += (a + b) * (cross / 6);
      }
      if (std::fabs(area) < 1e-9f) continue;
      const float m = std::fabs(area) * c->density();
      sum += (moment / area) * m;
      mass += m;
    }
  if (mass <= 0) return PieceMiddle(piece);
  return piece->transform()->TransformPoint(Vec3{sum / mass, 0}).xy();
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
    // The body's motion is read before the cut: trimming its colliders moves its centre of mass,
    // and with it the velocity the solver reports for it.
    auto* firstBody = target->GetComponent<Rigidbody2D>();
    const Vec2 velocity = firstBody ? firstBody->velocity() : Vec2{};
    const float spin = firstBody ? firstBody->angularVelocity() : 0;
    const Vec2 centre = firstBody ? firstBody->worldCenterOfMass() : Vec2{};
    const SpriteCutResult cut = CutSprite(target, lineStart, lineEnd);
    if (!cut.secondSide) continue;
    // The two sides touch along the cut, and their collision skins overlap there: left so, the
    // piece grinds against the part that stays and loses the speed it was cut with. A gap of a
    // few pixels lets it go.
    const Vec2 along = (lineEnd - lineStart).Normalized();
    const int side = SideOf(lineStart, lineEnd, PieceMiddle(cut.secondSide));
    const Vec2 away = Vec2{-along.y, along.x} * (kCutGap * static_cast<float>(side));
    Transform* pieceTf = cut.secondSide->transform();
    pieceTf->SetPosition(pieceTf->position() + Vec3{away, 0});
    auto* body = cut.secondSide->AddComponent<Rigidbody2D>();
    body->SetUseAutoMass(true);
    if (firstBody) {
      // A piece cut from a turning body flies off with the speed its own part had, not the
      // speed at the old body's centre: the ball at the end of a swinging rope, not the rope.
      const Vec2 r = PieceMassCentre(cut.secondSide) - centre;
      const float w = spin * kDeg2Rad;
      body->SetVelocity(velocity + Vec2{-w * r.y, w * r.x});
      body->SetAngularVelocity(spin);
      HandOverJoints(firstBody, body, lineStart, lineEnd, side);
    }
    if (Transform* parent = tfParent.get()) pieceTf->SetParent(parent, true);
    if (firstBody) firstBody->SetBodyType(RigidbodyType2D::Static);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    if (LevelItem* level = manager.get()) level->SetActiveInput(false);
  }
}

void LinecastCutter::HandOverJoints(Rigidbody2D* from, Rigidbody2D* to, Vec2 lineStart, Vec2 lineEnd,
                                    int pieceSide) {
  // The piece has the cut object's rotation and, but for the small gap, its position, so a
  // connected anchor in the old body's frame names the same point of the new one.
  if (pieceSide == 0) return;
  for (auto* joint : engine().FindObjectsOfType<AnchoredJoint2D>(true)) {
    if (joint->connectedBody() != from) continue;
    // A connected anchor is in the body's frame: its position and rotation, no scale.
    const Vec2 local = joint->connectedAnchor();
    const float r = from->rotation() * kDeg2Rad;
    const Vec2 held = from->position() + Vec2{local.x * std::cos(r) - local.y * std::sin(r),
                                              local.x * std::sin(r) + local.y * std::cos(r)};
    if (SideOf(lineStart, lineEnd, held) != pieceSide) continue;
    joint->SetConnectedBody(to);
    joint->SetConnectedAnchor(local);
  }
}

void CutMeshInput::Start() { PrepareSwipeLine(lineRenderer.get()); }

void CutMeshInput::OnSelect() {
  if (Input::Of(engine()).IsPointerOverUI(0)) return;
  isSelect = true;
  PointerWorldPoint();
  selectPosition = touchPosWorld2D;
  ShowSwipeLine(lineRenderer.get(), selectPosition, selectPosition);
}

void CutMeshInput::OnDrag() {
  if (!isSelect) return;
  PointerWorldPoint();
  ShowSwipeLine(lineRenderer.get(), selectPosition, touchPosWorld2D);
}

void CutMeshInput::OnRelease() {
  if (!isSelect) return;
  isSelect = false;
  HideSwipeLine(lineRenderer.get());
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

void DetectAnchor::Awake() {
  cachePosition = transform()->position();
  cacheRotation = transform()->rotation();
}

void DetectAnchor::OnTriggerEnter2D(Collider2D& other) {
  GameObject* o = other.gameObject();
  auto* anchor = o ? o->GetComponent<CutMeshAnchor>() : nullptr;
  if (!anchor || (!anchorTag.empty() && !o->CompareTag(anchorTag))) return;
  if (auto* body = gameObject()->GetComponent<Rigidbody2D>()) {
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  transform()->SetPosition(cachePosition + anchor->offset);
  transform()->SetRotation(cacheRotation);
  held = true;
}

void MouseInputRepresentationBehaviour::Start() { PrepareSwipeLine(lineRenderer.get()); }

void MouseInputRepresentationBehaviour::Update() {
  const Input& input = Input::Of(engine());
  Camera* cam = Camera::main();
  auto world = [&] {
    const Vec2 s = input.mousePosition();
    return cam ? cam->ScreenToWorldPoint({s.x, s.y, 0}).xy() : s;
  };
  // A press that lands on a button is the button's, not the start of a swipe.
  if (input.GetMouseButtonDown(0)) {
    held_ = !input.IsPointerOverUI(-1);
    mouseStart = world();
  }
  if (held_ && input.GetMouseButton(0)) {
    ShowSwipeLine(lineRenderer.get(), mouseStart, world());
  } else {
    held_ = false;
    HideSwipeLine(lineRenderer.get());
  }
}

}  // namespace tw
