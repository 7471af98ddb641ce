#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {
uint64_t nextSerial = 0;
}

Collider2D::Collider2D() : serial(nextSerial++) {}

bool Collider2D::OverlapPoint(Vector2 world) const { return IsActiveAndEnabled() && Contains(world); }

void Collider2D::OnEnable() { membership.Join(this); }
void Collider2D::OnDisable() { membership.Leave(); }

}  // namespace Engine
