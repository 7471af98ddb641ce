#pragma once

#include <filesystem>

#include "engine/render/Sprite.h"

namespace Tessel {

// The pictures behind the photo records: the camera tap of a level's finale writes one PNG of
// the finished look, under the number of the record that the win screen is about to write, to
// <data folder>/photos/<n>.png. The records themselves stay in the player data store; a record
// whose picture was never written (no camera, a failed write) simply has none.
class PhotoAlbum {
 public:
  static constexpr const char* folderName = "photos";

  static std::filesystem::path Folder();
  static std::filesystem::path PathOf(int numTexture);
  static bool Has(int numTexture);
  // The picture of record numTexture as a sprite; null when there is none or it cannot be read
  // (then logged with the reason).
  static Engine::SpritePtr Load(int numTexture, float pixelsPerUnit = 100);
  // The picture for the next record (NumTexture). Without a camera in the host nothing is written,
  // and the log says so once per run. True when a picture was taken; it reaches its file a moment
  // later, whole or not at all, and Has and Load wait for it.
  static bool TakePhoto();
  // Waits until every picture taken is in its file.
  static void Finish();
};

}  // namespace Tessel
