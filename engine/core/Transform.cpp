#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Column-major 2D affine map plus a z offset: world = M * local + t.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Affine Then(const Affine& local) const {  // this * local
    Affine r;
    r.a = a * local.a + c * local.b;
    r.b = b * local.a + d * local.b;
    r.c = a * local.c + c * local.d;
    r.d = b * local.c + d * local.d;
    r.tx = a * local.tx + c * local.ty + tx;
    r.ty = b * local.tx + d * local.ty + ty;
    r.tz = tz + local.tz;
    return r;
  }
  Vector3 Invert(Vector3 p) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
  }
};

Affine LocalMatrix(const Transform& t) {
  const float r = t.localEulerAngles.z * Deg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * t.localScale.x;
  m.b = sn * t.localScale.x;
  m.c = -sn * t.localScale.y;
  m.d = cs * t.localScale.y;
  m.tx = t.localPosition.x;
  m.ty = t.localPosition.y;
  m.tz = t.localPosition.z;
  return m;
}

Affine WorldMatrix(const Transform& t) {
  const Transform* p = t.parent();
  return p ? WorldMatrix(*p).Then(LocalMatrix(t)) : LocalMatrix(t);
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* p = parent();
  return localEulerAngles.z + (p ? p->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* p = parent();
  localEulerAngles.z = worldDegrees - (p ? p->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale;
  const Vector3 s = p->lossyScale();
  return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix(*this).Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix(*this).Invert(world); }

int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { gameObject().SetSiblingIndex(0); }
int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& list = gameObject().children();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = gameObject().FindChild(path);
  return g ? &g->transform() : nullptr;
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::LocalRect(Vector2 parentSize) const {
  const Vector2 size = SizeIn(parentSize);
  const Vector2 lo{parentSize.x * anchorMin.x, parentSize.y * anchorMin.y};
  const Vector2 hi{parentSize.x * anchorMax.x, parentSize.y * anchorMax.y};
  const Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                        lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace Engine
