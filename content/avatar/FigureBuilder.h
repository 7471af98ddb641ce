#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Tessel::UI::Shop {
class Character;
class Stage;
}  // namespace Tessel::UI::Shop

namespace Content {

// The blocky figure seen from the front, as layered UI pictures: legs, torso with its number,
// arms, and the head with every hat as its children (hidden), the face and the worn mask. The
// figure's pivot is between its feet. Also the templates its dresser takes from the pool (the
// face, the masks, the pets) and the lobby's stage.
class FigureBuilder {
 public:
  static constexpr float figureHeight = 500;  // feet to the top of the head, at size 1

  static void RegisterTemplates(Engine::World& world);
  // A dressed figure under `parent`. The player's figure wears the stored equipment; the
  // preview's dresser holds its pet in `petSpot`.
  static Tessel::UI::Shop::Character& Build(const char* name, Engine::GameObject& parent, bool isPlayer,
                                            Engine::GameObject* petSpot = nullptr);
  // The lobby's stage above the play button: the player's avatar with two figures dressed at
  // random behind it, on a floor their pets run about on.
  static Tessel::UI::Shop::Stage& BuildStage(Engine::GameObject& lobby);
};

}  // namespace Content
