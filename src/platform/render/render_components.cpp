/*
 * Connects content data to the render components: it parses sprites, rectangles and meshes, and
 * registers which named field calls which setter. RegisterRenderComponents is the entry point; it
 * defines the enum names ahead of the types whose fields use them, then describes each component
 * in the registry. Values reach a component through its ordinary setters, so their side effects,
 * such as a mesh being marked for checking, apply to loaded content too. Bad values are reported
 * through the FieldContext, which knows the place in the content.
 */
#include "platform/render/render_components.h"

#include "platform/content/component_type.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_field.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"

namespace tw {

namespace detail {

// Accepts two forms: a bare string or null names the file and keeps the defaults of 100 pixels per
// unit and a centred pivot, while an object may override both.
std::shared_ptr<Sprite> ParseSprite(const ContentValue& v, const FieldContext& ctx) {
  AssetPath file;
  float ppu = 100;
  Vec2 pivot{0.5f, 0.5f};
  if (v.isString() || v.isNull()) {
    file = ctx.ResolveAsset(v);
  } else {
    ExpectMembers(v, ctx, {"file", "pixelsPerUnit", "pivot"});
    const ContentValue f = v.Find("file");
    if (!f.present()) ctx.Member("file").Fail("a sprite needs its image file");
    file = ctx.Member("file").ResolveAsset(f);
    // Written as !(ppu > 0) so that NaN is refused along with zero and negative values. A left-out
    // member keeps 100.
    if (ReadMember(v, ctx, "pixelsPerUnit", ppu) && !(ppu > 0))
      ctx.Member("pixelsPerUnit").Fail("pixels per unit must be positive");
    ReadMember(v, ctx, "pivot", pivot);
  }
  // Leaving here keeps the failure below for files that were named but could not be read.
  if (file.empty()) return nullptr;  // an allowed null
  auto sprite = Sprite::Cached(file.file, ppu, pivot);
  if (!sprite) ctx.Fail("'" + file.path + "' is not an SVG or PNG image that can be read");
  return sprite;
}

}  // namespace detail

/// {"x": 0, "y": 0, "width": 1, "height": 1}; left-out members keep the full view's.
template <>
struct FieldTraits<Rect> : PlainField<Rect> {
  static Rect Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"x", "y", "width", "height"});
    // Starting from the full view means {"width": 0.5} gives {0, 0, 0.5, 1}, the left half.
    Rect r{0, 0, 1, 1};
    ReadMember(v, ctx, "x", r.x);
    ReadMember(v, ctx, "y", r.y);
    ReadMember(v, ctx, "width", r.width);
    ReadMember(v, ctx, "height", r.height);
    return r;
  }
};

/// {"vertices": [[x, y, z?], ...], "uv": [[u, v], ...], "colors": [...], "triangles": [0, 1, 2]},
/// checked as the renderer would check it.
template <>
struct FieldTraits<Mesh> : PlainField<Mesh> {
  static Mesh Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"vertices", "uv", "colors", "triangles"});
    Mesh m;
    ReadMember(v, ctx, "vertices", m.vertices);
    ReadMember(v, ctx, "uv", m.uv);
    ReadMember(v, ctx, "colors", m.colors);
    ReadMember(v, ctx, "triangles", m.triangles);
    // Uses the same test as MeshRenderer::Draw, so a bad mesh is reported while its content is
    // parsed instead of at its first draw.
    if (std::string problem = m.Problem(); !problem.empty()) ctx.Fail("bad mesh: " + problem);
    return m;
  }
};

namespace {

// Templated on the concrete type, so the chain can go on with that type's own setters after the
// two inherited from Drawable.
template <class D>
ComponentType<D>& SortingFields(ComponentType<D>& type) {
  return type.Field("sortingLayer", &Drawable::SetSortingLayerName).Field("sortingOrder", &Drawable::SetSortingOrder);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  DefineEnumNames<Camera::ClearFlags>({{"SolidColor", Camera::ClearFlags::SolidColor},
                                       {"Nothing", Camera::ClearFlags::Nothing}});
  DefineEnumNames<SpriteMaskInteraction>({{"None", SpriteMaskInteraction::None},
                                          {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                          {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});

  // The main camera is the one whose object carries the tag "MainCamera".
  ComponentType<Camera>(registry, "Camera")
      .Field("orthographicSize", &Camera::SetOrthographicSize)
      .Field("depth", &Camera::SetDepth)
      .Field("backgroundColor", &Camera::SetBackgroundColor)
      .Field("clearFlags", &Camera::SetClearFlags)
      .Field("cullingMask", [](Camera& c, LayerMask mask) { c.SetCullingMask(mask); })
      .Field("rect", &Camera::SetRect);

  // Named because SortingFields takes a non-const reference, which a temporary could not bind to.
  // The line and mesh types below do the same.
  ComponentType<SpriteRenderer> sprite(registry, "SpriteRenderer");
  SortingFields(sprite)
      .Optional("sprite", &SpriteRenderer::SetSprite)
      .Field("color", &SpriteRenderer::SetColor)
      .Field("flipX", &SpriteRenderer::SetFlipX)
      .Field("flipY", &SpriteRenderer::SetFlipY)
      .Field("maskInteraction", &SpriteRenderer::SetMaskInteraction);

  DefineEnumNames<MaskShape>({{"Rectangle", MaskShape::Rectangle}, {"Ellipse", MaskShape::Ellipse}, {"Alpha", MaskShape::Alpha}});
  ComponentType<SpriteMask>(registry, "SpriteMask")
      .Field("sprite", &SpriteMask::SetSprite)
      .Field("shape", &SpriteMask::SetShape);

  // SetWidth and SetColor write both ends, so the order in which fields are applied matters: width
  // 0.2 followed by endWidth 0.05 tapers the line, while the reverse order leaves 0.2 at both
  // ends.
  ComponentType<LineRenderer> line(registry, "LineRenderer");
  SortingFields(line)
      .Field("positions", &LineRenderer::SetPositions)
      .Field("useWorldSpace", &LineRenderer::SetUseWorldSpace)
      .Field("width", &LineRenderer::SetWidth)
      .Field("startWidth", &LineRenderer::SetStartWidth)
      .Field("endWidth", &LineRenderer::SetEndWidth)
      .Field("color", &LineRenderer::SetColor)
      .Field("startColor", &LineRenderer::SetStartColor)
      .Field("endColor", &LineRenderer::SetEndColor)
      .Field("loop", &LineRenderer::SetLoop)
      .Field("roundVertices", &LineRenderer::SetRoundVertices);

  RegisterSkeletonComponents(registry);

  // There is no field for a pixel buffer, so that source is set from code. SetSprite clears it,
  // even when given null.
  ComponentType<MeshRenderer> mesh(registry, "MeshRenderer");
  SortingFields(mesh)
      .Field("mesh", &MeshRenderer::SetMesh)
      .Optional("sprite", &MeshRenderer::SetSprite)
      .Field("color", &MeshRenderer::SetColor)
      .Field("maskInteraction", &MeshRenderer::SetMaskInteraction);
}

}  // namespace tw
