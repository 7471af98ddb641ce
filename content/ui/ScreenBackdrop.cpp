#include "content/ui/ScreenBackdrop.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Content {

void ScreenBackdrop::LateUpdate() {
  const Engine::Camera* camera = Engine::Camera::main();
  const auto* renderer = GetComponent<Engine::SpriteRenderer>();
  if (!camera || !renderer || !renderer->sprite) return;
  const Engine::Vector2 size = renderer->sprite->WorldSize();
  if (size.x <= 0 || size.y <= 0) return;

  const float viewHeight = 2 * camera->orthographicSize;
  const float viewWidth = viewHeight * camera->aspect();
  const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
  Engine::Transform& t = transform();
  const Engine::Transform* parent = t.parent();
  const Engine::Vector3 parentScale = parent ? parent->lossyScale() : Engine::Vector3::One();
  if (parentScale.x == 0 || parentScale.y == 0) return;  // a collapsed parent shows nothing anyway
  t.localScale = {scale / parentScale.x, scale / parentScale.y, 1};
  t.SetRotationZ(0);

  // The picture's centre on the camera's, whatever its pivot.
  const Engine::Vector2 pivot = renderer->sprite->pivot;
  const Engine::Vector3 eye = camera->transform().position();
  t.SetPosition(
      {eye.x + (pivot.x - 0.5f) * size.x * scale, eye.y + (pivot.y - 0.5f) * size.y * scale, t.position().z});
}

}  // namespace Content
