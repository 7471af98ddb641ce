#include "game/ui/shop/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/shop/SkinChangerBlocky.h"

namespace Tessel::UI::Shop {

void Character::Awake() { skinCharacter = GetComponent<SkinChangerBlocky>(); }

void Character::Start() {
  if (SkinChangerBlocky* dresser = skinCharacter.Get()) dresser->Init(*this);
}

void Character::DressPlayers() {
  for (Character* figure : Engine::World::Current().FindObjectsOfType<Character>())
    if (figure->IsPlayer && figure->skinCharacter) figure->skinCharacter->Init(*figure);
}

}  // namespace Tessel::UI::Shop
