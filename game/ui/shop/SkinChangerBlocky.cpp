/*
 * Puts a face, skin, hat, pet and mask on a figure. Awake finds the head and makes the face; Init
 * records the character and then dresses it, with stored item ids for the player and random ones
 * for others. Init and Change share the same methods for the items, where a negative id means
 * none, except that a skin falls back to 0 and the player to a default hat. Hats are switched on
 * among the head's children, while masks and pets come from the object pool.
 */
#include "game/ui/shop/SkinChangerBlocky.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/SimplePool.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/Pet.h"

namespace Tessel::UI::Shop {

namespace {
int Count(const auto& list) { return static_cast<int>(list.size()); }
}  // namespace

// The dresser's own catalogue wins. Asking the data store again when there is none lets the
// dresser use a store that appeared after Awake.
const DataTextureSkin* SkinChangerBlocky::Catalogue() const {
  if (dataTextureSkin) return dataTextureSkin.get();
  const PlayerDataManager* data = PlayerDataManager::Instance();
  return data ? data->DataTextureSkin.get() : nullptr;
}

int SkinChangerBlocky::Drawn(size_t count) const { return Engine::Random::Range(0, static_cast<int>(count)); }

bool SkinChangerBlocky::IsPlayer() const {
  const Character* owner = character.Get();
  return owner && owner->IsPlayer;
}

void SkinChangerBlocky::Awake() {
  if (!dataTextureSkin)
    if (const PlayerDataManager* data = PlayerDataManager::Instance())
      dataTextureSkin = data->DataTextureSkin;
  const auto& children = gameObject().children();
  Engine::Transform* head = children.empty() ? nullptr : children.front()->transform().Find(headPath);
  hatTransform = head;
  maskTransform = head;
  const DataTextureSkin* catalogue = Catalogue();
  if (!catalogue || catalogue->faceRenderer.empty()) return;
  Engine::GameObject* face =
      Engine::World::Current().Instantiate(catalogue->faceRenderer, head ? &head->gameObject() : nullptr);
  if (!face) return;
  faceRenderer = face->GetComponent<BodyRenderer>();
  // With no head the face has no parent; it is hidden so that it does not show away from the
  // figure.
  if (!face->parent()) face->SetActive(false);
}

void SkinChangerBlocky::Init() {
  if (Character* owner = GetComponent<Character>()) Init(*owner);
}

void SkinChangerBlocky::Init(Character& owner) {
  // Set first, because IsPlayer and ChangePet read it during the steps below.
  character = &owner;
  InitFace();
  InitSkin();
  InitHat();
  InitPet();
  InitMask();
}

void SkinChangerBlocky::Change(TypeEquipment typeEquipment, int id) {
  switch (typeEquipment) {
    case TypeEquipment::Mask:
      return ChangeMask(id);
    case TypeEquipment::Hat:
      return ChangeHat(id);
    case TypeEquipment::Skin:
      return ChangeSkin(id);
    case TypeEquipment::Pet:
      return ChangePet(id);
  }
  throw std::out_of_range("typeEquipment");
}

// ----- dressing -----

void SkinChangerBlocky::InitFace() {
  const DataTextureSkin* catalogue = Catalogue();
  BodyRenderer* face = faceRenderer.Get();
  if (!catalogue || !face || catalogue->faceTextures.empty()) return;
  ChangeTexture(*face, catalogue->faceTextures[Drawn(catalogue->faceTextures.size())], 0);
}

void SkinChangerBlocky::InitSkin() {
  const DataTextureSkin* catalogue = Catalogue();
  if (IsPlayer())
    ChangeSkin(PlayerDataManager::Instance()
                   ? PlayerDataManager::Instance()->GetIdEquipSkin(TypeEquipment::Skin)
                   : 0);
  else
    ChangeSkin(catalogue ? Drawn(catalogue->skinTextures.size()) : 0);
}

void SkinChangerBlocky::InitHat() {
  const DataTextureSkin* catalogue = Catalogue();
  if (IsPlayer()) {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return ChangeHat(data ? data->GetIdEquipSkin(TypeEquipment::Hat) : -1);
  }
  // A third of the others wear a hat.
  const bool wears = Engine::Random::Range(0, 3) > 1;
  ChangeHat(wears && catalogue ? Drawn(catalogue->Hats.size()) : -1);
}

void SkinChangerBlocky::InitPet() {
  const DataTextureSkin* catalogue = Catalogue();
  if (IsPlayer()) {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return ChangePet(data ? data->GetIdEquipSkin(TypeEquipment::Pet) : -1);
  }
  // About one in four figures other than the player gets a pet; the rest pass -1.
  const bool has = Engine::Random::Value() < 0.25f;
  ChangePet(has && catalogue ? Drawn(catalogue->pets.size()) : -1);
}

void SkinChangerBlocky::InitMask() {
  const DataTextureSkin* catalogue = Catalogue();
  if (IsPlayer()) {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return ChangeMask(data ? data->GetIdEquipSkin(TypeEquipment::Mask) : -1);
  }
  // The draw is 0, 1 or 2 and just 2 wears a mask, so one in three.
  const bool wears = Engine::Random::Range(0, 3) > 1;
  ChangeMask(wears && catalogue ? Drawn(catalogue->masks.size()) : -1);
}

// ----- changes -----

void SkinChangerBlocky::ChangeTexture(BodyRenderer& renderer, const Engine::SpritePtr& texture,
                                      int materialId) {
  if (materialId < 0 || materialId >= renderer.MaterialCount()) {
    Engine::Log::Warning("Material Id is out of range, using material index 0");
    materialId = 0;
  }
  renderer.SetTexture(materialId, texture);
}

void SkinChangerBlocky::ChangeNumber(int num) {
  const DataTextureSkin* catalogue = Catalogue();
  if (!catalogue) return;
  BodyRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
  if (first && !catalogue->numberTextures.empty())
    ChangeTexture(*first, catalogue->numberTextures.front(), 1);
  Number = num;
}

void SkinChangerBlocky::ChangeSkin(int id) {
  // A figure is not left without a skin, so -1 becomes 0.
  if (id < 0) id = 0;
  TypeSkin = id;
  // The number goes on before the skin. On a renderer with a single material the number falls back
  // to slot 0, where the skin then covers it; in the other order the number would replace the
  // skin.
  ChangeNumber(0);
  const DataTextureSkin* catalogue = Catalogue();
  const int count = catalogue ? Count(catalogue->skinTextures) : 0;
  for (const auto& ref : renderers) {
    BodyRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // A missing catalogue gives count 0, so this test also keeps the branch below from reading a
    // null catalogue, as id is at least 0 here.
    if (id >= count)
      Engine::Log::Warning(gameObject().name + " has invalid id skin " + std::to_string(id));
    else
      ChangeTexture(*renderer, catalogue->skinTextures[id], 0);
  }
}

void SkinChangerBlocky::ChangeHat(int id) {
  const DataTextureSkin* catalogue = Catalogue();
  if (!catalogue || catalogue->Hats.empty()) return Engine::Log::Warning(gameObject().name + " has no hats!");
  Engine::Transform* head = hatTransform.Get();
  if (!head) return Engine::Log::Warning(gameObject().name + " does not have a transform to wear hat!");
  // With 12 hats the ids 0 to 11 pass and 12 is turned into -1, which leaves others bare-headed
  // and gives the player the default hat.
  if (id >= Count(catalogue->Hats)) {
    Engine::Log::Warning(gameObject().name + " has invalid hat id " + std::to_string(id));
    id = -1;
  }
  if (Engine::GameObject* shown = hat.Get()) shown->SetActive(false);
  hat.Reset();
  TypeHat = id;
  if (id < 0) {
    if (!IsPlayer()) return;
    TypeHat = id = playerDefaultHat;
  }
  // The id picks the head's child at that index, so the hat objects must be the head's first
  // children, in catalogue order.
  Engine::Transform* child = id < head->childCount() ? head->GetChild(id) : nullptr;
  if (!child) return Engine::Log::Warning(gameObject().name + " has no hat object " + std::to_string(id));
  child->gameObject().SetActive(true);
  hat = &child->gameObject();
}

void SkinChangerBlocky::ChangeMask(int id) {
  const DataTextureSkin* catalogue = Catalogue();
  if (!catalogue || catalogue->masks.empty()) return Engine::Log::Error(gameObject().name + " has no masks!");
  Engine::Transform* head = maskTransform.Get();
  if (!head) return Engine::Log::Warning(gameObject().name + " does not have a transform to wear mask!");
  if (id >= Count(catalogue->masks)) {
    Engine::Log::Warning(gameObject().name + " has invalid wear id " + std::to_string(id));
    id = -1;
  }
  // Done before the test for a negative id, so that -1 takes the mask off.
  if (Engine::GameObject* shown = mask.Get()) Engine::SimplePool::Despawn(shown);
  mask.Reset();
  if (id < 0) return;
  Engine::GameObject* worn = Engine::SimplePool::Spawn(catalogue->masks[id], {}, &head->gameObject());
  if (!worn) return;
  worn->transform().localPosition = {};  // its placement on the face is the template's
  // Placed after its siblings, it leaves the indices of the hat children unchanged.
  worn->transform().SetAsLastSibling();
  worn->SetActive(true);
  mask = worn;
}

void SkinChangerBlocky::ChangePet(int id) {
  if (Pet* shown = pet.Get()) Engine::SimplePool::Despawn(&shown->gameObject());
  pet.Reset();
  if (!canHavePet) return;
  const DataTextureSkin* catalogue = Catalogue();
  // A missing catalogue counts as no pets, so id 0 is refused, while -1 passes and leaves the
  // figure without a pet.
  if (id >= (catalogue ? Count(catalogue->pets) : 0)) {
    Engine::Log::Warning(gameObject().name + " has invalid pet id " + std::to_string(id));
    PetId = -1;
    return;
  }
  PetId = id;
  Character* owner = character.Get();
  if (id < 0 || !owner) return;
  Pet* made = Pet::Spawn(*owner, petOffset, petMaxDistance, id);
  if (!made) return;
  pet = made;
  // Sent after pet is set, so listeners can read it. ShopSkinChangerSample moves the pet to its
  // display spot after this method returns, so listeners run before that move.
  OnNewPetSpawned.Invoke(*this, *made);
}

}  // namespace Tessel::UI::Shop
