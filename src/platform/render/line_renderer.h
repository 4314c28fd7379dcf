#pragma once
// LineRenderer: a polyline of varying width and colour, drawn as a triangle strip whose
// joins do not crack however sharp the turn.
#include <span>
#include <vector>

#include "platform/render/drawable.h"

namespace tw {

/// Triangles of a line, in the x-y plane of the space its points were given in.
struct LineMesh {
  std::vector<Vec3> points;
  std::vector<Color> colors;
  std::vector<int> indices;
};

/// Widths and colours run from start to end by distance along the line. Joins are
/// mitred up to a turn of 120 degrees and bevelled beyond, so no miter spikes out.
/// Repeated points are skipped; fewer than two distinct points give no triangles.
/// With `roundVertices` above 0 every join and both ends are rounded instead: each arc is a
/// fan of that many triangles per half turn, so a finger's stroke reads as one soft line.
LineMesh BuildLineMesh(std::span<const Vec3> positions, float startWidth, float endWidth,
                       Color startColor, Color endColor, bool loop, int roundVertices = 0);

class LineRenderer : public Drawable {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Growing keeps the existing points and adds points at the origin.
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  /// True: positions are world points. False: they are in the object's space and move
  /// with it.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  void SetEndWidth(float w) { endWidth_ = w; }
  void SetWidth(float w) { startWidth_ = endWidth_ = w; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  void SetEndColor(Color c) { endColor_ = c; }
  void SetColor(Color c) { startColor_ = endColor_ = c; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  /// Triangles per half circle on round joins and ends; 0 draws mitred joins and square ends.
  int roundVertices() const { return roundVertices_; }
  void SetRoundVertices(int n) { roundVertices_ = n < 0 ? 0 : n; }

  /// The points in world space.
  std::vector<Vec3> WorldPositions() const;
  void Draw(DrawContext& context) override;
  std::string_view TypeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::White(), endColor_ = Color::White();
  bool loop_ = false;
  int roundVertices_ = 0;
};

}  // namespace tw
