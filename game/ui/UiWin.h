#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/Types.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The screen that closes a won level: the character before, a photo of the finished look, a
// likes count that grows with the rewarded videos watched in the level, and four ways on (the
// next level after an interstitial, the same level again for a video, the lobby, the photo
// feed). Each opening stores one photo record; the first win of an installation also asks the
// player to rate the game. It pays no coins.
class UiWin : public UICanvas {
 public:
  static constexpr const char* showRateKey = "showRate";
  static constexpr const char* placementNext = "inter_end_game_win";
  static constexpr const char* placementReplay = "video_x3_gold_end_game";
  static constexpr float rateDelay = 0.5f;   // seconds of game time
  static constexpr float leaveDelay = 0.5f;  // seconds of game time
  static constexpr float likesSeconds = 1;

  // Likes are drawn from [from, to).
  struct LikesRange {
    int from;
    int to;
  };
  static LikesRange LikesRangeFor(int numWatchVideo);

  // Set by designers.
  Engine::Ref<Engine::Button> btnNext;
  Engine::Ref<Engine::Button> btnReplay;
  Engine::Ref<Engine::Button> BtnHome;
  Engine::Ref<Engine::Button> btnInsta;
  Engine::Ref<Engine::Text> textNumLikes;
  Engine::Ref<Engine::UiImage> imgBefore;
  Engine::Ref<Engine::Transform> parentBGActor;

  Engine::Ref<ItemBGActor> itemBgActor;  // the photo on show
  int numLike = 0;

  // Called by the screen registry right after it shows the screen.
  void Init();
  void OnClickBtnNext();
  void OnClickBtnReplay();
  void OnClickBtnHome();
  void OnClickBtnInsta();
  // The replay video was watched.
  void OnRewardVideo();
  // Stores the photo record of this showing.
  void CreateIconInsta();
  // Gives the closed screen the level's before picture as soon as the level is in, so the picture
  // is made ahead with the hidden screens and the screen's first frame only draws it.
  void PrepareBefore(TypeLevel type);

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void StartLikes();
  void ScheduleRate();
  void MakePhoto(TypeLevel type, int style);
  void ShowBefore(TypeLevel type);
  static const Engine::SpritePtr* BeforePicture(TypeLevel type);  // null when there is none
  Engine::Routine RateRoutine();
  Engine::Routine LeaveRoutine(bool isShowInter);

  int shownLikes = 0;  // the counter's value while it counts up
  int style = 0;       // the finale's choice this showing
  TypeLevel typeLevel = TypeLevel::SANTA;
};

}  // namespace Tessel::UI
