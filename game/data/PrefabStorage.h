#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/CatalogueMap.h"
#include "game/data/Types.h"

namespace Tessel {

// The character photo templates (names in the world's template registry) used by the win
// screen, the style-upgrade screen and the photo feed. One lives in the main scene.
class PrefabStorage : public Engine::Component {
 public:
  CatalogueMap<TypeLevel, std::string> itemBgActor{"itemBgActor"};    // the character's own background
  CatalogueMap<TypeLevel, std::string> itemBgNormal{"itemBgNormal"};  // the plain background

  // The storage of the loaded scenes. When none is known yet it is looked up; extra storages
  // are destroyed with a warning so that every screen sees the same one.
  static PrefabStorage* Instance();

  ~PrefabStorage() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static PrefabStorage* instance;
};

}  // namespace Tessel
