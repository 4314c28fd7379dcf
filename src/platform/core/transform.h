#pragma once
// Transform: position, rotation and scale of a GameObject, local and in the world.
#include <cstdint>
#include <cstring>

#include "platform/core/component.h"
#include "platform/math/affine.h"
#include "platform/math/vec.h"

namespace tw {

class Transform;

/// Holds a newer pose for a transform than the transform's own values (a physics body after a
/// step) and writes it in when the transform is next read or changed, so a pose nobody looks
/// at costs nothing. Lifetime: outlives the marks it sets (it settles them before it goes).
class PoseSource {
 public:
  virtual void ApplyPose(Transform& t) = 0;

 protected:
  ~PoseSource() = default;
};

/// Lifetime: the first component of its GameObject, created and deleted with it.
///
/// The world matrix is kept until something it depends on changes: a local setter here, a
/// layout setter of a RectTransform, or a new parent marks this transform and everything below
/// it stale, and the next read rebuilds it from the parent's (itself kept) matrix.
///
/// A pose source may mark the transform as having a newer pose; every read of its values, of
/// its world matrix or of anything below it, and every change to it or above it, lets the
/// source write that pose in first, so callers see the same as if it had been written at once.
class Transform : public Component {
 public:
  virtual Vec3 localPosition() const {
    Settle();
    return localPosition_;
  }
  virtual void SetLocalPosition(Vec3 p) {
    BeforeChange();
    if (Assign(localPosition_, p)) InvalidateWorld();
  }
  const Quat& localRotation() const {
    Settle();
    return localRotation_;
  }
  void SetLocalRotation(const Quat& q) {
    BeforeChange();
    if (Assign(localRotation_, q.Normalized())) InvalidateWorld();
  }
  Vec3 localEulerAngles() const { return localRotation().EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) {
    BeforeChange();
    if (Assign(localRotation_, Quat::Euler(degrees))) InvalidateWorld();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    BeforeChange();
    if (Assign(localScale_, s)) InvalidateWorld();
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  /// World scale, exact only without skew (which a sprite game never builds).
  Vec3 lossyScale() const;

  Affine localMatrix() const { return Affine::TRS(localPosition(), localRotation(), localScale_); }
  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().Point(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().Point(p); }
  Vec3 TransformVector(Vec3 v) const { return localToWorld().Vector(v); }
  Vec3 InverseTransformVector(Vec3 v) const { return worldToLocal().Vector(v); }

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

  /// Marks the kept world matrix of this transform and of everything below it stale. The
  /// setters call it; so does a change of parent.
  void InvalidateWorld() const {
    if (worldValid_) InvalidateKeptWorld();
  }
  /// Goes up whenever the world matrix may have changed since it was last read: a reader that
  /// kept what it computed from the matrix, and sees the same number again, has nothing new.
  std::uint64_t worldVersion() const { return worldVersion_; }

  /// Marks a newer pose held by `source`; the world matrix goes stale now, the values follow
  /// on first use. A later mark by the same source before that use costs nothing.
  void SetPendingPose(PoseSource* source) {
    if (pendingPose_ == source) return;
    if (pendingPose_) SettlePose();
    pendingPose_ = source;
    InvalidateWorld();
    MarkPendingAbove();
  }
  /// The source whose pose is still to be written in, or null.
  PoseSource* pendingPose() const { return pendingPose_; }
  /// Writes in a pending pose now.
  void Settle() const {
    if (pendingPose_) SettlePose();
  }
  /// Writes in this transform's pending pose and those of everything below it: what a change
  /// here must come after, so each keeps the values it would have had.
  void BeforeChange() const {
    Settle();
    if (pendingBelow_) SettleBelow();
  }

 protected:
  // Stores `value`, true if that changed the field. A setter handed the value it already
  // holds (a canvas fitted to a camera that stayed put, every frame) must leave the kept
  // world matrices of the tree below alone. Bit for bit, so 0 over -0 is still a change.
  template <class T>
  static bool Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
    field = value;
    return true;
  }

  /// True while the kept world matrix is current: nothing it depends on has changed since
  /// it was built, and worldVersion() has not moved.
  bool worldKept() const { return worldValid_; }

  Vec3 localPosition_{};

 private:
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // A stale transform has only stale ones below it, so marking stops at the first one that is.
  void InvalidateKeptWorld() const;
  void SettlePose() const;
  void SettleBelow() const;
  void MarkPendingAbove() const;
  mutable bool worldValid_ = false;
  // Something below may hold a pending pose (cleared once everything below is settled).
  mutable bool pendingBelow_ = false;
  mutable std::uint64_t worldVersion_ = 0;
  mutable PoseSource* pendingPose_ = nullptr;
  mutable Affine world_;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

/// A UI transform laid out inside its parent's rectangle by anchors and pivot.
/// Anchored position, size and rect are in canvas units (y up), as the parent's rect is.
class RectTransform final : public Transform {
 public:
  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;

  // Every layout value moves this rectangle and, through its size, the children laid out in it.
  Vec2 anchoredPosition() const {
    Settle();
    return anchoredPosition_;
  }
  void SetAnchoredPosition(Vec2 p) { Set(anchoredPosition_, p); }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Changing anchors keeps the anchored position, as a layout tool does.
  void SetAnchorMin(Vec2 a) { Set(anchorMin_, a); }
  void SetAnchorMax(Vec2 a) { Set(anchorMax_, a); }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { Set(pivot_, p); }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { Set(sizeDelta_, s); }
  /// Sets the size for the current anchors (on stretched anchors, relative to the parent).
  void SetSize(Vec2 size);
  /// The rectangle in this object's local space: pivot at the origin.
  Rect rect() const;
  /// The four corners in world space: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec3 out[4]) const;

 private:
  Vec2 ParentSize() const;
  Vec2 AnchorReference() const;
  void Set(Vec2& field, Vec2 value) {
    BeforeChange();
    if (Assign(field, value)) InvalidateWorld();
  }

  // rect() as last worked out, good while the world matrix stays kept at `rectVersion_`:
  // everything a rect depends on (the parents' sizes, this layout) marks the matrix stale
  // when it changes, and the version moves on with it.
  mutable Rect rect_;
  mutable std::uint64_t rectVersion_ = 0;
  mutable bool rectKept_ = false;

  Vec2 anchoredPosition_{};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace tw
