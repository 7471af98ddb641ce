#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
void AppendLine(DrawList& list, std::vector<Vector2> pixels, float width, Color color) {
  if (color.a <= 0 || width <= 0) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Line;
  item.line.points = std::move(pixels);
  item.line.width = width;
  item.line.color = color;
  list.items.push_back(std::move(item));
}
}  // namespace

void LineRenderer::SetPositionCount(int count) { points.resize(static_cast<size_t>(std::max(count, 0))); }

bool LineRenderer::InRange(int index, const char* operation) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::Warning(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) +
               " is outside 0.." + std::to_string(positionCount() - 1) + " on '" + gameObject().name + "'");
  return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (InRange(index, "SetPosition")) points[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return InRange(index, "GetPosition") ? points[index] : Vector3{};
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }

void LineRenderer::Draw(DrawList& list, const ScreenView& view) const {
  if (points.size() < 2) return;
  std::vector<Vector2> pixels;
  pixels.reserve(points.size());
  const Transform& t = transform();
  for (const Vector3& p : points) pixels.push_back(view.ToPixels(useWorldSpace ? p : t.TransformPoint(p)));
  if (startWidth == endWidth && startColor == endColor) {
    AppendLine(list, std::move(pixels), startWidth * view.pixelsPerUnit, startColor);
    return;
  }
  AppendSegmented(list, pixels, view.pixelsPerUnit);
}

void LineRenderer::AppendSegmented(DrawList& list, const std::vector<Vector2>& pixels,
                                   float pixelsPerUnit) const {
  float total = 0;
  for (size_t i = 1; i < pixels.size(); ++i) total += Vector2::Distance(pixels[i - 1], pixels[i]);
  float along = 0;
  for (size_t i = 1; i < pixels.size(); ++i) {
    const float length = Vector2::Distance(pixels[i - 1], pixels[i]);
    const float t =
        total > 0 ? (along + length * 0.5f) / total : static_cast<float>(i - 1) / (pixels.size() - 1);
    along += length;
    AppendLine(list, {pixels[i - 1], pixels[i]}, Mathf::Lerp(startWidth, endWidth, t) * pixelsPerUnit,
               Color::Lerp(startColor, endColor, t));
  }
}

}  // namespace Engine
