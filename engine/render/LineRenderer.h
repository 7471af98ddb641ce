#pragma once

#include <vector>

#include "engine/render/SortedRenderer.h"

namespace Engine {

// A polyline through its points, sorted like sprites. Width and colour go from the start
// values at the first point to the end values at the last, by length along the line. A line
// with one width and one colour is drawn as one polyline; otherwise each segment is drawn with
// the width and colour at its middle.
class LineRenderer : public SortedRenderer {
 public:
  bool useWorldSpace = true;  // false: points are in the object's local space
  float startWidth = 0.1f;    // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(points.size()); }
  // New points start at the origin; a smaller count drops the last points.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (GetPosition gives the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Replaces every point; the count becomes the number given.
  void SetPositions(std::vector<Vector3> positions);
  const std::vector<Vector3>& positions() const { return points; }

  void Draw(DrawList& list, const ScreenView& view) const override;

 private:
  bool InRange(int index, const char* operation) const;
  void AppendSegmented(DrawList& list, const std::vector<Vector2>& pixels, float pixelsPerUnit) const;

  std::vector<Vector3> points;
};

}  // namespace Engine
