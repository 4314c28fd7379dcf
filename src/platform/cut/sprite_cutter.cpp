/*
 * Cuts an object's picture along a line into two objects that show their parts of the same sprite.
 * CutSprite takes the outline in the target's local space, splits it with SplitByLine, and turns
 * the two sides into textured meshes, one on the target and one on a new sibling. Colliders are
 * split along the same local line unless the caller declines. Clipping runs on integers, so
 * outlines pass through ToInt and FromInt around it. The checks that can refuse a cut all come
 * before the scene is changed.
 */
#include "platform/cut/sprite_cutter.h"

#include <clipper.hpp>
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace tw {

namespace {

constexpr double kScale = 1 << 16;  // fixed point for the clipper: about 15 µ-units
using ClipperLib::IntPoint;

// Rounds to the nearest step: 0.5 becomes 32768.
ClipperLib::Paths ToInt(const std::vector<Path2D>& paths) {
  ClipperLib::Paths out;
  for (const Path2D& p : paths) {
    ClipperLib::Path q;
    for (Vec2 v : p) q.push_back({static_cast<ClipperLib::cInt>(std::llround(v.x * kScale)),
                                  static_cast<ClipperLib::cInt>(std::llround(v.y * kScale))});
    out.push_back(std::move(q));
  }
  return out;
}

std::vector<Path2D> FromInt(const ClipperLib::Paths& paths) {
  std::vector<Path2D> out;
  for (const auto& p : paths) {
    Path2D q;
    for (const IntPoint& v : p) q.push_back({static_cast<float>(v.X / kScale), static_cast<float>(v.Y / kScale)});
    // Outlines with under three points or almost no area are dropped, so a caller may get an empty
    // list.
    if (q.size() >= 3 && std::fabs(SignedArea(q)) > 1e-8f) out.push_back(std::move(q));
  }
  return out;
}

float Area(const std::vector<Path2D>& paths) {
  float a = 0;
  // Holes wind against their outer outline, so the signed sum takes them away.
  for (const Path2D& p : paths) a += SignedArea(p);
  return std::fabs(a);
}

Vec2 Local(const Affine& worldToLocal, Vec2 w) { return worldToLocal.Point({w.x, w.y, 0}).xy(); }

// The picture's outline in the object's space: a trimmed piece's own mesh, else the sprite.
std::vector<Path2D> PictureOutline(GameObject* o, std::shared_ptr<Sprite>& sprite) {
  if (auto* mesh = o->GetComponent<MeshRenderer>(); mesh && mesh->sprite()) {
    sprite = mesh->sprite();
    ClipperLib::Clipper c;
    const Mesh& m = mesh->mesh();
    // Triangles go in as separate paths, and the union dissolves the edges they share. An
    // incomplete last triple is skipped.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      Path2D t;
      for (int k = 0; k < 3; ++k) t.push_back(m.vertices[m.triangles[i + k]].xy());
      c.AddPaths(ToInt({t}), ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths merged;
    c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromInt(merged);
  }
  if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->sprite()) {
    sprite = sr->sprite();
    const Rect r = sprite->bounds();
    return {{r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}}};
  }
  return {};
}

// Triangles for the side's outlines, textured from the sprite's rectangle as the whole picture was.
Mesh SideMesh(const std::vector<Path2D>& side, const Sprite& sprite) {
  Mesh mesh;
  const Rect r = sprite.bounds();
  for (const Path2D& piece : DecomposeToConvex(side, 64)) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 v : piece) {
      mesh.vertices.push_back({v.x, v.y, 0});
      // Clamped: the fixed-point cut can land a hair outside the picture, and a coordinate past
      // the texture's edge can spoil the triangle on a software renderer.
      mesh.uv.push_back({std::clamp((v.x - r.x) / r.width, 0.0f, 1.0f), std::clamp((v.y - r.y) / r.height, 0.0f, 1.0f)});
    }
    // Fan from the first corner: four points give triangles 0,1,2 and 0,2,3, which cover the piece
    // because it is convex.
    for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k)
      mesh.triangles.insert(mesh.triangles.end(), {base, base + k, base + k + 1});
  }
  return mesh;
}

void ShowSide(GameObject* o, const std::vector<Path2D>& side, const std::shared_ptr<Sprite>& sprite,
              const Drawable& drawnAs) {
  auto* mesh = o->GetComponent<MeshRenderer>();
  if (!mesh) mesh = o->AddComponent<MeshRenderer>();
  mesh->SetSprite(sprite);
  mesh->SetMesh(SideMesh(side, *sprite));
  mesh->SetSortingLayerName(drawnAs.sortingLayerName());
  mesh->SetSortingOrder(drawnAs.sortingOrder());
}

}  // namespace

