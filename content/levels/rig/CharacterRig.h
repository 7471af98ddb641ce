#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ArtLibrary.h"

namespace Engine {
class SpriteRenderer;
class ScratchMask;
class Transform;
}  // namespace Engine

namespace Content {

// The character of a level scene, built from the layered character art, and the one way every
// level and tool prefab places things on it. Positions are given in the art's 1000 × 1000
// viewBox (x right, y down), so level data speaks the art's landmarks (eyes at (400, 474) and
// (600, 474), mouth (500, 630) …) whatever the character's place on screen.
class CharacterRig {
 public:
  static constexpr float kArtUnits = 1000;      // the viewBox side
  static constexpr float kPixelsPerUnit = 100;  // so the square is 10 world units
  static constexpr const char* kLayer = "Character";

  // A new character object named name under parent (null: the scene root) at position, drawn
  // with the colour parameters of look (skin, hair, eyes, outfit, lip …, see the art README).
  static CharacterRig Create(const std::string& name, Engine::Vector3 position,
                             const Engine::ArtLibrary::Parameters& look,
                             Engine::GameObject* parent = nullptr);

  Engine::GameObject& Root() const { return *root; }
  const Engine::ArtLibrary::Parameters& Look() const { return look; }

  // An art point in the root's local space, and in the world.
  static Engine::Vector3 LocalPoint(Engine::Vector2 art);
  Engine::Vector3 WorldPoint(Engine::Vector2 art) const;

  // Adds the character layer art ("character/<name>") as a sprite on the character, drawn at
  // the layer's place in the art's draw order. extra overrides colour parameters of the look
  // (a make-up colour, the finished look's hair …). parent defaults to the root; any object
  // sharing the root's frame works (a look variant, a hair group).
  Engine::SpriteRenderer& AddLayer(const std::string& art, Engine::GameObject* parent = nullptr,
                                   const Engine::ArtLibrary::Parameters& extra = {}) const;
  // A layer that a tool strokes: erase mode wipes it off (dirt, stubble, redness …), restore
  // mode paints it in (make-up, fresh hair) and starts hidden.
  Engine::ScratchMask& AddMask(const std::string& art, bool restore, float brushSize,
                               Engine::GameObject* parent = nullptr,
                               const Engine::ArtLibrary::Parameters& extra = {}) const;
  // Empty marker objects at art points: check points, blob places, drop positions.
  Engine::Transform& AddPoint(const std::string& name, Engine::Vector2 art,
                              Engine::GameObject* parent = nullptr) const;
  std::vector<Engine::Ref<Engine::Transform>> AddPoints(const std::string& name,
                                                        const std::vector<Engine::Vector2>& art,
                                                        Engine::GameObject* parent = nullptr) const;

  // The sorting order of a character layer by its art name ("hair_back_long", "dirt", …):
  // the draw order of the art README, ten apart so a prefab can slip its own pieces between.
  static int OrderOf(const std::string& art);

 private:
  Engine::GameObject* root = nullptr;
  Engine::ArtLibrary::Parameters look;
};

}  // namespace Content
