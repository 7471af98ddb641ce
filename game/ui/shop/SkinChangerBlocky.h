#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiEvent.h"
#include "game/data/DataTextureSkin.h"
#include "game/ui/shop/BodyRenderer.h"
#include "game/ui/shop/SkinChanger.h"

namespace Tessel::UI::Shop {

class Character;
class Pet;

// Dresses a blocky figure: a face, a body skin with its number, a hat (one of the head's
// children), a face mask from the object pool and a pet. The figure is drawn from the front as
// layered parts; its head is "Armature/body_d/body_u/neck/head" below the dresser's first child.
class SkinChangerBlocky : public SkinChanger {
 public:
  static constexpr const char* headPath = "Armature/body_d/body_u/neck/head";
  static constexpr int playerDefaultHat = 11;  // the player's avatar is never bare-headed

  // Set by designers.
  std::shared_ptr<const DataTextureSkin> dataTextureSkin;  // null: the player data store's
  std::vector<Engine::Ref<BodyRenderer>> renderers;        // the first also carries the number
  bool canHavePet = true;
  Engine::Vector3 petOffset;
  float petMaxDistance = 5;

  // Runtime.
  Engine::Ref<Engine::Transform> hatTransform;
  Engine::Ref<Engine::Transform> maskTransform;
  Engine::Ref<BodyRenderer> faceRenderer;
  Engine::Ref<Engine::GameObject> hat;
  Engine::Ref<Engine::GameObject> mask;
  Engine::Ref<Pet> pet;
  Engine::Ref<Character> character;

  int TypeSkin = 0;
  int TypeHat = -1;
  int Number = -1;
  int PetId = -1;

  Engine::UiEvent<SkinChangerBlocky&, Pet&> OnNewPetSpawned;

  void Init() override;
  void Change(TypeEquipment typeEquipment, int id) override;
  virtual void Init(Character& owner);
  virtual void ChangeSkin(int id);
  virtual void ChangeTexture(BodyRenderer& renderer, const Engine::SpritePtr& texture, int materialId);
  virtual void ChangeHat(int id);
  virtual void ChangePet(int id);
  void ChangeMask(int id);
  void ChangeNumber(int num);

 protected:
  void Awake() override;

 private:
  void InitFace();
  void InitSkin();
  void InitHat();
  void InitPet();
  void InitMask();
  bool IsPlayer() const;
  const DataTextureSkin* Catalogue() const;
  int Drawn(size_t count) const;  // a uniform index below count
};

}  // namespace Tessel::UI::Shop