std::pair<std::vector<Path2D>, std::vector<Path2D>> SplitByLine(const std::vector<Path2D>& outlines, Vec2 a, Vec2 b) {
  // The points must differ, or there is no direction. n points to the left of the way from a to b:
  // for a line along +x it is (0, 1), so left is the upper half.
  const Vec2 d = (b - a).Normalized();
  const Vec2 n{-d.y, d.x};
  // Half-planes as squares far larger than anything a level holds.
  constexpr float kFar = 1e4f;
  const Path2D left{a - d * kFar, a + d * kFar, a + d * kFar + n * kFar, a - d * kFar + n * kFar};
  const Path2D right{a - d * kFar - n * kFar, a + d * kFar - n * kFar, a + d * kFar, a - d * kFar};
  auto clip = [&](const Path2D& half) {
    ClipperLib::Clipper c;
    c.AddPaths(ToInt(outlines), ClipperLib::ptSubject, true);
    c.AddPaths(ToInt({half}), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromInt(out);
  };
  return {clip(left), clip(right)};
}

SpriteCutResult CutSprite(GameObject* target, Vec2 worldStart, Vec2 worldEnd, bool leaveCollidersUncut) {
  SpriteCutResult result{target, nullptr};
  if (!target || (worldEnd - worldStart).SqrLength() < 1e-12f) return result;
  std::shared_ptr<Sprite> sprite;
  const std::vector<Path2D> outline = PictureOutline(target, sprite);
  if (outline.empty() || !sprite) return result;
  const Affine toLocal = target->transform()->worldToLocal();
  const Vec2 a = Local(toLocal, worldStart), b = Local(toLocal, worldEnd);
  // Checked again because the object's scale can shrink a fair world line to almost nothing in
  // local space.
  if ((b - a).SqrLength() < 1e-12f) return result;
  auto [left, right] = SplitByLine(outline, a, b);
  const float whole = Area(outline);
  // Both sides must hold at least a ten-thousandth of the picture: with an area of 2, a side under
  // 0.0002 leaves it whole.
  if (Area(left) < whole * 1e-4f || Area(right) < whole * 1e-4f) return result;

  // The object keeps the side of its own origin.
  const float originSide = Vec2::Cross(b - a, -a);
  // Positive means the origin lies left of the line. From a (-1, -0.5) to b (1, -0.5) the cross
  // product is 2 * 0.5 - 0 * 1 = 1, so the left side stays. With the line through the origin, the
  // larger side stays.
  const bool keepLeft = std::fabs(originSide) > 1e-6f ? originSide > 0 : Area(left) >= Area(right);
  const std::vector<Path2D>& kept = keepLeft ? left : right;
  const std::vector<Path2D>& cutOff = keepLeft ? right : left;

  const Drawable* drawnAs = target->GetComponent<MeshRenderer>();
  if (!drawnAs) drawnAs = target->GetComponent<SpriteRenderer>();
  Engine& engine = target->engine();
  GameObject* other = engine.CreateObject(target->name() + " (cut)", target->parent());
  other->SetLayer(target->layer());
  other->SetTag(target->tag());
  Transform* from = target->transform();
  // Same parent and same local pose, so the local outlines fit both objects without conversion.
  other->transform()->SetLocalPosition(from->localPosition());
  other->transform()->SetLocalRotation(from->localRotation());
  other->transform()->SetLocalScale(from->localScale());
  ShowSide(other, cutOff, sprite, *drawnAs);
  ShowSide(target, kept, sprite, *drawnAs);
  // The target's mesh now draws the kept part; the sprite renderer would still show the whole
  // picture.
  if (auto* sr = target->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);

  if (!leaveCollidersUncut) {
    // GetComponents returns a separate list, so polygon colliders added in the loop are not
    // visited themselves.
    for (Collider2D* c : target->GetComponents<Collider2D>()) {
      std::vector<Path2D> shape;
      for (const auto& world : c->WorldPolygons()) {
        Path2D p;
        for (Vec2 w : world) p.push_back(Local(toLocal, w));
        shape.push_back(std::move(p));
      }
      if (shape.empty()) continue;
      auto [cl, cr] = SplitByLine(shape, a, b);
      const std::vector<Path2D>& keptShape = keepLeft ? cl : cr;
      const std::vector<Path2D>& offShape = keepLeft ? cr : cl;
      auto copyInto = [&](GameObject* o, const std::vector<Path2D>& paths) {
        // A collider wholly on one side gives the other object nothing.
        if (paths.empty()) return;
        auto* poly = o->AddComponent<PolygonCollider2D>();
        poly->SetTrigger(c->isTrigger());
        poly->SetDensity(c->density());
        poly->SetSharedMaterial(c->sharedMaterial());
        poly->SetPaths(paths);
      };
      copyInto(other, offShape);
      copyInto(target, keptShape);
      // Destroyed last, since both copies read their settings from it.
      engine.Destroy(c);
    }
  }
  result.secondSide = other;
  return result;
}

}  // namespace tw
