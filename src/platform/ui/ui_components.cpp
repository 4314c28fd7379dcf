/*
 * Tells the component registry which content names set which values on the UI components.
 * RegisterUiComponents first names the enum values, then describes each component as a chain of
 * fields, each tying a name to a setter or to a small lambda. The helpers above it serve those
 * chains: one reads padding, one adds the fields that images and labels share, one sets a single
 * button colour, and one shortens a sprite's path for reading back. The names are what content
 * files spell, so renaming one here breaks the content that uses it.
 */
#include "platform/ui/ui_components.h"

#include "platform/content/component_type.h"
#include "platform/content/content_path.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_field.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mask.h"

namespace tw {

/// {"left": 10, "right": 10, "top": 20, "bottom": 0}; left-out sides are 0.
template <>
struct FieldTraits<RectOffset> : PlainField<RectOffset> {
  // Sides are read one by one into a default offset, so {"top": 20} gives top 20 and 0 for the
  // other three. A new side has to be added both to the expected names and to the reads below.
  static RectOffset Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"left", "right", "top", "bottom"});
    RectOffset r;
    ReadMember(v, ctx, "left", r.left);
    ReadMember(v, ctx, "right", r.right);
    ReadMember(v, ctx, "top", r.top);
    ReadMember(v, ctx, "bottom", r.bottom);
    return r;
  }
};

