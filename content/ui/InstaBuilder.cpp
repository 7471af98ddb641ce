#include "content/ui/InstaBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/ScreenRoot.h"
#include "content/ui/StackLayout.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UIInsta.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kInk = Color::FromHex(0x5a2a4a);
const Color kSoftInk = Color::FromHex(0x9a6a86);

// The top bar's coin counter and settings button stay over every screen, so the feed's own
// header starts below them.
constexpr float kHeaderY = -330;
constexpr float kGridTop = 700;  // from the top edge
constexpr float kGridBottom = UiBuild::bannerStrip + 20;
constexpr float kGridWidth = 1040;
constexpr float kCellSize = 336;
constexpr float kCellSpacing = 16;
constexpr float kRowSpacing = 16;
// The photo templates are drawn for a 640 px square: half of that fills a thumbnail, all of it
// the post's photo area.
constexpr float kThumbPhotoBox = 320;
constexpr float kPostPhotoBox = 880;

void BuildHeader(GameObject& screen, Tessel::UI::UIInsta& feed) {
  feed.btnBack =
      &UiBuild::MakeButton("btnBack", screen, "ui/btn_back", kTopLeft, {110, kHeaderY}, {150, 150});
  UiBuild::MakeLabel("title", screen, "My Photos", 72, kInk, kTop, {0, kHeaderY}, {600, 110});

  const float rowY = kHeaderY - 200;
  UiBuild::MakeImage("avatar", screen, "ui/feed_avatar", kTopLeft, {200, rowY}, {220, 220}).raycastTarget =
      false;
  UiBuild::MakeLabel("salonName", screen, "Makeover Salon", 48, kInk, kTopLeft, {560, rowY + 60}, {560, 70});
  Engine::Text& count =
      UiBuild::MakeLabel("txtNumPage", screen, "0", 76, kInk, kTopLeft, {460, rowY - 30}, {240, 90});
  feed.txtNumPage = &count;
  UiBuild::MakeLabel("postsLabel", screen, "posts", 40, kSoftInk, kTopLeft, {460, rowY - 95}, {240, 50});
}

// One thumbnail: a framed square whose photo sits at the middle of its frame.
Tessel::UI::ItemInsta& BuildThumbnail(GameObject& page, int index, Tessel::UI::PostIns& post) {
  GameObject& cell =
      UiBuild::MakeBox("itemInsta" + std::to_string(index), page, {0, 0.5f}, {0, 0}, {kCellSize, kCellSize});
  auto& item = cell.AddComponent<Tessel::UI::ItemInsta>();
  Engine::Button& button =
      UiBuild::MakeButton("btnItemIns", cell, "ui/photo_frame", kCentre, {0, 0}, {kCellSize, kCellSize});
  item.btnItemIns = &button;
  item.parentBGActor = &UiBuild::MakeBox("parentBGActor", button.gameObject(), kCentre, {0, 0},
                                         {kThumbPhotoBox, kThumbPhotoBox})
                            .transform();
  item.postIns = &post;
  return item;
}

// The grid scrolls up and down inside its viewport; the pages on show stack in its content.
void BuildGrid(GameObject& screen, Tessel::UI::UIInsta& feed, Tessel::UI::PostIns& post) {
  GameObject& content = UiBuild::MakeScrollColumn("grid", "objPageOn", screen,
                                                  {.top = kGridTop,
                                                   .bottom = kGridBottom,
                                                   .narrower = 1080 - kGridWidth,
                                                   .spacing = kRowSpacing,
                                                   .padding = 8});
  feed.objPageOn = &content.transform();

  GameObject& hidden = UiBuild::MakeBox("objPageOff", screen, kCentre, {0, 0}, {0, 0});
  feed.objPageOff = &hidden.transform();

  const float rowWidth = 3 * kCellSize + 2 * kCellSpacing;
  for (int p = 0; p < InstaBuilder::pageCount; ++p) {
    GameObject& page =
        UiBuild::MakeBox("objPage" + std::to_string(p), hidden, kTop, {0, 0}, {rowWidth, kCellSize});
    auto& row = page.AddComponent<StackLayout>();
    row.axis = StackLayout::Axis::Horizontal;
    row.spacing = kCellSpacing;
    feed.objPage.push_back(&page);
    for (int k = 0; k < Tessel::UI::UIInsta::itemsPerPage; ++k)
      feed.itemInstas.push_back(&BuildThumbnail(page, p * Tessel::UI::UIInsta::itemsPerPage + k, post));
  }
}

// The single post: the salon's name over the photo, the likes under it.
Tessel::UI::PostIns& BuildPost(GameObject& screen) {
  GameObject& root = UiBuild::MakeStretched("PostIns", screen);
  auto& post = root.AddComponent<Tessel::UI::PostIns>();
  ScreenRoot::MakeDim(root, 0.6f);

  GameObject& card =
      UiBuild::MakeImage("card", root, "ui/post_card", kCentre, {0, -60}, {960, 1320}).gameObject();
  UiBuild::MakeImage("avatar", card, "ui/feed_avatar", kTopLeft, {110, -100}, {110, 110}).raycastTarget =
      false;
  Engine::Text& name =
      UiBuild::MakeLabel("salonName", card, "Makeover Salon", 44, kInk, kTopLeft, {420, -100}, {440, 70});
  name.alignment = Engine::Text::Alignment::MiddleLeft;

  post.parentBGActor =
      &UiBuild::MakeBox("parentBGActor", card, kTop, {0, -630}, {kPostPhotoBox, kPostPhotoBox}).transform();
  Engine::UiImage& picture =
      UiBuild::MakeImage("imgPhoto", card, "ui/photo_frame", kTop, {0, -630}, {kPostPhotoBox, kPostPhotoBox});
  picture.sprite = nullptr;  // the saved picture of the look, once there is one
  picture.raycastTarget = false;
  picture.gameObject().SetActive(false);
  post.imgPhoto = &picture;

  UiBuild::MakeImage("likesIcon", card, "ui/icon_heart", {0, 0}, {110, 120}, {100, 100}).raycastTarget =
      false;
  Engine::Text& likes = UiBuild::MakeLabel("textLike", card, "0", 60, kInk, {0, 0}, {340, 120}, {320, 90});
  likes.alignment = Engine::Text::Alignment::MiddleLeft;
  post.textLike = &likes;
  UiBuild::MakeLabel("likesLabel", card, "likes", 48, kSoftInk, {0, 0}, {610, 120}, {220, 90}).alignment =
      Engine::Text::Alignment::MiddleLeft;

  post.btnBack = &UiBuild::MakeButton("btnBack", card, "ui/btn_close", {1, 1}, {-20, 20}, {140, 140});
  root.SetActive(false);
  return post;
}

}  // namespace

Tessel::UI::UIInsta& InstaBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIInsta", parent);
  auto& feed = screen.AddComponent<Tessel::UI::UIInsta>();
  UiBuild::MakeStretched("bgFeed", screen).AddComponent<Engine::UiImage>().sprite =
      Assets::Sprite("ui/bg_feed");
  BuildHeader(screen, feed);
  // The post is made first but must draw over the grid.
  Tessel::UI::PostIns& post = BuildPost(screen);
  BuildGrid(screen, feed, post);
  post.transform().SetAsLastSibling();
  feed.postIns = &post;
  screen.SetActive(false);
  return feed;
}

}  // namespace Content
