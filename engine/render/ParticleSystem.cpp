#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
constexpr float gravity = 9.81f;
constexpr float shortestCycle = 0.01f;  // a zero duration would loop forever within one frame
constexpr int mostCyclesPerStep = 64;

Vector2 Rotated(Vector2 v, float degrees) {
  const float r = degrees * Deg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

Color Multiplied(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
}  // namespace

float FloatRange::Pick() const { return Random::Range(min, max); }

Color ColorRange::Pick() const { return min == max ? min : Color::Lerp(min, max, Random::Value()); }

void ParticleSystem::OnEnable() {
  SortedRenderer::OnEnable();
  if (!playOnAwake) return;
  Stop(true);
  playing = false;
  Play();
}

void ParticleSystem::LateUpdate() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
  if (emitting) return;
  cycleTime = 0;
  rateCarry = 0;
  playing = emitting = true;
}

void ParticleSystem::Stop(bool clearParticles) {
  emitting = false;
  if (clearParticles) Clear();
}

void ParticleSystem::Clear() { live.clear(); }

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const bool world = simulationSpace == ParticleSpace::World;
  const Vector2 origin = world ? Vector2(t.position()) : Vector2{};
  const float baseHeading = 90 + (world ? t.rotationZ() : 0.0f);
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    const float around = Random::Range(0.0f, 2 * Pi);
    const float radius = shapeRadius * std::sqrt(Random::Value());
    p.position = origin + Vector2{std::cos(around), std::sin(around)} * radius;
    const float heading = (baseHeading + Random::Range(-shapeAngle, shapeAngle)) * Deg2Rad;
    p.velocity = Vector2{std::cos(heading), std::sin(heading)} * startSpeed.Pick();
    p.lifetime = std::max(startLifetime.Pick(), 1e-3f);
    p.size = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.color = startColor.Pick();
    live.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  Age(dt);
  RunEmission(dt);
  FinishIfDone();
}

void ParticleSystem::Age(float dt) {
  const float fall = gravity * gravityModifier * dt;
  for (Particle& p : live) {
    p.age += dt;
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float dt) {
  const float cycle = std::max(duration, shortestCycle);
  float left = dt;
  for (int cycles = 0; emitting && cycles < mostCyclesPerStep; ++cycles) {
    if (cycleTime + left < cycle) {
      EmitBetween(cycleTime, cycleTime + left);
      cycleTime += left;
      return;
    }
    EmitBetween(cycleTime, cycle);
    left -= cycle - cycleTime;
    cycleTime = cycle;
    if (!looping) {
      emitting = false;
      return;
    }
    cycleTime = 0;
  }
}

// Emits what falls in [from, to) of the cycle: the bursts timed there and the rate's share.
void ParticleSystem::EmitBetween(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  rateCarry += std::max(rateOverTime, 0.0f) * (to - from);
  const int due = static_cast<int>(rateCarry);
  rateCarry -= due;
  Emit(due);
}

void ParticleSystem::FinishIfDone() {
  if (!playing || emitting || !live.empty()) return;
  playing = false;
  const auto listeners = onStopped;  // a listener may change the list
  for (const auto& listener : listeners)
    if (listener) listener();
}

Vector2 ParticleSystem::WorldCenter(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position
                                                 : Vector2(transform().TransformPoint(p.position));
}

void ParticleSystem::Draw(DrawList& list, const ScreenView& view) const {
  const float aspect = sprite && sprite->size.x > 0 ? sprite->size.y / sprite->size.x : 1.0f;
  const float spin = simulationSpace == ParticleSpace::World ? 0.0f : transform().rotationZ();
  for (const Particle& p : live) {
    const Vector2 c = WorldCenter(p);
    const Vector2 halfAcross = Rotated({p.size * 0.5f, 0}, p.rotation + spin);
    const Vector2 halfUp = Rotated({0, p.size * aspect * 0.5f}, p.rotation + spin);
    Color tint = p.color;
    if (colorOverLifetime.enabled)
      tint =
          Multiplied(tint, Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / p.lifetime));
    const QuadCorners corners{view.ToPixels(c - halfAcross + halfUp), view.ToPixels(c + halfAcross + halfUp),
                              view.ToPixels(c - halfAcross - halfUp)};
    AppendQuad(list, corners, sprite.get(), tint);
  }
}

}  // namespace Engine
