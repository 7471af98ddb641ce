#pragma once

namespace Tessel {

// Where a cross-promotion panel sits; sent with the store link as tracking data.
enum class TypeMoreGamePanel {
  SceneMainHome = 0,
  SceneChoose = 1,
  Pause_SceneLevel = 2,
  EndGame_SceneLevel = 3,
  Reborn_SceneLevel = 4,
};

const char* ToString(TypeMoreGamePanel type);

}  // namespace Tessel
