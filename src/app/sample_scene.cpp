/*
 * Builds a demonstration scene in code, with a few objects for each kind of drawable, and offers
 * it as a scene entry. The world camera skips the UI layer and a second camera draws that layer
 * alone over the finished picture, so objects of the UI are put on that layer as they are created.
 * Small helpers create an object, its component and its sprite together. The artwork is found
 * through ContentPath, which the code for the labels and button uses too.
 */
#include "app/sample_scene.h"

#include "app/sample_ui.h"

#include <cstdlib>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace tw::app {

namespace {

// Used both as an object's layer number and as a bit position in the camera masks, where 1u << 5
// is 32. It must stay below 32.
constexpr int kUiLayer = 5;

// Splits 0xRRGGBB into channels from 0 to 1: 0x06d6a0 gives 6/255, 214/255 and 160/255. Alpha
// comes separately, and bits above the lowest 24 are ignored.
Color Hex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// `ppu` is the number of pixels per world unit, so a larger value makes a smaller sprite: 300
// pixels at 150 are 2 units wide.
std::shared_ptr<Sprite> LoadSample(const char* name, float ppu, Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite::Load(ContentPath(std::string("sprites/sample/") + name + ".svg"), ppu, pivot);
}

// `name` names both the object and its SVG file, so it must match a file in the sample folder.
// Higher orders draw in front.
SpriteRenderer* AddSprite(Engine& e, const char* name, float ppu, Vec3 at, int order,
                          GameObject* parent = nullptr) {
  GameObject* o = e.CreateObject(name, parent);
  o->transform()->SetLocalPosition(at);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->SetSprite(LoadSample(name, ppu));
  r->SetSortingOrder(order);
  return r;
}

// Both anchors are the same point, so the size delta is the image's full size and `pos` is an
// offset from that point. `sprite` may be null: the meter's parts pass none and are given a colour
// instead.
Image* AddImage(Engine& e, GameObject* parent, const char* name, std::shared_ptr<Sprite> sprite,
                Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent, true);
  o->SetLayer(kUiLayer);
  auto* rt = o->rectTransform();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  auto* img = o->AddComponent<Image>();
  img->SetSprite(std::move(sprite));
  return img;
}

// A striped paint layer in CPU memory, the kind the erase levels paint into.
std::shared_ptr<PixelBuffer> Stripes() {
  auto buf = std::make_shared<PixelBuffer>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Pixel (5, 2) has the sum 7 and falls in band 0, while (5, 3) has 8 and falls in band 1, so
      // the colour changes along a diagonal.
      const bool band = ((x + y) / 8) % 2 == 0;
      buf->Set(x, y, band ? PackRGBA(0xef, 0x47, 0x6f, 255) : PackRGBA(0xff, 0xd1, 0x66, 255));
    }
  return buf;
}

