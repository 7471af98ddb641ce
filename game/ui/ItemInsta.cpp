#include "game/ui/ItemInsta.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/PrefabStorage.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/PostIns.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<ItemInsta> operations{
    {"OnClinkBtn", &ItemInsta::OnClinkBtn},
};

// The template of a photo record: the character's own background for an upgraded look, the
// plain one otherwise. Empty when the storage has none.
std::string TemplateOf(const PlayerDataManager& data, int numTexture) {
  const PrefabStorage* storage = PrefabStorage::Instance();
  const TypeLevel type = data.GetNumActorEnd(numTexture);
  const auto& templates = data.GetNumStyle(numTexture) != 0 ? storage->itemBgActor : storage->itemBgNormal;
  if (!templates.Has(type)) {
    Engine::Log::Warning("ItemInsta: no " + templates.FieldName() + " photo for " + ToString(type));
    return {};
  }
  return templates.Get(type);
}
}  // namespace

bool ItemInsta::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void ItemInsta::Init(int record) {
  if (btnItemIns) {
    btnItemIns->onClick.RemoveListener(clickHandle);
    clickHandle = btnItemIns->onClick.AddListener([item = Engine::Ref<ItemInsta>(this)] {
      if (ItemInsta* self = item.Get()) self->OnClinkBtn();
    });
  }
  if (Engine::GameObject* photo = itemBgActor.Get()) Engine::World::Current().Destroy(photo);
  itemBgActor.Reset();
  photoTemplate.clear();
  numTexture = record;
  const PlayerDataManager* data = PlayerDataManager::Instance();
  numLike = data ? data->GetNumLike(record) : 0;
  MakePhoto(record);
}

void ItemInsta::MakePhoto(int record) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data || !PrefabStorage::Instance()) {
    Engine::Log::Warning("ItemInsta: photos need the PlayerDataManager and the PrefabStorage");
    return;
  }
  photoTemplate = TemplateOf(*data, record);
  if (photoTemplate.empty()) return;
  Engine::GameObject* photo = Engine::World::Current().Instantiate(
      photoTemplate, parentBGActor ? &parentBGActor->gameObject() : &gameObject());
  if (!photo) return;
  ItemBGActor* look = photo->GetComponent<ItemBGActor>();
  if (!look) {
    Engine::Log::Warning("ItemInsta: the photo template " + photoTemplate + " is not a character photo");
    Engine::World::Current().Destroy(photo);
    photoTemplate.clear();
    return;
  }
  itemBgActor = photo;
  look->InitInsta(record);
  photo->transform().localScale = {photoScale, photoScale, 1};
}

void ItemInsta::OnClinkBtn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  PostIns* view = postIns.Get();
  if (!view) return;
  view->gameObject().SetActive(true);
  view->Init(*this, numLike);
}

}  // namespace Tessel::UI
