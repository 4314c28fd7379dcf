#pragma once
// Canvas: the root of a UI tree. It lays its tree out in canvas units and draws it, in
// hierarchy order, as one drawable of the world, seen by the camera it is given.
#include "platform/core/ref.h"
#include "platform/render/drawable.h"

namespace tw {

class Camera;
class GameObject;
class RectTransform;

/// A canvas needs a RectTransform (create its object with rect = true). Canvas units:
/// the reference resolution (1080 x 1920 portrait) maps onto the camera's view height,
/// so with the game's camera (orthographic size 5) one unit is 10 / 1920 world units.
class Canvas : public Drawable {
 public:
  enum class RenderMode {
    /// Follows its camera: the root rectangle is the camera's view in canvas units.
    CameraFit,
    /// Keeps the rect transform it is given, like any object of the world.
    World,
  };

  RenderMode renderMode() const { return mode_; }
  void SetRenderMode(RenderMode mode) { mode_ = mode; }
  /// The camera that draws this canvas; without one, the main camera does.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  Camera* drawingCamera() const;
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  /// How far in front of its camera a fitted canvas sits, in world units.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// Takes the camera's view now (it also happens on enable, every late update and
  /// before each draw). Nothing to do in world mode or under another canvas.
  void Fit();
  /// A canvas under another canvas is drawn by the outermost one, in hierarchy order.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;

  bool VisibleTo(const Camera& camera) const override;
  void Draw(DrawContext& context) override;
  bool drawsDescendants() const override { return true; }
  bool drawnByAncestor() const override { return !isRootCanvas(); }

  void Awake() override;
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  std::string_view TypeName() const override { return "Canvas"; }

 protected:
  /// Draws one object's graphics, then its active children in sibling order.
  virtual void DrawObject(GameObject& object, DrawContext& context);

 private:
  RenderMode mode_ = RenderMode::CameraFit;
  Ref<Camera> camera_;
  Vec2 reference_{1080, 1920};
  float planeDistance_ = 10;
};

}  // namespace tw
