#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class AudioSource;
class Camera;
class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class SpriteRenderer;
class Transform;
class UiImage;

// Starts tweens in the current world. Each tween belongs to its target: when the target is
// destroyed the tween stops silently, so none of its callbacks reaches a destroyed object.
// When callbacks call into another object, link the tween to it too (Tween::SetLink).
class Tweens {
 public:
  static Tween Move(Transform& target, Vector3 to, float duration);  // world position
  static Tween LocalMove(Transform& target, Vector3 to, float duration);
  static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  static Tween Scale(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, float uniform, float duration);
  static Tween Rotate(Transform& target, float toZ, float duration,
                      RotateMode mode = RotateMode::Fast);  // world
  static Tween LocalRotate(Transform& target, float toZ, float duration, RotateMode mode = RotateMode::Fast);

  static Tween Fade(SpriteRenderer& target, float toAlpha, float duration);
  static Tween Fade(Graphic& target, float toAlpha, float duration);  // UI images and texts
  static Tween Fade(CanvasGroup& target, float toAlpha, float duration);
  // Whatever draws the object: its canvas group, else its graphic, else its sprite renderer.
  static Tween Fade(GameObject& target, float toAlpha, float duration);
  // Any target with a colour: only the alpha moves, the rest is read back each frame.
  static Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
                    float duration);
  static Tween ColorTo(SpriteRenderer& target, Color to, float duration);
  static Tween ColorTo(Graphic& target, Color to, float duration);
  static Tween FillAmount(UiImage& target, float to, float duration);
  static Tween OrthoSize(Camera& target, float to, float duration);
  static Tween Volume(AudioSource& target, float to, float duration);

  // A value tween through a getter and a setter; T is float, int, Vector2, Vector3 or Color.
  //   Tweens::To(label, [&] { return shown; }, [&](int v) { Show(v); }, 100, 1.0f);
  template <class T>
  static Tween To(Object& target, std::type_identity_t<std::function<T()>> get,
                  std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    if (!get || !set) return MissingAccessor();
    return StartAccessor(
        target, TweenTraits<T>::type, [get = std::move(get)] { return TweenTraits<T>::Pack(get()); },
        [set = std::move(set)](const TweenValue& v) { set(TweenTraits<T>::Unpack(v)); },
        TweenTraits<T>::Pack(end), duration);
  }
  // A value tween of a plain field that lives as long as owner (one of its members).
  template <class T>
  static Tween To(Object& owner, T& field, std::type_identity_t<T> end, float duration) {
    return StartField(owner, TweenTraits<T>::type, &field, TweenTraits<T>::Pack(end), duration);
  }

  static int Kill(const Object& target, bool complete = false);  // how many were killed
  static bool IsTweening(const Object& target);

 private:
  static Tween MissingAccessor();
  static Tween StartField(Object& owner, TweenValueType type, void* field, TweenValue end, float duration);
  static Tween StartAccessor(Object& target, TweenValueType type, std::function<TweenValue()> get,
                             std::function<void(const TweenValue&)> set, TweenValue end, float duration);
};

}  // namespace Engine
