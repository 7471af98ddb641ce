#include "game/services/TypeMoreGamePanel.h"

namespace Tessel {

const char* ToString(TypeMoreGamePanel type) {
  switch (type) {
    case TypeMoreGamePanel::SceneMainHome:
      return "SceneMainHome";
    case TypeMoreGamePanel::SceneChoose:
      return "SceneChoose";
    case TypeMoreGamePanel::Pause_SceneLevel:
      return "Pause_SceneLevel";
    case TypeMoreGamePanel::EndGame_SceneLevel:
      return "EndGame_SceneLevel";
    case TypeMoreGamePanel::Reborn_SceneLevel:
      return "Reborn_SceneLevel";
  }
  return "EndGame_SceneLevel";
}

}  // namespace Tessel
