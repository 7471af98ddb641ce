#pragma once

#include <functional>
#include <vector>

#include "engine/render/SortedRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// A value drawn uniformly between min and max (equal for a constant).
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;
};

// A colour drawn between two colours (one random blend of the pair).
struct ColorRange {
  Color min = Color::White(), max = Color::White();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color value) : min(value), max(value) {}
  constexpr ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
  Color Pick() const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

enum class ParticleSpace { World, Local };

// A simple 2D emitter: particles leave a circle around the object, heading within `shapeAngle`
// degrees either side of the object's up direction, fall with gravity and fade over their
// life. Each draws as a square quad of `sprite` (its aspect kept) or, without one, of solid
// colour. It simulates in LateUpdate on scaled time (or unscaled), drawing random values from
// Engine::Random so seeded runs repeat.
//
// Life: Play() starts a cycle of `duration` seconds (repeated when looping); Stop() ends the
// emission, and the system keeps playing until its last particle dies. Then it stops and
// `onStopped` runs, once.
class ParticleSystem : public SortedRenderer {
 public:
  struct Particle {
    Vector2 position;  // in the simulation space
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees, counter-clockwise
    float angularVelocity = 0;
    Color color;
  };

  // ----- main -----
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  // plays each time the object becomes active and enabled
  bool useUnscaledTime = false;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};  // world units per second
  FloatRange startSize{1};   // world units
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};  // degrees per second
  ColorRange startColor;
  float gravityModifier = 0;  // multiples of 9.81 units/s², downward
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::World;

  // ----- emission and shape -----
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  float shapeRadius = 0;
  float shapeAngle = 25;

  // ----- colour over lifetime: multiplies each particle's colour from `start` to `end` -----
  struct ColorOverLifetime {
    bool enabled = false;
    Color start = Color::White();
    Color end{1, 1, 1, 0};  // a plain fade out
  } colorOverLifetime;

  SpritePtr sprite;  // null: solid colour squares

  // Runs once each time the system stops by itself (the cycle ended or Stop() was called,
  // and the last particle is gone).
  std::vector<std::function<void()>> onStopped;

  void Play();
  void Stop(bool clearParticles = false);
  void Clear();  // removes the live particles; emission goes on
  void Emit(int count);
  bool isPlaying() const { return playing; }
  bool isEmitting() const { return emitting; }
  int particleCount() const { return static_cast<int>(live.size()); }
  const std::vector<Particle>& particles() const { return live; }
  float time() const { return cycleTime; }  // seconds into the current cycle

  // Advances the system by dt seconds (LateUpdate calls it with the frame's time).
  void Simulate(float dt);

  void Draw(DrawList& list, const ScreenView& view) const override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Age(float dt);
  void RunEmission(float dt);
  void EmitBetween(float from, float to);
  void FinishIfDone();
  Vector2 WorldCenter(const Particle& p) const;

  std::vector<Particle> live;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0;
  float rateCarry = 0;  // fraction of a particle owed by the rate
};

}  // namespace Engine
