#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Position, rotation and scale relative to the parent. Rotation composes about Z only (the game
// is 2D); X and Y angles are kept for content that reads them back.
class Transform : public Component {
 public:
  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale{1, 1, 1};

  Transform* parent() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;  // world angle in degrees
  void SetRotationZ(float worldDegrees);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
};

// A transform for UI elements, laid out inside the parent rectangle by anchors (0..1 of the
// parent), pivot (0..1 of itself), anchored position and size delta, in reference pixels with
// y pointing up as in the parent's frame.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle in the parent's rect space, given the parent's size.
  Rect LocalRect(Vector2 parentSize) const;
  Vector2 SizeIn(Vector2 parentSize) const;
};

}  // namespace Engine