namespace {

/// "sprites/ui/x.svg" for a file under the content root; other files keep their full path.
std::string ContentRelative(const std::string& file) {
  // The comparison works on the path text alone: it doesn't touch the disk or resolve links, so
  // both paths must be spelt from the same starting point to match.
  const std::filesystem::path relative = std::filesystem::path(file).lexically_relative(ContentRoot());
  // The result is empty when no relative path can be formed, as between an absolute and a relative
  // path, and that test has to come first because an empty path has no first element to look at. A
  // leading ".." means the file lies outside the root: with root /a/content, /a/other/x.svg
  // becomes ../other/x.svg, so the full path is returned. generic_string gives forward slashes on
  // every platform.
  return relative.empty() || *relative.begin() == ".." ? file : relative.generic_string();
}

// Adds the fields that come from Graphic, so G must derive from it. Handing back the same
// ComponentType<G> lets the caller go on chaining G's own setters.
template <class G>
ComponentType<G>& GraphicFields(ComponentType<G>& type) {
  return type.Field("color", &Graphic::SetColor)
      .Field("raycastTarget", &Graphic::SetRaycastTarget)
      .Field("maskInteraction", &Graphic::SetMaskInteraction);
}

// Sets one value of a button's colour block, leaving the others as they are.
template <class V>
auto ButtonColors(V ColorBlock::*member) {
  // The member pointer is captured by value because the returned setter outlives this call. V
  // follows from the member, so one template serves values of different types in the block.
  return [member](Button& b, V value) {
    // Works on a copy and hands the whole block back through SetColors. Each setter starts from
    // the block the last one left, so normalColor followed by pressedColor keeps both.
    ColorBlock colors = b.colors();
    colors.*member = value;
    b.SetColors(colors);
  };
}

// Gives each enum value the text that content uses for it. A value added to one of these enums
// can't be named in content until it is listed here too.
void DefineUiEnums() {
  DefineEnumNames<Canvas::RenderMode>({{"CameraFit", Canvas::RenderMode::CameraFit},
                                       {"World", Canvas::RenderMode::World}});
  DefineEnumNames<Image::Type>({{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
  DefineEnumNames<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                      {"Vertical", Image::FillMethod::Vertical},
                                      {"Radial360", Image::FillMethod::Radial360}});
  // These names are spelt "Centre", while the TextAnchor names below use "Center"; content has to
  // follow the spelling of the field it sets.
  DefineEnumNames<HorizontalAlign>({{"Left", HorizontalAlign::Left},
                                    {"Centre", HorizontalAlign::Centre},
                                    {"Right", HorizontalAlign::Right}});
  DefineEnumNames<VerticalAlign>({{"Top", VerticalAlign::Top},
                                  {"Middle", VerticalAlign::Middle},
                                  {"Bottom", VerticalAlign::Bottom}});
  using Grid = GridLayoutGroup;
  DefineEnumNames<Grid::Corner>({{"UpperLeft", Grid::Corner::UpperLeft},
                                 {"UpperRight", Grid::Corner::UpperRight},
                                 {"LowerLeft", Grid::Corner::LowerLeft},
                                 {"LowerRight", Grid::Corner::LowerRight}});
  DefineEnumNames<Grid::Axis>({{"Horizontal", Grid::Axis::Horizontal}, {"Vertical", Grid::Axis::Vertical}});
  DefineEnumNames<Grid::Constraint>({{"Flexible", Grid::Constraint::Flexible},
                                     {"FixedColumnCount", Grid::Constraint::FixedColumnCount},
                                     {"FixedRowCount", Grid::Constraint::FixedRowCount}});
  DefineEnumNames<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace

// The enum names go in first, so they are known before any field that takes such an enum is
// described or read.
void RegisterUiComponents(ComponentRegistry& registry) {
  DefineUiEnums();

  // Without a camera the canvas is drawn by the main camera.
  ComponentType<Canvas>(registry, "Canvas")
      .Field("renderMode", &Canvas::SetRenderMode)
      .Optional("worldCamera", [](Canvas& c, Ref<Camera> camera) { c.SetWorldCamera(camera.get()); })
      .Field("referenceResolution", &Canvas::SetReferenceResolution)
      .Field("planeDistance", &Canvas::SetPlaneDistance)
      .Field("sortingLayer", &Drawable::SetSortingLayerName)
      .Field("sortingOrder", &Drawable::SetSortingOrder);

  // A named variable, since GraphicFields takes a non-const reference and can't bind to a
  // temporary. The other chains need no shared fields and start from a temporary.
  ComponentType<Image> image(registry, "Image");
  GraphicFields(image)
      .Optional("sprite", &Image::SetSprite)
      // Read back as the content file it came from, so a scenario can tell which face shows.
      .Getter("sprite", [](const Image& i) { return i.sprite() ? ContentRelative(i.sprite()->path()) : std::string(); })
      .Field("preserveAspect", &Image::SetPreserveAspect)
      .Field("imageType", &Image::SetType)
      .Field("fillMethod", &Image::SetFillMethod)
      .Field("fillOrigin", &Image::SetFillOrigin)
      .Field("fillAmount", &Image::SetFillAmount)
      .Field("fillClockwise", &Image::SetFillClockwise);

  ComponentType<Text> text(registry, "Text");
  // Alignment and best fit each have one setter for several values, so their fields replace their
  // own part and pass the rest as the label holds it now. Setting bestFitMinSize to 12 on a label
  // with best fit on and a maximum of 40 calls SetBestFit(true, 12, 40).
  GraphicFields(text)
      .Field("text", &Text::SetText)
      .Field("font", &Text::SetFont)
      .Field("fontSize", &Text::SetFontSize)
      .Field("horizontalAlignment",
             [](Text& t, HorizontalAlign h) { t.SetAlignment(h, t.verticalAlignment()); })
      .Field("verticalAlignment", [](Text& t, VerticalAlign v) { t.SetAlignment(t.horizontalAlignment(), v); })
      .Field("wrap", &Text::SetWrap)
      .Field("richText", &Text::SetRichText)
      .Field("lineSpacing", &Text::SetLineSpacing)
      .Field("bestFit", [](Text& t, bool on) { t.SetBestFit(on, t.bestFitMinSize(), t.bestFitMaxSize()); })
      .Field("bestFitMinSize", [](Text& t, int n) { t.SetBestFit(t.bestFit(), n, t.bestFitMaxSize()); })
      .Field("bestFitMaxSize", [](Text& t, int n) { t.SetBestFit(t.bestFit(), t.bestFitMinSize(), n); });

  // The masked area comes from the object's rect transform, so only its shape is set here and
  // there is no sprite field.
  ComponentType<UiMask>(registry, "UiMask").Field("shape", &UiMask::SetShape);

  // Without a target graphic the button tints the graphic on its own object.
  ComponentType<Button>(registry, "Button")
      .Field("interactable", &Button::SetInteractable)
      .Field("tintChildren", &Button::SetTintChildren)
      .Optional("targetGraphic", [](Button& b, Ref<Graphic> g) { b.SetTargetGraphic(g.get()); })
      .Field("normalColor", ButtonColors(&ColorBlock::normalColor))
      .Field("highlightedColor", ButtonColors(&ColorBlock::highlightedColor))
      .Field("pressedColor", ButtonColors(&ColorBlock::pressedColor))
      .Field("disabledColor", ButtonColors(&ColorBlock::disabledColor))
      .Field("colorMultiplier", ButtonColors(&ColorBlock::colorMultiplier));

  // UiRaycast asks the group about blocking for each graphic it hits; where rays are let through,
  // the search goes on to what lies beneath.
  ComponentType<CanvasGroup>(registry, "CanvasGroup")
      .Field("alpha", &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::SetInteractable)
      .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);

  // Padding is read by the RectOffset traits above, and the corner, axis, constraint and alignment
  // values use the names from DefineUiEnums.
  ComponentType<GridLayoutGroup>(registry, "GridLayoutGroup")
      .Field("cellSize", &GridLayoutGroup::SetCellSize)
      .Field("spacing", &GridLayoutGroup::SetSpacing)
      .Field("padding", &GridLayoutGroup::SetPadding)
      .Field("startCorner", &GridLayoutGroup::SetStartCorner)
      .Field("startAxis", &GridLayoutGroup::SetStartAxis)
      .Field("childAlignment", &GridLayoutGroup::SetChildAlignment)
      .Field("constraint", &GridLayoutGroup::SetConstraint)
      .Field("constraintCount", &GridLayoutGroup::SetConstraintCount);
  // These setters just store their value. The column moves at its next layout, which LateUpdate
  // starts once it sees that the signature has changed.
  ComponentType<VerticalLayoutGroup>(registry, "VerticalLayoutGroup")
      .Field("spacing", &VerticalLayoutGroup::SetSpacing)
      .Field("padding", &VerticalLayoutGroup::SetPadding)
      .Field("fitHeight", &VerticalLayoutGroup::SetFitHeight);
}

}  // namespace tw
