#include "game/ui/PostIns.h"

#include <string>

#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/data/PhotoAlbum.h"
#include "game/ui/ItemInsta.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<PostIns> operations{
    {"OnClinkBack", &PostIns::OnClinkBack},
};

// Both trees come from one template, so their objects pair up child by child.
void MirrorParts(const Engine::GameObject& from, Engine::GameObject& to) {
  to.SetActive(from.activeSelf());
  const auto& source = from.children();
  const auto& target = to.children();
  for (size_t i = 0; i < source.size() && i < target.size(); ++i) MirrorParts(*source[i], *target[i]);
}
}  // namespace

bool PostIns::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void PostIns::Init(const ItemInsta& itemNew, int numLike) {
  isTurnOff = false;
  if (btnBack) {
    btnBack->onClick.RemoveListener(backHandle);
    backHandle = btnBack->onClick.AddListener([view = Engine::Ref<PostIns>(this)] {
      if (PostIns* self = view.Get()) self->OnClinkBack();
    });
  }
  if (Engine::GameObject* photo = itemBgActor.Get()) Engine::World::Current().Destroy(photo);
  itemBgActor.Reset();
  CopyPhoto(itemNew);
  ShowSavedPicture(itemNew.numTexture);
  if (textLike) textLike->text = std::to_string(numLike);
}

// The camera's picture of the look, when it wrote one, stands in front of the copy.
void PostIns::ShowSavedPicture(int numTexture) {
  Engine::SpritePtr picture = PhotoAlbum::Load(numTexture);
  if (imgPhoto) {
    imgPhoto->sprite = picture;
    imgPhoto->gameObject().SetActive(picture != nullptr);
  }
  if (Engine::GameObject* copy = itemBgActor.Get()) copy->SetActive(!picture || !imgPhoto);
}

// A copy of the thumbnail's photo as it is now: the same template with the same parts on.
void PostIns::CopyPhoto(const ItemInsta& itemNew) {
  const Engine::GameObject* source = itemNew.itemBgActor.Get();
  if (!source || itemNew.photoTemplate.empty()) return;
  Engine::GameObject* photo = Engine::World::Current().Instantiate(
      itemNew.photoTemplate, parentBGActor ? &parentBGActor->gameObject() : &gameObject());
  if (!photo) return;
  MirrorParts(*source, *photo);
  photo->SetActive(true);
  photo->transform().localScale = {photoScale, photoScale, 1};
  itemBgActor = photo;
}

void PostIns::OnClinkBack() {
  if (isTurnOff) return;
  isTurnOff = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  gameObject().SetActive(false);
}

}  // namespace Tessel::UI
