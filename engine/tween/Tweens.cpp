#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"

namespace Engine {

namespace {

std::shared_ptr<TweenRecord> NewRecord(Object& owner, TweenProperty property, TweenValueType type,
                                       void* target, TweenValue to, float duration) {
  auto r = std::make_shared<TweenRecord>();
  r->property = property;
  r->type = type;
  r->target = target;
  r->to = to;
  r->duration = std::max(0.0f, duration);
  r->owner = &owner;
  r->ownerToken = owner.Token();
  if (auto* c = dynamic_cast<const Component*>(&owner))
    r->ownerObject = &c->gameObject();
  else
    r->ownerObject = dynamic_cast<const GameObject*>(&owner);
  return r;
}

Tween Start(std::shared_ptr<TweenRecord> record) {
  if (!World::HasCurrent()) {
    Log::Error("Tweens: no world is running, so the tween was not started");
    return {};
  }
  return World::Current().tweens.Add(std::move(record));
}

Tween StartOn(Object& owner, TweenProperty property, TweenValueType type, void* target, TweenValue to,
              float duration) {
  return Start(NewRecord(owner, property, type, target, to, duration));
}

Tween TransformTween(Transform& t, TweenProperty property, Vector3 to, float duration) {
  return StartOn(t, property, TweenValueType::Vector3, &t, TweenTraits<Vector3>::Pack(to), duration);
}

Tween RotateTween(Transform& t, TweenProperty property, float toZ, float duration, RotateMode mode) {
  auto r = NewRecord(t, property, TweenValueType::Float, &t, TweenTraits<float>::Pack(toZ), duration);
  r->rotateMode = mode;
  return Start(std::move(r));
}

Tween AlphaTween(Object& owner, Color& color, float toAlpha, float duration) {
  return StartOn(owner, TweenProperty::FieldAlpha, TweenValueType::Float, &color,
                 TweenTraits<float>::Pack(toAlpha), duration);
}

Tween ColorTween(Object& owner, Color& color, Color to, float duration) {
  return StartOn(owner, TweenProperty::Field, TweenValueType::Color, &color, TweenTraits<Color>::Pack(to),
                 duration);
}

Tween FloatFieldTween(Object& owner, float& field, float to, float duration) {
  return StartOn(owner, TweenProperty::Field, TweenValueType::Float, &field, TweenTraits<float>::Pack(to),
                 duration);
}

}  // namespace

Tween Tweens::Move(Transform& target, Vector3 to, float duration) {
  return TransformTween(target, TweenProperty::Position, to, duration);
}
Tween Tweens::LocalMove(Transform& target, Vector3 to, float duration) {
  return TransformTween(target, TweenProperty::LocalPosition, to, duration);
}
Tween Tweens::AnchorPos(RectTransform& target, Vector2 to, float duration) {
  return StartOn(target, TweenProperty::AnchoredPosition, TweenValueType::Vector2, &target,
                 TweenTraits<Vector2>::Pack(to), duration);
}
Tween Tweens::Scale(Transform& target, Vector3 to, float duration) {
  return TransformTween(target, TweenProperty::LocalScale, to, duration);
}
Tween Tweens::Scale(Transform& target, float uniform, float duration) {
  return Scale(target, Vector3(uniform, uniform, uniform), duration);
}
Tween Tweens::Rotate(Transform& target, float toZ, float duration, RotateMode mode) {
  return RotateTween(target, TweenProperty::Rotation, toZ, duration, mode);
}
Tween Tweens::LocalRotate(Transform& target, float toZ, float duration, RotateMode mode) {
  return RotateTween(target, TweenProperty::LocalRotation, toZ, duration, mode);
}

Tween Tweens::Fade(SpriteRenderer& target, float toAlpha, float duration) {
  return AlphaTween(target, target.color, toAlpha, duration);
}
Tween Tweens::Fade(Graphic& target, float toAlpha, float duration) {
  return AlphaTween(target, target.color, toAlpha, duration);
}
Tween Tweens::Fade(CanvasGroup& target, float toAlpha, float duration) {
  return FloatFieldTween(target, target.alpha, toAlpha, duration);
}
Tween Tweens::Fade(GameObject& target, float toAlpha, float duration) {
  if (auto* group = target.GetComponent<CanvasGroup>()) return Fade(*group, toAlpha, duration);
  if (auto* graphic = target.GetComponent<Graphic>()) return Fade(*graphic, toAlpha, duration);
  if (auto* sprite = target.GetComponent<SpriteRenderer>()) return Fade(*sprite, toAlpha, duration);
  Log::Warning("Tweens::Fade: '" + target.name +
               "' has nothing to fade (no canvas group, graphic or sprite renderer)");
  return {};
}
Tween Tweens::Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
                   float duration) {
  if (!get || !set) return MissingAccessor();
  return StartAccessor(
      target, TweenValueType::Float, [get] { return TweenTraits<float>::Pack(get().a); },
      [get, set = std::move(set)](const TweenValue& v) {
        Color c = get();
        c.a = v.v[0];
        set(c);
      },
      TweenTraits<float>::Pack(toAlpha), duration);
}

Tween Tweens::ColorTo(SpriteRenderer& target, Color to, float duration) {
  return ColorTween(target, target.color, to, duration);
}
Tween Tweens::ColorTo(Graphic& target, Color to, float duration) {
  return ColorTween(target, target.color, to, duration);
}
Tween Tweens::FillAmount(UiImage& target, float to, float duration) {
  return FloatFieldTween(target, target.fillAmount, to, duration);
}
Tween Tweens::OrthoSize(Camera& target, float to, float duration) {
  return FloatFieldTween(target, target.orthographicSize, to, duration);
}
Tween Tweens::Volume(AudioSource& target, float to, float duration) {
  return FloatFieldTween(target, target.volume, to, duration);
}

Tween Tweens::MissingAccessor() {
  Log::Warning("Tweens: a value tween needs both a getter and a setter; it was not started");
  return {};
}

Tween Tweens::StartField(Object& owner, TweenValueType type, void* field, TweenValue end, float duration) {
  return StartOn(owner, TweenProperty::Field, type, field, end, duration);
}

Tween Tweens::StartAccessor(Object& target, TweenValueType type, std::function<TweenValue()> get,
                            std::function<void(const TweenValue&)> set, TweenValue end, float duration) {
  auto r = NewRecord(target, TweenProperty::Accessor, type, nullptr, end, duration);
  r->get = std::move(get);
  r->set = std::move(set);
  return Start(std::move(r));
}

int Tweens::Kill(const Object& target, bool complete) {
  return World::HasCurrent() ? World::Current().tweens.Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
  return World::HasCurrent() && World::Current().tweens.IsTweening(target);
}

}  // namespace Engine