void Build(Scene& scene) {
  Engine& e = scene.engine();

  GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetBackgroundColor(Hex(0xfdf6e3));
  // Leaves out the UI layer, which would otherwise be drawn by both cameras.
  cam->SetCullingMask(~(1u << kUiLayer));

  GameObject* uiCamObj = e.CreateObject("UI Camera");
  uiCamObj->transform()->SetLocalPosition({0, 0, -10});
  auto* uiCam = uiCamObj->AddComponent<Camera>();
  // The higher depth makes this camera draw later, and clearing nothing keeps the world picture
  // underneath.
  uiCam->SetDepth(1);
  uiCam->SetClearFlags(Camera::ClearFlags::Nothing);
  uiCam->SetCullingMask(1u << kUiLayer);

  // The background is 1080 x 1920 pixels: 192 of them per unit fill the 10-unit view.
  AddSprite(e, "background", 192, {0, 0, 1}, -100);
  AddSprite(e, "sun", 110, {-1.75f, 2.75f, 0}, 0);
  AddSprite(e, "tree", 120, {1.55f, -1.95f, 0}, 0);

  // A crate half turned away: foreshortened to cos(55 degrees) of its width.
  SpriteRenderer* crate = AddSprite(e, "crate", 120, {-1.55f, -2.45f, 0}, 2);
  crate->transform()->SetLocalEulerAngles({0, 55, 0});

  // A star peeking through a window: only the part inside the window's mask shows.
  GameObject* win = e.CreateObject("window");
  win->transform()->SetLocalPosition({0.95f, 1.35f, 0});
  auto winSprite = LoadSample("window", 150);
  // The mask is the window's opening (240 of its 300 pixels), so the star stays behind the glass.
  win->AddComponent<SpriteMask>()->SetSprite(
      Sprite::FromPixels(std::make_shared<PixelBuffer>(240, 240, PackRGBA(255, 255, 255, 255)), 150));
  auto* frame = win->AddComponent<SpriteRenderer>();
  frame->SetSprite(winSprite);
  frame->SetSortingOrder(5);
  // The mask is 240 / 150 = 1.6 units wide and the star's position is 0.6 right of and above the
  // window's, so the star reaches towards the mask's corner. Order 4 puts it beneath the frame's
  // 5.
  SpriteRenderer* star = AddSprite(e, "star", 110, {1.55f, 1.95f, 0}, 4);
  star->transform()->SetLocalEulerAngles({0, 0, 12});
  star->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

  // A winding path from the crate to the tree, wider and bluer towards its end.
  GameObject* lineObj = e.CreateObject("path");
  auto* line = lineObj->AddComponent<LineRenderer>();
  line->SetPositions({{-2.2f, -0.6f, 0}, {-1.2f, 0.2f, 0}, {-0.4f, -0.5f, 0}, {0.3f, 0.35f, 0},
                      {0.9f, -0.55f, 0}, {2.1f, -0.2f, 0}});
  line->SetStartWidth(0.10f);
  line->SetEndWidth(0.24f);
  line->SetStartColor(Hex(0x06d6a0));
  line->SetEndColor(Hex(0x118ab2));
  // Between the tree at 0 and the crate at 2, so the path passes over one and under the other.
  line->SetSortingOrder(1);

  // The top-left half of a crate, cut along its diagonal: a textured mesh.
  GameObject* cut = e.CreateObject("cut crate");
  cut->transform()->SetLocalPosition({0.1f, -3.0f, 0});
  cut->transform()->SetLocalEulerAngles({0, 0, -18});
  auto* cutMesh = cut->AddComponent<MeshRenderer>();
  cutMesh->SetSprite(LoadSample("crate", 120));
  // 110 pixels at the sprite's 120 per unit, about 0.917 units. The mesh is sized by hand, so this
  // 120 must change together with the one passed to LoadSample.
  const float h = 110.0f / 120.0f;
  Mesh half;
  half.vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}};
  // Each corner gets the matching corner of the picture, (-h, -h) to (0, 0) and (h, h) to (1, 1),
  // so the crate is cut without being stretched.
  half.uv = {{0, 0}, {0, 1}, {1, 1}};
  half.triangles = {0, 1, 2};
  cutMesh->SetMesh(half);
  cutMesh->SetSortingOrder(3);

  // A waving flag on a paint layer held in memory.
  GameObject* flag = e.CreateObject("flag");
  flag->transform()->SetLocalPosition({-1.0f, 0.9f, 0});
  auto* flagMesh = flag->AddComponent<MeshRenderer>();
  flagMesh->SetPixels(Stripes());
  Mesh quad;
  // The origin is the flag's lower corner at the pole. The free edge sits 0.1 higher and gets a
  // light grey, which gives the flat quad its wave and shade.
  quad.vertices = {{0, 0, 0}, {0, 0.7f, 0}, {1.0f, 0.8f, 0}, {1.0f, 0.1f, 0}};
  quad.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad.colors = {Color::White(), Color::White(), Hex(0xdddddd), Hex(0xdddddd)};
  // Two triangles share the diagonal from corner 0 to corner 2; both run clockwise as the camera
  // sees them, like the cut crate's.
  quad.triangles = {0, 1, 2, 0, 2, 3};
  flagMesh->SetMesh(quad);
  flagMesh->SetSortingOrder(1);
  GameObject* pole = e.CreateObject("pole");
  auto* poleLine = pole->AddComponent<LineRenderer>();
  // These points repeat the flag's position: x is the same, and the top at 1.65 stands 0.05 above
  // the flag's corner at 0.9 + 0.7. Move the flag and the pole together.
  poleLine->SetPositions({{-1.0f, 0.9f + 0.75f, 0}, {-1.0f, -0.3f, 0}});
  poleLine->SetWidth(0.07f);
  poleLine->SetColor(Hex(0x2b2d42));
  poleLine->SetSortingOrder(2);

  // The UI: a top bar with the brains counter and a progress ring, buttons at the bottom.
  GameObject* canvasObj = e.CreateObject("Canvas", nullptr, true);
  canvasObj->SetLayer(kUiLayer);
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->SetWorldCamera(uiCam);
  canvas->SetSortingOrder(10);

  // The middle of the canvas's top edge; negative y goes down from there.
  const Vec2 top{0.5f, 1};
  AddImage(e, canvasObj, "top bar", LoadSample("panel", 100), top, {0, -120}, {1000, 180});
  // The zero size is only a placeholder until SetNativeSize takes the size from the sprite.
  Image* brain = AddImage(e, canvasObj, "brain", LoadSample("brain", 100), top, {-400, -120}, {0, 0});
  brain->SetNativeSize();
  Image* ring = AddImage(e, canvasObj, "progress", LoadSample("ring", 100), top, {400, -120},
                         {120, 120});
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillOrigin(2);
  ring->SetFillAmount(0.7f);
  Image* meter = AddImage(e, canvasObj, "meter", nullptr, top, {20, -120}, {480, 28});
  meter->SetColor(Hex(0x2b2d42, 0.15f));
  // Has the same place and size as the track behind it and is created after it; change both
  // together to keep them aligned.
  Image* meterFill = AddImage(e, canvasObj, "meter fill", nullptr, top, {20, -120}, {480, 28});
  meterFill->SetColor(Hex(0xffd166));
  meterFill->SetType(Image::Type::Filled);
  meterFill->SetFillMethod(Image::FillMethod::Horizontal);
  meterFill->SetFillAmount(0.45f);

  GameObject* buttons = e.CreateObject("buttons", canvasObj, true);
  buttons->SetLayer(kUiLayer);
  auto* brt = buttons->rectTransform();
  // The anchors span the whole bottom edge, so a width delta of 0 means the full canvas width.
  // With the pivot on the bottom, the 260 of height grows upwards.
  brt->SetAnchorMin({0, 0});
  brt->SetAnchorMax({1, 0});
  brt->SetPivot({0.5f, 0});
  brt->SetSizeDelta({0, 260});
  auto buttonSprite = LoadSample("button_round", 100);
  // i - 1 places the buttons at -300, 0 and 300 around the middle; all three share one loaded
  // sprite.
  for (int i = 0; i < 3; ++i)
    AddImage(e, buttons, "button", buttonSprite, {0.5f, 0.5f}, {(i - 1) * 300.0f, 10}, {180, 180})
        ->SetPreserveAspect(true);
  // The last button is unavailable: its group fades it.
  auto* faded = buttons->children().back()->AddComponent<CanvasGroup>();
  faded->SetAlpha(0.45f);
  faded->SetInteractable(false);

  AddSampleUi(e, canvasObj);
}

}  // namespace

std::string ContentPath(std::string_view relative) {
  // An empty variable counts as unset. It is read again on every call, so nothing is cached.
  const char* env = std::getenv("TW_CONTENT_DIR");
  std::string root = env && *env ? env : TW_SOURCE_CONTENT_DIR;
  // Adds the slash a folder may lack: "/data" and "a.svg" give "/data/a.svg".
  if (!root.empty() && root.back() != '/') root += '/';
  return root + std::string(relative);
}

// Only hands over the function; no object is created until Build runs.
SceneEntry SampleScene() { return SceneEntry{"sample", Build, nullptr}; }

}  // namespace tw::app
