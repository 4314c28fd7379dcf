/*
 * Works out world poses from local ones and lays rectangles out inside their parents, keeping the
 * world matrix until it goes stale. A read of the matrix first lets a pending pose in, then climbs
 * through the parents. Marks travel both ways: staleness goes down the tree, while pending poses
 * are noted upwards so that a change above can find and settle them first.
 */
#include "platform/core/transform.h"

#include <utility>

#include "platform/core/game_object.h"

namespace tw {

Affine Transform::localToWorld() const {
  // A pending pose leaves the matrix stale when it is marked, so a valid one can be returned
  // without settling.
  if (!worldValid_) {
    Settle();
    const Transform* p = parent();
    world_ = p ? p->localToWorld() * localMatrix() : localMatrix();
    worldValid_ = true;
  }
  return world_;
}

void Transform::InvalidateKeptWorld() const {
  worldValid_ = false;
  // Several changes before the next rebuild count once, as InvalidateWorld skips a transform
  // already stale.
  ++worldVersion_;
  for (GameObject* child : gameObject()->children()) child->transform()->InvalidateWorld();
}

void Transform::SettlePose() const {
  // The mark is cleared before the call, since a setter used by ApplyPose would otherwise settle
  // again and recurse without end.
  PoseSource* source = std::exchange(pendingPose_, nullptr);
  source->ApplyPose(const_cast<Transform&>(*this));
}

void Transform::SettleBelow() const {
  pendingBelow_ = false;
  for (GameObject* child : gameObject()->children()) child->transform()->BeforeChange();
}

void Transform::MarkPendingAbove() const {
  // The climb stops at the first marked ancestor, taking those above it as marked already.
  for (Transform* p = parent(); p && !p->pendingBelow_; p = p->parent()) p->pendingBelow_ = true;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  Quat q = localRotation();
  for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void Transform::SetRotation(const Quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& c = gameObject()->children();
  return index >= 0 && index < static_cast<int>(c.size()) ? c[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = gameObject()->Find(path);
  return o ? o->transform() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
  GameObject* p = gameObject()->parent();
  RectTransform* pr = p ? p->rectTransform() : nullptr;
  return pr ? pr->rect().size() : Vec2{};
}

Vec2 RectTransform::AnchorReference() const {
  GameObject* p = gameObject()->parent();
  RectTransform* pr = p ? p->rectTransform() : nullptr;
  if (!pr) return {};
  Rect r = pr->rect();
  // With anchors at 0 and 1 and a pivot of 0.25, a is 0.25; across a parent from -50 to 50 that
  // gives -25.
  Vec2 a = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
  return r.min() + Vec2::Scale(r.size(), a);
}

Vec3 RectTransform::localPosition() const {
  Settle();
  return Vec3{AnchorReference() + anchoredPosition_, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  BeforeChange();
  // Kept in a variable so that z is stored too; testing this first would skip a new z.
  const bool moved = Assign(anchoredPosition_, p.xy() - AnchorReference());
  if (Assign(localPosition_.z, p.z) || moved) InvalidateWorld();
}

// A width of 150 on anchors 0 to 1 in a parent 200 wide stores -50.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - Vec2::Scale(ParentSize(), anchorMax_ - anchorMin_)); }

Rect RectTransform::rect() const {
  // The version catches a matrix that went stale and was rebuilt since rect_ was stored.
  if (rectKept_ && worldKept() && rectVersion_ == worldVersion()) return rect_;
  Vec2 size = Vec2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  Vec2 min = -Vec2::Scale(pivot_, size);
  const Rect r{min.x, min.y, size.x, size.y};
  // Kept only while the matrix is: a stale matrix is not told of further changes above.
  rectKept_ = worldKept();
  if (rectKept_) {
    rect_ = r;
    rectVersion_ = worldVersion();
  }
  return r;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  Affine m = localToWorld();
  out[0] = m.Point({r.x, r.y, 0});
  out[1] = m.Point({r.x, r.y + r.height, 0});
  out[2] = m.Point({r.x + r.width, r.y + r.height, 0});
  out[3] = m.Point({r.x + r.width, r.y, 0});
}

}  // namespace tw
