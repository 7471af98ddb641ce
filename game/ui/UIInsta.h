#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemInsta.h"
#include "game/ui/PostIns.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The photo feed: the finished looks of won levels as a grid of small photos, three to a page,
// the newest first, with the number of posts. It opens from the lobby and the win screen.
class UIInsta : public UICanvas {
 public:
  static constexpr int itemsPerPage = 3;

  // Set by designers. Page p holds thumbnails 3p, 3p + 1 and 3p + 2; the number of thumbnails
  // is the most the feed shows.
  std::vector<Engine::Ref<ItemInsta>> itemInstas;
  std::vector<Engine::Ref<Engine::GameObject>> objPage;
  Engine::Ref<Engine::Transform> objPageOn;   // lays out the pages on show
  Engine::Ref<Engine::Transform> objPageOff;  // holds the hidden pages
  Engine::Ref<Engine::Text> txtNumPage;       // the number of posts
  Engine::Ref<PostIns> postIns;               // the large view, hidden until a photo is tapped
  Engine::Ref<Engine::Button> btnBack;

  // Fills the feed from the stored photo records; the opener shows the screen and then calls it.
  void Init();
  // Closes the feed with the button sound.
  void OnBackPressed() override;

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void ShowPages(int numPosts);
  void ShowThumbnails(int numPosts);
};

}  // namespace Tessel::UI
